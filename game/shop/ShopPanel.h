#pragma once
// Scene content of the coin shop, the same in every scene that has one: a modal card with the
// items, coins and character-pack tabs, the offer pop-ups and the free-coins video.
#include "engine/core/Transform.h"
#include "game/shop/ShopPage.h"

#include <functional>

namespace game {

// Builds the shop under `canvas`, hidden. `closed` runs after CloseShopPage when the close button
// is tapped (the scene shows its own panel again there).
ShopPage* BuildShopPage(engine::Transform* canvas, std::function<void()> closed);

}  // namespace game
