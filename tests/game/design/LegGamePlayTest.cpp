/*
 * Runs the leg scene from loading to photo capture and checks that the foot controllers, not the
 * hand ones, drive it. Each test first calls LoadLegGamePlay, which fills the leg and legMenu
 * pointers that the test bodies and ShareScreenUp use. The tests then act through taps or direct
 * calls, step simulated time, and compare positions, active flags and logged lines. The waits
 * matter, because several checks look at a movement or capture while it is still under way.
 */
#include "engine/core/Transform.h"
#include "game/design/LegItemSelector.h"
#include "game/design/LegMenuItemSelector.h"
#include "game/design/LiveDesign.h"
#include "tests/game/design/DesignFixture.h"

#include <string>

namespace game::testing {
namespace {

// The real "LegGamePlay" scene, built headless.
class LegGamePlayTest : public GamePlaySceneTest {
protected:
    // Has to return void, since the ASSERT macros leave the function with a plain return. The 0.6
    // seconds let the foot reach its resting height before a test measures it.
    void LoadLegGamePlay() {
        world->LoadSceneNow(Constant::LEGGAMEPLAY);
        StepSeconds(0.6);
        leg = LegItemSelector::instance.get();
        legMenu = LegMenuItemSelector::instance.get();
        ASSERT_NE(leg, nullptr);
        ASSERT_NE(legMenu, nullptr);
    }
    // Screen views named `name`, with `name` as their screen class too.
    int ScreenViews(const std::string& name) const {
        int n = 0;
        // The name is tested first, so parameters are read only on screen_view lines. A missing
        // screen_class falls back to an empty string and does not count.
        for (const auto& line : AnalyticsLines())
            n += line["name"] == "screen_view" && line["parameters"]["screen_name"] == name && line["parameters"].value("screen_class", "") == name;
        return n;
    }
    int LinesWith(const std::string& fragment) const {
        int n = 0;
        // Adds one per matching line, however often the fragment occurs in it.
        for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    // A panel that is not set counts as not showing.
    bool ShareScreenUp() const { return leg->Capture().screenshortPannel && leg->Capture().screenshortPannel->activeSelf(); }

    LegItemSelector* leg = nullptr;
    LegMenuItemSelector* legMenu = nullptr;
};

TEST_F(LegGamePlayTest, OpensOnTheFootWithItsOwnControllersAndScreenView) {
    LoadLegGamePlay();
    EXPECT_EQ(HandItemSelector::instance.get(), nullptr);
    EXPECT_EQ(MenuItemSelector::instance.get(), nullptr);
    EXPECT_EQ(live::SceneController(), leg);
    EXPECT_EQ(live::ToolMenu(), legMenu);
    EXPECT_NEAR(leg->hand->transform()->localPosition().y, LegItemSelector::FOOT_Y, 1e-4);
    EXPECT_TRUE(leg->handPanel->activeSelf());
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(leg->hand->transform()->Find("Nail" + std::to_string(i) + "/nailPolish"), nullptr) << i;
    // ScreenViews compares whole names, so the leg view is not also counted under the shorter
    // "Custom Gameplay" that must stay at zero.
    EXPECT_EQ(ScreenViews("Custom Gameplay Leg"), 1);
    EXPECT_EQ(ScreenViews("Custom Gameplay"), 0);
}

TEST_F(LegGamePlayTest, ATapOnAToenailSendsTheFootDownAndTheToeUpAndBack) {
    LoadLegGamePlay();
    const engine::Vector3 at = leg->allFingerNail[1]->transform()->position();
    // The toenail's world x and y serve directly as the pointer position. Press and release each
    // get their own frame.
    Down({at.x, at.y});
    Step();
    Up({at.x, at.y});
    Step();
    // Stops partway through the switch, while the foot is still sinking; the next 0.6 seconds
    // finish it, with the foot inactive and the toe in place.
    StepSeconds(0.45);
    EXPECT_EQ(Constant::SELECTEDFINGERID, 1);
    EXPECT_LT(leg->hand->transform()->localPosition().y, -12.5f) << "on its way to -14";
    StepSeconds(0.6);
    EXPECT_FALSE(leg->hand->activeSelf());
    EXPECT_NEAR(leg->finger->transform()->localPosition().y, HandItemSelector::FINGER_Y, 1e-4);
    EXPECT_TRUE(leg->paintPanel->activeSelf());
    EXPECT_EQ(legMenu->nailDrawingHolder[1]->transform()->childCount(), 1) << "the toe's first paint layer";
    leg->HandButtonClick();
    StepSeconds(1.1);
    EXPECT_TRUE(leg->hand->activeSelf());
    EXPECT_NEAR(leg->hand->transform()->localPosition().y, LegItemSelector::FOOT_Y, 1e-4);
    EXPECT_TRUE(leg->handPanel->activeSelf());
}

TEST_F(LegGamePlayTest, CaptureTakesThreePicturesAndClosingStandsTheFootUpright) {
    LoadLegGamePlay();
    Settle();
    // Emptied after the scene has settled, so the later count covers only lines logged from the
    // capture onwards.
    log.Clear();
    const float restScale = leg->hand->transform()->localScale().x;
    leg->OpenScreenShortPannel();
    // The two waits bracket the share screen's opening: still closed at 3.4 seconds, open by 3.7.
    StepSeconds(3.4);
    EXPECT_FALSE(ShareScreenUp());
    StepSeconds(0.3);
    ASSERT_TRUE(ShareScreenUp());
    for (auto* pose : {leg->Capture().pose1.get(), leg->Capture().pose2.get(), leg->Capture().pose3.get()}) EXPECT_NE(pose->sprite, nullptr);
    for (auto* pose : {leg->Capture().pose4.get(), leg->Capture().pose5.get()}) EXPECT_EQ(pose->sprite, nullptr);
    // Differing pixels show that the foot was posed anew between pictures. This form of std::equal
    // takes no end for the second range, so the second picture must have at least as many pixels
    // as the first.
    EXPECT_FALSE(std::equal(leg->Capture().pose1->sprite->texture->GetPixels32().begin(), leg->Capture().pose1->sprite->texture->GetPixels32().end(),
                            leg->Capture().pose2->sprite->texture->GetPixels32().begin()));
    EXPECT_EQ(LinesWith("interstitial shown"), 0) << "the default build shows no ads (the interstitial rule is CaptureTest's)";
    leg->CloseScreenShortPannel();
    Step();
    EXPECT_FALSE(ShareScreenUp());
    // World position here, unlike the local heights compared in the other tests.
    const engine::Vector3 p = leg->hand->transform()->position();
    EXPECT_NEAR(p.x, 0.25f, 1e-4);
    EXPECT_NEAR(p.y, -4, 1e-4);
    EXPECT_NEAR(leg->hand->transform()->eulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(leg->hand->transform()->localScale().x, restScale, 1e-4) << "the capture's posing scale is undone";
    EXPECT_TRUE(leg->handPanel->activeSelf());
}

}  // namespace
}  // namespace game::testing
