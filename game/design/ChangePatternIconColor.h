#pragma once
// A pattern button tinted with the design colour: its child 0 is the background, child 1 the pattern.
#include "game/design/IconTint.h"

namespace game {

class ChangePatternIconColor : public IconTint {
public:
    ChangePatternIconColor() = default;
    ChangePatternIconColor(const ChangePatternIconColor& other) = default;
    ENGINE_CLONEABLE(ChangePatternIconColor)

    engine::Ref<engine::Image> patternImage;

    void Start() override;

protected:
    void TintIcons(engine::Color colour) override {
        if (patternImage) patternImage->color = colour;
    }
};

}  // namespace game
