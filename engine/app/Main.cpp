// The nivetta program. The window and renderer come with the rendering module; until then every
// run is headless.
#include "engine/app/Application.h"
#include "engine/io/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::ParseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "nivetta: %s\n%s", error.c_str(), engine::RunOptionsUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::RunOptionsUsage(), stdout);
        return 0;
    }
    if (!options->headless) {
        std::puts("nivetta: the window is not built yet; running the headless runner instead.");
        options->headless = true;
    }
    engine::Application app(*options);
    const int frames = app.RunHeadless(options->frames < 0 ? 120 : options->frames);
    engine::Log("headless run finished after {} frames ({:.2f} s of game time)", frames, app.world().clock.time);
    return 0;
}
