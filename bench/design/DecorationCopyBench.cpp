// The hand's copy of one nail's decorations when the hand comes back: forty placed items copied
// under the nail, moved to the nail's sorting layer and frozen.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSortingLayers.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/design/MenuItemSelector.h"

#include <benchmark/benchmark.h>

namespace {

// The range argument is the number of decorations on the nail. Only the nail's activation is
// timed; building the scene and clearing each copy are not.
void ReturnToHandCopy(benchmark::State& state) {
    engine::World world;
    engine::PlayerLoop loop(world);
    game::RegisterSortingLayers();
    engine::GameObject* menuObject = engine::GameObject::Create("MenuItemSelector");
    auto* menu = menuObject->AddComponent<game::MenuItemSelector>();
    for (size_t i = 0; i < 5; ++i) {
        menu->nailDrawingHolder[i] = engine::GameObject::Create("nailDrawingHolder");
        menu->stickerAndGemsHolder[i] = engine::GameObject::Create("stickerAndGemsHolder");
    }
    auto picture = engine::Sprite::Create(engine::Texture2D::Create(200, 200));
    // Index 2 has to agree with the nail's fingerId below, or the items would belong to another
    // finger.
    engine::Transform* holder = menu->stickerAndGemsHolder[2]->transform();
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        engine::GameObject* item = engine::GameObject::Create("Gem", holder);
        // Rows of eight, 0.05 apart: item 39 lands at x 0.35, y 0.20. The division by 8 is done on
        // integers, before the conversion.
        item->transform()->SetLocalPosition({0.05f * float(i % 8), 0.05f * float(i / 8), 0});
        item->AddComponent<engine::SpriteRenderer>()->sprite = picture;
        item->AddComponent<engine::BoxCollider2D>();
        item->AddComponent<game::Gems>()->itemType = game::DesignItemType::GEMS;
        // The child doubles the work: 40 gems mean 80 objects and 80 renderers to copy.
        engine::GameObject::Create("Twinkle", item->transform())->AddComponent<engine::SpriteRenderer>()->sprite = picture;
    }
    engine::GameObject* nailObject = engine::GameObject::Create("Nail2");
    // Switched off before the component is added, so that it does not wake until fingerId and the
    // parent are set.
    nailObject->SetActive(false);
    auto* nail = nailObject->AddComponent<game::ClickOnNail>();
    nail->fingerId = 2;
    nail->gemsAndStickerParent = engine::GameObject::Create("gemsAndStickerParent", nailObject->transform())->transform();
    loop.Frames(1);
    for (auto _ : state) {
        nailObject->SetActive(true);  // the copy is made here
        state.PauseTiming();
        // The frame has to run before the next activation; otherwise old copies would still hang
        // under the nail and iterations would not start alike.
        nailObject->SetActive(false);
        loop.Frames(1);  // the old copy goes at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(ReturnToHandCopy)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
