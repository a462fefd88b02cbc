/*
 * Turns the primary pointer's state into handler calls on UI objects. Press, Move and Release
 * share one PointerEvent: Press fills it from the object under the pointer, Move may turn the
 * press into a drag, and Release sends the closing calls and clears it. Raycast supplies the hit
 * by walking the root canvases in draw order, and FindHandler climbs from there to the object that
 * reacts. Scroll works on an event of its own, so the wheel leaves a running press untouched.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalPanel.h"

#include <exception>

namespace engine {
namespace {

template <typename H> bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object at or above `from` that handles H.
template <typename H> GameObject* FindHandler(GameObject* from) {
    // Starts at the hit itself, so a press on a label inside a button reaches the button. Objects
    // whose handlers are all disabled are passed over.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->activeInHierarchy() && HasHandler<H>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to every enabled H on `target` present when the send begins.
template <typename H, typename F> void Send(GameObject* target, const char* what, F&& call) {
    if (!target) return;
    // Receivers are gathered before the first call because a handler may add, remove or destroy
    // components, which would upset a loop over the live list. One destroyed meanwhile is skipped
    // below; one merely disabled meanwhile is still called.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c) continue;
        // A throwing handler is logged and the remaining receivers still get their call.
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            LogError("{} of a component on '{}' failed: {}", what, c->GetName(), e.what());
        }
    }
}

// The last hit in draw order under `go`.
void RaycastTree(const GameObject& go, Vector2 screenPoint, Graphic*& top) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsHitBy(screenPoint)) top = g;
    // Children are tested after their parent and overwrite its hit, matching the draw order. The
    // caller's earlier hit stays if nothing here is hit.
    const Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) RaycastTree(*t->GetChild(i)->gameObject(), screenPoint, top);
}

}  // namespace

bool ModalPanel::Holds(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* panel = t->gameObject()->GetComponent<ModalPanel>(); panel && panel->isActiveAndEnabled()) return true;
    return false;
}

EventSystem& EventSystem::current() { return World::current()->Service<EventSystem>(); }

Graphic* EventSystem::Raycast(Vector2 screenPoint) const {
    Graphic* top = nullptr;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        // Hit tests read laid-out rectangles, so pending UI changes are brought in first.
        canvas->Layout();
        RaycastTree(*canvas->gameObject(), screenPoint, top);
    }
    return top;
}

bool EventSystem::IsPointerOverUI() const { return Raycast(Input::mousePosition()) != nullptr; }

void EventSystem::Process() {
    const Vector2 position = Input::mousePosition();
    // The order lets a tap that begins and ends within one frame get both its down and its up.
    // Move also runs in the release frame, so the last stretch of a drag is reported before it
    // ends.
    if (Input::GetMouseButtonDown(0)) Press(position);
    if (pressing && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) Move(position);
    if (pressing && Input::GetMouseButtonUp(0)) Release(position);
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Scroll(position, wheel);
}

void EventSystem::Scroll(Vector2 position, Vector2 notches) {
    Graphic* hit = Raycast(position);
    PointerEvent wheel;
    wheel.position = wheel.pressPosition = position;
    wheel.scrollDelta = notches;
    wheel.hit = hit ? hit->gameObject() : nullptr;
    Send<ScrollHandler>(FindHandler<ScrollHandler>(wheel.hit.get()), "OnScroll", [&](ScrollHandler& h) { h.OnScroll(wheel); });
}

void EventSystem::Press(Vector2 position) {
    if (pressing) Release(event.position);  // a press never left unanswered
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    if (hitObject && ModalPanel::Holds(hitObject->transform())) World::current()->Service<Physics2D>().HoldPressFromColliders();
    event = PointerEvent{};
    event.position = event.pressPosition = position;
    event.hit = hitObject;
    // A down handler anywhere up the chain is preferred to a click handler, even a nearer one; the
    // click handler is the fallback.
    GameObject* pressed = FindHandler<PointerDownHandler>(hitObject);
    if (!pressed) pressed = FindHandler<PointerClickHandler>(hitObject);
    event.pressed = pressed;
    event.dragged = FindHandler<DragHandler>(hitObject);
    pressing = true;

    const double now = Time::timeAsDouble();
    // The time runs from the previous press, not the first: presses on one object at 1.0, 1.2 and
    // 1.4 s count 1, 2, 3. A press on no handler stores null and breaks the run.
    const bool again = pressed && lastPressed.get() == pressed && now - lastPressTime < DOUBLE_CLICK_SECONDS;
    event.clickCount = again ? lastClickCount + 1 : 1;
    lastPressed = pressed;
    lastPressTime = now;
    lastClickCount = event.clickCount;

    Send<PointerDownHandler>(pressed, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Move(Vector2 position) {
    event.delta = position - event.position;
    event.position = position;
    GameObject* dragged = event.dragged.get();
    if (!dragged) return;
    if (!event.dragging) {
        bool threshold = true;
        // With several enabled drag handlers on the object, the last one's answer counts.
        for (const auto& c : dragged->components())
            if (auto* d = dynamic_cast<DragHandler*>(c.get()); d && c->isActiveAndEnabled()) threshold = d->UsesDragThreshold();
        const float moved = (position - event.pressPosition).magnitude();
        // With the threshold, a move of (6, 8) has length 10 and starts the drag; without it, any
        // movement does.
        if (threshold ? moved < DRAG_THRESHOLD_PIXELS : moved == 0) return;
        event.dragging = true;
        if (GameObject* pressed = event.pressed.get(); pressed && pressed != dragged) {
            Send<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            // Cleared so that Release sends neither a second up nor a click.
            event.pressed = nullptr;
        }
        const Vector2 delta = event.delta;
        // OnBeginDrag sees the whole way from the press point; the frame's own delta is put back
        // for the OnDrag that follows.
        event.delta = position - event.pressPosition;
        Send<BeginDragHandler>(dragged, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
        event.delta = delta;
    }
    if (event.delta.x != 0 || event.delta.y != 0)
        Send<DragHandler>(event.dragged.get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Release(Vector2 position) {
    // Cleared before the handlers run, so isPressing() and isDragging() are already false inside
    // them, while event.dragging still tells of the drag.
    pressing = false;
    event.position = position;
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    event.hit = hitObject;
    GameObject* pressed = event.pressed.get();
    Send<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // The click handler nearest to the release point must be the very object that took the press.
    if (pressed && FindHandler<PointerClickHandler>(hitObject) == pressed)
        Send<PointerClickHandler>(pressed, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (event.dragging) {
        // Drop goes out before end drag, and both while event.dragged is still set, so the drop
        // receiver can see what was dragged.
        Send<DropHandler>(FindHandler<DropHandler>(hitObject), "OnDrop", [&](DropHandler& h) { h.OnDrop(event); });
        Send<EndDragHandler>(event.dragged.get(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(event); });
    }
    event.dragging = false;
    event.pressed = nullptr;
    event.dragged = nullptr;
}

}  // namespace engine
