/*
 * Drives the share screen through the panel's own button handlers and then reads its fields and
 * scene nodes to see what changed. A test loads the scene, then calls Open(), which switches the
 * panel on and fills the panel pointer used from there on. Time is stepped by hand, since a page
 * turn changes the index at once but glides for a while. What the player picks belongs to the page
 * being shown, so the tests move between pages and reopen the panel to see which choices last.
 */
#include "engine/core/Transform.h"
#include "game/pictures/ScreenShortPanel.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

// The share screen opened straight away, as the capture leaves it.
class ScreenShortPanelTest : public GamePlaySceneTest {
protected:
    // LoadGamePlay() has to come first, because scene is read here. The frame stepped after
    // activation runs before the panel is looked up.
    void Open() {
        scene->screenshortPannel->SetActive(true);
        Step();
        panel = scene->screenshortPannel->GetComponent<ScreenShortPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void Close() {
        scene->CloseScreenShortPannel();
        Step();
    }
    // Gives the index of the single active tick, or -1 when none is active. Comparing the result
    // with an index therefore also proves that no second tick is showing.
    static int ShownTick(const std::vector<engine::Ref<engine::GameObject>>& ticks) {
        int shown = -1;
        for (size_t i = 0; i < ticks.size(); ++i)
            if (ticks[i]->activeSelf()) {
                if (shown != -1) return -2;  // more than one
                shown = static_cast<int>(i);
            }
        return shown;
    }
    ScreenShortPanel* panel = nullptr;
};

TEST_F(ScreenShortPanelTest, ForwardReachesTheLastPageOfferedThenStops) {
    struct Case { int rings; int lastPage; };
    // Without rings the last page is 4, with one ring it is 2. The scene is loaded afresh for both
    // cases, so the page index starts at 0 again.
    for (auto [rings, lastPage] : {Case{0, 4}, {1, 2}}) {
        LoadGamePlay();
        menu->numberOfRingCreated = rings;
        Open();
        EXPECT_FALSE(panel->backword->interactable());
        int presses = 0;
        // The limit of 10 turns a forward button that never switches off into a wrong count
        // instead of an endless loop.
        while (panel->forword->interactable() && presses < 10) {
            panel->ForwordButtonClick();
            ++presses;
            StepSeconds(0.4);
            EXPECT_EQ(panel->snap->CurrentPage(), presses) << "the pager turns with the button";
        }
        EXPECT_EQ(presses, lastPage) << "rings " << rings;
        EXPECT_TRUE(panel->backword->interactable());
        while (panel->backword->interactable()) panel->BackwordButtonClick();
        // No time is stepped between the backward presses, so index and button states have to
        // change inside the click itself, not at the end of the glide.
        EXPECT_EQ(panel->indexCounter, 0);
        EXPECT_TRUE(panel->forword->interactable());
    }
}

TEST_F(ScreenShortPanelTest, TurningAPageHoldsSaveAndShareWhileItGlides) {
    LoadGamePlay();
    Open();
    panel->ForwordButtonClick();
    EXPECT_FALSE(panel->save->interactable());
    EXPECT_FALSE(panel->share->interactable());
    // Checking at 0.3 s and again at 0.4 s pins the end of the hold between those two moments.
    StepSeconds(0.3);
    EXPECT_FALSE(panel->save->interactable());
    StepSeconds(0.1);
    EXPECT_TRUE(panel->save->interactable());
    EXPECT_TRUE(panel->share->interactable());
}

TEST_F(ScreenShortPanelTest, EachPageKeepsItsOwnBackgroundAndFrameAndTheTicksFollow) {
    LoadGamePlay();
    Open();
    panel->ForwordButtonClick();
    panel->ForwordButtonClick();
    panel->ChangeBG(3);
    panel->ChangeFrame(5);
    // Two presses without a frame between them already lead to page 2, so both choices land in
    // slot 2 and page 1 keeps the default background.
    EXPECT_EQ(panel->bgImage[2]->sprite->name, "Specialbg/3");
    EXPECT_EQ(panel->frameImage[2]->sprite->name, "Frames/5");
    EXPECT_EQ(panel->bgImage[1]->sprite, panel->defaultBg);
    panel->ForwordButtonClick();
    // Page 3 has had no choice made, so its ticks stand at 0; going back to page 2 must bring 3
    // and 5 back.
    EXPECT_EQ(ShownTick(panel->allBGTikIcon), 0);
    EXPECT_EQ(ShownTick(panel->allFrameTikIcon), 0);
    panel->BackwordButtonClick();
    EXPECT_EQ(ShownTick(panel->allBGTikIcon), 3);
    EXPECT_EQ(ShownTick(panel->allFrameTikIcon), 5);
    StepSeconds(0.4);
    // The picture taken is the page shown: its background fills the share-screen camera's view.
    panel->AimAtCurrentPage(*scene->shareScreenCamera);
    const engine::Vector3 camera = scene->shareScreenCamera->transform()->position();
    const engine::Vector3 page = panel->PageNode(2)->position();
    EXPECT_NEAR(camera.x, page.x, 1e-4);
    EXPECT_NEAR(camera.y, page.y, 1e-4);
}

TEST_F(ScreenShortPanelTest, ReopeningClearsStickersAndFrames) {
    LoadGamePlay();
    Open();
    panel->CreateSticker(4);
    panel->CreateSticker(7);
    panel->ChangeFrame(5);
    engine::Transform* page = panel->PageNode(0);
    // Stickers are appended behind the page's fixed children, so the second one sits at
    // FIXED_PAGE_CHILDREN + 1. The page pointer is used again after reopening, which relies on the
    // node outliving Close().
    EXPECT_EQ(page->childCount(), ScreenShortPanel::FIXED_PAGE_CHILDREN + 2);
    EXPECT_EQ(page->GetChild(ScreenShortPanel::FIXED_PAGE_CHILDREN + 1)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite,
              panel->stickerImage[7]);
    Close();
    Open();
    Step();
    EXPECT_EQ(page->childCount(), ScreenShortPanel::FIXED_PAGE_CHILDREN);
    for (const auto& frame : panel->frameImage) EXPECT_EQ(frame->sprite->name, "Frames/0");
    // The stored choice stays until the player chooses again.
    EXPECT_EQ(panel->activeFrame1, 5);
}

}  // namespace
}  // namespace game::testing
