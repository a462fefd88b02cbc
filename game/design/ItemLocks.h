#pragma once
// Items bought with coins: each lockable kind has a range of numbers whose saved flag
// (prefix + number + "Unlock") unlocks it; numbers outside the range are always free.
#include "game/core/GameData.h"

#include <string_view>

namespace game {

struct LockRange {
    std::string_view prefix;
    int first, last;
};

inline constexpr LockRange PATTERN_LOCKS{"pattern", 4, 42}, RING_LOCKS{"ring", 4, 37}, DIMOND_LOCKS{"dimond", 4, 22},
                           TATTO_LOCKS{"tatto", 5, 26};

// The saved flag called `name`; null when the record has no such flag.
bool* UnlockFlag(GameData& data, std::string_view name);
// True when item `index` may be used: outside the range, or bought in the game manager's record.
// Without a loaded record only the free items may be used.
bool IsItemUnlocked(const LockRange& range, int index);

}  // namespace game
