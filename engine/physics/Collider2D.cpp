/*
 * Builds a collider's world outline on demand and keeps it until its pose or shape changes.
 * ComputeWorldQuad calls BuildWorldQuad only when the kept quad is stale, then asks the transform
 * to report movement. That report, like a new offset or size, ends in ShapeChanged, which drops
 * the quad and queues the collider with Physics2D for refiling. Point and overlap tests try the
 * quad's bounds first and its edges second.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Projects the quad on `axis`.
void Project(const WorldQuad& q, Vector2 axis, float& lo, float& hi) {
    lo = hi = Vector2::Dot(q.corners[0], axis);
    for (size_t i = 1; i < 4; ++i) {
        const float d = Vector2::Dot(q.corners[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

}  // namespace

bool WorldQuad::Contains(Vector2 p) const {
    if (!bounds.Contains(p)) return false;
    // Inside a convex quad: on the same side of every edge.
    float sign = 0;
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        // Zero means `p` is on this edge's line, which settles nothing, so a point on the border
        // counts as inside. The first non-zero sign sets the side to match, so either winding
        // works, as after a mirroring scale.
        if (c == 0) continue;
        if (sign == 0) {
            sign = c;
        } else if ((c > 0) != (sign > 0)) {
            return false;
        }
    }
    return true;
}

bool WorldQuad::Overlaps(const WorldQuad& o) const {
    if (!bounds.Intersects(o.bounds)) return false;
    for (const WorldQuad* q : {this, &o}) {
        // Opposite edges of a parallelogram are parallel, so two edges from each quad give all the
        // axes needed.
        for (size_t i = 0; i < 2; ++i) {
            const Vector2 edge = q->corners[i + 1] - q->corners[i];
            const Vector2 axis{-edge.y, edge.x};
            if (axis.x == 0 && axis.y == 0) continue;
            float aLo, aHi, bLo, bHi;
            Project(*this, axis, aLo, aHi);
            Project(o, axis, bLo, bHi);
            // Strict comparison: quads that merely touch still overlap.
            if (aHi < bLo || bHi < aLo) return false;
        }
    }
    return true;
}

bool Collider2D::GetDrawOrder(SortingKey& key) const {
    for (const auto& c : gameObject()->components())
        if (c->GetSortingKey(key)) return true;
    return false;
}

void Collider2D::OnEnable() { World::current()->Service<Physics2D>().Register(*this); }
void Collider2D::OnDisable() { World::current()->Service<Physics2D>().Unregister(*this); }

const WorldQuad& Collider2D::ComputeWorldQuad() const {
    if (!quadValid) {
        cachedQuad = BuildWorldQuad();
        quadValid = true;
        transform()->WatchWorldPose();
    }
    return cachedQuad;
}

void Collider2D::OnWorldPoseChanged() { ShapeChanged(); }

void Collider2D::ShapeChanged() {
    quadValid = false;
    // Null while unregistered; Register queues the collider itself, so no move is lost.
    if (physics) physics->Moved(*this);
}

void Collider2D::SetOffset(Vector2 o) {
    if (o == offset_) return;
    offset_ = o;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

WorldQuad BoxCollider2D::BuildWorldQuad() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector2 offset = this->offset();
    const float hx = size_.x / 2, hy = size_.y / 2;
    // With size (2, 1) and offset (1, 0) the corners run from (0, -0.5) to (2, 0.5), in order
    // around the box as the edge tests require.
    const Vector2 local[4] = {{offset.x - hx, offset.y - hy}, {offset.x + hx, offset.y - hy}, {offset.x + hx, offset.y + hy}, {offset.x - hx, offset.y + hy}};
    WorldQuad q;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 w = m.MultiplyPoint(Vector3(local[i]));
        q.corners[i] = {w.x, w.y};
    }
    q.bounds.min = q.bounds.max = q.corners[0];
    for (const Vector2& c : q.corners) {
        q.bounds.min = {std::min(q.bounds.min.x, c.x), std::min(q.bounds.min.y, c.y)};
        q.bounds.max = {std::max(q.bounds.max.x, c.x), std::max(q.bounds.max.y, c.y)};
    }
    return q;
}

void BoxCollider2D::OnAdded() {
    for (const auto& c : gameObject()->components()) {
        Vector2 center, extent;
        // The first other component that reports bounds wins; with none, size and offset stay as
        // they were.
        if (c.get() != this && c->GetLocalBounds(center, extent)) {
            SetOffset(center);
            SetSize(extent);
            return;
        }
    }
}

}  // namespace engine
