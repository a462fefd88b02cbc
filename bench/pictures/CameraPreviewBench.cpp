// The camera preview's work per frame: a 640 × 480 camera frame copied into the preview texture,
// uploaded, and wrapped in a new sprite. Goal: 2 ms or less, so a live preview keeps its frame rate.
#include "engine/app/Window.h"
#include "engine/io/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/design/TakePhotoFromCamera.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Times a camera frame's way into the preview at two depths: the copy into the texture's pixels
// alone, then the copy, the upload and a new sprite together. Both use one synthetic frame made
// before the timing and one texture reused by every pass. The second opens a small off-screen
// window first, because an upload needs a graphics context.
constexpr int FRAME_W = 640, FRAME_H = 480;

engine::PixelImage Frame() {
    engine::PixelImage frame{FRAME_W, FRAME_H, std::vector<std::uint8_t>(static_cast<size_t>(FRAME_W) * FRAME_H * 4)};
    // Keeping the low byte of i * 7 gives a varied picture: byte 36 is 252 and byte 37 wraps from
    // 259 to 3.
    for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i * 7);
    return frame;
}

void BM_CameraFrameCopy(benchmark::State& state) {
    const engine::PixelImage frame = Frame();
    auto snap = engine::Texture2D::Create(FRAME_W, FRAME_H);
    for (auto _ : state) {
        game::TakePhotoFromCamera::CopyFrame(frame, *snap);
        benchmark::DoNotOptimize(snap->PixelData().data());
    }
}
BENCHMARK(BM_CameraFrameCopy)->Unit(benchmark::kMillisecond);

void BM_CameraFrameIntoPreview(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    engine::WindowOptions options;
    options.headless = true;
    options.width = 108;
    options.height = 192;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const engine::PixelImage frame = Frame();
    auto snap = engine::Texture2D::Create(FRAME_W, FRAME_H);
    for (auto _ : state) {
        game::TakePhotoFromCamera::CopyFrame(frame, *snap);
        snap->Apply();
        // 480 / 4.8 is 100 pixels per unit, so the sprite measures 6.4 by 4.8 units.
        benchmark::DoNotOptimize(engine::Sprite::Create(snap, {0, 0, FRAME_W, FRAME_H}, {0.5f, 0.5f}, FRAME_H / 4.8f));
    }
}
BENCHMARK(BM_CameraFrameIntoPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
