#pragma once
// The program: options from the command line, the world, the frame loop and its run.
#include "engine/app/PlayerLoop.h"
#include "engine/core/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;  // a fixed frame length; headless runs default to 1/60 s
    std::string dataDir;
    std::string settingsFile;
    std::string script;
    std::string record;
    std::string startScene;
    int width = 1080;   // headless screen, or with sizeGiven the window size
    int height = 1920;
    bool sizeGiven = false;
    int frames = -1;  // headless without a script: frames to run
    bool demo = false;
    std::optional<double> monkeySeconds;  // random play for this much wall time, then a report
    bool help = false;
};

class Application;

// What a game adds to the program, registered before main runs: the scene a run starts in when
// neither --start-scene nor --demo is given, and work done once the application exists
// (settings, services, frame hooks).
struct GameEntry {
    std::string firstScene;
    std::function<void(Application&)> start;
};
void SetGameEntry(GameEntry entry);
const GameEntry& GetGameEntry();

// Parses the command line; on a bad argument returns nullopt and says why in `error`.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);
const char* RunOptionsUsage();

class Window;
class Recorder;

class Application {
public:
    explicit Application(const RunOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    World& world() { return world_; }
    PlayerLoop& loop() { return loop_; }
    const RunOptions& options() const { return options_; }

    // Pause and focus from the platform (window minimised, app in the background).
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();
    // Takes back a quit not yet acted on (random play opens the game again instead of ending).
    static void CancelQuit();

    // Opens the window, or headless an off-screen context, and draws every frame from then on.
    // False (and nothing drawn) when no GL ES 3 context can be made.
    bool OpenDisplay(std::string& error);
    Window* window() { return window_.get(); }

    // Runs headless frames until Quit or `maxFrames` (−1: until Quit).
    int RunHeadless(int maxFrames);
    // Runs the window in real time until it is closed or Quit; paused while minimised or hidden.
    int RunWindow();

private:
    RunOptions options_;
    World world_;
    PlayerLoop loop_;
    bool paused = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Recorder> recorder;
};

}  // namespace engine
