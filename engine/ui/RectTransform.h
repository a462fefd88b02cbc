#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent rect),
// a pivot (fraction of its own rect), the pivot's offset from the anchors and the size beyond the
// anchors' span. Units are canvas units (the 1080 × 1920 reference, scaled by the canvas).
//
// anchoredPosition is the truth; localPosition is derived from it and the parent's rect whenever
// the layout is read or refreshed, so world positions of UI objects are screen pixels. A direct
// write to localPosition (a tween moving the transform) is taken over into anchoredPosition.
//
// The placement fields are read as fields and written through their setters, which count the
// change (UiChanges) so that canvases redo their layout only after one.
#include "engine/core/Transform.h"
#include "engine/ui/UiChanges.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    ENGINE_COMPONENT_KIND(RectTransform, KIND_RECT_TRANSFORM)
    RectTransform() { MarkKind(KIND); }
    // A copy takes the placement; what the last pass recorded stays with the original.
    RectTransform(const RectTransform& other);
    ENGINE_CLONEABLE(RectTransform)

    const Vector2& anchorMin = anchorMin_;
    const Vector2& anchorMax = anchorMax_;
    const Vector2& pivot = pivot_;
    const Vector2& anchoredPosition = anchoredPosition_;
    const Vector2& sizeDelta = sizeDelta_;
    void SetAnchorMin(Vector2 v) { Write(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Write(anchorMax_, v); }
    void SetPivot(Vector2 v) { Write(pivot_, v); }
    void SetAnchoredPosition(Vector2 v) { Write(anchoredPosition_, v); }
    void SetSizeDelta(Vector2 v) { Write(sizeDelta_, v); }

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
    // Brings localPosition up to date here and in every RectTransform beneath whose object is
    // active, and records each element's screen matrix and rectangle for the drawing or raycast
    // pass that follows. Inactive subtrees are left alone (they catch up when activated), and an
    // element whose own fields and parent pass are unchanged keeps what it recorded.
    void SyncTree();

    // As recorded by the last SyncTree; valid until the tree changes. Passes over a freshly synced
    // tree read these instead of walking up the parents for every element.
    const Matrix4x4& passToScreen() const { return passToScreen_; }
    const Rect& passRect() const { return passRect_; }
    bool PassContains(Vector2 screenPoint) const;

    bool GetScreenRect(Rect& out) const override;
    void Describe(Json& out) const override;
    // An element activated after a pass reads its place at once.
    void OnEnable() override;
    void OnDisable() override;
    void OnWorldPoseChanged() override;

private:
    static void Write(Vector2& field, Vector2 value) {
        if (field == value) return;
        field = value;
        UiChanges::Mark();
    }

    // The point of the parent rect the anchors refer to, in the parent's own units.
    Vector2 AnchorReference() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void SyncSelf(const Rect* parentRect);
    void SyncTreeFrom(const Matrix4x4& parentToScreen, const Rect* parentRect, const RectTransform* parentElement, bool force);

    // The fields a pass reads; equal inputs under an unchanged parent pass give equal results.
    struct PassInputs {
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const PassInputs&) const = default;
    };
    PassInputs CurrentPassInputs() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};

    Matrix4x4 passToScreen_;
    Rect passRect_;
    PassInputs passInputs_;
    const RectTransform* passParent_ = nullptr;
    std::uint32_t passParentVersion_ = 0;
    std::uint32_t passVersion_ = 0;  // grows whenever passToScreen_ or passRect_ change
    bool passValid_ = false;

    Vector2 writtenLocal;       // localPosition.xy as last derived
    Vector2 writtenAnchored;    // anchoredPosition it was derived from
    Vector2 lastReference;
};

}  // namespace engine
