#pragma once
// A stencil button tinted with the design colour: the picture is its own image, the background its child 0.
#include "game/design/IconTint.h"

namespace game {

class ChangeStencilIconColor : public IconTint {
public:
    ChangeStencilIconColor() = default;
    ChangeStencilIconColor(const ChangeStencilIconColor& other) = default;
    ENGINE_CLONEABLE(ChangeStencilIconColor)

    engine::Ref<engine::Image> patternImage;

    void Start() override;

protected:
    void TintIcons(engine::Color colour) override {
        if (patternImage) patternImage->color = colour;
    }
};

}  // namespace game
