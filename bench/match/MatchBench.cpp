// The match checks' costs: the colour comparison of one nail, run on every release of the brush
// (goal ≤ 100 µs), and drawing level 19, the richest design, on a hand picture (goal ≤ 5 ms).
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/GameSortingLayers.h"
#include "game/match/LoadLevelData.h"
#include "game/match/MatchCheck.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Color32;

// The worst case that still matches: 999 differing samples, a top layer over the whole nail.
void CheckColorMatchOfOneNail(benchmark::State& state) {
    const Color32 pink{255, 111, 174, 255};
    std::vector<Color32> reference(game::match::NAIL_PIXELS, pink), base(game::match::NAIL_PIXELS, Color32{}), top = reference;
    int changed = 0;
    for (int i = game::match::NAIL_PIXELS - 1; i > 0 && changed < game::match::COLOR_MISMATCH_LIMIT; i -= game::match::COLOR_SAMPLE_STEP, ++changed)
        top[static_cast<size_t>(i)] = Color32{1, 2, 3, 255};
    for (auto _ : state) {
        auto result = game::match::CheckColorMatch(base, top, reference);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CheckColorMatchOfOneNail)->Unit(benchmark::kMicrosecond);

// Reading match/19.json and drawing it: five nail colours and twenty decorations on still pictures.
void LoadLevelDataOfLevel19(benchmark::State& state) {
    engine::Folders::SetStreamingAssetsPath(NIVETTA_CONTENT);
    engine::Folders::SetAssetsPath(NIVETTA_ASSETS);
    engine::World world;
    engine::PlayerLoop loop(world);
    game::RegisterSortingLayers();
    engine::GameObject* pattern = engine::GameObject::CreateTemplate("PatternStill");
    engine::GameObject::Create("Picture", pattern->transform())->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* still = engine::GameObject::CreateTemplate("Still");
    still->AddComponent<engine::SpriteRenderer>();
    std::vector<Color32> palette(36, Color32{200, 100, 150, 255});
    for (auto _ : state) {
        engine::GameObject* hand = engine::GameObject::Create("hand");
        hand->SetActive(false);
        auto* drawer = hand->AddComponent<game::LoadLevelData>();
        for (size_t f = 0; f < 5; ++f) {
            drawer->sp[f] = engine::GameObject::Create("Nail", hand->transform())->AddComponent<engine::SpriteRenderer>();
            drawer->parentHolder[f] = engine::GameObject::Create("gemsAndStickerParent", hand->transform());
        }
        drawer->patternPrefab = pattern;
        drawer->whiteSticker = drawer->colorSticker = drawer->gemsPrefab = still;
        drawer->colordata = palette;
        drawer->leveldata = 19;
        drawer->jsonNode = game::match::LoadLevel(drawer->leveldata, static_cast<int>(palette.size()));
        drawer->LoadDesign();
        state.PauseTiming();
        engine::Destroy(hand);
        loop.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadLevelDataOfLevel19)->Unit(benchmark::kMillisecond);

}  // namespace
