#pragma once
// A free sticker: follows the finger that holds it and is thrown away when dragged off its area.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Sticker : public engine::Behaviour {
public:
    Sticker() = default;
    Sticker(const Sticker& other) = default;
    ENGINE_CLONEABLE(Sticker)

    // The area in the parent's units; a sticker whose centre goes beyond it is destroyed.
    static constexpr float AREA_HALF_WIDTH = 2.8f, AREA_BOTTOM = -2.25f, AREA_TOP = 3.5f;

    engine::Vector3 offset;

    void OnMouseDown() override;
    void OnMouseDrag() override;
};

}  // namespace game
