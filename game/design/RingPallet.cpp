/*
 * Fills the ring buttons with reduced pictures and puts a ring on the hand at each accepted press.
 * A press passes the lock check and then the range and scene checks before the shared template is
 * changed and copied under ringHolder. The new ring is then recorded as a placed item and counted.
 */
#include "game/design/RingPallet.h"

#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/LiveDesign.h"
#include "game/design/ItemCounts.h"

#include <algorithm>
#include <string>

namespace game {

void RingPallet::Start() {
    layer = FIRST_LAYER;
    // Stops at the shorter list, so spare buttons or spare pictures are left alone.
    for (size_t i = 0; i < ringImage.size() && i < ringSprite.size(); ++i)
        if (ringImage[i]) ringImage[i]->SetSprite(ringSprite.Preview(i, ICON_STEP));
}

bool RingPallet::CheckUnlockRings(int index) const { return IsItemUnlocked(ShopItemType::Ring, index); }

void RingPallet::RingButtonClick(int index) {
    if (!CheckUnlockRings(index)) {
        live::OpenShopOn(ShopItemType::Ring, index);
        engine::LogError("ring is locked");
        return;
    }
    auto* renderer = ringPrefab ? ringPrefab->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (index < 0 || static_cast<size_t>(index) >= ringSprite.size() || !ringSprite[static_cast<size_t>(index)] || !renderer ||
        !ringHolder) {
        engine::LogError("No ring " + std::to_string(index) + " to put on the hand");
        return;
    }
    // Above every ring already worn, those brought back from a kept design included.
    for (int i = 0; i < ringHolder->transform()->childCount(); ++i)
        if (auto* worn = ringHolder->transform()->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>())
            layer = std::max(layer, worn->sortingOrder + 1);
    renderer->sprite = ringSprite[static_cast<size_t>(index)];
    // With worn rings at -5000 and -4998, the loop raises layer to -4997; this ring takes that
    // order and layer moves on to -4996. The template is set first so that the copy inherits both
    // picture and order.
    renderer->sortingOrder = layer++;
    RecordItemPlaced(*engine::Instantiate(ringPrefab.get(), ringHolder->transform()), DesignItemType::PATTERN, -1, true);
    if (ItemCounts* counts = live::ToolMenuPart<ItemCounts>()) counts->AddRings(1);
}

}  // namespace game
