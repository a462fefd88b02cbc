/*
 * Checks the foot's scene controller from three sides: the skin tone it takes from the chosen
 * character, the height the foot moves to for a tab, and the lookup that finds it as the current
 * controller. The tests steer it through static state, the chosen character and hand in Constant,
 * and read results after stepping frames. Controllers register for lookup, so each case destroys
 * its objects and steps once more before the next begins.
 */
#include "game/design/LegItemSelector.h"

#include "engine/core/Transform.h"
#include "game/design/LegMenuItemSelector.h"
#include "game/design/LiveDesign.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

class LegItemSelectorTest : public DesignTest {
protected:
    // A bare foot controller with a foot, six skin tones and five hand-panel tabs.
    LegItemSelector* MakeLeg(engine::Color builtTone) {
        auto* leg = engine::GameObject::Create("LegItemSelector")->AddComponent<LegItemSelector>();
        leg->hand = engine::GameObject::Create("hand");
        leg->handImage = leg->hand->AddComponent<engine::SpriteRenderer>();
        leg->handImage->color = builtTone;
        // The red channel runs from 0.1 to 0.6, so each tone differs and the colour alone tells
        // which index was applied.
        for (int i = 0; i < 6; ++i) leg->Looks().allHandColorCode.push_back({0.1f * float(i + 1), 0.5f, 0.5f, 1});
        for (int i = 0; i < 5; ++i) leg->allItemHolder.push_back(engine::GameObject::Create("tab" + std::to_string(i)));
        return leg;
    }
};

TEST_F(LegItemSelectorTest, DefaultSkinToneByCharacterSevenAndEightKeepTheScenes) {
    const engine::Color built{0.9f, 0.8f, 0.7f, 1};
    for (int character = 0; character <= 8; ++character) {
        // Indexed by character; character 2, for one, expects tone 5. A -1 means that the built
        // colour and the chosen hand must both stay as they were.
        static constexpr int TONE[9] = {0, 0, 5, 1, 2, 2, 1, -1, -1};
        Constant::SELECTEDCHARACTER = character;
        // No entry of the table is 4, so a hand still at 4 shows that no tone was chosen.
        Constant::SELECTEDHAND = 4;
        LegItemSelector* leg = MakeLeg(built);
        Step();
        const int tone = TONE[character];
        EXPECT_EQ(leg->handImage->color, tone < 0 ? built : leg->Looks().allHandColorCode[size_t(tone)]) << "character " << character;
        EXPECT_EQ(Constant::SELECTEDHAND, tone < 0 ? 4 : tone) << "character " << character;
        engine::Destroy(leg->gameObject());
        engine::Destroy(leg->hand.get());
        Step();
    }
}

TEST_F(LegItemSelectorTest, TabFourRaisesTheFootOtherTabsLowerIt) {
    struct Case { float startY; int tab; float endY; };
    for (auto [startY, tab, endY] : {Case{-4, 4, -1.5f}, {-1.5f, 3, -4}, {-1.5f, 0, -4}, {-1.5f, 2, -4}}) {
        LegItemSelector* leg = MakeLeg(engine::Color::white());
        StepSeconds(0.6);  // the foot's arrival at the scene start
        EXPECT_NEAR(leg->hand->transform()->localPosition().y, -4, 1e-4);
        // Placed by hand after the arrival has ended, so the tab's move starts from a known
        // height, raised or lowered.
        leg->hand->transform()->SetLocalPosition({0, startY, 0});
        leg->ActiveSpecificItem(tab);
        StepSeconds(0.3);
        EXPECT_NEAR(leg->hand->transform()->localPosition().y, endY, 1e-4) << "tab " << tab;
        engine::Destroy(leg->gameObject());
        engine::Destroy(leg->hand.get());
        Step();
    }
}

TEST_F(LegItemSelectorTest, TheFootsControllerAndMenuAreTheLiveOnesAndNotTheHands) {
    auto* leg = engine::GameObject::Create("LegItemSelector")->AddComponent<LegItemSelector>();
    auto* menu = engine::GameObject::Create("LegMenuItemSelector")->AddComponent<LegMenuItemSelector>();
    EXPECT_EQ(HandItemSelector::instance.get(), nullptr);
    EXPECT_EQ(MenuItemSelector::instance.get(), nullptr);
    EXPECT_EQ(live::SceneController(), leg);
    EXPECT_EQ(live::ToolMenu(), menu);
    engine::Destroy(leg->gameObject());
    engine::Destroy(menu->gameObject());
    Step();
    EXPECT_EQ(live::SceneController(), nullptr);
    EXPECT_EQ(live::ToolMenu(), nullptr);
}

}  // namespace
}  // namespace game::testing
