/*
 * Sets up a run from its options, opens its display and drives its frames, in real time through
 * RunWindow or at a fixed step through RunHeadless. Both loops stop on one process-wide quit flag,
 * which the static quit methods and the window's quit event share. RunWindow pumps platform events
 * before a frame, and these reach the pause and focus setters and, while recording, the recorder.
 * OpenDisplay has to succeed before RunWindow, which otherwise returns 0 at once.
 */
#include "engine/app/Application.h"

#include "engine/app/FrameLoop.h"
#include "engine/app/Recorder.h"
#include "engine/app/UiLoop.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/Renderer.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::atomic<bool> quitFlag{false};

// A function-local static is built on first use, so a game can register its entry whatever the
// order of static initialisation.
GameEntry& Entry() {
    static GameEntry entry;
    return entry;
}
}  // namespace

void SetGameEntry(GameEntry entry) { Entry() = std::move(entry); }
const GameEntry& GetGameEntry() { return Entry(); }

// The loop is built on world_, which the class declares before it, so the world is constructed
// first and destroyed after the loop. The folders are redirected before the log opens because its
// path is made from them.
Application::Application(const RunOptions& options) : options_(options), loop_(world_) {
    // A quit left by an earlier application in this process would end the new run before its first
    // frame.
    quitFlag = false;
    if (!options_.dataDir.empty()) {
        Folders::SetPersistentDataPath(options_.dataDir);
        Folders::SetTemporaryCachePath(options_.dataDir + "/cache");
    }
    PlayerPrefs::Reload();
    OpenLogFile(Folders::persistentDataPath() + "/nivetta.log");
    // Writes cut short by a kill or a power cut leave their hidden temporary files; nothing of this
    // run has been written yet.
    for (const std::string& folder : {Folders::persistentDataPath(), Folders::temporaryCachePath()})
        if (const int removed = RemoveStaleTemporaryFiles(folder); removed > 0)
            Log("removed {} temporary file(s) left by interrupted writes in {}", removed, folder);
    world_.clock.fixedStep = options_.headless || options_.fixedDt.has_value();
    if (options_.fixedDt) world_.clock.fixedFrameSeconds = *options_.fixedDt;
    if (options_.seed) world_.random.Seed(*options_.seed);
    Screen::SetSize(options_.width, options_.height);
    InstallUiEvents(loop_);
    // The start function may be empty, and calling an empty one would throw. It runs last, with
    // clock, seed and screen size set, but before OpenDisplay, so window() is still null inside
    // it.
    if (GetGameEntry().start) GetGameEntry().start(*this);
}

Application::~Application() {
    // Sent while the world, window and recorder still exist; the recorder is let go afterwards.
    world_.SendApplicationQuit();
    recorder.reset();
}

bool Application::OpenDisplay(std::string& error) {
    WindowOptions w;
    w.headless = options_.headless;
    w.iconPng = Folders::assetsPath() + "/Icons/128.png";
    if (options_.headless || options_.sizeGiven) {
        w.width = options_.width;
        w.height = options_.height;
    } else {
        w.remembered = true;
    }
    window_ = Window::Open(w, error);
    if (!window_) return false;
    Screen::SetSize(window_->screenWidth(), window_->screenHeight());
    // Reached only on success, so a failed open leaves the loop without drawing. Call OpenDisplay
    // once: another success would add a second hook and draw frames twice.
    loop_.AddHook(PlayerLoop::Phase::Render, [this] {
        Renderer::Get().RenderFrame();
        window_->Present();
    });
    return true;
}

bool Application::PumpEvents() {
    if (!window_) return !quitFlag;
    WindowEvents events;
    events.paused = [this](bool p) { SetPaused(p); };
    events.focused = [this](bool f) { SetFocused(f); };
    events.quit = [] { Quit(); };
    // A size given on the command line is for this run only; otherwise the window is remembered.
    const bool remember = !window_->headless() && !options_.sizeGiven;
    if (remember) events.fullScreen = [this](bool) { window_->placement().Remember(); };
    if (recorder) {
        // Events are stamped with the world's clock, not wall time, so they line up with the
        // frames.
        events.pointer = [this](int kind, Vector2 at) { recorder->Pointer(kind, at, world_.clock.time); };
        events.escape = [this] { recorder->Escape(world_.clock.time); };
    }
    return window_->PumpEvents(events) && !quitFlag;
}

int Application::RunWindow() {
    if (!window_) return 0;
    if (!options_.record.empty()) recorder = std::make_unique<Recorder>(options_.record);
    // The frames' own state: in the browser they outlive this call.
    struct Clock {
        int frames = 0;
        std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    };
    // Shared, so the frame function's copy keeps it alive and the count read at the end is the
    // same one.
    auto clock = std::make_shared<Clock>();
    const bool ended = RunFrameLoop(
        [this, clock] {
            if (quitFlag || !PumpEvents()) return FrameStep::Stop;
            if (paused) {
                // Moves the mark along while paused, so the first frame after resuming is not
                // charged with the whole pause.
                clock->last = std::chrono::steady_clock::now();
                return FrameStep::Idle;
            }
            const auto now = std::chrono::steady_clock::now();
            const double dt = std::chrono::duration<double>(now - clock->last).count();
            clock->last = now;
            // A stall of 2 seconds advances the world by 0.1, not by 2.
            loop_.Frame(std::min(dt, 0.1));
            ++clock->frames;
            return FrameStep::Continue;
        },
        [this] { window_->WaitEvent(100); });
    if (!ended) return -1;
    if (!options_.sizeGiven) window_->placement().Remember();
    return clock->frames;
}

void Application::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    // Worked out from both flags: resuming while still unfocused keeps the sound held.
    audio::HoldAll(paused || !focused);
    world_.SendApplicationPause(value);
}

void Application::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    audio::HoldAll(paused || !focused);
    world_.SendApplicationFocus(value);
}

void Application::Quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }
void Application::CancelQuit() { quitFlag = false; }

// A limit of 0 runs nothing and a negative one sets no limit. A quit during the fifth frame lets
// that frame finish and returns 5.
int Application::RunHeadless(int maxFrames) {
    int frames = 0;
    while (!quitFlag && (maxFrames < 0 || frames < maxFrames)) {
        loop_.Frame(world_.clock.fixedFrameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace engine
