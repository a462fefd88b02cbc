// Rendering hot paths: 10,000 textured 32 × 32 sprites at 540 × 960 (batch building on the CPU, and
// whole frames on the GPU against SDL_Renderer and SFML drawing the same scene), texture upload,
// PNG encoding against other encoders, and the peak memory of a headless demo run.
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/app/PlayerLoop.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Png.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/SpriteRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <random>
#include <vector>

#if NIVETTA_BENCH_HAS_SFML_GRAPHICS
#include <SFML/Graphics.hpp>
#endif
#if NIVETTA_BENCH_HAS_LIBPNG
#include <png.h>
#endif
#if NIVETTA_BENCH_HAS_STB
#include <stb_image_write.h>
// Built into Debian's libstb but not declared by its header.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int strideBytes, int x, int y, int n, int* outLength);
#endif

namespace {

using namespace engine;

constexpr int SCREEN_W = 540;
constexpr int SCREEN_H = 960;
constexpr int SPRITES = 10000;       // the peers' scene
constexpr int MOST_SPRITES = 100000;  // the largest count the engine's own batch benchmarks take
constexpr int SIDE = 32;

// Top-left corners in screen pixels (y down), the same for every peer: the first `count` of one
// fixed list.
std::span<const Vector2> SpritePositions(int count = SPRITES) {
    // Built on first use and then shared. The constant seed gives the same list in each run, and
    // it is generated at full length so that a smaller count is a prefix of a larger one.
    static const std::vector<Vector2> positions = [] {
        std::mt19937 rng(42);
        // Corners stop one sprite side short of the edges, x at 508 and y at 928, so every sprite
        // lies wholly on the screen.
        std::uniform_real_distribution<float> x(0, SCREEN_W - SIDE), y(0, SCREEN_H - SIDE);
        std::vector<Vector2> out(MOST_SPRITES);
        for (auto& p : out) p = {x(rng), y(rng)};
        return out;
    }();
    // Taking more elements than the span holds would be undefined, so the count is clamped: 25,000
    // gives 20,000 and a negative count gives none.
    return std::span<const Vector2>(positions).first(static_cast<size_t>(std::clamp(count, 0, MOST_SPRITES)));
}

// Every sprite count the batch benchmarks take, up to MOST_SPRITES.
void SpriteCounts(benchmark::internal::Benchmark* b) {
    b->ArgName("sprites");
    for (int count : {1000, 10000, 100000}) b->Arg(count);
}

std::vector<Color32> SpritePixels() {
    std::vector<Color32> pixels(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // The centre of a 32-pixel side lies at 15.5 between pixel indices. Pixel (0, 0) is
            // about 21.9 away and transparent, while the middle of each edge is within 16 and
            // opaque, which leaves a disc.
            const float d = std::hypot(x - 15.5f, y - 15.5f);
            // The ramps stay within a byte: red falls from 255 to 131 and green rises from 120 to
            // 244.
            pixels[y * SIDE + x] = {uint8_t(255 - x * 4), uint8_t(120 + y * 4), 200, uint8_t(d < 16 ? 255 : 0)};
        }
    return pixels;
}

// The engine's side of the scene: a camera at 100 pixels per unit and the sprites.
struct EngineScene {
    // Must stay above the loop: members are constructed in declaration order, and the loop is
    // built on this world.
    World world;
    PlayerLoop loop{world};
    Camera* camera = nullptr;

    explicit EngineScene(int sprites = SPRITES) {
        SetConsoleLogging(false);
        Screen::SetSize(SCREEN_W, SCREEN_H);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the screen's height in units: 960 / 200 = 4.8 at 100 pixels per unit.
        camera->orthographicSize = SCREEN_H / 200.0f;
        auto texture = Texture2D::Create(SIDE, SIDE, SpritePixels());
        auto sprite = Sprite::Create(texture, {0, 0, SIDE, SIDE}, {0, 1}, 100);  // pivot top-left, like the peers
        for (const Vector2& p : SpritePositions(sprites)) {
            GameObject* go = GameObject::Create("s");
            // Turns screen pixels with y down into centred units with y up: (0, 0) becomes (-2.7,
            // 4.8) and (270, 480) becomes the origin. The sprite's top-left pivot lets the corner
            // be used as it is.
            go->transform()->SetLocalPosition({(p.x - SCREEN_W / 2.0f) / 100, (SCREEN_H / 2.0f - p.y) / 100, 0});
            go->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
        // One frame runs here so that the first update of the new objects stays out of the
        // timings.
        loop.Frame();
    }
};

void BM_SpritesUpdateAndBatchBuild(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)));
    SpriteBatcher batcher;
    QuadSink sink;
    for (auto _ : state) {
        scene.loop.Frame();
        batcher.Build(*scene.camera, RenderWorld::Get(), sink);
        benchmark::DoNotOptimize(sink.vertices.data());
    }
    state.counters["draws"] = static_cast<double>(sink.commands.size());
}
BENCHMARK(BM_SpritesUpdateAndBatchBuild)->Apply(SpriteCounts)->Unit(benchmark::kMillisecond);

void BM_SpritesBatchBuildOnly(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)));
    SpriteBatcher batcher;
    QuadSink sink;
    for (auto _ : state) {
        batcher.Build(*scene.camera, RenderWorld::Get(), sink);
        benchmark::DoNotOptimize(sink.vertices.data());
    }
}
BENCHMARK(BM_SpritesBatchBuildOnly)->Apply(SpriteCounts)->Unit(benchmark::kMillisecond);

// The other end: every sprite moves every frame, so every kept quad is placed again.
void BM_SpritesBatchBuildAllMoving(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)));
    SpriteBatcher batcher;
    QuadSink sink;
    std::vector<Transform*> transforms;
    for (const RendererComponent* r : RenderWorld::Get().renderers) transforms.push_back(r->transform());
    float step = 0;
    for (auto _ : state) {
        step = step > 0 ? -0.01f : 0.01f;
        for (Transform* t : transforms) t->SetLocalPosition(t->localPosition() + Vector3{step, 0, 0});
        batcher.Build(*scene.camera, RenderWorld::Get(), sink);
        benchmark::DoNotOptimize(sink.vertices.data());
    }
}
BENCHMARK(BM_SpritesBatchBuildAllMoving)->Apply(SpriteCounts)->Unit(benchmark::kMillisecond);

// On failure the benchmark is already marked as skipped when null comes back, so a caller only has
// to return. An SDL video driver set in the environment is kept, because the variable is not
// overwritten.
std::unique_ptr<Window> OpenOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = Window::Open({.headless = true, .width = SCREEN_W, .height = SCREEN_H}, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

void BM_SpritesFrame_Engine(benchmark::State& state) {
    EngineScene scene;
    auto window = OpenOffscreen(state);
    if (!window) return;
    // Set again after the window has opened, so the frames are drawn for 540 × 960 whatever
    // opening it did to the size.
    Screen::SetSize(SCREEN_W, SCREEN_H);
    for (auto _ : state) {
        Renderer::Get().RenderFrame();
        window->device().Finish();
    }
    state.counters["draws"] = Renderer::Get().lastFrameStats().drawCalls;
}
BENCHMARK(BM_SpritesFrame_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpritesFrame_SDLRenderer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, SCREEN_W, SCREEN_H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Index -1 lets SDL choose the driver, so the label records which one the numbers belong to.
    state.SetLabel(info.name);
    auto pixels = SpritePixels();
    // This format names the channels from the highest byte of a 32-bit word, which on a
    // little-endian machine is r, g, b, a in memory, the order of the pixels uploaded below.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), SIDE * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // bilinear, as the engine's textures sample
    uint32_t probe = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Vector2& p : SpritePositions()) {
            const SDL_FRect dst{p.x, p.y, SIDE, SIDE};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        // Reading a pixel back waits for the frame, like Finish does for the engine.
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &probe, 4);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SpritesFrame_SDLRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

#if NIVETTA_BENCH_HAS_SFML_GRAPHICS
// SFML's fastest form for many sprites: one vertex array of quads with one texture. Its objects live
// until the process ends: SFML cannot open its X display again once its last context is gone, which
// repetitions of the benchmark would need.
struct SfmlScene {
    sf::RenderTexture target;
    sf::Texture texture;
    // Four vertices a sprite, 40,000 in all, filled once by the constructor so that a timed pass
    // only draws them.
    sf::VertexArray quads{sf::Quads, SPRITES * 4};
    bool ready = false;

    SfmlScene() {
        // Returning here leaves the ready flag false, which the benchmark reports as a skip.
        if (!target.create(SCREEN_W, SCREEN_H)) return;
        auto pixels = SpritePixels();
        sf::Image image;
        image.create(SIDE, SIDE, reinterpret_cast<const sf::Uint8*>(pixels.data()));
        texture.loadFromImage(image);
        texture.setSmooth(true);  // bilinear, as the engine's textures sample
        size_t v = 0;
        for (const Vector2& p : SpritePositions()) {
            const sf::Vector2f corners[4] = {{p.x, p.y}, {p.x + SIDE, p.y}, {p.x + SIDE, p.y + SIDE}, {p.x, p.y + SIDE}};
            // SFML takes texture coordinates in pixels by default, so they run to 32 and not to 1.
            const sf::Vector2f uv[4] = {{0, 0}, {SIDE, 0}, {SIDE, SIDE}, {0, SIDE}};
            for (int i = 0; i < 4; ++i) quads[v++] = sf::Vertex(corners[i], uv[i]);
        }
        ready = true;
    }
};

// SFML's GLX contexts stay current on the thread that made them, and a thread with a GLX context
// current cannot make an EGL one current (EGL_BAD_ACCESS): so SFML lives on a thread of its own
// for the whole process, and the benchmarks after it open their EGL contexts as usual.
class SfmlThread {
public:
    // Runs `job` on the SFML thread and waits for it.
    static void Run(const std::function<void()>& job) {
        static SfmlThread& thread = *new SfmlThread;  // never joined, like the scene it holds
        std::unique_lock lock(thread.mutex);
        thread.job = &job;
        thread.wake.notify_all();
        thread.wake.wait(lock, [&] { return thread.job == nullptr; });
    }

private:
    SfmlThread() {
        std::thread([this] {
            std::unique_lock lock(mutex);
            for (;;) {
                wake.wait(lock, [&] { return job != nullptr; });
                (*job)();
                job = nullptr;
                wake.notify_all();
            }
        }).detach();
    }
    std::mutex mutex;
    std::condition_variable wake;
    const std::function<void()>* job = nullptr;
};

// The whole benchmark runs on the SFML thread, so its CPU time is that thread's, as the engine's
// and SDL_Renderer's are their drawing thread's.
void BM_SpritesFrame_SFML(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("SFML makes its GL contexts through X; run under xvfb-run");
        return;
    }
    SfmlThread::Run([&] {
        static SfmlScene& scene = *new SfmlScene;  // never destroyed, see above
        if (!scene.ready) {
            state.SkipWithError("SFML could not make a render texture");
            return;
        }
        scene.target.setActive(true);
        for (auto _ : state) {
            scene.target.clear(sf::Color::Black);
            scene.target.draw(scene.quads, sf::RenderStates(&scene.texture));
            scene.target.display();
            glFinish();
        }
        scene.target.setActive(false);
    });
}
BENCHMARK(BM_SpritesFrame_SFML)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_TextureUpload_218x383(benchmark::State& state) {
    World world;
    auto window = OpenOffscreen(state);
    if (!window) return;
    Texture2D texture(218, 383);
    // The first upload happens before the timing, so the loop measures updates of a texture that
    // is already on the GPU.
    texture.Fill({200, 100, 50, 255});
    texture.Apply();
    uint8_t shade = 0;
    for (auto _ : state) {
        // One changed pixel gives each upload new content; the shade wraps from 255 to 0.
        texture.SetPixel32(0, 0, {shade++, 0, 0, 255});
        texture.Apply();
        window->device().Finish();
    }
}
BENCHMARK(BM_TextureUpload_218x383)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A real game screen: the first generated salon background, 1080 × 1920 like a capture of the
// whole screen. Empty when it cannot be read.
const std::vector<Color32>& ScreenPicture() {
    static const std::vector<Color32> pixels = [] {
        std::string error;
        TexturePtr background = LoadPictureFile(NIVETTA_SCREEN_PICTURE, &error);
        if (!background || background->width() != 1080 || background->height() != 1920) return std::vector<Color32>{};
        const auto texels = background->GetPixels32();
        return std::vector<Color32>(texels.begin(), texels.end());
    }();
    return pixels;
}

// Skips the benchmark when the picture is missing; true when it can run.
bool HaveScreenPicture(benchmark::State& state) {
    if (!ScreenPicture().empty()) return true;
    state.SkipWithError("cannot read " NIVETTA_SCREEN_PICTURE " as a 1080 x 1920 picture");
    return false;
}

void BM_PngEncode_1080x1920_Spng(benchmark::State& state) {
    if (!HaveScreenPicture(state)) return;
    const PngOptions options{static_cast<int>(state.range(0)), state.range(1) != 0};
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodePng(ScreenPicture(), 1080, 1920, options).size();
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_PngEncode_1080x1920_Spng)->ArgNames({"level", "filter"})->Args({1, 0})->Args({6, 1})->Unit(benchmark::kMillisecond);

// Decoding the shipped background once: as shipped (lossy WebP) and, for comparison, the same
// pixels as a PNG in the engine's own form (level 1, no row filters: the fast libdeflate path).
void BM_DecodeScreenPicture_1080x1920(benchmark::State& state) {
    if (!HaveScreenPicture(state)) return;
    std::vector<std::byte> file;
    if (state.range(0) == 0) {
        file = ReadBinaryFile(NIVETTA_SCREEN_PICTURE, MAX_PICTURE_FILE_BYTES).value_or(std::vector<std::byte>{});
        state.SetLabel("webp");
    } else {
        file = EncodePng(ScreenPicture(), 1080, 1920);
        state.SetLabel("png");
    }
    std::vector<std::uint8_t> pixels(1080u * 1920u * 4u);
    for (auto _ : state) {
        const bool ok = DecodeImageInto(file, [&](int, int) { return pixels.data(); });
        if (!ok) state.SkipWithError("the picture does not decode");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["KB"] = static_cast<double>(file.size()) / 1024;
}
BENCHMARK(BM_DecodeScreenPicture_1080x1920)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#if NIVETTA_BENCH_HAS_LIBPNG
void BM_PngEncode_1080x1920_Libpng(benchmark::State& state) {
    if (!HaveScreenPicture(state)) return;
    size_t bytes = 0;
    for (auto _ : state) {
        // The full API, for the same settings as spng: zlib level 1, no row filters.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        std::vector<uint8_t> out;
        png_set_write_fn(png, &out, [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        }, nullptr);
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_IHDR(png, info, 1080, 1920, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const auto& pixels = ScreenPicture();
        for (int y = 1919; y >= 0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[y * 1080]));
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        bytes = out.size();
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_PngEncode_1080x1920_Libpng)->Unit(benchmark::kMillisecond);
#endif

#if NIVETTA_BENCH_HAS_STB
void BM_PngEncode_1080x1920_Stb(benchmark::State& state) {
    if (!HaveScreenPicture(state)) return;
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;
    int bytes = 0;
    const auto& pixels = ScreenPicture();
    for (auto _ : state) {
        // stb writes top-down from the given pointer; a negative stride walks our bottom-up rows.
        unsigned char* png = stbi_write_png_to_mem(reinterpret_cast<const unsigned char*>(&pixels[1919 * 1080]), -1080 * 4, 1080, 1920, 4, &bytes);
        std::free(png);
    }
    state.counters["KB"] = bytes / 1024.0;
}
BENCHMARK(BM_PngEncode_1080x1920_Stb)->Unit(benchmark::kMillisecond);
#endif

// Peak resident memory of `nivetta --headless --demo --frames 600` (1080 × 1920 off-screen).
void BM_DemoRun600FramesPeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            // Overwrites values from the environment, unlike the other benchmarks, so the demo
            // cannot open a real display or sound device.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Called after the fork, so this is the child's process id and the data folder differs
            // from one pass to the next.
            const std::string data = "/tmp/nivetta-bench-" + std::to_string(getpid());
            execl(NIVETTA_PROGRAM, NIVETTA_PROGRAM, "--headless", "--demo", "--frames", "600", "--data-dir", data.c_str(), nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and the buffered output
            // copied from the parent, and the code 127 makes the check below report a failed run.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // Collects the child and fills in the resource use of that one process, not the sum over
        // all children.
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the demo run failed");
        // Linux gives this figure in kilobytes, so the counter divides by 1024 to show megabytes.
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_DemoRun600FramesPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
