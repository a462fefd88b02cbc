/*
 * Keeps a toggle's state, its graphic and its group in step. State changes go through Toggle::Set,
 * which stores the new value before telling the group. The group's TurnedOn then switches the
 * other toggles off, which re-enters Set on them with false, and that path does not call the group
 * again.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over the member that was on before.
        if (isOn_) group->TurnedOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    // Compared before the overwrite: listeners hear real changes only, while the graphic and group
    // are refreshed on every call.
    const bool changed = value != isOn_;
    isOn_ = value;
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
    if (isOn_)
        if (ToggleGroup* g = group_.get()) g->TurnedOn(this);
    // Sent last, so listeners find the group's other toggles already off.
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    // In a group that must keep one on, tapping the one that is on leaves it on.
    if (ToggleGroup* g = group_.get(); g && isOn_ && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(this);
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::Describe(Json& out) const {
    Selectable::Describe(out);
    out["isOn"] = isOn_;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because listeners run by SetIsOn may register or unregister toggles and so
    // change the member vector.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles))
        if (t) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& t) { return t.get() == toggle; }))
        toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops entries whose toggle is gone.
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
    // The others are switched off with notification, even when this toggle was set without it.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles))
        if (t && t.get() != toggle && t->isOn()) t->SetIsOn(false);
}

}  // namespace engine
