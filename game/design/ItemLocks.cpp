/*
 * Builds a flag's name from the range and number and looks it up in the game record's member
 * table, so the locks keep no state of their own.
 */
#include "game/design/ItemLocks.h"

#include "game/core/GameManager.h"

#include <string>
#include <variant>

namespace game {

bool* UnlockFlag(GameData& data, std::string_view name) {
    for (const GameDataMember& member : GameDataMembers()) {
        if (member.name != name) continue;
        auto* field = std::get_if<bool GameData::*>(&member.field);
        // A member of that name that is not a bool also gives null, which IsItemUnlocked treats as
        // locked.
        return field ? &(data.*(*field)) : nullptr;
    }
    return nullptr;
}

bool IsItemUnlocked(const LockRange& range, int index) {
    if (index < range.first || index > range.last) return true;
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    // Number 7 of PATTERN_LOCKS asks for "pattern7Unlock".
    const bool* flag = UnlockFlag(*manager->gameData, std::string(range.prefix) + std::to_string(index) + "Unlock");
    return flag && *flag;
}

}  // namespace game
