/*
 * Drives scroll views and pagers with simulated pointer and wheel input and checks where their
 * content ends up on screen. The scroll tests share a viewport over a list three times as wide,
 * the pager tests three pages side by side. Input is pushed as events and takes effect when a
 * frame is stepped, so each check follows a Step, directly or through the drag helpers. Glides and
 * page snaps take further frames, which the tests step through before they look at the resting
 * place.
 */
#include "engine/ui/Pager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTest.h"

#include <vector>

namespace engine {
namespace {

using testing::UiTest;

class ScrollRectTest : public UiTest {
protected:
    // A 1000-wide viewport at x 40..1040 over a 3000-wide row of swatches, left edges aligned.
    ScrollRectTest() {
        RectTransform* view = Element("Palette", {540, 300}, {1000, 200});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = Element("Swatches", {}, {3000, 200}, view);
        // With the pivot at the bottom-left, an anchored position of zero puts the content's
        // corner on the viewport's. The content is 2000 wider than the view, so its left edge can
        // travel from 40 down to -1960.
        content->SetPivot({0, 0});
        content->SetAnchoredPosition({});
        scroll->content = content;
    }
    float ContentLeft() const { return content->ScreenRect().x; }
    ScrollRect* scroll;
    RectTransform* content;
};

// Every scroll view clips its list to its viewport without a mask added by hand (and adding one by
// hand first leaves it the only one); the drawn result is checked in the game's ScrollClipTest.
TEST_F(ScrollRectTest, ItsViewportClipsTheListByItself) {
    // No Step has run yet, so the mask has to be there as soon as the component has been added.
    EXPECT_EQ(scroll->gameObject()->GetComponents<RectMask>().size(), 1u);
    RectTransform* other = Element("Masked", {540, 900}, {400, 200});
    other->gameObject()->AddComponent<RectMask>();
    other->gameObject()->AddComponent<ScrollRect>();
    EXPECT_EQ(other->gameObject()->GetComponents<RectMask>().size(), 1u);
}

TEST_F(ScrollRectTest, DragMovesTheContentOnItsAxisWithinBounds) {
    // Without inertia the content rests where the finger lets go, which makes exact positions
    // checkable.
    scroll->inertia = false;
    Drag({800, 300}, {500, 400});
    EXPECT_NEAR(ContentLeft(), 40 - 300, 1e-3) << "stays under the finger";
    EXPECT_NEAR(content->ScreenRect().y, 200, 1e-3) << "vertical is off";
    Drag({900, 300}, {900 - 5000, 300});
    EXPECT_NEAR(ContentLeft(), 1040 - 3000, 1e-3) << "stops with the right end at the viewport's";
    // The position is a share of the 2000 units of travel: 0 at the left end, 1 at the right.
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4);
    // A pull of 2900 from -1960 would leave the left edge at 940; it is held at 40.
    Drag({100, 300}, {3000, 300});
    EXPECT_NEAR(ContentLeft(), 40, 1e-3);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsToAStop) {
    Down({900, 300});
    // Five moves of 40 pixels, one a frame. The release comes at the last position, so it adds no
    // movement of its own.
    for (int i = 1; i <= 5; ++i) MoveTo({900.0f - 40 * static_cast<float>(i), 300});
    Up({700, 300});
    const float released = ContentLeft();
    EXPECT_LT(scroll->velocity.x, -1000);
    Step(10);
    const float glided = ContentLeft();
    EXPECT_LT(glided, released - 50);
    StepSeconds(5);
    // Compared exactly: the speed has to drop to zero rather than keep shrinking, or the content
    // would creep on and the canvas would never settle.
    EXPECT_EQ(scroll->velocity.x, 0);
    const float rest = ContentLeft();
    Step(5);
    EXPECT_EQ(ContentLeft(), rest);

    // Fast enough to cross the whole travel within the 30 frames, so the end has to both hold the
    // content and cancel the speed.
    scroll->velocity = {-100000, 0};
    Step(30);
    EXPECT_NEAR(ContentLeft(), 1040 - 3000, 1e-3) << "glides no farther than the end";
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, TheWheelOverTheStripMovesItOneStepANotchEitherWheel) {
    // Turning toward the player (y < 0) or tilting right brings in later swatches from the right.
    struct Case { Vector2 at; Vector2 notches; float left; };
    // The cases build on each other, so their order matters. In steps from the start the content
    // goes to 1, 3, 4 and back to 1; five notches back would then overshoot and stop at 40. The
    // last case points at y 900, above the strip's 200..400, and moves nothing.
    for (auto [at, notches, left] : {Case{{800, 300}, {0, -1}, 40 - ScrollRect::SCROLL_STEP},
                                     Case{{800, 300}, {0, -2}, 40 - 3 * ScrollRect::SCROLL_STEP},
                                     Case{{800, 300}, {1, 0}, 40 - 4 * ScrollRect::SCROLL_STEP},
                                     Case{{800, 300}, {0, 3}, 40 - ScrollRect::SCROLL_STEP},
                                     Case{{800, 300}, {0, 5}, 40},
                                     Case{{800, 900}, {0, -1}, 40}}) {
        // A scroll event carries its notches where other events carry the position, so the pointer
        // has to be placed by a move first.
        Push(InputEvent::Kind::PointerMove, at);
        Push(InputEvent::Kind::Scroll, notches);
        Step();
        EXPECT_NEAR(ContentLeft(), left, 1e-3) << "wheel " << notches.x << "," << notches.y << " at y " << at.y;
    }
    scroll->vertical = true;
    scroll->horizontal = false;
    Push(InputEvent::Kind::Scroll, {0, -1});
    Step();
    EXPECT_NEAR(ContentLeft(), 40, 1e-3) << "a vertical list does not move sideways";
}

class PagerTest : public UiTest {
protected:
    // Three pages, each as wide as the full-width viewport.
    PagerTest() {
        RectTransform* view = Element("Pages", {540, 960}, {1080, 800});
        pager = view->gameObject()->AddComponent<Pager>();
        RectTransform* content = Element("Content", {}, {}, view);
        pager->content = content;
        for (const char* name : {"Page0", "Page1", "Page2"}) Element(name, {}, {}, content);
        pager->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        // The pages are created with no size or place of their own; this frame lets the pager lay
        // them out before a test reads them.
        Step();
    }
    float PageLeft(int page) const {
        // The cast holds because the pages are made by Element, which gives them a RectTransform.
        // The index is not checked.
        return static_cast<RectTransform*>(pager->content->GetChild(page))->ScreenRect().x;
    }
    Pager* pager;
    std::vector<int> changes;
};

TEST_F(PagerTest, SwipeTurnsOnePageAndAShortDragSnapsBack) {
    EXPECT_EQ(pager->PageCount(), 3);
    EXPECT_NEAR(PageLeft(0), 0, 1e-3);
    EXPECT_NEAR(PageLeft(1), 1080, 1e-3);

    // 400 of 1080 is about 37% of a page, enough to turn it even at low speed. The 100 of the next
    // drag is about 9% and is not.
    Drag({900, 960}, {500, 960}, 20);  // slow, 400 px
    StepSeconds(0.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_NEAR(PageLeft(1), 0, 1e-3);

    Drag({500, 960}, {600, 960}, 20);  // slow, 100 px: under the swipe share
    StepSeconds(0.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_NEAR(PageLeft(1), 0, 1e-3);

    Drag({200, 960}, {1000, 960}, 20);  // back, even for a long swipe only one page
    StepSeconds(0.5);
    EXPECT_EQ(pager->CurrentPage(), 0);
    // Snapping back to the same page raises no event, so the middle drag leaves no entry.
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PagerTest, GoToPageGlidesThereAndClampsOutOfRange) {
    pager->GoToPage(2);
    // The current page changes at once, while the content still has to glide there.
    EXPECT_EQ(pager->CurrentPage(), 2);
    Step();
    EXPECT_GT(PageLeft(2), 0) << "still on its way";
    StepSeconds(pager->snapSeconds);
    EXPECT_NEAR(PageLeft(2), 0, 1e-3);

    // Page 7 is clamped to 2, which is already current, so this adds no entry to changes. Passing
    // false jumps without a glide.
    pager->GoToPage(7, false);
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_TRUE(log.Contains("page 7 is outside 0..2"));
    pager->GoToPage(0, false);
    EXPECT_NEAR(PageLeft(0), 0, 1e-3);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace engine
