#pragma once
// Point queries, trigger contacts per fixed step, and pointer callbacks on colliders.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public WorldService {
public:
    // The front-most enabled collider under the point (by its renderer's draw order, else newest).
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    // A cast with zero direction is a point query at `origin`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction);

    // One fixed step of trigger contacts: Enter on the first overlapping step, Stay on each step
    // while overlapping, Exit when the pair separates or a collider is disabled.
    void FixedStep();
    // Pointer down/drag/up on colliders; the player loop calls this once a frame after input.
    void DispatchPointer();

    // Screen pixels → world; the player loop sets it from the main camera. Nothing (or no mapping)
    // means no camera: the fixed view of ScreenToWorld.
    std::function<std::optional<Vector2>(Vector2)> screenToWorld;

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    const std::vector<Collider2D*>& colliders() const { return active; }
    Vector2 ScreenToWorld(Vector2 screen) const;

private:
    struct Contact {
        RefBase a, b;
        bool touchedThisStep = false;
    };
    std::vector<Collider2D*> active;
    uint64_t nextRegistration = 1;
    std::unordered_map<uint64_t, Contact> contacts;
    Ref<Collider2D> pressed;
    int pressedFrame = -1;
};

}  // namespace engine
