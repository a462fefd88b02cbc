// The capture's two costs: reading a share page back from its render texture on the main thread,
// and encoding it as PNG on the picture writer's thread.
#include "engine/app/PlayerLoop.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int PAGE_W = 1000, PAGE_H = 1250;

// A share page as the game composes it: a background with a frame over it.
engine::TexturePtr ComposedPage() {
    auto background = engine::LoadPictureFile(engine::Folders::assetsPath() + "/Specialbg/3.png");
    auto frame = engine::LoadPictureFile(engine::Folders::assetsPath() + "/Frames/5.png");
    auto page = engine::Texture2D::Create(PAGE_W, PAGE_H);
    // Without both pictures at the page's width the page goes back unfilled and the benchmarks
    // still run on it. Equal widths let one index i address the same column and row in all three
    // pixel arrays.
    if (!background || !frame || background->width() != PAGE_W || frame->width() != PAGE_W) return page;
    auto out = page->PixelData();
    const auto bg = background->GetPixels32();
    const auto fr = frame->GetPixels32();
    for (size_t i = 0; i < out.size(); ++i) {
        const float a = static_cast<float>(fr[i].a) / 255;
        // Straight alpha blend, truncated to a byte: frame 200 over background 100 at alpha 128
        // gives a of about 0.502 and 150.2, stored as 150. The page's own alpha is fixed at 255.
        auto mix = [&](uint8_t f, uint8_t b) { return static_cast<uint8_t>(static_cast<float>(f) * a + static_cast<float>(b) * (1 - a)); };
        out[i] = {mix(fr[i].r, bg[i].r), mix(fr[i].g, bg[i].g), mix(fr[i].b, bg[i].b), 255};
    }
    return page;
}

void BM_ShareScreenReadBack(benchmark::State& state) {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::World world;
    engine::PlayerLoop loop(world);
    std::string error;
    engine::WindowOptions options;
    options.headless = true;
    // The window can be small because the page is drawn into the render texture, which has its own
    // size.
    options.width = 108;
    options.height = 192;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto target = std::make_shared<engine::RenderTexture>(PAGE_W, PAGE_H);
    engine::GameObject* go = engine::GameObject::Create("shareScreenCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // Half the view's height in units. The sprite below has 1000 / 5 = 200 pixels per unit, so the
    // page measures 5 by 6.25 units and fills the target one texel to a pixel.
    camera->orthographicSize = 6.25f / 2;
    camera->targetTexture = target;
    camera->SetEnabled(false);
    auto page = ComposedPage();
    engine::GameObject::Create("page")->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(page, {0, 0, PAGE_W, PAGE_H}, {0.5f, 0.5f}, PAGE_W / 5.0f);
    // Drawn once, before the timed loop, so the iterations measure reading back and not drawing.
    camera->Render();
    for (auto _ : state) {
        // Creating the receiving texture is part of the measured cost.
        auto picture = engine::Texture2D::Create(PAGE_W, PAGE_H);
        engine::RenderTexture::active = target.get();
        benchmark::DoNotOptimize(picture->ReadPixels({0, 0, PAGE_W, PAGE_H}, 0, 0));
        engine::RenderTexture::active = nullptr;
    }
}
// Wall time also counts any wait for the graphics device, which CPU time can miss.
BENCHMARK(BM_ShareScreenReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SharePictureEncode(benchmark::State& state) {
    auto page = ComposedPage();
    size_t bytes = 0;
    // The same page is encoded each time, so the last size serves for the counter.
    for (auto _ : state) bytes = engine::EncodePng(*page).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SharePictureEncode)->Unit(benchmark::kMillisecond);

}  // namespace
