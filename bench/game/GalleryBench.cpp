// Opening the gallery with 50 saved 1080 × 1920 pictures: every frame from the scene's first until
// the thumbnails on and near the screen show their pictures, timed one by one (the goal is no frame over 16.7 ms). Frames
// start 1/60 s apart in real time, as on a phone, so the worker decodes alongside them. With
// display=1 the frames are drawn off-screen as well; with display=0 only the game's side runs.
// pictures=0 is the same scene with an empty gallery, the drawing's own cost. The frame that
// builds the scene (under the loading picture in play) is reported apart as scene_switch_ms.
#include "bench/QuickRun.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Constant.h"
#include "game/pictures/Gallery.h"
#include "game/scenes/GameStartup.h"
#include "game/scenes/StartupScenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int MOST_PICTURES = 50;

// Saved designs stand-ins: the generated 1080 × 1920 backgrounds written as the game saves a
// picture (RGBA PNG, game/core/PictureWriter.cpp), as many as needed, under names in the saving
// pattern. False when the art is missing.
bool FillGallery(const fs::path& gallery, int pictures) {
    fs::create_directories(gallery);
    int written = 0;
    for (int c = 0; c < 9 && written < pictures; ++c)
        for (int k = 0; k < 8 && written < pictures; ++k) {
            const std::string art = engine::Folders::assetPicture(fmt::format("BG/{}/{}", c, k));
            const auto bytes = engine::ReadBinaryFile(art, engine::MAX_PICTURE_FILE_BYTES);
            const auto image = bytes ? engine::DecodeImage(*bytes) : std::nullopt;
            if (!image) return false;
            engine::PngOptions options;
            options.dropOpaqueAlpha = false;
            const std::vector<std::byte> png = engine::EncodePng(*image, options);
            if (png.empty() || !engine::WriteFileAtomic(gallery / fmt::format("{:02}-01-25-10-{:02}-00.png", 1 + written % 28, written), std::span<const std::byte>(png)))
                return false;
            ++written;
        }
    return written == pictures;
}

void BM_GalleryLoad(benchmark::State& state) {
    const bool display = state.range(0) != 0;
    const int pictures = static_cast<int>(state.range(1));
    engine::SetConsoleLogging(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::RegisterGame();
    const fs::path folder = fs::temp_directory_path() / ("nivetta-bench-gallery-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    if (!FillGallery(folder / "nivettaGallery", pictures)) {
        state.SkipWithError("the generated backgrounds are missing; build the assets first");
        return;
    }
    std::vector<double> frameMs;
    std::vector<double> switchMs;
    for (auto _ : state) {
        std::string error;
        auto options = engine::ParseRunOptions({"--headless", "--data-dir", folder.string()}, error);
        engine::Application app(*options);
        if (display && !app.OpenDisplay(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Entered from a running game: the persistent managers have started; the switch itself
        // happens at the end of the first timed frame, as a scene load does in play.
        app.world().LoadSceneNow(game::scenes::FIRST_SPLASH);
        app.loop().Frames(10);
        engine::SceneManager::LoadScene(game::Constant::GALLERY);
        // The empty gallery runs a second of frames, about what the full one needs for its screen.
        const int emptyFrames = 60;
        auto due = std::chrono::steady_clock::now();
        for (int f = 0; f < 2000; ++f) {
            std::this_thread::sleep_until(due);
            due += std::chrono::microseconds(16667);
            const auto start = std::chrono::steady_clock::now();
            app.loop().Frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (f == 0) {
                switchMs.push_back(ms);  // the frame that builds the scene, under the loading picture in play
                continue;
            }
            frameMs.push_back(ms);
            const game::Gallery* gallery = game::Gallery::instance.get();
            if (pictures == 0 ? f + 1 >= emptyFrames
                              : gallery && gallery->NearCardsFilled() && static_cast<int>(gallery->allImage.size()) == pictures)
                break;
        }
        const game::Gallery* gallery = game::Gallery::instance.get();
        if (!gallery || (pictures > 0 && !gallery->NearCardsFilled())) {
            state.SkipWithError("not every picture arrived");
            break;
        }
    }
    fs::remove_all(folder);
    if (frameMs.empty()) return;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["worst_ms"] = sorted.back();
    state.counters["scene_switch_ms"] = *std::max_element(switchMs.begin(), switchMs.end());
    state.counters["over_16_7ms"] = static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 16.7; }));
}
BENCHMARK(BM_GalleryLoad)
    ->ArgNames({"display", "pictures"})
    ->Args({0, MOST_PICTURES})
    ->Args({1, 0})
    ->Args({1, MOST_PICTURES})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::OnceWhenQuick);

// Peak resident memory, and its reset, from the kernel's count for this process.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A gallery of 5,000 saved 1080 × 1920 pictures (links to one generated background), opened and
// scrolled from the top to the end and back, a screen a frame, with the near cards filled at each
// stop: peak_mb is the process's peak resident memory over it beyond what it held before the
// scene opened, held_thumbnails the most decoded thumbnails held at once.
void BM_GalleryOfManyPictures(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    engine::SetConsoleLogging(false);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::RegisterGame();
    const fs::path folder = fs::temp_directory_path() / ("nivetta-bench-gallery-many-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path gallery = folder / "nivettaGallery";
    if (!FillGallery(gallery, 1)) {
        state.SkipWithError("the generated backgrounds are missing; build the assets first");
        return;
    }
    const fs::path first = *fs::directory_iterator(gallery);
    for (int i = 1; i < pictures; ++i)
        fs::create_hard_link(first, gallery / fmt::format("{:02}-{:02}-24-{:02}-{:02}-00.png", 1 + i / 1440 % 28, 1 + i / 40320 % 12,
                                                            i / 60 % 24, i % 60));
    double peakMb = 0, held = 0;
    for (auto _ : state) {
        std::string error;
        auto options = engine::ParseRunOptions({"--headless", "--data-dir", folder.string()}, error);
        engine::Application app(*options);
        app.world().LoadSceneNow(game::scenes::FIRST_SPLASH);
        app.loop().Frames(10);
        ResetPeakResident();
        const std::size_t before = PeakResidentBytes();
        engine::SceneManager::LoadScene(game::Constant::GALLERY);
        app.loop().Frames(3);
        game::Gallery* shown = game::Gallery::instance.get();
        auto* viewport = engine::GameObject::Find("Viewport");
        auto* scroll = viewport ? viewport->GetComponent<engine::ScrollRect>() : nullptr;
        if (!shown || !scroll || static_cast<int>(shown->allImage.size()) != pictures) {
            state.SkipWithError("the gallery did not open with every card");
            break;
        }
        const auto settle = [&] {
            app.loop().Frames(2);
            for (int f = 0; f < 2000 && !shown->NearCardsFilled(); ++f) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                app.loop().Frame();
            }
            held = std::max(held, static_cast<double>(shown->ThumbnailsKept()));
        };
        const int stops = pictures / 4;  // about a screen of cards a stop
        for (int stop = 0; stop <= stops; ++stop) {
            scroll->SetNormalizedPosition({0, 1 - static_cast<float>(stop) / static_cast<float>(stops)});
            settle();
        }
        scroll->SetNormalizedPosition({0, 1});
        settle();
        peakMb = static_cast<double>(PeakResidentBytes() - std::min(PeakResidentBytes(), before)) / (1 << 20);
    }
    fs::remove_all(folder);
    state.counters["peak_mb"] = peakMb;
    state.counters["held_thumbnails"] = held;
}
BENCHMARK(BM_GalleryOfManyPictures)->ArgName("pictures")->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
