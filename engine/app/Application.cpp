#include "engine/app/Application.h"

#include "engine/app/Recorder.h"
#include "engine/app/Window.h"
#include "engine/ui/UiLoop.h"
#include "engine/render/Renderer.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <charconv>

namespace engine {
namespace {

std::atomic<bool> quitFlag{false};

bool ParseNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* RunOptionsUsage() {
    return "usage: nivetta [--headless] [--script FILE] [--seed N] [--fixed-dt SECONDS] [--data-dir DIR]\n"
           "               [--settings FILE] [--size WxH] [--start-scene NAME] [--record FILE] [--frames N] [--demo]\n"
           "               [--monkey SECONDS]\n";
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return std::nullopt;
        } else if (a == "--start-scene") {
            if (!value(o.startScene)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            double dt = 0;
            if (!ParseNumber(v, dt) || dt <= 0 || dt > 1) {
                error = "--fixed-dt needs seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
            o.fixedDt = dt;
        } else if (a == "--monkey") {
            double seconds = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seconds) || seconds <= 0 || seconds > 24 * 3600) {
                error = "--monkey needs seconds of play, not '" + v + "'";
                return std::nullopt;
            }
            o.monkeySeconds = seconds;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            const size_t x = v.find('x');
            if (x == std::string::npos || std::from_chars(v.data(), v.data() + x, w).ec != std::errc() ||
                std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ec != std::errc() || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.startScene.empty() && !o.demo) o.startScene = GetGameEntry().firstScene;
    return o;
}

namespace {
GameEntry& Entry() {
    static GameEntry entry;
    return entry;
}
}  // namespace

void SetGameEntry(GameEntry entry) { Entry() = std::move(entry); }
const GameEntry& GetGameEntry() { return Entry(); }

Application::Application(const RunOptions& options) : options_(options), loop_(world_) {
    quitFlag = false;
    if (!options_.dataDir.empty()) {
        Folders::SetPersistentDataPath(options_.dataDir);
        Folders::SetTemporaryCachePath(options_.dataDir + "/cache");
    }
    PlayerPrefs::Reload();
    OpenLogFile(Folders::persistentDataPath() + "/nivetta.log");
    world_.clock.fixedStep = options_.headless || options_.fixedDt.has_value();
    if (options_.fixedDt) world_.clock.fixedFrameSeconds = *options_.fixedDt;
    if (options_.seed) world_.random.Seed(*options_.seed);
    Screen::SetSize(options_.width, options_.height);
    InstallUiEvents(loop_);
    if (GetGameEntry().start) GetGameEntry().start(*this);
}

Application::~Application() {
    world_.SendApplicationQuit();
    recorder.reset();
}

bool Application::OpenDisplay(std::string& error) {
    WindowOptions w;
    w.headless = options_.headless;
    if (options_.headless || options_.sizeGiven) {
        w.width = options_.width;
        w.height = options_.height;
    }
    window_ = Window::Open(w, error);
    if (!window_) return false;
    Screen::SetSize(window_->screenWidth(), window_->screenHeight());
    loop_.AddHook(PlayerLoop::Phase::Render, [this] {
        Renderer::Get().RenderFrame();
        window_->Present();
    });
    return true;
}

int Application::RunWindow() {
    if (!window_) return 0;
    if (!options_.record.empty()) recorder = std::make_unique<Recorder>(options_.record);
    WindowEvents events;
    events.paused = [this](bool p) { SetPaused(p); };
    events.focused = [this](bool f) { SetFocused(f); };
    events.quit = [] { Quit(); };
    if (recorder) {
        events.pointer = [this](int kind, Vector2 at) { recorder->Pointer(kind, at, world_.clock.time); };
        events.escape = [this] { recorder->Escape(world_.clock.time); };
    }
    int frames = 0;
    auto last = std::chrono::steady_clock::now();
    while (!quitFlag) {
        if (!window_->PumpEvents(events)) break;
        if (paused) {
            window_->WaitEvent(100);
            last = std::chrono::steady_clock::now();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        loop_.Frame(std::min(dt, 0.1));
        ++frames;
    }
    return frames;
}

void Application::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    world_.SendApplicationPause(value);
}

void Application::SetFocused(bool focused) { world_.SendApplicationFocus(focused); }

void Application::Quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }
void Application::CancelQuit() { quitFlag = false; }

int Application::RunHeadless(int maxFrames) {
    int frames = 0;
    while (!quitFlag && (maxFrames < 0 || frames < maxFrames)) {
        loop_.Frame(world_.clock.fixedFrameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace engine
