// A frame of the nail level while a finger paints: the real "GamePlay" scene on an off-screen
// 1080 × 1920 screen, nail 2 focused, the pointer moving across the nail every frame. Timed: the
// CPU time of the main thread for the frame's update work and for the renderer building and
// submitting its draws. The GPU's own work (on software GL, the rasterizer threads), waited for
// after each frame, is not counted; the wall time of both parts is reported beside it. The
// magnified frame is timed by the update's CPU time alone: the game's share of the frame.
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/design/LiveDesign.h"
#include "game/design/Magnifier.h"
#include "game/scenes/GameStartup.h"

#include "bench/QuickRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int SCREEN_W = 1080, SCREEN_H = 1920;
constexpr float PIXELS_PER_UNIT = 160;        // the camera shows 12 units over 1920 pixels
constexpr float NAIL_X = 0, NAIL_Y = 3.6f;    // the focused nail's centre on the nail level

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::Vector2 ScreenPoint(float x, float y) { return {SCREEN_W / 2 + x * PIXELS_PER_UNIT, SCREEN_H / 2 + y * PIXELS_PER_UNIT}; }

// `count` gems placed on the focused nail, spread over it, none moving: the decoration kind the
// tool menu places (a picture and the item behaviour) on the nail's own sorting layer.
void PlaceGems(int count) {
    engine::GameObject* holder = game::live::FocusedDecorationHolder();
    const auto* polish = engine::GameObject::Find("hand/Nail2/nailPolish");
    if (!holder || count == 0) return;
    const engine::SpritePtr picture = engine::Resources::LoadSprite("Gems/1/0");
    for (int i = 0; i < count; ++i) {
        engine::GameObject* gem = engine::GameObject::Create("Gem", holder->transform());
        gem->transform()->SetLocalPosition({-1.5f + 3.0f * static_cast<float>(i % 32) / 31, -2.5f + 7.0f * static_cast<float>(i / 32) / 32, 0});
        gem->transform()->SetLocalScale({0.3f, 0.3f, 1});
        auto* renderer = gem->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = picture;
        if (auto* shown = polish ? polish->GetComponent<engine::SpriteRenderer>() : nullptr) renderer->SetSortingLayerName(shown->sortingLayerName());
        renderer->sortingOrder = 100 + i;
        gem->AddComponent<game::Gems>();
    }
}

// Frames of the nail level, painting or not, at `zoom` of the magnifier (1: off), with `gems` placed
// first. The iteration time is the update's CPU time alone (`gameOnly`) or with the renderer's.
void NailLevelFrames(benchmark::State& state, bool painting, float zoom, bool gameOnly, int gems = 0) {
    engine::SetConsoleLogging(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::RegisterGame();
    const auto folder = std::filesystem::temp_directory_path() / ("nivetta-bench-nail-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        std::string error;
        auto options = engine::ParseRunOptions({"--headless", "--data-dir", folder.string()}, error);
        engine::Application app(*options);
        auto window = engine::Window::Open({.headless = true, .width = SCREEN_W, .height = SCREEN_H}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Screen::SetSize(SCREEN_W, SCREEN_H);
        app.world().LoadSceneNow(game::Constant::GAMEPLAY);
        app.loop().Seconds(2);  // the hand comes in
        engine::GameObject* nail = engine::GameObject::Find("hand/Nail2");
        if (!nail) {
            state.SkipWithError("nail 2 not found");
            return;
        }
        nail->GetComponent<game::ClickOnNail>()->OnMouseUpAsButton();
        app.loop().Seconds(1.5);  // the finger comes in, the colour tab opens
        if (gems > 0) {
            PlaceGems(gems);
            app.loop().Seconds(0.5);  // the gems pop in
        }
        if (zoom > 1) {
            if (!game::Magnifier::instance) {
                state.SkipWithError("no magnifier");
                return;
            }
            game::Magnifier::instance->SetZoom(zoom, {NAIL_X, NAIL_Y});
        }
        // A finger rests on the nail, except among the gems, where it would pick one up.
        if (gems == 0) engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, ScreenPoint(NAIL_X - 0.5f, NAIL_Y)});
        app.loop().Frame();

        float x = -0.5f, dx = 0.02f;
        double update = 0, render = 0, updateWall = 0, renderWall = 0;
        for (auto _ : state) {
            x += dx;
            if (x > 0.5f || x < -0.5f) dx = -dx;
            if (painting) engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, ScreenPoint(NAIL_X + x, NAIL_Y + x * 0.4f)});
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuSeconds();
            app.loop().Frame();
            const auto w1 = std::chrono::steady_clock::now();
            const double c1 = ThreadCpuSeconds();
            engine::Renderer::Get().RenderFrame();
            const auto w2 = std::chrono::steady_clock::now();
            const double c2 = ThreadCpuSeconds();
            window->device().Finish();
            update += c1 - c0;
            render += c2 - c1;
            updateWall += std::chrono::duration<double>(w1 - w0).count();
            renderWall += std::chrono::duration<double>(w2 - w1).count();
            state.SetIterationTime(gameOnly ? c1 - c0 : c2 - c0);
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["update_cpu_us"] = update / n * 1e6;
        state.counters["render_cpu_us"] = render / n * 1e6;
        state.counters["update_wall_us"] = updateWall / n * 1e6;
        state.counters["render_wall_us"] = renderWall / n * 1e6;
        state.counters["draws"] = engine::Renderer::Get().lastFrameStats().drawCalls;
    }
    std::filesystem::remove_all(folder);
}
void BM_NailLevelPaintingFrame(benchmark::State& state) { NailLevelFrames(state, state.range(0) != 0, 1, false); }
BENCHMARK(BM_NailLevelPaintingFrame)->ArgName("painting")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0)
    ->Apply(bench::ShortWhenQuick);

// Decorations that do not move: the frame with 0, 10, 100 and 1,000 gems on the focused nail, no
// finger down. The cost of a gem is the difference to the frame without, divided by the count.
void BM_NailLevelFrameWithGems(benchmark::State& state) { NailLevelFrames(state, false, 1, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_NailLevelFrameWithGems)->ArgName("gems")->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.5)
    ->Apply(bench::ShortWhenQuick);

// Painting with the magnifier at 3×, the loupe drawn every frame: the game's CPU time of a frame.
void BM_MagnifiedPaintingFrame(benchmark::State& state) { NailLevelFrames(state, true, static_cast<float>(state.range(0)), true); }
// A fixed count of frames: each still renders on software GL, which the game's time leaves out.
BENCHMARK(BM_MagnifiedPaintingFrame)->ArgName("zoom")->Arg(3)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(bench::QuickRun() ? 30 : 300)
    ->Apply(bench::OnceWhenQuick);

}  // namespace
