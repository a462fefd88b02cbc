#pragma once
// The program: options from the command line, the world, the frame loop and its run.
#include "engine/app/PlayerLoop.h"
#include "engine/app/RunOptions.h"
#include "engine/core/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application;

// What a game adds to the program, registered from `main` before RunProgram: the scene a run starts in when
// neither --start-scene nor --demo is given, and work done once the application exists
// (settings, services, frame hooks).
struct GameEntry {
    std::string firstScene;
    std::function<void(Application&)> start;
};
void SetGameEntry(GameEntry entry);
const GameEntry& GetGameEntry();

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

    // Pause and focus from the platform (window minimised, app in the background). Sound is held
    // while either lasts; frames stop only while paused.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool isPaused() const { return paused; }
    bool isFocused() const { return focused; }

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
    // Feeds the platform's pending events to input, pause and focus; false once quit was asked.
    bool PumpEvents();
    // Runs the window in real time until it is closed or Quit; paused while minimised or hidden.
    // The window's size and full-screen state are remembered in the preferences for the next run.
    // Returns the frames drawn, or -1 in the browser, where the page goes on running them after
    // the return: the application must then be kept alive.
    int RunWindow();

private:
    RunOptions options_;
    World world_;
    PlayerLoop loop_;
    bool paused = false;
    bool focused = true;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Recorder> recorder;
};

}  // namespace engine
