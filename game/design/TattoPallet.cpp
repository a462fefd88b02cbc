#include "game/design/TattoPallet.h"

#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"

#include <string>

namespace game {

void TattoPallet::Awake() {
    if (MenuItemSelector* menu = live::ToolMenu()) menu->isTattoActive = false;
}

bool TattoPallet::CheckUnlockTatto(int index) const { return IsItemUnlocked(ShopItemType::Tatto, index); }

void TattoPallet::TattoBtnClick(int index) {
    if (!CheckUnlockTatto(index)) {
        live::OpenShopOn(ShopItemType::Tatto, index);
        engine::LogError("tatto is locked");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= allTattoImage.size()) {
        engine::LogError("No tattoo " + std::to_string(index));
        return;
    }
    if (tattoImage) tattoImage->sprite = allTattoImage[static_cast<size_t>(index)];
    if (MenuItemSelector* menu = live::ToolMenu()) menu->isTattoActive = index != 0;
}

}  // namespace game
