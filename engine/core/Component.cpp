/*
 * Decides draw order, answers questions about a component from its owner, and passes enabling,
 * coroutines and timed calls on to the current World, which must exist when they are made.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

// Compares field by field, and a later field counts only when the earlier ones tie: layer 2 with
// order 0 is in front of layer 1 with order 5. Equal keys give false both ways.
bool SortingKey::InFrontOf(const SortingKey& o) const {
    if (layerIndex != o.layerIndex) return layerIndex > o.layerIndex;
    if (order != o.order) return order > o.order;
    if (z != o.z) return z < o.z;  // nearer the camera (smaller z) is in front
    return creation > o.creation;
}

// Owner, lifecycle flags and update slot keep their defaults, so a copy starts unattached and not
// yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), kinds_(other.kinds_) {}

Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::GetName() const {
    static const std::string none;
    return owner ? owner->name : none;
}

const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(std::string_view t) const { return owner->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed && owner && owner->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) { World::current()->SetBehaviourEnabled(*this, value); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return World::current()->StartRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& handle) { World::current()->StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { World::current()->StopRoutinesOf(*this); }

void Behaviour::Invoke(std::function<void()> fn, float seconds) { World::current()->AddTimedCall(*this, std::move(fn), seconds); }

void Behaviour::CancelInvoke() { World::current()->CancelTimedCalls(*this); }

}  // namespace engine
