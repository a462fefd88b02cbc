#pragma once
// The design of the day: a match level made from the calendar date alone, so every device shows
// the same design on the same day without asking anyone. A small integer generator seeded by the
// day number draws it (no standard-library distributions, whose output differs between standard
// libraries), from the items the child may use. Monday has a colour only; each later day of the
// week adds decoration kinds, Sunday has all four.
#include "game/match/MatchDesign.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game::match {

// Days since 1970-01-01 and the day of the week, Monday 0 … Sunday 6.
int WeekdayOf(long long dayNumber);
// Decoration kinds of the day: Mon 0, Tue 1, Wed 1, Thu 2, Fri 2, Sat 3, Sun 4.
int DailyKindCount(int weekday);

// What the generator may use. Counts are the shipped pictures' counts; `usable` answers whether
// the child may use a pattern (the shop locks some) and a character's stickers and gems.
struct DailyInventory {
    int paletteSize = 0;
    int colorBarWidth = 0;
    int gradientCount = 0;  // "Gradientandgliter/0 …": gradients below FIRST_GLITTER, glitters from it
    int patternCount = 0;
    int stickerCount = 0;   // per character and kind (white stickers, colour stickers, gems)
    std::vector<int> patterns;    // the usable pattern numbers, ascending
    std::vector<int> characters;  // the usable characters, ascending; never empty for a real menu
};

// The shipped content's counts with what the child has unlocked in the game manager's record
// (without a record only the free items).
DailyInventory UnlockedInventory(int paletteSize, int colorBarWidth);

// A small portable generator: SplitMix64.
class DailyRng {
public:
    explicit DailyRng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    int Below(int n);  // 0 … n − 1 (0 for n ≤ 1)
private:
    std::uint64_t state;
};

// The level of `dayNumber`. Every entry lies inside what the match scene can reach: a palette
// colour or a shipped gradient, pictures of usable items, sizes in whole tenths inside the scale
// slider's range, tints inside the colour bar, places inside the nail and apart from each other.
MatchDesign GenerateDailyDesign(long long dayNumber, const DailyInventory& inventory);

// The level of `dayNumber` for the child now: the shipped content and the unlocked items. The
// match scene plays it under DailyLevelOf(dayNumber) (LoadLevel).
MatchDesign DailyLevelDesign(long long dayNumber, int paletteSize);

// The design as the text of a match design file (content/match/*.json); `indent` −1 gives one line.
std::string DesignText(const MatchDesign& design, int indent = 1);

// Daily levels are played under their own level numbers, one per day, kept apart from the twenty
// fixed ones (which win flags and kept designs are named after).
inline constexpr int DAILY_LEVEL_BASE = 1000000;
inline bool IsDailyLevel(int level) { return level >= DAILY_LEVEL_BASE; }
inline int DailyLevelOf(long long dayNumber) { return DAILY_LEVEL_BASE + static_cast<int>(dayNumber); }
inline long long DayOfDailyLevel(int level) { return level - DAILY_LEVEL_BASE; }

// The scale slider's range and where decorations may sit on a nail (holder units).
inline constexpr float DAILY_SCALE_MIN = 0.3f, DAILY_SCALE_MAX = 2.5f;

}  // namespace game::match
