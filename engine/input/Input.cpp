/*
 * Turns pointer, key and scroll events into per-frame state that game code polls. Push appends
 * events under a mutex; BeginFrame takes the whole queue in one swap, clears the flags that last a
 * single frame, then replays the events in arrival order. Buttons, touches and keys therefore stay
 * the same from one BeginFrame to the next. The state is a service of the current world, so a
 * world must exist before it is used.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace engine {
namespace {

// F12 must stay the last enumerator: with None at 0 and F12 at 9 the key arrays get 10 entries,
// and KeyIndex does no range check.
constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::F12) + 1;

struct InputState : WorldService {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> applying;  // reused every frame, so reading input allocates nothing
    bool multiTouch = true;
    // Primary pointer.
    int primaryId = -1;  // pointer that owns the primary button, -1 when up
    bool held = false, down = false, up = false;
    Vector2 position;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::array<bool, KEY_COUNT> keyHeld{}, keyDown{}, keyUp{};
};

std::mutex queueMutex;  // the window backend may push from its event thread

InputState& State() { return World::current()->Service<InputState>(); }

size_t KeyIndex(KeyCode k) { return static_cast<size_t>(k); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().down; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().up; }
Vector2 Input::mousePosition() { return State().position; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
// An index out of range gives a default Touch whose phase is Began, so callers should test
// touchCount first.
Touch Input::GetTouch(int index) {
    auto& t = State().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { State().multiTouch = on; }
bool Input::GetKeyDown(KeyCode key) { return State().keyDown[KeyIndex(key)]; }
bool Input::GetKey(KeyCode key) { return State().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().keyUp[KeyIndex(key)]; }

void Input::Push(const InputEvent& event) {
    std::lock_guard lock(queueMutex);
    State().queue.push_back(event);
}

void Input::BeginFrame() {
    InputState& s = State();
    std::vector<InputEvent>& events = s.applying;
    events.clear();
    {
        std::lock_guard lock(queueMutex);
        // The queue gets the emptied buffer with its capacity, and events pushed during the replay
        // wait for the next frame.
        events.swap(s.queue);
    }
    s.down = s.up = false;
    s.scroll = {};
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Touches that ended last frame leave; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::Scroll:
            s.scroll += e.position;
            break;
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a held key does not set keyDown again. A press and release
            // within one frame leaves keyDown and keyUp true and keyHeld false.
            if (!s.keyHeld[KeyIndex(e.key)]) s.keyDown[KeyIndex(e.key)] = true;
            s.keyHeld[KeyIndex(e.key)] = true;
            break;
        case InputEvent::Kind::KeyUp:
            if (s.keyHeld[KeyIndex(e.key)]) s.keyUp[KeyIndex(e.key)] = true;
            s.keyHeld[KeyIndex(e.key)] = false;
            break;
        case InputEvent::Kind::PointerDown: {
            const bool isTouch = e.pointerId > 0;
            if (isTouch) {
                // With multi-touch off only the first finger counts.
                if (!s.multiTouch && !s.touches.empty()) break;
                s.touches.push_back({e.pointerId - 1, e.position, {}, TouchPhase::Began});
            }
            // The first pointer down owns the button until its own release; further fingers only
            // appear in the touch list.
            if (s.primaryId < 0) {
                s.primaryId = e.pointerId;
                s.held = true;
                s.down = true;
                s.position = e.position;
            }
            break;
        }
        case InputEvent::Kind::PointerMove: {
            for (Touch& t : s.touches)
                if (t.fingerId == e.pointerId - 1) {
                    // Moves add up within a frame: 100 to 110 to 125 gives 10 + 15 = 25. The old
                    // position is needed here, so it is overwritten afterwards.
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    // A touch that lands and moves in the same frame still reports Began.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
            // With no button held, the mouse still moves the position, which gives hovering.
            if (s.primaryId == e.pointerId || (s.primaryId < 0 && e.pointerId == 0)) s.position = e.position;
            break;
        }
        case InputEvent::Kind::PointerUp: {
            for (Touch& t : s.touches)
                if (t.fingerId == e.pointerId - 1) {
                    t.position = e.position;
                    t.phase = TouchPhase::Ended;
                }
            if (s.primaryId == e.pointerId) {
                // Fingers still down do not inherit the button; the next PointerDown claims it.
                s.primaryId = -1;
                s.held = false;
                s.up = true;
                s.position = e.position;
            }
            break;
        }
        }
    }
}

// Also switches multi-touch back on, since the whole state returns to its defaults.
void Input::Reset() {
    std::lock_guard lock(queueMutex);
    State() = InputState{};
}

}  // namespace engine
