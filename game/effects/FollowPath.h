#pragma once
// A decoration that travels a path of scene points: there and back (linear) or round and round
// (loop), endlessly or for a number of cycles, turning about its up axis at a chosen point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// The points a FollowPath visits: its own children in order unless pathSequence is set.
class MovementPath : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(MovementPath)
    enum class PathTypes { linear = 0, loop = 1 };

    PathTypes pathType = PathTypes::linear;
    int movementDirection = 1;  // +1 forwards, −1 backwards
    int movingTo = 0;           // index of the point being headed for
    std::vector<engine::Ref<engine::Transform>> pathSequence;
    int cycleCount = 0;  // 0: endless
    bool isCycleComplete = false;
    int cycleCounter = 0;

    void Awake() override;

    // Starts the point sequence again from `movingTo`.
    void RestartPathPoints() {
        yielded = false;
        ended = false;
    }
    // The next point of the endless sequence: first `movingTo`, then one step on each call; null
    // once the cycles are done (isCycleComplete is then set) or when the path has no points.
    engine::Transform* GetNextPathPoint();

private:
    void Step();
    bool yielded = false, ended = false;
};

class FollowPath : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(FollowPath)
    enum class MovementType { MoveTowards = 0, LerpTowards = 1 };

    MovementType Type = MovementType::MoveTowards;
    engine::Ref<MovementPath> myPath;
    float speed = 1;                 // units per second (MoveTowards) or share of the way per second (LerpTowards)
    float maxDistanceToGoal = 0.1f;  // a point counts as reached this close
    bool flip = false;
    int flipNodeNo = 0;  // sibling index of the point where it turns, with `flip`
    bool isMoving = true;
    engine::Ref<engine::Transform> pointInPath;  // the point being headed for
    int movementDirection = 1, movingTo = 0;     // the path's state when this started

    void Start() override;
    void Update() override;
    // Runs the path again from where it started; ignored while moving.
    void StartAgain();

private:
    // Takes the path's first point and jumps there; logs why it cannot.
    void JumpToFirstPoint();
};

}  // namespace game
