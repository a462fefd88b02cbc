/*
 * Moves a content element inside a viewport by drag, wheel, leftover speed or a given position.
 * Comparisons are made in the viewport's units: ContentBounds measures the content there,
 * BoundsCorrection tells how far it is out of place, and MoveContent applies a wanted move plus
 * that correction. A drag is worked out from what OnBeginDrag recorded, while LateUpdate measures
 * its speed and, with inertia on, lets the content glide on after release.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

constexpr float STOP_SPEED = 1;  // viewport units per second below which gliding ends

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return ComponentCast<RectTransform>(transform());
}

// The corners go to screen pixels and back into viewport units, so scale or rotation in between is
// included. The result is an empty rectangle when there is no content.
Rect ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vector2 corner : c->ScreenCorners()) {
        const Vector2 p = view->ScreenToLocal(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Needs both content and viewport to exist; MoveContent checks them before calling.
Vector2 ScrollRect::BoundsCorrection(Rect b) const {
    RectTransform* c = content.get();
    const Rect view = viewRect()->rect();
    auto axis = [](float lo, float size, float viewLo, float viewSize, float pivot) {
        // Content that fits cannot scroll; its pivot shares out the spare room. At length 100 and
        // pivot 0.5 in a viewport from 0 to 300, it is held at 100.
        if (size <= viewSize) return viewLo + (viewSize - size) * pivot - lo;
        // Longer content has to cover the viewport at both ends. Starting at -250 with length 500
        // it ends at 250, so a viewport ending at 300 pushes it back by 50.
        if (lo > viewLo) return viewLo - lo;
        if (lo + size < viewLo + viewSize) return viewLo + viewSize - (lo + size);
        return 0.0f;
    };
    return {axis(b.x, b.width, view.x, view.width, c->pivot.x), axis(b.y, b.height, view.y, view.height, c->pivot.y)};
}

// Returns the correction, not the distance moved: a non-zero axis means the limit was reached
// there, which LateUpdate uses to end the glide.
Vector2 ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Rect b = ContentBounds();
    b.x += delta.x;
    b.y += delta.y;
    Vector2 correction = BoundsCorrection(b);
    // An axis that is switched off is not corrected either, so the content keeps its place there
    // even outside the limits.
    if (!horizontal) correction.x = 0;
    if (!vertical) correction.y = 0;
    const Vector2 move = delta + correction;
    if (move.x == 0 && move.y == 0) return correction;
    // Viewport units to the content's parent's units (the same unless something between is scaled).
    const Vector3 scale = c->parent() ? c->parent()->lossyScale() : Vector3::one();
    const Vector3 viewScale = view->lossyScale();
    // A move of 10 at viewport scale 2 covers 20 pixels, which is 5 units under a parent at scale
    // 4.
    c->SetAnchoredPosition(c->anchoredPosition + Vector2{move.x * viewScale.x / scale.x, move.y * viewScale.y / scale.y});
    c->SyncTree();
    onValueChanged.Invoke(normalizedPosition());
    return correction;
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content || !viewRect()) return {};
    const Rect b = ContentBounds();
    const Rect view = viewRect()->rect();
    auto axis = [](float lo, float size, float viewLo, float viewSize) {
        // Content of 500 in a viewport of 300 can travel 200; with its start 50 before the
        // viewport's, the result is 0.25. Content that fits has nothing to travel and gives 0,
        // which also avoids dividing by zero.
        return size <= viewSize ? 0.0f : Mathf::Clamp01((viewLo - lo) / (size - viewSize));
    };
    return {axis(b.x, b.width, view.x, view.width), axis(b.y, b.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content || !viewRect()) return;
    const Rect b = ContentBounds();
    const Rect view = viewRect()->rect();
    // The inverse of normalizedPosition: 0 shows the left or bottom end, 1 the right or top end.
    const Vector2 target{view.x - Mathf::Clamp01(position.x) * std::max(0.0f, b.width - view.width),
                         view.y - Mathf::Clamp01(position.y) * std::max(0.0f, b.height - view.height)};
    MoveContent({target.x - b.x, target.y - b.y});
}

void ScrollRect::OnAdded() {
    // Hides content outside the viewport; a mask already on the object is kept.
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

void ScrollRect::OnPointerDown(PointerEvent&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    if (!content || !viewRect()) return;
    dragging = true;
    velocity = {};
    // From the press point, so the content stays under the finger (the drag threshold isn't lost).
    dragStartPointer = viewRect()->ScreenToLocal(event.pressPosition);
    dragStartContent = ContentBounds();
    previousContentMin = {dragStartContent.x, dragStartContent.y};
}

void ScrollRect::OnDrag(PointerEvent& event) {
    if (!dragging) return;
    const Vector2 pointer = viewRect()->ScreenToLocal(event.position);
    const Rect b = ContentBounds();
    // Measured from the start of the drag, not from the last event. Content pushed against a limit
    // therefore waits until the finger is back where it met the limit, and rounding does not add
    // up.
    const Vector2 wanted{dragStartContent.x + pointer.x - dragStartPointer.x, dragStartContent.y + pointer.y - dragStartPointer.y};
    MoveContent({wanted.x - b.x, wanted.y - b.y});
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
    // During a drag the next OnDrag would put the content back under the finger anyway.
    if (dragging || !content || !viewRect()) return;
    Vector2 notches = event.scrollDelta;
    // Lets an ordinary wheel scroll a horizontal list: one notch towards the player, y = -1,
    // becomes x = 1 and moves the content left to later items.
    if (horizontal && !vertical && std::abs(notches.y) > std::abs(notches.x)) notches = {-notches.y, 0};
    if (vertical && !horizontal && std::abs(notches.x) > std::abs(notches.y)) notches = {0, -notches.x};
    StopMovement();
    // Later items come in from the right and from below: content moves left or up.
    MoveContent(Vector2{-notches.x, -notches.y} * SCROLL_STEP);
}

void ScrollRect::LateUpdate() {
    if (!content || !viewRect()) return;
    const float dt = Time::deltaTime();
    // Without elapsed time there is no speed to measure, and the division below would fail.
    if (dt <= 0) return;
    const Rect b = ContentBounds();
    const Vector2 contentMin{b.x, b.y};
    if (dragging) {
        // Smoothed speed of the finger, so a flick keeps its last few frames' speed.
        const Vector2 frameVelocity = (contentMin - previousContentMin) / dt;
        // At 60 frames per second each frame contributes about a sixth of its speed; the cap stops
        // frames longer than 0.1 s from overshooting.
        velocity = Vector2::Lerp(velocity, frameVelocity, std::min(1.0f, dt * 10));
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
        const Vector2 clamped = MoveContent(velocity * dt);
        if (clamped.x != 0) velocity.x = 0;
        if (clamped.y != 0) velocity.y = 0;
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // half a second leaves half.
        velocity = velocity * std::pow(decelerationRate, dt);
        if (velocity.magnitude() < STOP_SPEED) velocity = {};
    } else {
        velocity = {};
    }
    // Measured again because gliding may have moved the content since the first reading.
    const Rect after = ContentBounds();
    previousContentMin = {after.x, after.y};
}

}  // namespace engine
