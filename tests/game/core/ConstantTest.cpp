/*
 * Pins down the game's shared static values and the small lookup functions around them. The tests
 * change statics of Constant, call Reset or ApplySettings, and read the result back. These statics
 * outlive a single test, so a value left behind would be seen by the next one. The last test
 * checks how character, finger and item numbers map to names, flags and counters, including
 * numbers outside the range.
 */
#include "game/core/Constant.h"

#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

using namespace game;

TEST(ConstantTest, FreshStartValuesAndReset) {
    // The values are moved away from their defaults first, so the checks show that Reset writes
    // them and not merely that they started out right.
    Constant::SELECTEDCHARACTER = 5;
    Constant::PAINTBRASHSIZE = 3;
    Constant::BackFromGallery = Constant::MAINMENU;
    Constant::MAXGEMSINNAIL3 = 7;
    Constant::MOREAPPS = "downloaded";
    Constant::Reset();
    EXPECT_EQ(Constant::SELECTEDCHARACTER, 0);
    EXPECT_EQ(Constant::SELECTEDHAND, 0);
    EXPECT_EQ(Constant::SELECTEDNAIL, 0);
    // Finger numbers start at 0, so the cleared value has to be -1 to differ from a real finger.
    EXPECT_EQ(Constant::SELECTEDFINGERID, -1);
    EXPECT_EQ(Constant::PAINTBRASHSIZE, 12);
    EXPECT_EQ(Constant::ShopItemTypeIndex, -1);
    EXPECT_EQ(Constant::ShopItemIndex, -1);
    EXPECT_FALSE(Constant::BackFromGallery);
    EXPECT_EQ(Constant::MAXGEMSINNAIL3, 0);
    EXPECT_EQ(Constant::MOREAPPS, "market://search?q=pub:Pelorin");
}

TEST(ConstantTest, AddressesComeFromTheSettings) {
    engine::Settings s;
    s.contentServer = "https://cdn.test";
    s.shareTextLink = "https://store.test/app";
    s.privacyPolicy = "https://p.test/privacy";
    Constant::ApplySettings(s);
    EXPECT_EQ(Constant::TATTOBUNDLEURL, "https://cdn.test/wp-content/uploads/Sorvelle/tatto");
    EXPECT_EQ(Constant::STENCILBUNDLEURL, "https://cdn.test/wp-content/uploads/Sorvelle/stencil");
    EXPECT_EQ(Constant::SHARESUBJECT, "OMG! Look at these fab supercute nail arts. Try for free here - https://store.test/app");
    EXPECT_EQ(Constant::PRIVACYPOLICY, "https://p.test/privacy");
    Constant::Reset();
}

TEST(ConstantTest, CharacterTableAndAllowanceCounters) {
    EXPECT_EQ(CharacterAnalyticsName(0), "barbie");
    EXPECT_EQ(CharacterAnalyticsName(6), "underwater");
    EXPECT_EQ(CharacterAnalyticsName(8), "hijabi");
    // Characters run from 0 to 8. A number on either side of that gives an empty name instead of
    // reading outside the table.
    EXPECT_EQ(CharacterAnalyticsName(9), "");
    EXPECT_EQ(CharacterAnalyticsName(-1), "");
    GameData d;
    *CharacterPackFlag(d, 6) = true;
    *CharacterPackFlag(d, 7) = true;
    EXPECT_TRUE(d.arielCharacterPack);
    EXPECT_TRUE(d.chubbyCharacterPack);
    // An unknown character gives a null pointer, so callers must check the result before writing
    // through it.
    EXPECT_EQ(CharacterPackFlag(d, 9), nullptr);

    // Finger 0 uses the counters ending in 1.
    EXPECT_EQ(Constant::AllowanceCounter(DesignItemType::GEMS, 0), &Constant::MAXGEMSINNAIL1);
    // Finger n uses the counter ending in n + 1, so finger 4 gets number 5 and finger 5 gets null.
    // Patterns have no counter even for a valid finger.
    EXPECT_EQ(Constant::AllowanceCounter(DesignItemType::DIMONDS, 4), &Constant::MAXDIMONDSINNAIL5);
    EXPECT_EQ(Constant::AllowanceCounter(DesignItemType::WHITESTICKER, 5), nullptr);
    EXPECT_EQ(Constant::AllowanceCounter(DesignItemType::PATTERN, 0), nullptr);
    EXPECT_EQ(Constant::AllowanceLimit(DesignItemType::DIMONDS), 10);
    EXPECT_EQ(Constant::AllowanceLimit(DesignItemType::COLORSTICKER), 20);
    EXPECT_EQ(static_cast<int>(ShopItemType::character), 5);
    EXPECT_EQ(static_cast<int>(ImageType::Stencil), 3);
}
