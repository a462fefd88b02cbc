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

class Collider2D : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Collider2D, KIND_COLLIDER)
    Collider2D() { MarkKind(KIND); }
    Collider2D(const Collider2D& other) : Behaviour(other), isTrigger(other.isTrigger), offset(other.offset) {}

    bool isTrigger = false;
    Vector2 offset;

    virtual WorldQuad ComputeWorldQuad() const = 0;
    Bounds bounds() const { return ComputeWorldQuad().bounds; }
    bool OverlapPoint(Vector2 worldPoint) const { return ComputeWorldQuad().Contains(worldPoint); }
    // Place in the draw order of this object's renderer, if it has one.
    bool GetDrawOrder(SortingKey& key) const;
    uint64_t registrationOrder() const { return registration; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    uint64_t registration = 0;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) : Collider2D(other), size(other.size) {}
    ENGINE_CLONEABLE(BoxCollider2D)

    Vector2 size{1, 1};

    WorldQuad ComputeWorldQuad() const override;
    // Sized to the object's sprite when added.
    void OnAdded() override;

private:
    // The last outline and the poses it was made from (this transform up to the root). Comparing
    // poses is far cheaper than multiplying matrices, and queries run many times per frame.
    struct PoseSnapshot {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static constexpr int CACHE_DEPTH = 8;
    mutable PoseSnapshot cachedPoses[CACHE_DEPTH];
    mutable int cachedDepth = 0;  // 0: nothing cached
    mutable Vector2 cachedOffset, cachedSize;
    mutable WorldQuad cachedQuad;
};

}  // namespace engine
