#pragma once
// The answer a child sees the moment a finger lands on a button: it shrinks to 0.92 at once and
// punches back to full size when the finger lifts.
#include "engine/core/Component.h"

namespace game {

class PressFeedback : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(PressFeedback)
    void Start() override;
};

}  // namespace game
