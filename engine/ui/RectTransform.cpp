#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& t) { return dynamic_cast<const RectTransform*>(t.parent()); }

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::AnchorAt(Vector2 point, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = point;
    anchoredPosition = position;
    sizeDelta = size;
}

Vector2 RectTransform::size() const {
    const RectTransform* p = ParentRect(*this);
    const Vector2 parentSize = p ? p->size() : Vector2{};
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(*this);
    if (!p) return {};
    const Rect pr = p->rect();
    const Vector2 at{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                     anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * at.x, pr.y + pr.height * at.y};
}

void RectTransform::SyncSelf() {
    const Vector2 local{localPosition.x, localPosition.y};
    // A changed anchoredPosition wins; otherwise a changed localPosition is taken over.
    if (anchoredPosition == writtenAnchored && !(local == writtenLocal)) anchoredPosition = local - lastReference;
    lastReference = AnchorReference();
    writtenAnchored = anchoredPosition;
    writtenLocal = lastReference + anchoredPosition;
    localPosition.x = writtenLocal.x;
    localPosition.y = writtenLocal.y;
}

void RectTransform::SyncChain() {
    if (auto* p = const_cast<RectTransform*>(ParentRect(*this)))
        p->SyncChain();
    else if (auto* canvas = gameObject()->GetComponent<Canvas>())
        canvas->FitToScreen();
    SyncSelf();
}

void RectTransform::SyncTree() {
    SyncSelf();
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->SyncTree();
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const_cast<RectTransform*>(this)->SyncChain();
    const Rect r = rect();
    const Matrix4x4 m = localToWorldMatrix();
    const Vector2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = Vector2(m.MultiplyPoint(local[i]));
    return out;
}

Rect RectTransform::ScreenRect() const {
    const auto c = ScreenCorners();
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const_cast<RectTransform*>(this)->SyncChain();
    return Vector2(worldToLocalMatrix().MultiplyPoint(screenPoint));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(ScreenToLocal(screenPoint));
}

bool RectTransform::GetScreenRect(Rect& out) const {
    out = ScreenRect();
    return true;
}

void RectTransform::Describe(Json& out) const {
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    const Vector2 s = size();
    out["size"] = {s.x, s.y};
}

}  // namespace engine
