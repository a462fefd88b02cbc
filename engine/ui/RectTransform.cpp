/*
 * Derives the place and size of UI elements from their anchors, pivot and parent rectangle, and
 * converts between their own units and screen pixels. SyncChain refreshes the line of ancestors
 * down to one element, for single queries; SyncTree goes downwards and records a matrix and
 * rectangle per active element for the pass that follows. Both rely on SyncSelf to settle whether
 * the placement fields or a direct move of the transform win.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& t) { return ComponentCast<const RectTransform>(t.parent()); }

// Set while a pass moves elements to where their fields put them: a move made from fields already
// counted is no new change.
bool passMoving = false;

// A UI element re-parented or re-ordered, or something moved into or out of a UI element.
void CountHierarchyChange(Transform& moved, Transform* oldParent) {
    if (ComponentCast<RectTransform>(&moved) || ComponentCast<RectTransform>(oldParent) || ComponentCast<RectTransform>(moved.parent()))
        UiChanges::Mark();
}

// The initialiser installs the hook as a side effect; the value itself carries no information.
const bool hierarchyHooked = (Transform::hierarchyChanged = &CountHierarchyChange, true);

}  // namespace

// The reference fields bind to the copy's own values through their default initialisers. The pass
// record is left out, so passValid_ starts false and the copy's first pass computes everything.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_), sizeDelta_(other.sizeDelta_), writtenLocal(other.writtenLocal),
      writtenAnchored(other.writtenAnchored), lastReference(other.lastReference) {}

void RectTransform::OnEnable() {
    (void)hierarchyHooked;
    UiChanges::Mark();
    SyncChain();
}

void RectTransform::OnDisable() { UiChanges::Mark(); }

// Heard while this element is watched: the pose changed here or above since the last pass.
void RectTransform::OnWorldPoseChanged() {
    if (!passMoving) UiChanges::Mark();
}

void RectTransform::Stretch() {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetAnchoredPosition({});
    SetSizeDelta({});
}

// With point {0.5f, 1} the pivot is the element's own top centre, so a position of {0, -20} puts
// its top edge 20 units below the parent's.
void RectTransform::AnchorAt(Vector2 point, Vector2 position, Vector2 size) {
    SetAnchorMin(point);
    SetAnchorMax(point);
    SetPivot(point);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

// Climbs the UI parents recursively; without one, sizeDelta is the whole size. In a parent 1000
// wide, anchors at 0.25 and 0.75 with a sizeDelta of -20 give 480.
Vector2 RectTransform::size() const {
    const RectTransform* p = ParentRect(*this);
    const Vector2 parentSize = p ? p->size() : Vector2{};
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // A 200 × 100 element with pivot {0.5f, 0} spans -100 to 100 across and 0 to 100 upwards.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(*this);
    return p ? AnchorReference(p->rect()) : Vector2{};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks the spot within the anchors' span: anchors at 0.2 and 0.6 with pivot 0.5
    // refer to 0.4 of the parent, which is -100 in a parent running from -500 to 500.
    const Vector2 at{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                     anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * at.x, pr.y + pr.height * at.y};
}

void RectTransform::SyncSelf(const Rect* parentRect) {
    const Vector2 local{localPosition().x, localPosition().y};
    // A changed anchoredPosition wins; otherwise a changed localPosition is taken over.
    if (anchoredPosition == writtenAnchored && !(local == writtenLocal)) anchoredPosition_ = local - lastReference;
    // Must follow the takeover above, which needs the reference the old position was derived from.
    // If 10 at reference 40 gave 50 and a tween then wrote 70, the new anchoredPosition is 70 - 40
    // = 30.
    lastReference = parentRect ? AnchorReference(*parentRect) : AnchorReference();
    writtenAnchored = anchoredPosition;
    writtenLocal = lastReference + anchoredPosition;
    // Layout decides x and y only; z keeps whatever it was set to.
    SetLocalPosition({writtenLocal.x, writtenLocal.y, localPosition().z});
}

// Ancestors go first, because a world matrix read afterwards is built from the positions along the
// whole chain. At the top, a canvas on the same object is fitted before its own place is derived.
void RectTransform::SyncChain() {
    if (auto* p = const_cast<RectTransform*>(ParentRect(*this)))
        p->SyncChain();
    else if (auto* canvas = gameObject()->GetComponent<Canvas>())
        canvas->FitToScreen();
    SyncSelf(nullptr);
}

void RectTransform::SyncTree() {
    const RectTransform* p = ParentRect(*this);
    const Rect parentRect = p ? p->rect() : Rect{};
    // The starting element is forced: its parent is not visited by this pass, so the parent's
    // version would not reveal a move or resize above.
    SyncTreeFrom(parent() ? parent()->localToWorldMatrix() : Matrix4x4{}, p ? &parentRect : nullptr, p, true);
}

RectTransform::PassInputs RectTransform::CurrentPassInputs() const {
    return {localPosition(), localRotation(), localScale(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

void RectTransform::SyncTreeFrom(const Matrix4x4& parentToScreen, const Rect* parentRect, const RectTransform* parentElement,
                                 bool force) {
    const std::uint32_t parentVersion = parentElement ? parentElement->passVersion_ : 0;
    // Children compare the parent's version number instead of its matrix and rectangle. The parent
    // pointer is compared too, as two parents may have equal versions.
    if (force || !passValid_ || passParent_ != parentElement || passParentVersion_ != parentVersion ||
        !(passInputs_ == CurrentPassInputs())) {
        // SyncSelf sets the local position, which can come back through OnWorldPoseChanged;
        // unmarked, the pass would count its own work as a change.
        passMoving = true;
        SyncSelf(parentRect);
        passMoving = false;
        Rect r;
        if (parentRect) {
            // The same sum as size(), but from the parent's recorded rectangle, which spares the
            // climb.
            const Vector2 s{parentRect->width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                            parentRect->height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
            r = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
        } else {
            r = rect();
        }
        const Matrix4x4 m = parentToScreen * localMatrix();
        // Grows only when the outcome differs, so a recomputation with the same result does not
        // spread to the children.
        if (!passValid_ || !(r == passRect_) || !(m == passToScreen_)) ++passVersion_;
        passRect_ = r;
        passToScreen_ = m;
        // Taken after SyncSelf, which may have rewritten localPosition and anchoredPosition; the
        // earlier values would look changed at the next pass.
        passInputs_ = CurrentPassInputs();
        passParent_ = parentElement;
        passParentVersion_ = parentVersion;
        passValid_ = true;
    }
    // Any later move here or above is heard (OnWorldPoseChanged) and counted.
    WatchWorldPose();
    // Goes on even if this element kept its record, since a child's own fields may have changed. A
    // child that is not a RectTransform ends the descent on its branch.
    for (const auto& child : children()) {
        if (!child->activeSelf()) continue;
        if (auto* element = ComponentCast<RectTransform>(child->transform())) element->SyncTreeFrom(passToScreen_, &passRect_, this, false);
    }
}

bool RectTransform::PassContains(Vector2 screenPoint) const {
    if (passRect_.width <= 0 || passRect_.height <= 0) return false;
    // Inverting the recorded matrix brings the point into the element's units, so rotation and
    // scale are accounted for.
    return passRect_.Contains(Vector2(passToScreen_.InverseAffine().MultiplyPoint(screenPoint)));
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    // Const for the caller, yet it may rewrite local positions up the chain, so that the matrix
    // below is current without a preceding pass.
    const_cast<RectTransform*>(this)->SyncChain();
    const Rect r = rect();
    const Matrix4x4 m = localToWorldMatrix();
    const Vector2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = Vector2(m.MultiplyPoint(local[i]));
    return out;
}

// For a rotated element this is larger than the element: a 100 × 100 pixel square turned by 45°
// gives about 141 × 141.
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
