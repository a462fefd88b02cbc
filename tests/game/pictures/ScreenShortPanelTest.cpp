/*
 * Drives the share screen panel of the built gameplay scene through its public methods and fields,
 * and checks the outline that masks each page. Each panel test loads the scene, opens the panel
 * through the fixture and then presses, picks or waits. Page turns change the page index at once
 * while the view glides for a few tenths of a second, so checks on buttons and positions depend on
 * how much time was stepped first. The outline test first works on a small hand-drawn frame
 * without any scene, then checks that the panel uses such a shape as a mask.
 */
#include "engine/core/Transform.h"
#include "game/design/ItemCounts.h"
#include "game/pictures/ScreenShortPanel.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

// The share screen opened straight away, as the capture leaves it.
class ScreenShortPanelTest : public GamePlaySceneTest {
protected:
    // The scene must be loaded first. A frame is stepped after activation so the panel has run its
    // start work before a test touches it. ASSERT_NE needs a void function and ends only this
    // helper.
    void Open() {
        scene->Capture().screenshortPannel->SetActive(true);
        Step();
        panel = scene->Capture().screenshortPannel->GetComponent<ScreenShortPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void Close() {
        scene->CloseScreenShortPannel();
        Step();
    }
    // Gives the index of the one active tick, -1 when none is active and -2 when several are, so a
    // comparison with an expected index fails in both odd cases. It reads each tick's own flag,
    // not whether its parents are shown.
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
    // With no rings on, four presses reach page 4, so five pages are offered; with one ring set,
    // two presses reach page 2, so three are.
    for (auto [rings, lastPage] : {Case{0, 4}, {1, 2}}) {
        LoadGamePlay();
        menu->GetComponent<ItemCounts>()->SetRings(rings);
        // Fetches the panel anew, since the second round has loaded another scene and the earlier
        // pointer belongs to the first.
        Open();
        EXPECT_FALSE(panel->backword->interactable());
        int presses = 0;
        // The limit of 10 ends the loop should the button stay enabled, and the count below then
        // fails instead of the test hanging.
        while (panel->forword->interactable() && presses < 10) {
            panel->ForwordButtonClick();
            ++presses;
            StepSeconds(0.4);
            EXPECT_EQ(panel->snap->CurrentPage(), presses) << "the pager turns with the button";
        }
        EXPECT_EQ(presses, lastPage) << "rings " << rings;
        EXPECT_TRUE(panel->backword->interactable());
        while (panel->backword->interactable()) panel->BackwordButtonClick();
        // The presses back had no frames between them, so the index and both buttons must be
        // updated inside the click itself, not when the glide ends.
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
    StepSeconds(0.3);
    EXPECT_FALSE(panel->save->interactable());
    // Together with the 0.3 seconds above this makes 0.4 since the press, by which time the
    // buttons must be free again.
    StepSeconds(0.1);
    EXPECT_TRUE(panel->save->interactable());
    EXPECT_TRUE(panel->share->interactable());
}

TEST_F(ScreenShortPanelTest, EachPageKeepsItsOwnBackgroundAndFrameAndTheTicksFollow) {
    LoadGamePlay();
    Open();
    panel->ForwordButtonClick();
    panel->ForwordButtonClick();
    // Two presses from page 0 lead to page 2, so both choices belong to index 2. Page 1 was only
    // passed over and must keep the default background.
    panel->ChangeBG(3);
    panel->ChangeFrame(5);
    EXPECT_EQ(panel->bgImage[2]->sprite->name, "Specialbg/3");
    EXPECT_EQ(panel->frameImage[2]->sprite->name, "Frames/5");
    EXPECT_EQ(panel->bgImage[1]->sprite, panel->defaultBg);
    // Page 3 has had no choice made, so both ticks fall back to 0; one press back to page 2 must
    // bring 3 and 5 again.
    panel->ForwordButtonClick();
    EXPECT_EQ(ShownTick(panel->allBGTikIcon), 0);
    EXPECT_EQ(ShownTick(panel->allFrameTikIcon), 0);
    panel->BackwordButtonClick();
    EXPECT_EQ(ShownTick(panel->allBGTikIcon), 3);
    EXPECT_EQ(ShownTick(panel->allFrameTikIcon), 5);
    // Lets the glide finish, as the positions compared below are only settled once the page stands
    // still.
    StepSeconds(0.4);
    // The picture taken is the page shown: its background fills the share-screen camera's view.
    panel->AimAtCurrentPage(*scene->Capture().shareScreenCamera);
    const engine::Vector3 camera = scene->Capture().shareScreenCamera->transform()->position();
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
    EXPECT_EQ(page->childCount(), ScreenShortPanel::FIXED_PAGE_CHILDREN + 2);
    // Stickers are appended after the fixed children in the order they were made, so the last
    // child is the second sticker, number 7.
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

// A frame's outline: its window is inside, the corners past its rounding are not, nor the gap
// between two decorations standing over its top edge; each page's mask takes the outline of its frame.
TEST_F(ScreenShortPanelTest, BackgroundAndPictureShowOnlyInsideTheFramesOutline) {
    // 12 × 12, rows from the bottom: a two-pixel band from row 1 to row 9 with its corner pixels cut,
    // and two one-pixel decorations above its top at columns 2 and 9.
    constexpr int N = 12;
    std::vector<engine::Color32> pixels(N * N, engine::Color32{0, 0, 0, 0});
    // Rows lie one after another from the bottom, so (2, 10) is pixel 10 * 12 + 2 = 122.
    const auto at = [&](int x, int y) -> engine::Color32& { return pixels[static_cast<size_t>(y) * N + x]; };
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 10; ++x) {
            // Leaves columns 3 to 8 of rows 3 to 7 empty as the window, which the outline has to
            // fill although the frame is transparent there.
            const bool band = x <= 2 || x >= 9 || y <= 2 || y >= 8;
            const bool corner = (x == 1 || x == 10) && (y == 1 || y == 9);
            if (band && !corner) at(x, y) = {255, 255, 255, 255};
        }
    at(2, 10) = at(9, 10) = {255, 255, 255, 255};
    // Two pixels per unit, so that the check below can tell whether the outline took over the
    // frame's scale.
    auto frame = engine::Sprite::Create(engine::Texture2D::Create(N, N, pixels), {0, 0, N, N}, {0.5f, 0.5f}, 2);
    const engine::SpritePtr outline = ScreenShortPanel::FrameOutline(frame);
    ASSERT_TRUE(outline && outline->texture);
    const auto shape = outline->texture->GetPixels32();
    const auto inside = [&](int x, int y) { return shape[static_cast<size_t>(y) * N + x].a == 255; };
    struct Case { int x, y; bool in; const char* what; };
    for (const Case& c : {Case{5, 5, true, "the window"}, {2, 2, true, "the band"}, {1, 1, false, "a cut corner"},
                          {10, 9, false, "a cut corner"}, {5, 10, false, "between the decorations above the edge"},
                          {2, 10, true, "a decoration"}, {0, 5, false, "left of the frame"}, {5, 0, false, "below the frame"}})
        EXPECT_EQ(inside(c.x, c.y), c.in) << c.what << " (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(outline->pixelsPerUnit, frame->pixelsPerUnit);
    EXPECT_EQ(ScreenShortPanel::FrameOutline(nullptr), nullptr);

    LoadGamePlay();
    Open();
    panel->ChangeFrame(3);
    ASSERT_FALSE(panel->frameShape.empty());
    const engine::SpriteMask* mask = panel->frameShape[0].get();
    ASSERT_TRUE(mask && mask->sprite && panel->frameImage[0]->sprite);
    EXPECT_EQ(mask->sprite->texture->width(), panel->frameImage[0]->sprite->texture->width());
    EXPECT_EQ(panel->bgImage[0]->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
}

}  // namespace
}  // namespace game::testing
