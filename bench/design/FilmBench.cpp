// The film of a design: one frame of its replay (the strokes of 1/59 of the film painted on the
// nails' pictures), for a design of three minutes of painting and one of ten, and the size of the
// film file. The recording is made the way the scene makes it: a brush step a frame at 60 frames
// a second, a step ending after every stroke.
#include "engine/io/AnimatedWebp.h"
#include "game/design/DesignFilm.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int FILM_FRAMES = 60;

// `minutes` of steady painting: two-second strokes with a second's pause between them, a new
// colour each stroke and a new nail every twenty.
game::DesignFilm Painting(int minutes) {
    game::FilmRecorder recorder;
    game::FilmCanvas canvas;
    game::KeptDesign design;
    const int strokes = minutes * 60 / 3;
    for (int s = 0; s < strokes; ++s) {
        const int finger = s / 20 % 5;
        const engine::Color32 colour{static_cast<uint8_t>(s * 37), static_cast<uint8_t>(s * 11), 120, 255};
        game::FilmStroke stroke{finger, 1, game::FilmStroke::Kind::Colour, 10, 218, 383, colour, {}};
        for (int i = 0; i < 120; ++i) {
            const float t = static_cast<float>(i) / 120;
            const engine::Vector2Int p{109 + static_cast<int>(90 * std::sin(6.28f * t + static_cast<float>(s))),
                                       190 + static_cast<int>(170 * std::cos(3.14f * t + static_cast<float>(s) * 0.3f))};
            recorder.BrushStep(finger, 1, stroke.kind, stroke.radius, colour, 218, 383, p, i == 0);
            stroke.points.push_back(p);
            canvas.BrushStep(stroke, stroke.points.size() - 1);
        }
        design.nails = canvas.frame.nails;
        recorder.StepEnded(design);
    }
    return recorder.film();
}

void BM_FilmReplayFrame(benchmark::State& state) {
    const game::DesignFilm film = Painting(static_cast<int>(state.range(0)));
    auto player = std::make_unique<game::FilmPlayer>(film, FILM_FRAMES);
    int k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player->Frame(k).nails[0].pixels.data());
        if (++k == FILM_FRAMES) {
            state.PauseTiming();
            player = std::make_unique<game::FilmPlayer>(film, FILM_FRAMES);
            k = 1;
            state.ResumeTiming();
        }
    }
    state.counters["film_KB"] = static_cast<double>(game::EncodeFilm(film).size()) / 1024;
}
BENCHMARK(BM_FilmReplayFrame)->ArgName("minutes")->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// A film of 6 seconds at 15 frames a second, 540 × 960, as the encoder on the worker gets it: a
// shaded hand-coloured oval on a soft background, five nails on it taking paint frame by frame.
// Timed: adding every frame and assembling the file. Reported: the file's size.
void BM_FilmEncode(benchmark::State& state) {
    constexpr int W = 540, H = 960, FRAMES = 6 * 15;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * W + x) * 4];
            const float dx = (x - W / 2.0f) / 180, dy = (y - H / 2.0f) / 330;
            const bool hand = dx * dx + dy * dy < 1;
            const float shade = hand ? 1 - 0.25f * (dx * dx + dy * dy) : 0.9f + 0.1f * static_cast<float>(y) / H;
            p[0] = static_cast<std::uint8_t>((hand ? 240 : 250) * shade);
            p[1] = static_cast<std::uint8_t>((hand ? 200 : 220) * shade);
            p[2] = static_cast<std::uint8_t>((hand ? 170 : 240) * shade);
            p[3] = 255;
        }
    for (int k = 0; k < FRAMES; ++k) {
        // Nail k % 5 gets a little more paint each frame.
        const int nail = k * 5 / FRAMES, cx = 130 + nail * 70, top = 700 - (k % 18) * 6;
        for (int y = top; y < 720; ++y)
            for (int x = cx - 22; x < cx + 22; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * W + x) * 4];
                p[0] = static_cast<std::uint8_t>(200 + (x + y) % 40);
                p[1] = 40;
                p[2] = static_cast<std::uint8_t>(120 + nail * 20);
            }
        frames.push_back(rgba);
    }
    std::size_t size = 0;
    for (auto _ : state) {
        engine::AnimatedWebpEncoder encoder(W, H, 1000 / 15);
        for (const auto& frame : frames) encoder.Add(frame);
        auto bytes = encoder.Finish();
        size = bytes ? bytes->size() : 0;
    }
    state.counters["film_MB"] = static_cast<double>(size) / (1 << 20);
}
BENCHMARK(BM_FilmEncode)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
