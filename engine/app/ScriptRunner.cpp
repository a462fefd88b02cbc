/*
 * Checks a script into a list of steps, then carries them out against the running program. Parsing
 * tests the arguments against one table of verbs, which lets Execute index and convert them
 * without checking again. Input steps push an event and run a frame for it, so a press and its
 * release never share a frame; other steps let time pass, write files or test the active scene.
 * Run goes through the steps in order and adds the script name and line to the reason a step
 * failed.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/app/SceneQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Compat.h"
#include "engine/io/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"

#include <charconv>
#include <cmath>
#include <cctype>
#include <sstream>

namespace engine {
namespace {

constexpr float LOGICAL_W = 1080;
constexpr float LOGICAL_H = 1920;

// A static inside a function is built on first use, so a provider can be registered at any point
// in startup. All runners share it.
std::function<std::optional<std::string>()>& SaveProvider() {
    static std::function<std::optional<std::string>()> provider;
    return provider;
}

// The whole text must be one finite number. Refusing infinity and NaN here keeps the range checks
// and integer conversions further on meaningful.
bool ToNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = compat::FromChars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Arguments each verb takes: a count of numbers, and whether names (which may hold spaces) come first.
struct Shape {
    const char* verb;
    int names;    // leading words joined into one name (0 or 1)
    int numbers;  // trailing numbers
    int files;    // trailing file paths
};
// A new verb needs a row here and a branch in Execute. With the row alone it would pass the check,
// then do nothing and count as done.
constexpr Shape SHAPES[] = {
    {"wait", 0, 1, 0},        {"frames", 0, 1, 0},      {"tap", 0, 2, 0},        {"down", 0, 2, 0},
    {"move", 0, 2, 0},        {"up", 0, 2, 0},          {"tap-on", 1, 0, 0},     {"drag-on", 1, 3, 0},
    {"key", 1, 0, 0},         {"screenshot", 0, 0, 1},  {"dump-scene", 0, 0, 1}, {"dump-texture", 1, 0, 1},
    {"dump-save", 0, 0, 1},   {"dump-log", 0, 0, 1},    {"expect-scene", 1, 0, 0},
};

}  // namespace

void ScriptRunner::SetSaveProvider(std::function<std::optional<std::string>()> provider) { SaveProvider() = std::move(provider); }

std::optional<std::string> ScriptRunner::SavedRecord() { return SaveProvider() ? SaveProvider()() : std::nullopt; }

ScriptRunner::ScriptRunner(Application& application) : app(application) {}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::string reason;
    auto text = ReadTextFile(path, &reason);
    if (!text) {
        error = path + ": cannot read the script: " + reason;
        return false;
    }
    return Parse(*text, path, error);
}

bool ScriptRunner::Parse(const std::string& text, const std::string& name, std::string& error) {
    // Kept for the messages of Run, which name the script as well as the line.
    source = name;
    return ParseSteps(text, name, steps_, error);
}

bool ScriptRunner::ParseSteps(const std::string& text, const std::string& source, std::vector<Step>& steps, std::string& error) {
    // Steps from an earlier parse are dropped first. After a failure the list holds the steps
    // before the bad line.
    steps.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A comment starts with a '#' that begins a word; object names carry '#' inside them
        // ("Age#6-8", "SelectColor#3").
        std::string line = raw;
        // In "tap-on Age#6-8 # pick", the first '#' follows a letter and stays; the second follows
        // a space and cuts the line there.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.resize(i);
                break;
            }
        }
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        // Blank and comment-only lines make no step, but they have been counted, so line numbers
        // in messages match the file.
        if (tokens.empty()) continue;
        const auto fail = [&](const std::string& why) {
            error = source + ":" + std::to_string(lineNumber) + ": " + why + " (\"" + raw + "\")";
            return false;
        };
        const Shape* shape = nullptr;
        for (const Shape& s : SHAPES)
            if (tokens[0] == s.verb) shape = &s;
        if (!shape) return fail("unknown step '" + tokens[0] + "'");
        const int fixed = shape->numbers + shape->files;
        const int given = static_cast<int>(tokens.size()) - 1;
        // A verb with a name needs at least one word for it, and any further words belong to the
        // name. "drag-on Big Button 10 0 0.5" gives 5 words, 3 of them fixed, so the name is "Big
        // Button". Other verbs need the exact count.
        if (shape->names ? given < fixed + 1 : given != fixed)
            return fail("'" + tokens[0] + "' takes " + std::to_string(fixed + shape->names) + " argument(s)");
        Step step{lineNumber, tokens[0], {}, raw};
        if (shape->names) {
            std::string joined;
            // Words are joined by one space, so a name with two spaces in a row cannot be matched.
            for (int i = 1; i <= given - fixed; ++i) joined += (i > 1 ? " " : "") + tokens[static_cast<size_t>(i)];
            step.args.push_back(joined);
        }
        for (size_t i = tokens.size() - static_cast<size_t>(fixed); i < tokens.size(); ++i) step.args.push_back(tokens[i]);
        // The numbers follow the name if there is one: for drag-on, 4 arguments less 3 fixed ones
        // gives index 1.
        const size_t firstNumber = step.args.size() - static_cast<size_t>(fixed);
        for (int i = 0; i < shape->numbers; ++i) {
            double v = 0;
            if (!ToNumber(step.args[firstNumber + static_cast<size_t>(i)], v))
                return fail("'" + step.args[firstNumber + static_cast<size_t>(i)] + "' is not a number");
            // The limit is 216000, in seconds for wait and in frames for frames, which also keeps
            // the frame count within an int.
            if ((step.verb == "wait" || step.verb == "frames") && (v < 0 || v > 3600 * 60))
                return fail("out of range: " + step.args[firstNumber]);
        }
        // "12.0" passes and "12.5" does not, so the cast to int in Execute loses nothing.
        if (step.verb == "frames" && std::floor(std::stod(step.args[0])) != std::stod(step.args[0]))
            return fail("frames needs a whole number");
        // Execute sends Escape without looking at the argument, so other keys have to be refused
        // here.
        if (step.verb == "key" && step.args[0] != "escape") return fail("only 'key escape' is known");
        steps.push_back(std::move(step));
    }
    return true;
}

// Takes screen pixels with the origin bottom-left; script points are converted before they get
// here. `kind` indexes the array below and must be 0 to 2. The event is pushed before the frame so
// that this frame can handle it.
void ScriptRunner::Pointer(int kind, Vector2 screen) {
    const InputEvent::Kind kinds[] = {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove, InputEvent::Kind::PointerUp};
    Input::Push({kinds[kind], 0, screen, KeyCode::None});
    app.loop().Frame();
}

// Takes two frames, the press in one and the release in the next.
bool ScriptRunner::Tap(Vector2 screen) {
    Pointer(0, screen);
    Pointer(2, screen);
    return true;
}

bool ScriptRunner::WriteText(const std::string& path, const std::string& text, std::string& why) {
    std::string reason;
    if (WriteFileAtomic(path, text, &reason)) return true;
    why = "cannot write " + path + ": " + reason;
    return false;
}

// Expects a step that passed ParseSteps, since arguments are indexed and converted unchecked. On
// false, `why` holds the reason without file or line, which Run adds.
bool ScriptRunner::Execute(const Step& s, std::string& why) {
    const auto number = [&](size_t i) { return std::stod(s.args[i]); };
    // Scales a script point to the real screen and flips y. On a 540 × 960 screen, 270 480 becomes
    // x = 270 * 540 / 1080 = 135 and y = (1920 - 480) * 960 / 1920 = 720.
    const auto logical = [&](double x, double y) {
        return Vector2{static_cast<float>(x) * static_cast<float>(Screen::width()) / LOGICAL_W,
                       (LOGICAL_H - static_cast<float>(y)) * static_cast<float>(Screen::height()) / LOGICAL_H};
    };
    const auto target = [&](const std::string& name, Vector2& at) {
        GameObject* object = FindForScript(name);
        if (!object) {
            why = "no active object '" + name + "' in the scene";
            return false;
        }
        auto point = ScreenPointOf(*object);
        if (!point) {
            why = "'" + name + "' has no UI rectangle, collider or sprite to aim at";
            return false;
        }
        at = *point;
        return true;
    };
    const std::string& v = s.verb;
    if (v == "wait") {
        // "wait 0" runs no frame at all.
        if (number(0) > 0) app.loop().Seconds(number(0));
    } else if (v == "frames") {
        app.loop().Frames(static_cast<int>(number(0)));
    } else if (v == "tap") {
        Tap(logical(number(0), number(1)));
    } else if (v == "down" || v == "move" || v == "up") {
        Pointer(v == "down" ? 0 : v == "move" ? 1 : 2, logical(number(0), number(1)));
    } else if (v == "tap-on") {
        Vector2 at;
        // The object is looked up when the step runs, so it may have been created or moved by
        // earlier steps.
        if (!target(s.args[0], at)) return false;
        Tap(at);
    } else if (v == "drag-on") {
        Vector2 from;
        if (!target(s.args[0], from)) return false;
        // DX, DY are logical pixels with y down, like the points.
        const Vector2 delta = logical(number(1), number(2)) - logical(0, 0);
        // One move per fixed frame: 0.5 s at 1/60 s gives 30. There is at least one, so a drag of
        // zero seconds still moves before it lets go.
        const int steps = std::max(1, static_cast<int>(std::lround(number(3) / app.world().clock.fixedFrameSeconds)));
        Pointer(0, from);
        for (int i = 1; i <= steps; ++i) Pointer(1, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        // The last move has already reached this point, so the release adds no movement. The whole
        // drag takes `steps` + 2 frames.
        Pointer(2, from + delta);
    } else if (v == "key") {
        Input::Push({InputEvent::Kind::KeyDown, 0, {}, KeyCode::Escape});
        app.loop().Frame();
        // The release gets its own frame, so the game has a frame with the key held.
        Input::Push({InputEvent::Kind::KeyUp, 0, {}, KeyCode::Escape});
        app.loop().Frame();
    } else if (v == "screenshot") {
        if (!GraphicsDevice::current()) {
            why = "no graphics device in this run, so no screenshot";
            return false;
        }
        if (app.world().clock.frameCount == 0) app.loop().Frame();  // something to show
        Texture2D shot(Screen::width(), Screen::height());
        if (!shot.ReadPixels({0, 0, static_cast<float>(shot.width()), static_cast<float>(shot.height())}, 0, 0)) {
            why = "reading the screen failed";
            return false;
        }
        std::string reason;
        if (!SavePngFile(s.args[0], shot, &reason)) {
            why = "cannot write " + s.args[0] + ": " + reason;
            return false;
        }
    } else if (v == "dump-scene") {
        return WriteText(s.args[0], DumpScene().dump(2) + "\n", why);
    } else if (v == "dump-texture") {
        GameObject* object = FindForScript(s.args[0]);
        const SpriteRenderer* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        if (!renderer || !renderer->sprite || !renderer->sprite->texture) {
            // Separates a name that was not found from an object that has nothing to save.
            why = object ? "'" + s.args[0] + "' has no sprite renderer with a texture" : "no active object '" + s.args[0] + "' in the scene";
            return false;
        }
        std::string reason;
        if (!SavePngFile(s.args[1], *renderer->sprite->texture, &reason)) {
            why = "cannot write " + s.args[1] + ": " + reason;
            return false;
        }
    } else if (v == "dump-save") {
        // A missing provider and a provider that returns nothing are different failures, each with
        // its own message.
        if (!SaveProvider()) {
            why = "no saved record in this build";
            return false;
        }
        auto record = SaveProvider()();
        if (!record) {
            why = "nothing has been saved yet";
            return false;
        }
        return WriteText(s.args[0], *record, why);
    } else if (v == "dump-log") {
        std::string text;
        for (const LoggedLine& l : log.Lines())
            text += (l.level == LogLevel::Error ? "E " : l.level == LogLevel::Warning ? "W " : "I ") + l.text + "\n";
        return WriteText(s.args[0], text, why);
    } else if (v == "expect-scene") {
        const std::string& active = SceneManager::GetActiveScene().name;
        if (active != s.args[0]) {
            why = "the active scene is '" + active + "', not '" + s.args[0] + "'";
            return false;
        }
    }
    return true;
}

bool ScriptRunner::Run(std::string& error) {
    for (const Step& step : steps_) {
        std::string why;
        bool ok = false;
        // A standard exception thrown during a step, by the game's own code too, becomes an
        // ordinary failure that names the script line.
        try {
            ok = Execute(step, why);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!ok) {
            error = source + ":" + std::to_string(step.line) + ": " + why + " (\"" + step.text + "\")";
            LogError("script failed: {}", error);
            return false;
        }
        // A quit asked for during a step ends the script as a success, and the steps after it are
        // not run, checks included.
        if (Application::quitRequested()) break;
    }
    return true;
}

}  // namespace engine
