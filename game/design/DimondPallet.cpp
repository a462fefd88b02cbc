/*
 * Places the chosen diamond on the nail, or opens the shop on it while it is locked. The lock is
 * tested first, so a locked diamond never reaches the range check or the placing.
 */
#include "game/design/DimondPallet.h"

#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/DecorationPalette.h"
#include "game/design/LiveDesign.h"

#include <string>

namespace game {

bool DimondPallet::CheckUnlockRings(int index) const { return IsItemUnlocked(ShopItemType::Dimond, index); }

void DimondPallet::CreateDimonds(int index) {
    if (!CheckUnlockRings(index)) {
        live::OpenShopOn(ShopItemType::Dimond, index);
        engine::Log("dimond is locked");
        return;
    }
    // With 23 icons, 22 is the last index to pass; 23 or -1 is logged and nothing is placed.
    if (index < 0 || static_cast<size_t>(index) >= allDimondIcon.size()) {
        engine::LogError("No diamond " + std::to_string(index));
        return;
    }
    PlaceCountedItem(dimondPrefab.get(), DesignItemType::DIMONDS, allDimondIcon[static_cast<size_t>(index)], layer, index);
}

}  // namespace game
