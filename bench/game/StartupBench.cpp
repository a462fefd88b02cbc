// Cold start: the application, its graphics context (off-screen here), the game's services and
// the "Splash" scene built and drawn once. Wall time, median of nine starts; the CPU time is the
// main thread's.
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/scenes/GameStartup.h"

#include "bench/QuickRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_ColdStartToSplashFirstFrame(benchmark::State& state) {
    engine::SetConsoleLogging(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::RegisterGame();
    const auto folder = std::filesystem::temp_directory_path() / ("nivetta-bench-start-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::string error;
        auto options = engine::ParseRunOptions({"--headless", "--data-dir", folder.string()}, error);
        engine::Application app(*options);
        if (!app.OpenDisplay(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        app.world().LoadSceneNow(game::Constant::SPLASH);
        app.loop().Frame();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToSplashFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::QuickRun() ? 3 : 9)->UseRealTime();

}  // namespace
