// One brush step of a nail-sized paint layer, including the upload of its pixels, plain and through a
// stencil; and the merge of a painted layer into the base layer that every layer change and peel does.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

constexpr int W = 218, H = 383;

// Every other 16-pixel column of the stencil is a hole.
std::vector<engine::Color32> StripedStencil() {
    std::vector<engine::Color32> pixels(static_cast<size_t>(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) pixels[static_cast<size_t>(y * W + x)] = {90, 60, 200, static_cast<uint8_t>((x / 16) % 2 ? 255 : 0)};
    return pixels;
}

game::PaintManager* MakeLayer() {
    auto texture = engine::Texture2D::Create(W, H);
    texture->Fill({255, 255, 255, 255});
    engine::GameObject* go = engine::GameObject::Create("Painter");
    go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture);
    return go->AddComponent<game::PaintManager>();
}

// A stroke moving a few pixels per frame, as a finger does, back and forth across the nail.
void Stroke(benchmark::State& state, game::PaintManager& layer) {
    layer.erSize = static_cast<int>(state.range(0));
    const engine::Bounds bounds{{-1.09f, -1.915f}, {1.09f, 1.915f}};
    float x = -0.6f, dx = 0.03f;
    layer.Drawing = false;
    for (auto _ : state) {
        layer.BrushStep({x, 0.2f}, bounds);
        layer.Drawing = true;
        x += dx;
        if (x > 0.6f || x < -0.6f) dx = -dx;
    }
}

void BrushStep(benchmark::State& state) {
    engine::World world;
    engine::PlayerLoop loop(world);
    game::PaintManager* layer = MakeLayer();
    loop.Frames(1);
    layer->penColor = {255, 0, 128, 255};
    Stroke(state, *layer);
}
BENCHMARK(BrushStep)->ArgName("radius")->Arg(12)->Arg(24)->Arg(40)->Unit(benchmark::kMicrosecond);

void StencilBrushStep(benchmark::State& state) {
    engine::World world;
    engine::PlayerLoop loop(world);
    // Only the design colour is read; the controller never wakes.
    engine::GameObject* controller = engine::GameObject::Create("HandItemSelector");
    controller->SetActive(false);
    auto* scene = controller->AddComponent<game::HandItemSelector>();
    scene->Sliders().patternColor = {0.2f, 0.8f, 0.5f, 1};
    game::HandItemSelector::instance = scene;
    game::PaintManager* layer = MakeLayer();
    loop.Frames(1);
    layer->imageType = game::ImageType::Stencil;
    layer->m_colorsStencil = StripedStencil();
    Stroke(state, *layer);
}
BENCHMARK(StencilBrushStep)->ArgName("radius")->Arg(12)->Arg(24)->Arg(40)->Unit(benchmark::kMicrosecond);

// Argument: the painted area as a percentage of the layer, a centred rectangle of the layer's
// shape; the top layer is striped paint inside it and transparent outside.
void MergeNailLayers(benchmark::State& state) {
    auto base = engine::Texture2D::Create(W, H);
    base->Fill({255, 200, 220, 255});
    const auto baseSprite = engine::Sprite::Create(base);
    const float side = std::sqrt(static_cast<float>(state.range(0)) / 100.0f);
    const int w = static_cast<int>(std::lround(W * side)), h = static_cast<int>(std::lround(H * side));
    const game::PixelRect painted{(W - w) / 2, (H - h) / 2, (W - w) / 2 + w, (H - h) / 2 + h};
    std::vector<engine::Color32> top = StripedStencil();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x < painted.xMin || x >= painted.xMax || y < painted.yMin || y >= painted.yMax) top[static_cast<size_t>(y * W + x)].a = 0;
    const auto topSprite = engine::Sprite::Create(engine::Texture2D::Create(W, H, top));
    for (auto _ : state) benchmark::DoNotOptimize(game::MergePaintLayers(*baseSprite, *topSprite, painted));
}
BENCHMARK(MergeNailLayers)->ArgName("painted_percent")->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
