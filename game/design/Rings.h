#pragma once
// A ring on the hand: the ring slider sizes it, a finger drags it anywhere, and dropping it on the
// tool menu's ring delete zone (a trigger tagged "ringdelete") takes it off the hand.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace game {

class Rings : public engine::Behaviour {
public:
    Rings() = default;
    Rings(const Rings& other) = default;
    ENGINE_CLONEABLE(Rings)

    static constexpr std::string_view DELETE_TAG = "ringdelete";

    engine::Vector3 offset;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    bool isHeld() const { return held; }

private:
    bool held = false;  // between a press on this ring and its release
    engine::Vector3 pressedAt;  // local position when the press began
};

}  // namespace game
