#pragma once
// The start-up rule of the persistent managers: every start-up scene builds them, the first live copy
// keeps them.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// From `self`'s Awake: when no live copy holds `instance`, `self` takes it and its object survives
// scene changes (true); otherwise `self`'s object is destroyed (false).
template <class Manager>
bool ClaimPersistentInstance(engine::Ref<Manager>& instance, Manager* self) {
    if (instance) {
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace game
