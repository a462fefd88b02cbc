#pragma once
// 2D colliders for queries and trigger contacts (no dynamics).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace engine {

// A collider's outline in world space: four corners in order (a parallelogram once transformed).
struct WorldQuad {
    std::array<Vector2, 4> corners;
    Bounds bounds;
    bool Contains(Vector2 p) const;
    bool Overlaps(const WorldQuad& other) const;  // separating-axis test
};

class Physics2D;

class Collider2D : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Collider2D, KIND_COLLIDER)
    Collider2D() { MarkKind(KIND); }
    Collider2D(const Collider2D& other) : Behaviour(other), isTrigger(other.isTrigger), offset_(other.offset_) {}

    bool isTrigger = false;
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);

    // The outline in world space. Kept from the last call until this object or a parent moves (the
    // transforms report it), so a collider that did not move is never re-walked.
    const WorldQuad& ComputeWorldQuad() const;
    Bounds bounds() const { return ComputeWorldQuad().bounds; }
    bool OverlapPoint(Vector2 worldPoint) const { return ComputeWorldQuad().Contains(worldPoint); }
    // Place in the draw order of this object's renderer, if it has one.
    bool GetDrawOrder(SortingKey& key) const;
    uint64_t registrationOrder() const { return registration; }

    void OnEnable() override;
    void OnDisable() override;
    void OnWorldPoseChanged() override;

protected:
    // The outline made afresh from the transform chain.
    virtual WorldQuad BuildWorldQuad() const = 0;
    // The shape changed: the kept outline is stale.
    void ShapeChanged();

private:
    friend class Physics2D;
    uint64_t registration = 0;
    Vector2 offset_;
    mutable WorldQuad cachedQuad;
    mutable bool quadValid = false;
    // Where the broad phase keeps this collider while registered.
    Physics2D* physics = nullptr;
    bool queuedForGrid = false;  // in the physics' list of colliders to re-file
    bool filed = false;          // in the grid's cells (or its list of large colliders)
    bool large = false;
    int cellMinX = 0, cellMinY = 0, cellMaxX = -1, cellMaxY = -1;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) : Collider2D(other), size_(other.size_) {}
    ENGINE_CLONEABLE(BoxCollider2D)

    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);

    // Sized to the object's sprite when added.
    void OnAdded() override;

protected:
    WorldQuad BuildWorldQuad() const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
