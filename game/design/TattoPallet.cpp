/*
 * Shows the chosen tattoo on the hand and keeps ItemCounts told whether one is worn. A press goes
 * through the lock and range checks, then ShowTatto sets picture and worn state together. Undo and
 * redo go through the same method, so the two cannot drift apart.
 */
#include "game/design/TattoPallet.h"

#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/DesignHistory.h"
#include "game/design/LiveDesign.h"
#include "game/design/ItemCounts.h"

#include <string>

namespace game {

void TattoPallet::Awake() {
    if (ItemCounts* counts = live::ToolMenuPart<ItemCounts>()) counts->SetTattooWorn(false);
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
    // Picture and worn state are read before ShowTatto overwrites them, as undo needs both.
    const engine::SpritePtr before = tattoImage ? tattoImage->sprite : nullptr;
    const ItemCounts* counts = live::ToolMenuPart<ItemCounts>();
    const bool wasActive = counts && counts->TattooWorn();
    // Tattoo 0 sets its picture but counts as not worn.
    ShowTatto(allTattoImage[static_cast<size_t>(index)], index != 0);
    // Pressing the tattoo already shown changes no picture and so adds no history step.
    if (DesignHistory* history = live::History(); history && tattoImage && before != tattoImage->sprite) {
        // The steps can outlive this component, so they hold a Ref and test it before use.
        engine::Ref<TattoPallet> self(this);
        const engine::SpritePtr after = tattoImage->sprite;
        history->RecordChange([self, before, wasActive] { if (self) self->ShowTatto(before, wasActive); },
                              [self, after, index] { if (self) self->ShowTatto(after, index != 0); });
    }
}

void TattoPallet::ShowTatto(const engine::SpritePtr& picture, bool worn) {
    if (tattoImage) tattoImage->sprite = picture;
    if (ItemCounts* counts = live::ToolMenuPart<ItemCounts>()) counts->SetTattooWorn(worn);
}

}  // namespace game
