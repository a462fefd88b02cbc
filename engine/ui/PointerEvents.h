#pragma once
// What the event system tells UI elements about the pointer, and the small interfaces a component
// implements to hear it. The event system sends each kind to the nearest object, from the one hit
// upwards, that has an enabled component implementing the interface; every such component on that
// object receives it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEvent {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last event of this press
    Vector2 pressPosition;  // where the press began
    int clickCount = 0;     // 1 for a single tap, 2 for a quick second tap on the same element, ...
    bool dragging = false;
    Vector2 scrollDelta;    // wheel notches turned (scroll events), y up = away from the player
    Ref<GameObject> hit;           // top-most raycast target under the pointer now
    Ref<GameObject> pressed;       // receiver of the press (down handler, else click handler)
    Ref<GameObject> dragged;       // receiver of the drag
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
    // Elements that follow the finger at once (slider handles) start dragging on the first movement.
    virtual bool UsesDragThreshold() const { return true; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& event) = 0;
};

}  // namespace engine
