/*
 * Keeps the interactable and pressed flags of an element worked by the pointer and shows them as a
 * tint on its target graphic. Each change to either flag is followed by ApplyTint, and a release
 * counts only after an accepted press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Drops the press without raising onPointerUp; the later lift is then ignored too.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled takes precedence over pressed.
    g->SetStateTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
    onPointerDown.Invoke();
}

void Selectable::OnPointerUp(PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    onPointerUp.Invoke();
}

void Selectable::Describe(Json& out) const { out["interactable"] = interactable_; }

}  // namespace engine
