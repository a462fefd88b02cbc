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
    // The press of this frame belongs to something above the world (a pop-up over it): no collider
    // hears it, nor its drag and release. Called before DispatchPointer in the same frame.
    void HoldPressFromColliders() { heldPressFrame = World::current()->clock.frameCount; }

    // Screen pixels → world; the player loop sets it from the main camera. Nothing (or no mapping)
    // means no camera: the fixed view of ScreenToWorld.
    std::function<std::optional<Vector2>(Vector2)> screenToWorld;

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    // The collider's outline changed; it is filed anew before the next query.
    void Moved(Collider2D& c);
    const std::vector<Collider2D*>& colliders() const { return active; }
    Vector2 ScreenToWorld(Vector2 screen) const;

    // Side of a square cell of the broad phase, world units. A collider spanning more than
    // LARGE_CELLS cells is not filed in cells but tested by every query.
    static constexpr float CELL_SIZE = 0.5f;
    static constexpr int LARGE_CELLS = 256;

private:
    // Files the colliders that moved since the last query into the cells their boxes cover.
    void FileMoved();
    // Calls `hit` with every registered collider whose outline holds `p`, in no set order.
    template <typename F> void ForEachAt(Vector2 p, F&& hit);
    void Unfile(Collider2D& c);
    static uint64_t CellKey(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

    struct Contact {
        RefBase a, b;
        bool touchedThisStep = false;
    };
    std::vector<Collider2D*> active;  // in registration order
    std::unordered_map<uint64_t, std::vector<Collider2D*>> cells;
    std::vector<Collider2D*> large;
    std::vector<Collider2D*> moved;
    uint64_t nextRegistration = 1;
    std::unordered_map<uint64_t, Contact> contacts;
    Ref<Collider2D> pressed;
    int pressedFrame = -1;
    int heldPressFrame = -1;
};

}  // namespace engine
