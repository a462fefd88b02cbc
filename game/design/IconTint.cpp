/*
 * Each frame, Update takes over the live design colour if there is one, then sets the background
 * and hands the colour to the subclass's TintIcons, which therefore runs with the last copy too.
 */
#include "game/design/IconTint.h"

#include "engine/core/Transform.h"

#include "game/design/LiveDesign.h"

namespace game {

// Both ends belong to the dark range: 131 and 319 give black, 130 and 320 white.
engine::Color IconTint::BackgroundFor(int sliderValue) {
    const bool dark = sliderValue >= DARK_BACKGROUND_FIRST && sliderValue <= DARK_BACKGROUND_LAST;
    return dark ? engine::Color{0, 0, 0, 1} : engine::Color::white();
}

engine::Image* IconTint::ChildImage(int child) const {
    if (transform()->childCount() <= child) return nullptr;
    return transform()->GetChild(child)->gameObject()->GetComponent<engine::Image>();
}

void IconTint::Update() {
    if (const std::optional<live::DesignColour> design = live::CurrentDesignColour()) {
        paintSliderValue = design->sliderValue;
        patternColor = design->colour;
        designColourChosen = design->chosen;
    }
    if (bgImage) bgImage->SetColor(BackgroundFor(paintSliderValue));
    TintIcons(patternColor);
}

}  // namespace game
