#pragma once
// A pattern button tinted with the design colour: its child 0 is the background, child 1 the pattern.
#include "game/design/IconTint.h"

namespace game {

class ChangePatternIconColor : public OneIconTint {
public:
    ChangePatternIconColor() = default;
    ChangePatternIconColor(const ChangePatternIconColor& other) = default;
    ENGINE_CLONEABLE(ChangePatternIconColor)

    void Start() override;
};

}  // namespace game
