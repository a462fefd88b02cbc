#include "game/core/ShopCatalog.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;

// Every locked number of every family has its own saved flag, and nothing just outside a range
// has one: a range edited past the saved record would leave items that can never be bought.
TEST(ShopCatalogTest, EveryLockedItemHasItsOwnSavedFlag) {
    GameData data;
    std::set<bool*> seen;
    for (const ShopFamily& family : SHOP_CATALOG) {
        for (int n = family.firstNumber; n <= family.lastNumber(); ++n) {
            bool* flag = ShopUnlockFlag(data, family.type, n);
            ASSERT_NE(flag, nullptr) << family.flagPrefix << n;
            EXPECT_TRUE(seen.insert(flag).second) << family.flagPrefix << n << " shares a flag";
        }
        EXPECT_EQ(ShopUnlockFlag(data, family.type, family.firstNumber - 1), nullptr) << family.flagPrefix;
        EXPECT_EQ(ShopUnlockFlag(data, family.type, family.lastNumber() + 1), nullptr) << family.flagPrefix;
    }
}

TEST(ShopCatalogTest, PricesClimbTheLadderAndOnlyTheRangeIsLocked) {
    const ShopFamily& rings = FamilyOf(ShopItemType::Ring);
    EXPECT_EQ(rings.Price(4), 100);
    EXPECT_EQ(rings.Price(37), 430);
    EXPECT_EQ(FamilyOf(ShopItemType::character).Price(8), 1200);
    // Without a loaded record only free items may be used.
    EXPECT_TRUE(IsItemUnlocked(ShopItemType::Nailpaper, 3));
    EXPECT_FALSE(IsItemUnlocked(ShopItemType::Nailpaper, 4));
    EXPECT_FALSE(IsItemUnlocked(ShopItemType::Nailpaper, 18));
    EXPECT_TRUE(IsItemUnlocked(ShopItemType::Nailpaper, 19));
}
