// Opening a content bundle and loading 40 sprites of 218 × 383, the size of the pattern sprites.
#include "engine/io/Files.h"
#include "engine/net/BundleWriter.h"
#include "engine/net/ContentBundle.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>


using namespace engine;

namespace {

// Drawn-art stand-ins: a shape with a soft edge, colour bands and stripes on a transparent ground.
PixelImage SpriteArt(int n) {
        PixelImage image{218, 383, std::vector<std::uint8_t>(218 * 383 * 4)};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* p = image.Pixel(x, y);
                // The half-axes are 100 and 180 pixels around (109, 191), so r is a squared
                // elliptical distance: 0 at the centre and 1 on the outline. At x = 209, y = 191,
                // dx is 1 and dy is 0, which gives r = 1, the first fully transparent value.
                const double dx = (x - 109) / 100.0, dy = (y - 191) / 180.0;
                const double r = dx * dx + dy * dy;
                // The sprite number shifts the bands and stripes, so the forty pictures differ.
                // For n = 3 the centre is band 3, and r = 0.5 gives 6 % 4 = band 2.
                const int band = static_cast<int>(r * 6 + n) % 4;
                const bool stripe = ((x + y + n * 3) / 9) % 2 == 0;
                p[0] = static_cast<std::uint8_t>(120 + band * 40);
                p[1] = static_cast<std::uint8_t>(stripe ? 200 : 90 + n * 3);
                p[2] = static_cast<std::uint8_t>(255 - band * 50);
                // Alpha fades across a thin rim: just past r = 0.95 it is about 255, at 0.975 it
                // is 127, and it reaches 0 at 1, so the solid part ends without a jump.
                p[3] = r < 0.95 ? 255 : r < 1.0 ? static_cast<std::uint8_t>((1.0 - r) * 20 * 255) : 0;
            }
    return image;
}

std::vector<std::byte> FortySprites() {
    std::vector<BundleAsset> assets;
    // Names run from 4 to 43; the loading benchmarks below ask for exactly these.
    for (int n = 0; n < 40; ++n) assets.push_back({std::to_string(4 + n), EncodePng(SpriteArt(n))});
    return BuildBundle(assets).value();
}

// One sprite written with row filters (as drawn art usually is), decoded by the engine's reader
// (argument 0) or by libspng alone (1).
void BM_DecodeFilteredSprite(benchmark::State& state) {
    // Encoded once outside the timing, so both arguments decode the same bytes.
    const std::vector<std::byte> png = EncodePng(SpriteArt(3), PngOptions{6, true});
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(DecodePng(png));
        } else {
            std::vector<std::uint8_t> out(218 * 383 * 4);
            spng_ctx* ctx = spng_ctx_new(0);
            spng_set_png_buffer(ctx, png.data(), png.size());
            spng_decode_image(ctx, out.data(), out.size(), SPNG_FMT_RGBA8, 0);
            spng_ctx_free(ctx);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_DecodeFilteredSprite)->ArgName("libspng")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Argument 0: the bundle in memory; 1: in a file, as downloaded and cached bundles are opened.
void BM_OpenBundleAndLoad40Sprites(benchmark::State& state) {
    const std::vector<std::byte> bytes = FortySprites();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("nivetta-bench-" + std::to_string(::getpid()) + ".bundle");
    // A failed write marks the run as skipped; the timed loop then makes no passes and control
    // falls through to the cleanup.
    if (state.range(0) == 1 && !WriteFileAtomic(file, bytes)) state.SkipWithError("cannot write the bundle file");
    for (auto _ : state) {
        auto opened = state.range(0) == 1 ? ContentBundle::OpenFromFile(file) : ContentBundle::OpenFromMemory(bytes);
        for (int n = 0; n < 40; ++n) {
            auto sprite = opened.bundle->LoadSprite(std::to_string(4 + n));
            if (!sprite) state.SkipWithError("sprite missing");
            benchmark::DoNotOptimize(sprite);
        }
        opened.bundle->Unload();
    }
    state.counters["bundleBytes"] = static_cast<double>(bytes.size());
    // This also runs for argument 0, where no file was written: removing a missing path just
    // returns false, and the error code keeps other failures from throwing.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_OpenBundleAndLoad40Sprites)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenBundleAndLoad40SpritesAsync(benchmark::State& state) {
    const std::vector<std::byte> bytes = FortySprites();
    // Declared before the worker that is built on it, so it is destroyed after the worker.
    MainThreadQueue queue;
    BackgroundWorker worker(queue, static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        auto opened = ContentBundle::OpenFromMemory(bytes);
        std::vector<std::shared_ptr<SpriteLoadRequest>> loads;
        for (int n = 0; n < 40; ++n) loads.push_back(opened.bundle->LoadSpriteAsync(std::to_string(4 + n), worker));
        const auto allDone = [&] {
            return std::all_of(loads.begin(), loads.end(), [](const auto& load) { return load->isDone(); });
        };
        // Pumps the queue on this thread until every load reports done. The wait is bounded at 100
        // ms, so the check is repeated even when nothing arrives.
        while (!allDone()) {
            queue.WaitForWork(std::chrono::milliseconds(100));
            queue.RunPending();
        }
        opened.bundle->Unload();
    }
}
// Argument: decoding threads.
BENCHMARK(BM_OpenBundleAndLoad40SpritesAsync)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
