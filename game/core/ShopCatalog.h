#pragma once
// The lockable items, one family to a row: what the coin shop sells and what the design palettes
// lock. Item numbers firstNumber … firstNumber + count − 1 are locked until bought; numbers outside
// a family's range are always free. Changing a range, a picture folder or a price is an edit of one
// row below.
#include "game/core/Constant.h"
#include "game/core/GameData.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

struct ShopFamily {
    ShopItemType type;
    // The saved unlock flag of item n is prefix + n + "Unlock"; character packs have none (their
    // flags are in the character table).
    std::string_view flagPrefix;
    int firstNumber;
    int count;
    // The item's picture is pictureFolder + number.
    std::string_view pictureFolder;
    // The price ladder: item n costs firstPrice + priceStep × (n − firstNumber) coins.
    int firstPrice, priceStep;

    constexpr int lastNumber() const { return firstNumber + count - 1; }
    // The family's palette holds items 0 … paletteSize() − 1: the free ones, then the locked ones.
    constexpr int paletteSize() const { return firstNumber + count; }
    std::string Picture(int number) const { return std::string(pictureFolder) + std::to_string(number); }
    constexpr bool Locks(int number) const { return number >= firstNumber && number <= lastNumber(); }
    constexpr int Price(int number) const { return firstPrice + priceStep * (number - firstNumber); }
};

// By ShopItemType. The prices are set so a week of play without ads buys a pack: the daily bonus
// alone gives 100 + 200 + 5 × 300 = 1800 coins a week, one or two finished designs saved a day
// add 350–700, a won match level 150. The first pack costs three days of
// bonuses, the dearest one a week's, and any pattern or nail paper less than one day's bonus.
// (DAILY_BONUS_COINS, DESIGN_SAVED_COINS and MATCH_WON_COINS below.)
inline constexpr std::array<ShopFamily, 6> SHOP_CATALOG{{
    {ShopItemType::Ring, "ring", 4, 34, "Ring/", 100, 10},                  // 100 … 430
    {ShopItemType::Tatto, "tatto", 5, 22, "Tatto/", 100, 10},               // 100 … 310
    {ShopItemType::Dimond, "dimond", 4, 19, "Diamond/", 60, 10},            // 60 … 240
    {ShopItemType::Nailpaper, "nailpaper", 4, 15, "NailPaper/", 50, 10},    // 50 … 190
    {ShopItemType::Pattern, "pattern", 4, 39, "Pattern/", 40, 5},           // 40 … 230
    {ShopItemType::character, "", 0, 9, "UI/Pack/", 600, 75},               // 600 … 1200
}};

// The ways to earn coins without ads. The daily bonus of the first, second and third day in a row
// (and every day after the third: its amount).
inline constexpr std::array<int, 3> DAILY_BONUS_COINS{100, 200, 300};
// A finished design saved to the gallery, once per design; a match level won.
inline constexpr int DESIGN_SAVED_COINS = 50;
inline constexpr int MATCH_WON_COINS = 150;

constexpr const ShopFamily& FamilyOf(ShopItemType type) { return SHOP_CATALOG[static_cast<size_t>(type)]; }

// The saved flag called `name`; null when the record has no such flag.
bool* UnlockFlag(GameData& data, std::string_view name);
// The unlock flag of item `number` of the family (a character index for packs); null outside its range.
bool* ShopUnlockFlag(GameData& data, ShopItemType type, int number);
// True when item `number` has been bought in the game manager's record; false without a loaded record.
bool IsItemBought(ShopItemType type, int number);
// True when item `number` may be used: outside the family's range, or bought. Without a loaded
// record only the free items may be used.
bool IsItemUnlocked(ShopItemType type, int number);

}  // namespace game
