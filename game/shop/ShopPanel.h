#pragma once
// Scene content of the coin shop, the same in every scene that has one: a modal card with the
// items, coins and character-pack tabs, the offer pop-ups and the free-coins video.
#include "engine/core/Transform.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/ShopPage.h"

#include <functional>

namespace game {

// Builds the shop under `canvas`, hidden. `closed` runs after CloseShopPage when the close button
// is tapped (the scene shows its own panel again there).
ShopPage* BuildShopPage(engine::Transform* canvas, std::function<void()> closed);

// A free-coins video on `host`, with its card filling `host`. A video's routine runs on its host,
// so each pop-up that offers one needs its own: a video on a closed panel could not start.
RewardedVideo* BuildRewardedVideo(engine::GameObject& host);

}  // namespace game
