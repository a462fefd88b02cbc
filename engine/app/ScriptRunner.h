#pragma once
// Replays a script of input and checks, one step per line ('#' starts a comment):
//   wait SECONDS | frames N | tap X Y | down X Y | move X Y | up X Y | tap-on NAME |
//   drag-on NAME DX DY SECONDS | key escape | screenshot FILE | dump-scene FILE |
//   dump-texture NAME FILE | dump-save FILE | dump-log FILE | expect-scene NAME
// Points are pixels of the logical 1080 × 1920 screen with the origin top-left. The whole script
// is checked before the first step runs; the run stops at the first step that cannot be done.
#include "engine/io/Log.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application;
struct Vector2;

class ScriptRunner {
public:
    struct Step {
        int line;
        std::string verb;
        std::vector<std::string> args;
        std::string text;
    };

    explicit ScriptRunner(Application& app);

    // Reads and checks the script; false with "FILE:LINE: why" in `error`.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& source, std::string& error);
    // The checking half of Parse, without a program to run the steps in.
    static bool ParseSteps(const std::string& text, const std::string& source, std::vector<Step>& steps, std::string& error);
    // Runs every step; false with "FILE:LINE: why" in `error` at the first failed one.
    bool Run(std::string& error);
    const std::vector<Step>& steps() const { return steps_; }

    // The game registers how to read its saved record as JSON text (null: nothing saved yet).
    static void SetSaveProvider(std::function<std::optional<std::string>()> provider);
    // What the provider reads now; none without a provider or a saved file.
    static std::optional<std::string> SavedRecord();

private:
    bool Execute(const Step& step, std::string& why);
    void Pointer(int kind, Vector2 logical);
    bool Tap(Vector2 screen);
    bool WriteText(const std::string& path, const std::string& text, std::string& why);

    Application& app;
    std::string source;
    std::vector<Step> steps_;
    LogCapture log;
};

}  // namespace engine
