// Per-frame UI costs: laying out and drawing a screen of widgets, finding what the pointer hits,
// and drawing a label anew after its text changed.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// A palette screen: `rows` × 6 swatches of 140 units with a label under each.
struct PaletteScreen {
    // A member, so the world already exists when the constructor body creates objects; none of
    // those calls names a world.
    World world;
    Canvas* canvas;
    explicit PaletteScreen(int rows) {
        SetConsoleLogging(false);
        canvas = GameObject::CreateWith(std::make_unique<RectTransform>(), "Canvas")->AddComponent<Canvas>();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 6; ++c) {
                GameObject* go = GameObject::CreateWith(std::make_unique<RectTransform>(), "Swatch", canvas->transform());
                // The cast holds because the object was created with a RectTransform as its
                // transform.
                auto* rt = static_cast<RectTransform*>(go->transform());
                rt->AnchorAt({0, 0}, {100.0f + 160.0f * static_cast<float>(c), 100.0f + 160.0f * static_cast<float>(r)}, {140, 140});
                go->AddComponent<Image>();
                GameObject* label = GameObject::CreateWith(std::make_unique<RectTransform>(), "Label", rt);
                // Labels count on from row to row, so no two are alike: row 2, column 3 reads 15.
                label->AddComponent<Text>()->SetText(std::to_string(r * 6 + c));
            }
        // One whole frame runs here, outside the timed loops, so they start from a screen that has
        // been through the loop once.
        PlayerLoop(world).Frame();
    }
};

void BM_LayoutAndDrawUnchangedScreen(benchmark::State& state) {
    PaletteScreen screen(static_cast<int>(state.range(0)));
    OverlayDrawList list;
    for (auto _ : state) {
        // The list is reused, so without this the commands of every iteration would pile up.
        list.Clear();
        Canvas::DrawAll(list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    // Each row holds 6 swatches and 6 labels, hence 12 items: 10 rows count as 120 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 12);
}
BENCHMARK(BM_LayoutAndDrawUnchangedScreen)->Arg(10)->Arg(40);

void BM_RaycastPointer(benchmark::State& state) {
    PaletteScreen screen(static_cast<int>(state.range(0)));
    EventSystem& events = EventSystem::current();
    // 420 is 100 + 160 × 2, the offset given to the swatch in column 2 of row 2.
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({420, 420}));
}
BENCHMARK(BM_RaycastPointer)->Arg(10)->Arg(40);

void BM_TextChangedEachFrame(benchmark::State& state) {
    // Zero rows leave a bare canvas, so the one label below is all there is to draw.
    PaletteScreen screen(0);
    GameObject* go = GameObject::CreateWith(std::make_unique<RectTransform>(), "Coins", screen.canvas->transform());
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({600, 120});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(96);
    OverlayDrawList list;
    int coins = 0;
    for (auto _ : state) {
        // The counter makes each string differ from the last (1000, 1001, ...), so no iteration
        // repeats the text before it.
        text->SetText(std::to_string(1000 + coins++));
        list.Clear();
        Canvas::DrawAll(list);
    }
}
BENCHMARK(BM_TextChangedEachFrame);

}  // namespace
}  // namespace engine
