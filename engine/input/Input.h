#pragma once
// The primary pointer (mouse left button or first touch), touches and keys, fed by a queue that
// the window backend and scripted runs both write to.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class KeyCode { None, Escape, Return, Space, Backspace, Left, Right, Up, Down, F12 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    Kind kind;
    int pointerId = 0;  // 0 = mouse; touches use their finger id + 1
    Vector2 position;   // screen pixels, origin bottom-left; for Scroll the wheel notches turned
    KeyCode key = KeyCode::None;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel notches turned this frame (y up = away from the player), over mousePosition; zero when none.
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Queues an event for the next frame.
    static void Push(const InputEvent& event);
    // Applies the queued events; the player loop calls this first in every frame.
    static void BeginFrame();
    // Forgets all state and queued events (new world, tests).
    static void Reset();
};

}  // namespace engine
