// A frame of the match scene while a gem is dragged over its nail's targets: the real
// "MatchGamePlay" scene of level 14 (three gems a nail) on an off-screen 1080 × 1920 screen, nail 0
// open at its gem stage, the gem moved across the targets every frame at a size that never meets
// them, so every frame compares it with each one. Timed: the main thread's CPU time for the
// frame's update work, the game's share of a frame (goal ≤ 1 ms); drawing is not counted.
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/match/MatchPlay.h"
#include "game/scenes/GameStartup.h"

#include "bench/QuickRun.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void MatchFrameWhileDraggingAGem(benchmark::State& state) {
    engine::SetConsoleLogging(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::RegisterGame();
    const auto folder = std::filesystem::temp_directory_path() / ("nivetta-bench-match-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        std::string error;
        auto options = engine::ParseRunOptions({"--headless", "--data-dir", folder.string()}, error);
        engine::Application app(*options);
        auto window = engine::Window::Open({.headless = true, .width = 1080, .height = 1920}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Screen::SetSize(1080, 1920);
        game::Constant::SELECTEDLEVELDATA = 14;
        app.world().LoadSceneNow(game::Constant::MATCHGAMEPLAY);
        app.loop().Seconds(2);
        engine::GameObject* nail = engine::GameObject::Find("hand/Nail0");
        game::MatchPlay* play = game::MatchPlay::instance.get();
        if (!nail || !play) {
            state.SkipWithError("the match scene did not load");
            return;
        }
        nail->GetComponent<game::ClickOnNail>()->OnMouseUpAsButton();
        app.loop().Seconds(1.5);
        // The colour stage passed as if painted: the gem stage opens.
        play->hooks.basePixels = [play] { return std::span<const engine::Color32>(play->fingureColorDataHolder); };
        play->CheckColorMatch();
        engine::GameObject* holder = play->hooks.decorationHolder(0);
        const game::match::MatchItem& first = play->design->nails[0].items.at(0);
        engine::GameObject* gem = engine::GameObject::Create("Gem", holder->transform());
        gem->AddComponent<engine::SpriteRenderer>()->sprite = game::match::ItemSprite(first, play->design->characterNumber);
        gem->AddComponent<engine::BoxCollider2D>();
        gem->AddComponent<game::Gems>()->itemType = game::DesignItemType::GEMS;
        gem->transform()->SetLocalScale({1.5f, 1.5f, 1});  // never the targets' size
        app.loop().Seconds(0.5);                          // popped in: from now on it takes part

        float x = -0.5f, dx = 0.02f;
        for (auto _ : state) {
            x += dx;
            if (x > 0.5f || x < -0.5f) dx = -dx;
            gem->transform()->SetLocalPosition({x, 0.2f - x * 0.6f, 0});
            const double c0 = ThreadCpuSeconds();
            app.loop().Frame();
            state.SetIterationTime(ThreadCpuSeconds() - c0);
        }
        state.counters["stage"] = play->stage;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(MatchFrameWhileDraggingAGem)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0)->Apply(bench::ShortWhenQuick);

}  // namespace
