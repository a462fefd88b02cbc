#pragma once
// Routes the primary pointer to UI elements. Once per frame, after input is read and before world
// colliders hear the pointer, it finds the top-most raycast target under the pointer and sends
// pointer down, up, click (with a click count), begin drag, drag, end drag and drop.
//
// Rules: a click needs the release over the element that got the press; a second press on the same
// element within DOUBLE_CLICK_SECONDS raises the click count; a drag starts once the pointer is
// DRAG_THRESHOLD_PIXELS from the press point, and if the drag goes to another element than the
// press (a list scrolled from one of its buttons) the press is released without a click. The mouse
// wheel goes to the nearest scroll handler at or above the element under the pointer.
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class Graphic;

class EventSystem : public WorldService {
public:
    static constexpr double DOUBLE_CLICK_SECONDS = 0.3;
    static constexpr float DRAG_THRESHOLD_PIXELS = 10;

    // The current world's event system.
    static EventSystem& current();

    // One frame of pointer handling; the frame loop calls it in the input phase.
    void Process();

    // The top-most raycast target at a screen point (in draw order: canvases back to front, each in
    // hierarchy order), or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Whether the pointer is over a UI element that catches it.
    bool IsPointerOverUI() const;

    bool isPressing() const { return pressing; }
    bool isDragging() const { return pressing && event.dragging; }

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Scroll(Vector2 position, Vector2 notches);

    bool pressing = false;
    PointerEvent event;
    Ref<GameObject> lastPressed;
    double lastPressTime = -1;
    int lastClickCount = 0;
};

}  // namespace engine
