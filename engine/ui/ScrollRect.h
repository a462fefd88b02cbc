#pragma once
// A scrolling list: dragging moves `content` inside `viewport` (horizontally, vertically or both),
// it glides on with inertia after the finger lifts, and it never leaves the viewport uncovered
// (content smaller than the viewport sits at its pivot's side). Positions are in viewport units.
// The mouse wheel moves it SCROLL_STEP a notch; a strip that scrolls one way only takes either wheel
// (turning toward the player moves on to later items: right or down). Its object clips what lies
// beneath it (a RectMask is added with it), so no item of a list ever draws outside its viewport.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static constexpr float SCROLL_STEP = 160;  // viewport units per wheel notch: about one swatch

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) = default;
    ENGINE_CLONEABLE(ScrollRect)

    Ref<RectTransform> content;
    // Defaults to this object's RectTransform.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Viewport units per second.
    Vector2 velocity;
    Event<Vector2> onValueChanged;

    bool isDragging() const { return dragging; }
    // 0..1 on each axis: (0, 0) shows the content's bottom-left end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity = {}; }

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
    void LateUpdate() override;
    void OnAdded() override;

protected:
    RectTransform* viewRect() const;
    // Content's rectangle in viewport units.
    Rect ContentBounds() const;
    // Moves content by `delta` (viewport units) on the enabled axes, kept in bounds. Returns the
    // movement that was clamped away.
    Vector2 MoveContent(Vector2 delta);

    bool dragging = false;
    Vector2 dragStartPointer;   // viewport units
    Rect dragStartContent;

private:
    Vector2 BoundsCorrection(Rect contentBounds) const;
    Vector2 previousContentMin;
};

}  // namespace engine
