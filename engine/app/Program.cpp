// The program behind `main`: a window (or, with --headless, an off-screen context), then either a
// script replayed step by step or frames until the window closes.
#include "engine/app/Program.h"

#include "engine/app/Application.h"
#include "engine/app/Demo.h"
#include "engine/app/Monkey.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

#include <cstdio>

namespace engine {

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "nivetta: %s\n%s", error.c_str(), RunOptionsUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(RunOptionsUsage(), stdout);
        return 0;
    }
    if (options->monkeySeconds && !options->script.empty()) {
        std::fputs("nivetta: --monkey and --script each drive the game; give one\n", stderr);
        return 2;
    }
    if (!options->script.empty() && !options->headless) {
        std::fputs("nivetta: --script runs headless; add --headless\n", stderr);
        return 2;
    }
    Demo::Register();
    Application app(*options);

    // Scripts are checked before anything runs, so a typo costs no start-up.
    ScriptRunner runner(app);
    if (!options->script.empty() && !runner.Load(options->script, error)) {
        std::fprintf(stderr, "nivetta: %s\n", error.c_str());
        return 1;
    }
    if (!app.OpenDisplay(error)) {
        if (!options->headless) {
            std::fprintf(stderr, "nivetta: %s\n", error.c_str());
            return 1;
        }
        LogError("no off-screen graphics, running without drawing: {}", error);
    }

    // The game's first scene unless --start-scene names another; without a game, the test card.
    const std::string first = options->startScene.empty() ? std::string(Demo::SCENE) : options->startScene;
    if (!SceneManager::HasScene(first)) {
        std::fprintf(stderr, "nivetta: no scene named '%s'\n", first.c_str());
        return 1;
    }
    app.world().LoadSceneNow(first);

    if (options->monkeySeconds) {
        Monkey monkey(app, options->seed.value_or(1));
        monkey.Run(*options->monkeySeconds);
        std::fputs(monkey.Report().c_str(), stdout);
        return monkey.errorCount() == 0 ? 0 : 1;
    }
    if (!options->script.empty()) {
        const bool ok = runner.Run(error);
        if (!ok) std::fprintf(stderr, "nivetta: %s\n", error.c_str());
        return ok ? 0 : 1;
    }
    if (options->headless) {
        const int frames = app.RunHeadless(options->frames < 0 ? 120 : options->frames);
        Log("headless run finished after {} frames ({:.2f} s of game time)", frames, app.world().clock.time);
        return 0;
    }
    app.RunWindow();
    return 0;
}

}  // namespace engine
