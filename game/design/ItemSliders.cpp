/*
 * Lets one set of sliders edit whichever object was selected last. Selecting an object makes it
 * the shared target and loads its present values into the sliders; the change handlers then read a
 * slider and write to that target, doing nothing when it is null. For decorations, BeginItemEdit
 * and EndItemEdit bracket a drag so that it is recorded once, and MatchTwins follows each change.
 */
#include "game/design/ItemSliders.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/AllNails.h"

#include <cmath>

namespace game {

void ItemSliders::ResetDesignColour() {
    patternColor = {0, 0, 0, 1};
    designColourChosen = false;
}

void ItemSliders::DisableEnableSlider(bool scale, bool rotation, bool color) {
    if (scaleSlider) scaleSlider->gameObject()->SetActive(scale);
    if (rotationSlider) rotationSlider->gameObject()->SetActive(rotation);
    if (colorSlider) colorSlider->gameObject()->SetActive(color);
}

// Patterns get no rotation slider and only patterns and white stickers get the colour one. A null
// object clears the target but leaves the sliders as they are shown.
void ItemSliders::SelectObjectByTapping(engine::GameObject* go, DesignItemType type) {
    changableObject = go;
    if (!go) return;
    switch (type) {
        case DesignItemType::PATTERN: DisableEnableSlider(true, false, true); break;
        case DesignItemType::WHITESTICKER: DisableEnableSlider(true, true, true); break;
        default: DisableEnableSlider(true, true, false); break;
    }
    if (scaleSlider) scaleSlider->SetValue(go->transform()->localScale().x);
    if (rotationSlider) rotationSlider->SetValue(go->transform()->eulerAngles().z);
}

// The item and its look are held apart from changableObject, so the step goes to the item the drag
// began on even if the selection changes before the finger lifts.
void ItemSliders::BeginItemEdit() {
    editedItem = changableObject;
    if (editedItem) editedItemLook = LookOf(*editedItem);
}

void ItemSliders::EndItemEdit() {
    if (editedItem) RecordItemLook(*editedItem, editedItemLook);
    editedItem = nullptr;
}

void ItemSliders::ScaleChange() {
    if (!changableObject || !scaleSlider) return;
    const float v = scaleSlider->value();
    changableObject->transform()->SetLocalScale({v, v, v});
    MatchTwins(*changableObject);
}

void ItemSliders::RotationChange() {
    if (!changableObject || !rotationSlider) return;
    changableObject->transform()->SetEulerAngles({0, 0, rotationSlider->value()});
    MatchTwins(*changableObject);
}

std::optional<engine::Color> ItemSliders::ColorChange() {
    if (!colorSlider || !colorBarImage) return std::nullopt;
    // The fraction is dropped: a slider at 131.9 reads column 131 of the bar. The colour becomes
    // the design colour even with no item selected.
    const int x = static_cast<int>(std::trunc(colorSlider->value()));
    // Quantised to 8 bits (halves to even), then back to floats.
    const engine::Color c = engine::Color32::From(colorBarImage->GetPixel(x, COLOR_BAR_ROW)).ToColor();
    if (changableObject)
        if (auto* renderer = changableObject->GetComponent<engine::SpriteRenderer>()) {
            renderer->color = c;
            MatchTwins(*changableObject);
        }
    patternColor = c;
    designColourChosen = true;
    paintSliderValue = x;
    return c;
}

void ItemSliders::SelectNailByTapping(engine::GameObject* go) {
    changableObject = go;
    if (!go) return;
    if (scaleSliderofNail) scaleSliderofNail->SetValue(go->transform()->localScale().x);
    if (rotationSliderofNail) {
        // The slider starts at its upright value, not at the nail's present turn.
        rotationSliderofNail->SetValue(30);
        if (engine::Transform* panel = rotationSliderofNail->transform()->parent()) panel->gameObject()->SetActive(true);
    }
}

void ItemSliders::ScaleChangeOfNail() {
    if (!changableObject || !scaleSliderofNail) return;
    const float v = scaleSliderofNail->value();
    changableObject->transform()->SetLocalScale({v, v, v});
}

// The slider turns the nail both ways from 30: 0 gives 30 degrees, 30 gives 0, and 60 gives 330,
// which is 30 degrees the other way.
void ItemSliders::RotationChangeOfNail() {
    if (!changableObject || !rotationSliderofNail) return;
    changableObject->transform()->SetEulerAngles({0, 0, NailRotationForSlider(rotationSliderofNail->value())});
}

void ItemSliders::SetRingSliderPanelActive(bool value) {
    if (scaleSliderOfRing)
        if (engine::Transform* panel = scaleSliderOfRing->transform()->parent()) panel->gameObject()->SetActive(value);
}

void ItemSliders::SelectRingByTapping(engine::GameObject* go) {
    changableObject = go;
    if (!go) return;
    SetRingSliderPanelActive(true);
    if (scaleSliderOfRing) scaleSliderOfRing->SetValue(go->transform()->localScale().x);
}

void ItemSliders::ScaleChangeOfRing() {
    if (!changableObject || !scaleSliderOfRing) return;
    const float v = scaleSliderOfRing->value();
    // A ring keeps a z scale of 1, unlike decorations and nails, which scale on all three axes.
    changableObject->transform()->SetLocalScale({v, v, 1});
}

}  // namespace game
