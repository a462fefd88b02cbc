// Undo of a stroke that covered a whole nail, the memory of thirty such strokes, a typical brush
// stroke's step (its bytes and its recording), the history of five-nail steps at the old step cap
// and at the byte cap, and the main thread's share of keeping the design after a step (the copy of
// five painted nails; the encoding and the write run on the worker).
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignKeeper.h"
#include "game/design/Gems.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int NAIL_W = 218, NAIL_H = 383;

engine::SpriteRenderer* MakeNailLayer(const char* name) {
    auto texture = engine::Texture2D::Create(NAIL_W, NAIL_H);
    texture->Fill({200, 120, 160, 255});
    auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(texture);
    return renderer;
}

// Paints the whole nail a new colour and records it as one step.
void FullNailStroke(game::DesignHistory& history, engine::SpriteRenderer& layer, uint8_t shade) {
    const game::PixelRect all{0, 0, NAIL_W, NAIL_H};
    std::span<engine::Color32> pixels = game::LayerPixels(layer);
    std::vector<engine::Color32> before = game::CopyRect(pixels, NAIL_W, all);
    for (engine::Color32& c : pixels) c = {shade, shade, 255, 255};
    history.RecordPixels(layer, all, std::move(before));
}

void BM_UndoFullNailStroke(benchmark::State& state) {
    engine::World world;
    engine::SpriteRenderer* layer = MakeNailLayer("Layer");
    game::DesignHistory history;
    for (int i = 0; i < 30; ++i) FullNailStroke(history, *layer, static_cast<uint8_t>(i));
    state.counters["history_MB"] = static_cast<double>(history.MemoryBytes()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        history.Undo();
        state.PauseTiming();
        history.Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFullNailStroke)->Unit(benchmark::kMicrosecond);

// Five painting layers and the tool menu whose history the strokes go to.
struct FiveNails {
    engine::World world;
    engine::PlayerLoop loop{world};
    game::MenuItemSelector* menu = nullptr;
    std::array<game::PaintManager*, 5> layers{};

    FiveNails() {
        engine::GameObject* menuObject = engine::GameObject::Create("MenuItemSelector");
        menuObject->SetActive(false);  // a tool menu's fields without its waking
        menu = menuObject->AddComponent<game::MenuItemSelector>();
        game::MenuItemSelector::instance = menu;
        for (auto& layer : layers) layer = MakeNailLayer("Painter")->gameObject()->AddComponent<game::PaintManager>();
        loop.Frames(1);
    }
    ~FiveNails() { game::MenuItemSelector::instance = nullptr; }

    // A finger's zigzag over most of the nail, a few pixels a frame, in `colour`; one step.
    static void Stroke(game::PaintManager& layer, engine::Color32 colour) {
        const engine::Bounds bounds{{-1.09f, -1.915f}, {1.09f, 1.915f}};
        layer.penColor = colour;
        layer.erSize = 24;
        layer.Drawing = false;
        for (int pass = 0; pass < 5; ++pass)
            for (int i = 0; i <= 30; ++i) {
                const float t = static_cast<float>(i) / 30.0f;
                layer.BrushStep({(pass % 2 ? 0.8f - 1.6f * t : -0.8f + 1.6f * t), 1.4f - 0.7f * (static_cast<float>(pass) + t)}, bounds);
                layer.Drawing = true;
            }
        layer.Drawing = false;
        layer.FinishStroke();
    }
    void StrokeAll(engine::Color32 colour) {
        menu->history.BeginStep();
        for (game::PaintManager* layer : layers) Stroke(*layer, colour);
        menu->history.EndStep();
    }
};

engine::Color32 Shade(int i) { return {static_cast<uint8_t>(37 * i), static_cast<uint8_t>(255 - 23 * i), 140, 255}; }

// One stroke over an already painted nail: the time is the stroke's recording (copy and pack).
void BM_TypicalPaintStep(benchmark::State& state) {
    FiveNails nails;
    game::PaintManager& layer = *nails.layers[0];
    FiveNails::Stroke(layer, Shade(1));
    std::size_t bytes = 0;
    int i = 2;
    for (auto _ : state) {
        state.PauseTiming();
        nails.menu->history.Clear();
        layer.BrushStep({0, 0}, {{-1.09f, -1.915f}, {1.09f, 1.915f}});  // the stroke's start keeps the pixels before
        state.ResumeTiming();
        FiveNails::Stroke(layer, Shade(i++));
        state.PauseTiming();
        bytes = nails.menu->history.MemoryBytes();
        state.ResumeTiming();
    }
    state.counters["step_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_TypicalPaintStep)->Unit(benchmark::kMicrosecond);

// Forty five-nail strokes (the old cap), then undo and redo of one of them; and the byte cap
// reached with steps that pack no smaller than they are (every nail repainted with noise).
void BM_FiveNailHistory(benchmark::State& state) {
    FiveNails nails;
    game::DesignHistory& history = nails.menu->history;
    for (int i = 0; i < 40; ++i) nails.StrokeAll(Shade(i));
    state.counters["history_MB"] = static_cast<double>(history.MemoryBytes()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        history.Undo();
        history.Redo();
    }
    engine::RandomSource random(3);
    const game::PixelRect all{0, 0, NAIL_W, NAIL_H};
    for (int i = 0; i < 40; ++i) {
        history.BeginStep();
        for (game::PaintManager* layer : nails.layers) {
            std::vector<engine::Color32> before = layer->m_Colors;
            for (engine::Color32& c : layer->m_Colors) {
                c = std::bit_cast<engine::Color32>(random.NextUInt());
            }
            history.RecordPixels(*layer->GetComponent<engine::SpriteRenderer>(), all, std::move(before));
        }
        history.EndStep();
    }
    state.counters["at_cap_MB"] = static_cast<double>(history.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FiveNailHistory)->Unit(benchmark::kMicrosecond);

void BM_KeepDesignAfterStep(benchmark::State& state) {
    const std::filesystem::path folder = "/tmp/nivetta-bench-keep-" + std::to_string(getpid());
    engine::Folders::SetPersistentDataPath(folder.string());
    {
        engine::World world;
        engine::PlayerLoop loop(world);
        engine::GameObject* menuObject = engine::GameObject::Create("MenuItemSelector");
        menuObject->SetActive(false);  // a tool menu's fields without its waking
        auto* menu = menuObject->AddComponent<game::MenuItemSelector>();
        for (size_t f = 0; f < 5; ++f) {
            menu->nailDrawingHolder[f] = engine::GameObject::Create("nailDrawingHolder");
            menu->oldSprite[f] = MakeNailLayer("Base");
        }
        game::MenuItemSelector::instance = menu;
        auto* keeper = engine::GameObject::Create("DesignKeeper")->AddComponent<game::DesignKeeper>();
        keeper->fileKey = "GamePlay";
        loop.Frames(1);
        // A busy design: eight decorations on every nail (placed after the frame, so none pops in).
        engine::TexturePtr gemPicture = engine::Texture2D::Create(64, 64);
        gemPicture->name = "Gems/1/0";
        for (size_t f = 0; f < 5; ++f) {
            menu->stickerAndGemsHolder[f] = engine::GameObject::Create("stickerAndGemsHolder");
            for (int i = 0; i < 8; ++i) {
                engine::GameObject* gem = engine::GameObject::Create("Gem", menu->stickerAndGemsHolder[f]->transform());
                gem->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(gemPicture);
                gem->AddComponent<game::Gems>();
            }
        }
        for (auto _ : state) {
            keeper->Keep();
            state.PauseTiming();
            keeper->WriteNow();
            engine::MainThreadQueue::Default().RunPending();
            state.ResumeTiming();
        }
        game::MenuItemSelector::instance = nullptr;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_KeepDesignAfterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
