#pragma once
// The answer a child sees the moment a finger lands on a button: it shrinks to 0.92 at once and
// punches back to full size when the finger lifts.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// How long a locked choice answers before anything opens over it (the shop), in seconds.
inline constexpr float LOCKED_NUDGE_SECONDS = 0.45f;

// A locked choice answers a tap without scolding: the item shakes side to side, its padlock (when
// it has one) pulses, and a soft knock sounds.
void LockedNudge(engine::Transform* item, engine::Transform* padlock);
// A choice taken: a small pop of the item and the chosen chime.
void ChosenCheer(engine::Transform* item);

class PressFeedback : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(PressFeedback)
    void Start() override;
};

}  // namespace game
