// A first start's content download: the loader fetches the four bundles the build made from the
// content server over loopback and reads their sprites (twelve patterns, ten tattoos, one
// character's eight backgrounds and five stencils), until all four flags are set. Frames run back
// to back; each iteration starts with an empty bundle cache. Goal: at most 300 ms.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "game/content/LoadAsseteBundle.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "tools/content-server/ContentServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool AllRead(const game::GameData& d) {
    return d.isPatternDownloadComplete && d.isTattoDownloadComplete && d.isBgDownloadComplete && d.isStencilDownloadComplete;
}

void BM_FirstDownloadOfAllFourBundles(benchmark::State& state) {
    engine::SetConsoleLogging(false);
    contentserver::ContentServer server({NIVETTA_CONTENT_ROOT, "127.0.0.1", 0}, [](const std::string&) {});
    if (!server.Bind()) {
        state.SkipWithError("the content server could not start");
        return;
    }
    server.Start();
    const fs::path folder = fs::temp_directory_path() / ("nivetta-content-bench-" + std::to_string(::getpid()));
    engine::Settings settings;
    settings.contentServer = server.Url();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        engine::Folders::SetPersistentDataPath((folder / "data").string());
        engine::Folders::SetTemporaryCachePath((folder / "cache").string());
        auto world = std::make_unique<engine::World>();
        engine::PlayerLoop loop(*world);
        game::GameServices::Get().Configure(settings);
        game::Constant::ApplySettings(settings);
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        state.ResumeTiming();

        engine::GameObject::Create("LoadAsseteBundle")->AddComponent<game::LoadAsseteBundle>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!AllRead(*manager->gameData) && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::Default().WaitForWork(std::chrono::milliseconds(1));
            loop.Frame();
        }

        state.PauseTiming();
        if (!AllRead(*manager->gameData)) state.SkipWithError("the bundles were not all read");
        world.reset();
        engine::MainThreadQueue::Default().RunPending();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    engine::Folders::ResetOverrides();
}
BENCHMARK(BM_FirstDownloadOfAllFourBundles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
