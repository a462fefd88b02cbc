#pragma once
// Random play in-process for a span of wall time: taps, drags, long presses, back keys and screen
// resizes drawn from a seed. Most actions aim at something a finger could work right now (an
// interactable UI element or a pointer-catching collider that nothing covers); the rest land on
// random points; among the aimed ones, those tapped least in this scene come first. Every
// error-level log line counts against the run, except those the game declares tolerated.
#include "engine/core/Math.h"
#include "engine/io/Log.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;

class Monkey {
public:
    Monkey(Application& app, uint64_t seed);

    // Objects (names or paths, as scripts give them) tapped most of the time they are on screen,
    // so that play gets past them: the game registers its terms' accept button.
    static void SetGates(std::vector<std::string> names);
    // The buttons that leave a scene or close a panel (a trailing '*' matches a prefix). Once a
    // scene has had its share of actions, the monkey favours these, so play moves on.
    static void SetWaysOut(std::vector<std::string> names);
    // Fragments of error lines that do not count against the run: failures of the world outside
    // the game (a fetch while offline), which it reports and plays on through.
    static void SetToleratedErrors(std::vector<std::string> fragments);
    // Places inside a scene that count as scenes of their own in the report (the hand scene's photo
    // mode): reached when `scene` is the active one while `shown` holds.
    struct Mode {
        std::string name;
        std::string scene;
        std::function<bool()> shown;
    };
    static void SetModes(std::vector<Mode> modes);

    // Plays until `seconds` of wall time have passed. A quit opens the game again at the scene the
    // monkey started in (it is made after that scene is loaded).
    // With `maxActions` it also stops after that many actions (a run the same for every machine).
    void Run(double seconds, int maxActions = -1);

    const std::set<std::string>& scenesVisited() const { return scenes; }
    // Registered scenes and modes never reached.
    std::vector<std::string> scenesMissed() const;
    const std::map<std::string, int>& actions() const { return actionCounts; }
    int actionCount() const;
    // Error lines about the game's own state: how many, and the first ones in the order logged.
    int errorCount() const { return errors; }
    const std::vector<std::string>& firstErrors() const { return errorLines; }
    // What the run did, for the console: scenes, actions, errors.
    std::string Report() const;

    // Whether an error line is tolerated rather than about the game's own state.
    static bool IsToleratedError(std::string_view line);

private:
    struct Target {
        Vector2 at;        // screen pixels, origin bottom-left
        std::string name;  // the object's name, for the log
    };
    std::vector<Target> Targets() const;
    Vector2 RandomPoint();
    const Target& Choose(const std::vector<Target>& targets);
    static bool IsWayOut(const Target& target);
    Vector2 PickPoint();
    void Frames(int count);
    void Pointer(int kind, Vector2 at);
    void Tap();
    void LongPress();
    void Drag();
    void Back();
    void Resize();
    void AcceptTermsWhenShown();
    void Note(const char* action);
    void Watch();

    Application& app;
    std::mt19937_64 random;
    std::string firstScene;
    LogCapture log;
    size_t logRead = 0;
    std::set<std::string> scenes;
    std::map<std::string, int> actionCounts;
    std::map<std::string, int> aimedCounts;  // by scene and object name
    std::map<std::string, std::string> doors;  // way out (scene and name) → the scene it led to
    std::map<std::string, int> sceneEntries;
    std::string pendingDoor;  // the way out just taken, until a scene change or DOOR_FRAMES
    int pendingDoorFrames = 0;
    std::vector<std::string> errorLines;
    int errors = 0;
    long long frames = 0;
    std::string currentScene;
    std::string aim;  // what the action being done aims at, for the log
    int actionsInScene = 0;
};

}  // namespace engine
