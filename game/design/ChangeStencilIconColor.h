#pragma once
// A stencil button tinted with the design colour: the picture is its own image, the background its child 0.
#include "game/design/IconTint.h"

namespace game {

class ChangeStencilIconColor : public OneIconTint {
public:
    ChangeStencilIconColor() = default;
    ChangeStencilIconColor(const ChangeStencilIconColor& other) = default;
    ENGINE_CLONEABLE(ChangeStencilIconColor)

    void Start() override;
};

}  // namespace game
