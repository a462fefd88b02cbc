/*
 * Moves an object from point to point along a path. MovementPath keeps the cursor (movingTo,
 * direction, cycle counter) and hands out one point per call; FollowPath walks towards the point
 * it holds and asks for the next on arrival. When the cycles are used up the path returns null and
 * raises isCycleComplete, which FollowPath::Update consumes in the same frame to turn round and
 * stop. StartAgain then rewinds the path to the state saved in Start.
 */
#include "game/effects/FollowPath.h"

#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "game/effects/Motion.h"

#include <algorithm>

namespace game {

// ---- MovementPath

void MovementPath::Awake() {
    if (!pathSequence.empty()) return;
    for (int i = 0; i < transform()->childCount(); ++i) pathSequence.emplace_back(transform()->GetChild(i));
}

// With three points, linear visits 0, 1, 2, 1, 0 and loop 0, 1, 2, 0. Both count a cycle on
// leaving the start, so the counter is already 1 during the first one.
void MovementPath::Step() {
    const int last = static_cast<int>(pathSequence.size()) - 1;
    if (pathType == PathTypes::linear) {
        // Ping-pong: one cycle is counted each time it leaves the first point.
        if (movingTo <= 0) {
            movementDirection = 1;
            cycleCounter += 1;
        } else if (movingTo >= last) {
            movementDirection = -1;
        }
        movingTo += movementDirection;
    } else {
        movingTo += movementDirection;
        if (movingTo > last) movingTo = 0;
        if (movementDirection > 0 && movingTo == 1) cycleCounter += 1;
        if (movingTo < 0) {
            movingTo = last;
            cycleCounter += 1;
        }
    }
}

engine::Transform* MovementPath::GetNextPathPoint() {
    if (ended || pathSequence.empty()) return nullptr;
    // The first call after a restart returns movingTo itself without stepping. A single-point path
    // never steps, so it never completes a cycle.
    if (yielded && pathSequence.size() > 1) {
        Step();
        // The extra 1 lets the last cycle finish: with cycleCount 1 the path ends on leaving the
        // first point a second time.
        if (cycleCount > 0 && cycleCounter == cycleCount + 1) {
            isCycleComplete = true;
            ended = true;
            return nullptr;
        }
    }
    yielded = true;
    movingTo = std::clamp(movingTo, 0, static_cast<int>(pathSequence.size()) - 1);
    return pathSequence[static_cast<size_t>(movingTo)].get();
}

// ---- FollowPath

void FollowPath::JumpToFirstPoint() {
    if (!myPath) {
        engine::LogError("Movement Path cannot be null, I must have a path to follow.");
        return;
    }
    pointInPath = myPath->GetNextPathPoint();
    if (!pointInPath) {
        engine::LogError("A path must have points in it to follow");
        return;
    }
    transform()->SetPosition(pointInPath->position());
}

void FollowPath::Start() {
    if (myPath) {
        // Saved before the first point is taken, because the path changes both values as it
        // advances.
        movementDirection = myPath->movementDirection;
        movingTo = myPath->movingTo;
    }
    JumpToFirstPoint();
}

void FollowPath::StartAgain() {
    if (isMoving) return;
    if (myPath) {
        myPath->movementDirection = movementDirection;
        myPath->movingTo = movingTo;
        myPath->RestartPathPoints();
    }
    JumpToFirstPoint();
    // The end test is an equality, so a counter left at its final value would step past it and the
    // rerun would never end.
    if (myPath) myPath->cycleCounter = 0;
    isMoving = true;
}

void FollowPath::Update() {
    if (!myPath) return;
    if (isMoving && pointInPath) {
        const engine::Vector3 at = transform()->position(), goal = pointInPath->position();
        const float dt = engine::Time::deltaTime();
        if (Type == MovementType::MoveTowards) {
            transform()->SetPosition(MoveTowards(at, goal, speed * dt));
        } else {
            // Capped at 1 so that a long frame lands on the goal instead of overshooting it.
            const float share = std::clamp(speed * dt, 0.0f, 1.0f);
            transform()->SetPosition(at + (goal - at) * share);
        }
        // The comparison is strict, so maxDistanceToGoal must be above 0 for a point to count as
        // reached.
        if ((pointInPath->position() - transform()->position()).magnitude() < maxDistanceToGoal) {
            if (flip && pointInPath->GetSiblingIndex() == flipNodeNo) transform()->Rotate({0, 180, 0});
            pointInPath = myPath->GetNextPathPoint();
        }
    }
    if (myPath->isCycleComplete) {
        transform()->Rotate({0, 180, 0});
        isMoving = false;
        myPath->isCycleComplete = false;
    }
}

}  // namespace game
