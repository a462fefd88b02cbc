/*
 * Resolves a family and an item number to a bool inside the saved record, by way of the catalogue
 * row and the record's member table. The two queries at the end read that flag from the game
 * manager's record.
 */
#include "game/core/ShopCatalog.h"

#include "game/core/GameManager.h"

#include <string>
#include <variant>

namespace game {

// FamilyOf indexes the array by enum value, so a row out of place would lend its range and prices
// to another family.
static_assert([] {
    for (size_t i = 0; i < SHOP_CATALOG.size(); ++i)
        if (static_cast<size_t>(SHOP_CATALOG[i].type) != i) return false;
    return true;
}(), "the catalogue's rows are in ShopItemType order");

bool* UnlockFlag(GameData& data, std::string_view name) {
    for (const GameDataMember& member : GameDataMembers()) {
        if (member.name != name) continue;
        auto* field = std::get_if<bool GameData::*>(&member.field);
        // A member of this name that is not a bool also gives null.
        return field ? &(data.*(*field)) : nullptr;
    }
    return nullptr;
}

bool* ShopUnlockFlag(GameData& data, ShopItemType type, int number) {
    if (type == ShopItemType::character) return CharacterPackFlag(data, number);
    const ShopFamily& family = FamilyOf(type);
    if (!family.Locks(number)) return nullptr;
    // Ring 4 becomes "ring4Unlock"; rings 3 and 38 have already returned null above.
    return UnlockFlag(data, std::string(family.flagPrefix) + std::to_string(number) + "Unlock");
}

bool IsItemBought(ShopItemType type, int number) {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    const bool* flag = ShopUnlockFlag(*manager->gameData, type, number);
    return flag && *flag;
}

bool IsItemUnlocked(ShopItemType type, int number) { return !FamilyOf(type).Locks(number) || IsItemBought(type, number); }

}  // namespace game
