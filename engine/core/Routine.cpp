/*
 * Turns each co_await into a wait record on the routine now being resumed, and manages ownership
 * of coroutine frames. Every awaiter first calls BeginWait, which resets the record, and then
 * fills in its own due frame, due time, condition or awaited entry. When BeginWait returns null,
 * await_suspend returns false and the coroutine carries on without suspending.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// The routine being resumed takes over the wait; outside a started routine there is nothing to
// wait on, so the awaiting code continues at once.
RoutineEntry* BeginWait(std::coroutine_handle<> h, RoutineEntry::Wait wait) {
    RoutineEntry* e = World::RunningRoutine();
    if (!e) {
        LogError("a routine waited without being started with StartCoroutine; it continues at once");
        return nullptr;
    }
    // This is the coroutine that actually suspended, which can be a nested routine rather than the
    // one that was started.
    e->leaf = h;
    e->wait = wait;
    e->startFrame = World::current()->clock.frameCount;
    // Clears what an earlier wait left behind; callers must set their own fields after this call,
    // not before.
    e->condition = nullptr;
    e->other.reset();
    return e;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        // Ownership has moved, so the source must be emptied or both destructors would destroy the
        // same frame.
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::isDone() const { return !entry || entry->done; }

bool RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::Routine);
    if (!e) return false;
    e->other = entry;
    return true;
}

bool NextFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::Frames);
    if (!e) return false;
    e->dueFrame = e->startFrame + 1;
    return true;
}

bool WaitForFrames::await_suspend(std::coroutine_handle<> h) const {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::Frames);
    if (!e) return false;
    // Zero and negative counts still wait one frame. A wait of 3 begun in frame 100 falls due in
    // frame 103.
    e->dueFrame = e->startFrame + std::max(1, frames);
    return true;
}

bool WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::Seconds);
    if (!e) return false;
    e->dueTime = World::current()->clock.time + static_cast<double>(seconds);
    return true;
}

bool WaitUntil::await_suspend(std::coroutine_handle<> h) {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::Until);
    if (!e) return false;
    e->condition = condition;
    return true;
}

bool WaitWhile::await_suspend(std::coroutine_handle<> h) {
    RoutineEntry* e = BeginWait(h, RoutineEntry::Wait::While);
    if (!e) return false;
    e->condition = condition;
    return true;
}

}  // namespace engine
