#pragma once
// The platform window and its GL ES 3 context (SDL2 backend), or, headless, an off-screen context
// of the same kind (SDL's offscreen driver on EGL), so rendering and read-back work without a
// display. The logical screen is letterboxed to 9:16 inside the window's drawable area.
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GraphicsDevice;

struct WindowOptions {
    bool headless = false;
    // Window size in screen coordinates, or the off-screen screen size in pixels.
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    bool remembered = false;  // take size and full screen from the preferences when saved there
    std::string title = "Nivetta";
    std::string iconPng = {};  // a square PNG for the title bar and task switcher; none when empty
};

// The size and state a window is left in, remembered in the preferences for the next run.
struct WindowPlacement {
    int width = 540;   // screen coordinates, of the window when it last was not full screen
    int height = 960;
    bool fullScreen = false;

    // The placement saved in the preferences, or `fallback` when none or an implausible one was saved
    // (smaller than 16 px or larger than the display's `usableWidth` × `usableHeight`).
    static WindowPlacement Remembered(const WindowPlacement& fallback, int usableWidth, int usableHeight);
    void Remember() const;
};

// A start that cannot go on, told in the desktop's own message box (a start from the menu has no
// console). Nothing is shown where SDL is set to draw off-screen or nowhere.
void ShowStartFailure(const std::string& reason);

// Events a test can post as if the desktop sent them.
enum class PlatformSignal { Minimised, Restored, FocusLost, FocusGained, F11, AltEnter };

// What the event pump reports besides input, which goes straight to Input.
struct WindowEvents {
    std::function<void(bool)> paused;   // minimised or hidden / shown again
    std::function<void(bool)> focused;
    std::function<void()> quit;
    // Pointer and key events as they go to Input (screen pixels, origin bottom-left); the recorder listens.
    std::function<void(int kind, Vector2 screen)> pointer;  // kind: 0 down, 1 move, 2 up
    std::function<void()> escape;
    std::function<void(bool)> fullScreen;  // toggled by the player
};

class Window {
public:
    // Null when the window, the context or the graphics device cannot be made; `error` says why.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending platform events to Input and `events`; returns false once quit was asked.
    bool PumpEvents(const WindowEvents& events);
    // Sleeps until an event arrives or `timeoutMs` passes (used while paused).
    void WaitEvent(int timeoutMs);
    // Shows the frame (windowed runs; an off-screen surface keeps its pixels for read-back instead).
    void Present();
    // Makes this window's GL context current again (after another library used its own).
    void MakeCurrent();
    // Recomputes the letterboxed viewport; the logical screen size follows it.
    void UpdateViewport();
    // Full screen on the desktop's own mode, or back to the window (F11 and Alt+Enter do this).
    void SetFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    WindowPlacement placement() const { return {windowedW, windowedH, fullScreen_}; }
    // Queues `signal` for the next PumpEvents.
    void Post(PlatformSignal signal);
    // Changes the window size (off-screen: the screen size in pixels); the viewport follows.
    void Resize(int width, int height);

    bool headless() const { return headless_; }
    int screenWidth() const { return viewportW; }
    int screenHeight() const { return viewportH; }
    GraphicsDevice& device() { return *device_; }

private:
    Window() = default;
    Vector2 ToScreen(int windowX, int windowY) const;

    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    std::unique_ptr<GraphicsDevice> device_;
    bool headless_ = false;
    int viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
    int drawableW = 1, drawableH = 1;
    int headlessW = 1, headlessH = 1;  // the off-screen screen's size
    bool mouseHeld = false;
    bool fullScreen_ = false;
    int windowedW = 540, windowedH = 960;
};

}  // namespace engine
