// Undo of a stroke that covered a whole nail, the memory of thirty such strokes, and the main
// thread's share of keeping the design after a step (the copy of five painted nails; the encoding
// and the write run on the worker).
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignKeeper.h"
#include "game/design/Gems.h"
#include "game/design/MenuItemSelector.h"

#include <benchmark/benchmark.h>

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
