/*
 * Opens the game's SDL window with an OpenGL ES 3 context and turns SDL events into engine input.
 * Open builds window, context and graphics device in that order, and UpdateViewport then works out
 * the drawable size and the 9:16 rectangle inside it. ToScreen and the touch branch of PumpEvents
 * map points through those numbers, so they must be recomputed after a size change and before more
 * input is mapped. Headless, the SDL window is a hidden 1 × 1 one and the device draws into a
 * screen of its own. Signals from Post go through SDL's queue and so take the same path as desktop
 * events.
 */
#include "engine/app/Window.h"

#include "engine/app/PageCanvas.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Image.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// The logical screen is portrait 9:16.
constexpr int ASPECT_W = 9;
constexpr int ASPECT_H = 16;

// Window.h keeps the handle as void*, which spares its users the SDL headers; the cast back is
// made here.
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// The desktop matches the window to its menu entry and icon by this class (X11) or app id (Wayland).
constexpr const char* APP_ID = "com.nivetta.game";

// Remembered and Remember share these keys; renaming one drops the value players have already
// saved under it.
constexpr const char* PREF_WIDTH = "windowWidth";
constexpr const char* PREF_HEIGHT = "windowHeight";
constexpr const char* PREF_FULL_SCREEN = "windowFullScreen";

// A missing icon does not stop the start: reading, decoding and surface failures are logged and
// the window opens without it.
void SetIcon(SDL_Window* window, const std::string& path) {
    std::string error;
    const auto bytes = ReadTextFile(path, &error);
    auto image = bytes ? DecodePng(std::as_bytes(std::span(bytes->data(), bytes->size())), &error) : std::nullopt;
    if (!image) {
        LogError("window icon: {}", error);
        return;
    }
    // Decoded rows run bottom first; SDL wants the top row first.
    const size_t row = static_cast<size_t>(image->width) * 4;
    std::vector<std::uint8_t> topFirst(image->pixels.size());
    // With a height of 4, y = 0 copies source row 3 and y = 3 copies source row 0.
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(image->height - 1 - y)), row,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    // The surface borrows topFirst's memory instead of copying it, so the vector must outlive the
    // surface. SDL_SetWindowIcon takes its own copy, which is why both can go right after it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topFirst.data(), image->width, image->height, 32,
                                                              static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError("window icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

// SDL allows a simple message box before its video system is started, so this also works for
// failures found before Window::Open. The box has no parent window for the same reason.
void ShowStartFailure(const std::string& reason) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return;
    const std::string text = "Nivetta cannot start.\n\n" + reason;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nivetta", text.c_str(), nullptr) != 0)
        LogError("the message box could not be shown: {}", SDL_GetError());
}

// Width and height are taken as a pair or not at all: a saved 540 × 1200 on a display with 1920 ×
// 1040 usable falls back in both. An unsaved size reads as 0 and fails the 16 px test. A usable
// size of 0 or less counts as unknown and sets no limit. Full screen is read separately, so it
// survives a rejected size.
WindowPlacement WindowPlacement::Remembered(const WindowPlacement& fallback, int usableWidth, int usableHeight) {
    WindowPlacement p = fallback;
    const int w = PlayerPrefs::GetInt(PREF_WIDTH, 0), h = PlayerPrefs::GetInt(PREF_HEIGHT, 0);
    const bool fits = (usableWidth <= 0 || w <= usableWidth) && (usableHeight <= 0 || h <= usableHeight);
    if (w >= 16 && h >= 16 && fits) {
        p.width = w;
        p.height = h;
    }
    p.fullScreen = PlayerPrefs::GetInt(PREF_FULL_SCREEN, fallback.fullScreen ? 1 : 0) != 0;
    return p;
}

// Writes just the values that differ from the saved ones. The default of -1 for full screen
// matches neither 0 nor 1, so a first run stores it even when it is off.
void WindowPlacement::Remember() const {
    if (PlayerPrefs::GetInt(PREF_WIDTH, 0) != width) PlayerPrefs::SetInt(PREF_WIDTH, width);
    if (PlayerPrefs::GetInt(PREF_HEIGHT, 0) != height) PlayerPrefs::SetInt(PREF_HEIGHT, height);
    if (PlayerPrefs::GetInt(PREF_FULL_SCREEN, -1) != (fullScreen ? 1 : 0)) PlayerPrefs::SetInt(PREF_FULL_SCREEN, fullScreen ? 1 : 0);
}


// Once `self` exists, an early return lets the destructor undo whatever has been made so far.
// Before that, the sole early return is a failed SDL start, which leaves nothing to shut down.
std::unique_ptr<Window> Window::Open(const WindowOptions& given, std::string& error) {
    WindowOptions options = given;
    // SDL reads these variables while starting video, so they must be set before
    // SDL_InitSubSystem. The driver is forced (last argument 1), while a class name already in the
    // environment is kept (0).
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("video init failed: ") + SDL_GetError();
        return nullptr;
    }
    // Needs video running, because the display's usable area is asked for. If the rectangle stays
    // at zero, Remembered applies no size limit.
    if (options.remembered && !options.headless) {
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        const WindowPlacement p = WindowPlacement::Remembered({options.width, options.height, options.fullScreen}, usable.w, usable.h);
        options.width = p.width;
        options.height = p.height;
        options.fullScreen = p.fullScreen;
    }
    std::unique_ptr<Window> self(new Window());
    self->headless_ = options.headless;
    // SDL picks the window's pixel format from these attributes, so they have to be set before
    // SDL_CreateWindow, not just before the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Nothing tests depth. Off-screen, the device draws into a screen of its own (which gets a
    // stencil buffer only once a mask needs one), so the surface is a token one: no pixels to
    // keep twice, and no depth or stencil buffer to rule out the rasteriser's fast paths.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.headless ? 0 : 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, options.headless ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The wanted headless size is kept here, at least 1 × 1, and reaches the device through
    // UseOwnScreen below; the SDL window itself is created at 1 × 1.
    self->headlessW = std::max(1, options.width);
    self->headlessH = std::max(1, options.height);
    self->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.headless ? 1 : options.width, options.headless ? 1 : options.height, flags);
    if (!self->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Recorded before full screen is entered, so placement() still gives the size to return to
    // when the run starts in full screen.
    self->windowedW = options.width;
    self->windowedH = options.height;
    if (!options.headless) {
        if (!options.iconPng.empty()) SetIcon(AsWindow(self->window), options.iconPng);
        if (options.fullScreen) self->SetFullScreen(true);
    }
    self->context = SDL_GL_CreateContext(AsWindow(self->window));
    if (!self->context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    // The device is made after SDL_GL_CreateContext, which also makes the new context current.
    self->device_ = std::make_unique<GraphicsDevice>();
    if (!self->device_->ok()) {
        error = self->device_->failure();
        return nullptr;
    }
    if (options.headless) self->device_->UseOwnScreen(self->headlessW, self->headlessH);
    self->UpdateViewport();
    return self;
}

// Teardown runs against the order of creation: the device goes while its context still exists,
// then the context, then the window. The null checks cover an Open that stopped halfway.
Window::~Window() {
    device_.reset();
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(AsWindow(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateViewport() {
    if (headless_) {
        // Off-screen, the device's own screen stands for the window, whatever its shape.
        drawableW = headlessW;
        drawableH = headlessH;
    } else if (!PageCanvasSize(drawableW, drawableH)) {
        SDL_GL_GetDrawableSize(AsWindow(window), &drawableW, &drawableH);
    }
    // The largest 9:16 rectangle that fits, centred; the rest are bars (at the sides in landscape).
    viewportW = drawableW;
    // Full width is tried first, then full height if that is too tall. A 1920 × 1080 drawable
    // would need a height of 3413, so the height becomes 1080, the width 607 (rounded down) and
    // the left bar 656.
    viewportH = drawableW * ASPECT_H / ASPECT_W;
    if (viewportH > drawableH) {
        viewportH = drawableH;
        viewportW = drawableH * ASPECT_W / ASPECT_H;
    }
    viewportX = (drawableW - viewportW) / 2;
    viewportY = (drawableH - viewportH) / 2;
    device_->SetScreenViewport(viewportX, viewportY, viewportW, viewportH, drawableW, drawableH);
    // The logical size is passed on while a world is current; without one, this call sets just the
    // device's viewport.
    if (World::current()) Screen::SetSize(viewportW, viewportH);
}

// Sizes below 1 are raised to 1. The remembered windowed size is not changed here; on screen it
// follows when PumpEvents handles SDL's size-changed event.
void Window::Resize(int width, int height) {
    if (headless_) {
        headlessW = std::max(1, width);
        headlessH = std::max(1, height);
        device_->UseOwnScreen(headlessW, headlessH);
    } else {
        SDL_SetWindowSize(AsWindow(window), std::max(1, width), std::max(1, height));
    }
    UpdateViewport();
}

// In a 540 × 960 window with a 1080 × 1920 drawable and no bars, (270, 240) scales to (540, 480)
// and flips to (540, 1440). Points on the bars are not clamped: they come out negative or beyond
// the viewport's size.
Vector2 Window::ToScreen(int windowX, int windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(AsWindow(window), &ww, &wh);
    // Window coordinates → drawable pixels (high-DPI), then into the letterbox, origin bottom-left.
    const float px = static_cast<float>(windowX) * static_cast<float>(drawableW) / static_cast<float>(ww);
    const float py = static_cast<float>(windowY) * static_cast<float>(drawableH) / static_cast<float>(wh);
    return {px - static_cast<float>(viewportX), static_cast<float>(drawableH) - py - static_cast<float>(viewportY)};
}

// Drains the whole queue, even after a quit event. The result is local to the call, so false comes
// from the call that met the quit event and the caller has to act on it then. Any callback may be
// left empty.
bool Window::PumpEvents(const WindowEvents& events) {
    // A changed page canvas must update the viewport first, or the events below would be mapped
    // with the old size.
    if (!headless_ && FitPageCanvas()) UpdateViewport();
    bool keepGoing = true;
    SDL_Event e;
    // Input gets the event before the listener does. A move with no button held is reported with
    // kind -1, so listeners must expect that besides 0, 1 and 2.
    auto pointer = [&](InputEvent::Kind kind, int pointerId, Vector2 at, int recordedKind) {
        InputEvent event{kind, pointerId, at, KeyCode::None};
        Input::Push(event);
        if (events.pointer && pointerId == 0) events.pointer(recordedKind, at);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                if (events.quit) events.quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (events.paused) events.paused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (events.paused) events.paused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (events.focused) events.focused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (events.focused) events.focused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Full-screen and maximised sizes are left out, so placement() keeps the
                        // size of the plain window. The viewport is updated in either case.
                        if (!fullScreen_ && !headless_ && !(SDL_GetWindowFlags(AsWindow(window)) & SDL_WINDOW_MAXIMIZED))
                            SDL_GetWindowSize(AsWindow(window), &windowedW, &windowedH);
                        UpdateViewport();
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. They are
                // skipped here and below because the finger events already deliver them, and a tap
                // would otherwise count twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseHeld = true;
                    pointer(InputEvent::Kind::PointerDown, 0, ToScreen(e.button.x, e.button.y), 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(InputEvent::Kind::PointerMove, 0, ToScreen(e.motion.x, e.motion.y), mouseHeld ? 1 : -1);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseHeld = false;
                    pointer(InputEvent::Kind::PointerUp, 0, ToScreen(e.button.x, e.button.y), 2);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch coordinates are normalised to the window.
                const Vector2 at{e.tfinger.x * static_cast<float>(drawableW) - static_cast<float>(viewportX),
                                 (1 - e.tfinger.y) * static_cast<float>(drawableH) - static_cast<float>(viewportY)};
                const auto kind = e.type == SDL_FINGERDOWN   ? InputEvent::Kind::PointerDown
                                  : e.type == SDL_FINGERUP   ? InputEvent::Kind::PointerUp
                                                             : InputEvent::Kind::PointerMove;
                // Adding 1 keeps fingers clear of id 0, which is the mouse: finger 0 becomes 1 and
                // finger 1003 becomes 4. Touches are pushed directly, so events.pointer does not
                // hear of them.
                Input::Push({kind, static_cast<int>(e.tfinger.fingerId % 1000) + 1, at, KeyCode::None});
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Notches, y up = away from the player, the same whichever way the system flips it;
                // the pointer is where the last motion event put it.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // For a scroll, the position field carries the wheel's movement, not a place on
                // the screen.
                Input::Push({InputEvent::Kind::Scroll, 0, {e.wheel.preciseX * flip, e.wheel.preciseY * flip}, KeyCode::None});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Held keys repeat their key-down event; dropping the repeats gives Input one
                // press per hold.
                if (down && e.key.repeat) break;
                // Full screen is the window's business; the game never sees these keys.
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Press and release are both swallowed, but just the press toggles. The callback
                // gets the state after the attempt, so a refused switch reports the old value.
                if (e.key.keysym.sym == SDLK_F11 || (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
                    if (down) {
                        SetFullScreen(!fullScreen_);
                        if (events.fullScreen) events.fullScreen(fullScreen_);
                    }
                    break;
                }
                KeyCode key = KeyCode::None;
                switch (e.key.keysym.sym) {
                    // The system's back key acts as Escape.
                    case SDLK_ESCAPE: case SDLK_AC_BACK: key = KeyCode::Escape; break;
                    case SDLK_RETURN: key = KeyCode::Return; break;
                    case SDLK_SPACE: key = KeyCode::Space; break;
                    case SDLK_BACKSPACE: key = KeyCode::Backspace; break;
                    case SDLK_LEFT: key = KeyCode::Left; break;
                    case SDLK_RIGHT: key = KeyCode::Right; break;
                    case SDLK_UP: key = KeyCode::Up; break;
                    case SDLK_DOWN: key = KeyCode::Down; break;
                    case SDLK_F12: key = KeyCode::F12; break;
                    default: break;
                }
                if (key == KeyCode::None) break;
                Input::Push({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, key});
                if (down && key == KeyCode::Escape && events.escape) events.escape();
                break;
            }
            default: break;
        }
    }
    return keepGoing;
}

// The flag changes only once SDL has accepted the switch. The viewport is not recomputed here;
// that happens when the resulting size-changed event is pumped.
void Window::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    // Off-screen there is no desktop to fill; the state is kept so the keys behave the same.
    if (!headless_ && SDL_SetWindowFullscreen(AsWindow(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogError("full screen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
        return;
    }
    fullScreen_ = on;
}

// Fills in the fields PumpEvents reads and leaves the rest zero. That matters for `repeat`, since
// a non-zero value would make PumpEvents drop the key press. The window itself is not minimised
// and does not lose focus.
void Window::Post(PlatformSignal signal) {
    SDL_Event e{};
    auto windowEvent = [&](Uint8 kind) {
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(AsWindow(window));
        e.window.event = kind;
    };
    auto key = [&](SDL_Keycode sym, Uint16 mod) {
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(AsWindow(window));
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
    };
    switch (signal) {
        case PlatformSignal::Minimised: windowEvent(SDL_WINDOWEVENT_MINIMIZED); break;
        case PlatformSignal::Restored: windowEvent(SDL_WINDOWEVENT_RESTORED); break;
        case PlatformSignal::FocusLost: windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
        case PlatformSignal::FocusGained: windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
        case PlatformSignal::F11: key(SDLK_F11, KMOD_NONE); break;
        case PlatformSignal::AltEnter: key(SDLK_RETURN, KMOD_LALT); break;
    }
    SDL_PushEvent(&e);
    // A key signal is a full press and release. SDL_PushEvent copies the event, so the same one
    // can be altered and queued again.
    if (e.type == SDL_KEYDOWN) {
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(AsWindow(window), static_cast<SDL_GLContext>(context)); }

// With a null event pointer SDL leaves the event in the queue, so the next PumpEvents still sees
// it.
void Window::WaitEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void Window::Present() {
    if (!headless_) {
        SDL_GL_SwapWindow(AsWindow(window));
        return;
    }
    // Nothing swaps off-screen, so nothing waits for a frame: the software rasteriser would queue
    // frame after frame (with the vertex storage each one orphans) and memory would grow by the
    // frame. Waiting here is what a swap does on screen.
    device_->Finish();
}

}  // namespace engine
