// One brush step of a nail-sized paint layer, including the upload of its pixels.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/PaintManager.h"

#include <benchmark/benchmark.h>

namespace {

void BrushStep(benchmark::State& state) {
    engine::World world;
    engine::PlayerLoop loop(world);
    auto texture = engine::Texture2D::Create(218, 383);
    texture->Fill({255, 255, 255, 255});
    engine::GameObject* go = engine::GameObject::Create("Painter");
    go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture);
    auto* layer = go->AddComponent<game::PaintManager>();
    loop.Frames(1);
    layer->erSize = static_cast<int>(state.range(0));
    layer->penColor = {255, 0, 128, 255};
    const engine::Bounds bounds{{-1.09f, -1.915f}, {1.09f, 1.915f}};
    // A stroke moving a few pixels per frame, as a finger does, back and forth across the nail.
    float x = -0.6f, dx = 0.03f;
    layer->Drawing = false;
    for (auto _ : state) {
        layer->BrushStep({x, 0.2f}, bounds);
        layer->Drawing = true;
        x += dx;
        if (x > 0.6f || x < -0.6f) dx = -dx;
    }
}
BENCHMARK(BrushStep)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
