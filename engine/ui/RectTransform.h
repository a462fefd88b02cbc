#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent rect),
// a pivot (fraction of its own rect), the pivot's offset from the anchors and the size beyond the
// anchors' span. Units are canvas units (the 1080 × 1920 reference, scaled by the canvas).
//
// anchoredPosition is the truth; localPosition is derived from it and the parent's rect whenever
// the layout is read or refreshed, so world positions of UI objects are screen pixels. A direct
// write to localPosition (a tween moving the transform) is taken over into anchoredPosition.
#include "engine/core/Transform.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    ENGINE_CLONEABLE(RectTransform)

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Fills the parent (anchors at the corners, no size beyond them).
    void Stretch();
    // Anchors and pivot at one point of the parent, e.g. {0.5f, 1} for top centre.
    void AnchorAt(Vector2 point, Vector2 position, Vector2 size);

    // Own rectangle in own units, the pivot at the origin.
    Rect rect() const;
    Vector2 size() const;
    // Screen-pixel corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> ScreenCorners() const;
    // Axis-aligned screen rectangle around the corners.
    Rect ScreenRect() const;
    // Exact test, also for rotated or scaled elements.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this element's own units (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // Brings localPosition up to date along the chain of RectTransform ancestors down to here.
    void SyncChain();
    // Brings localPosition up to date here and in every RectTransform beneath, and records each
    // element's screen matrix and rectangle for the drawing or raycast pass that follows.
    void SyncTree();

    // As recorded by the last SyncTree; valid until the tree changes. Passes over a freshly synced
    // tree read these instead of walking up the parents for every element.
    const Matrix4x4& passToScreen() const { return passToScreen_; }
    const Rect& passRect() const { return passRect_; }
    bool PassContains(Vector2 screenPoint) const;

    bool GetScreenRect(Rect& out) const override;
    void Describe(Json& out) const override;

private:
    // The point of the parent rect the anchors refer to, in the parent's own units.
    Vector2 AnchorReference() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void SyncSelf(const Rect* parentRect);
    void SyncTreeFrom(const Matrix4x4& parentToScreen, const Rect* parentRect);

    Matrix4x4 passToScreen_;
    Rect passRect_;

    Vector2 writtenLocal;       // localPosition.xy as last derived
    Vector2 writtenAnchored;    // anchoredPosition it was derived from
    Vector2 lastReference;
};

}  // namespace engine
