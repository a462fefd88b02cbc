/*
 * Gives each object a fresh id and life token, and redirects references after a tree is copied.
 * Clone contexts form a per-thread stack, so they must be destroyed in reverse order of creation.
 * Ids come from an atomic counter shared by all threads.
 */
#include "engine/core/Object.h"

#include "engine/core/Ref.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
thread_local CloneContext* activeClone = nullptr;
}  // namespace

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { EndLife(); }

void Object::EndLife() {
    if (life) life->target = nullptr;
}

CloneContext::CloneContext() : outer(activeClone) { activeClone = this; }

CloneContext::~CloneContext() { activeClone = outer; }

void CloneContext::Record(RefBase* ref) {
    if (activeClone && ref->life) activeClone->refs.push_back(ref);
}

void CloneContext::RemapAll() {
    // The recorded pointers are raw, so the copied refs must still be alive at the same addresses.
    // Targets without a mapped copy keep their old token.
    for (RefBase* ref : refs) {
        auto it = copies.find(ref->object());
        if (it != copies.end()) ref->life = it->second->Life();
    }
    refs.clear();
}

}  // namespace engine
