/*
 * Forwards three requests to the hand scene's tool menu, looked up through
 * MenuItemSelector::instance at each call, and answers false when it is null.
 */
#include "game/design/LiveToolMenu.h"

#include "game/design/MenuItemSelector.h"

namespace game::live {

bool GetReadyForMergeTexture(bool result) {
    if (MenuItemSelector* hand = MenuItemSelector::instance.get()) {
        hand->GetReadyForMergeTexture(result);
        // True says that a menu took the call, not that it had anything to merge.
        return true;
    }
    return false;
}

bool ApplyNailPaper() {
    if (MenuItemSelector* hand = MenuItemSelector::instance.get()) {
        hand->ApplyNailPaper();
        return true;
    }
    return false;
}

bool ShopIsOpen() {
    if (MenuItemSelector* hand = MenuItemSelector::instance.get()) return hand->shopPannel && hand->shopPannel->activeInHierarchy();
    return false;
}

}  // namespace game::live
