#pragma once
// Palette icons that show the design colour: every frame they copy the colour slider's state from
// the live scene controller (keeping the last copy when none is live), tint their icons with the
// design colour and put them on black behind light-and-middle hues, where white would hide them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class IconTint : public engine::Behaviour {
public:
    IconTint(const IconTint& other) = default;

    // Colour-slider positions whose icons sit on black.
    static constexpr int DARK_BACKGROUND_FIRST = 131, DARK_BACKGROUND_LAST = 319;

    engine::Ref<engine::Image> bgImage;
    int paintSliderValue = 0;
    engine::Color patternColor{0, 0, 0, 1};
    bool designColourChosen = false;

    void Update() override;

    static engine::Color BackgroundFor(int sliderValue);

protected:
    IconTint() = default;
    virtual void TintIcons(engine::Color colour) = 0;
    // The image on child `child` of this object, or null.
    engine::Image* ChildImage(int child) const;
};

// A tint of one picture, `patternImage`.
class OneIconTint : public IconTint {
public:
    OneIconTint(const OneIconTint& other) = default;

    engine::Ref<engine::Image> patternImage;

protected:
    OneIconTint() = default;
    void TintIcons(engine::Color colour) override {
        if (patternImage) patternImage->SetColor(colour);
    }
};

}  // namespace game
