// The film of a design: one frame of its replay (the strokes of 1/59 of the film painted on the
// nails' pictures), for a design of three minutes of painting and one of ten, and the size of the
// film file. The recording is made the way the scene makes it: a brush step a frame at 60 frames
// a second, a step ending after every stroke.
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

}  // namespace
