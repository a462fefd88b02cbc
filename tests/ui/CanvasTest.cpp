#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiTest.h"

namespace engine {
namespace {

using testing::UiTest;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalesFromTheReferenceByWidthOrHeight) {
    struct Case { int width, height; float match; float scale; };
    for (auto c : {Case{1080, 1920, 0, 1}, Case{540, 960, 0, 0.5f}, Case{540, 960, 1, 0.5f},
                   Case{1080, 2400, 0, 1}, Case{1080, 2400, 1, 1.25f}, Case{1440, 1920, 1, 1}, Case{1440, 1920, 0, 4.0f / 3}}) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->Layout();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << label;
        // The canvas spans the screen exactly, whatever the aspect.
        const Rect r = canvasRect()->ScreenRect();
        EXPECT_NEAR(r.width, c.width, 1e-3) << label;
        EXPECT_NEAR(r.height, c.height, 1e-3) << label;
    }
}

// The layout is redone after a change to the UI or to the screen's size, and only then.
TEST_F(CanvasTest, LaysOutAgainOnlyAfterAChange) {
    RectTransform* badge = Element("Coins", {100, 100}, {200, 100});
    canvas->Layout();
    const int before = canvas->layoutCount();
    canvas->Layout();
    badge->SetSizeDelta({200, 100});  // the value it has
    canvas->Layout();
    EXPECT_EQ(canvas->layoutCount(), before);
    Screen::SetSize(540, 960);
    canvas->Layout();
    EXPECT_EQ(canvas->layoutCount(), before + 1);
    EXPECT_EQ(badge->passRect().width, 200) << "canvas units";
    EXPECT_NEAR(badge->passToScreen().MultiplyPoint(Vector3{}).x, 50, 1e-4) << "screen pixels at the new scale";
    badge->SetSizeDelta({300, 100});
    canvas->Layout();
    EXPECT_EQ(canvas->layoutCount(), before + 2);
    EXPECT_EQ(badge->passRect().width, 300);
}

TEST_F(CanvasTest, ElementsKeepTheirAnchoredCornerOnATallerScreen) {
    // 200 × 100 at the top-right corner, 20 units in from each edge.
    RectTransform* badge = Element("Coins", {}, {200, 100});
    badge->AnchorAt({1, 1}, {-20, -20}, {200, 100});
    for (auto [w, h, match, expected] : {std::tuple{1080, 1920, 0.0f, Rect{860, 1800, 200, 100}},
                                         std::tuple{1080, 2400, 0.0f, Rect{860, 2280, 200, 100}},
                                         std::tuple{540, 1200, 1.0f, Rect{540 - 137.5f, 1200 - 75, 125, 62.5f}}}) {
        Screen::SetSize(w, h);
        canvas->SetMatchWidthOrHeight(match);
        canvas->Layout();
        const Rect r = badge->ScreenRect();
        EXPECT_NEAR(r.x, expected.x, 1e-3) << w << "x" << h;
        EXPECT_NEAR(r.y, expected.y, 1e-3) << w << "x" << h;
        EXPECT_NEAR(r.width, expected.width, 1e-3) << w << "x" << h;
        EXPECT_NEAR(r.height, expected.height, 1e-3) << w << "x" << h;
    }
}

TEST_F(CanvasTest, StretchPivotScaleAndDirectMoves) {
    Screen::SetSize(540, 960);  // scale 0.5
    RectTransform* panel = Element("Panel", {}, {});
    panel->Stretch();
    panel->SetSizeDelta({-100, -200});  // 50 in from the sides, 100 from top and bottom
    RectTransform* child = Element("Child", {}, {}, panel);
    child->AnchorAt({0, 0}, {10, 10}, {100, 40});
    child->SetPivot({0, 0});

    EXPECT_EQ(panel->ScreenRect(), (Rect{25, 50, 490, 860}));
    EXPECT_EQ(child->ScreenRect(), (Rect{30, 55, 50, 20}));
    // The world position of a UI object is its pivot in screen pixels.
    EXPECT_FLOAT_EQ(child->position().x, 30);
    EXPECT_FLOAT_EQ(child->position().y, 55);

    // Pressed scale shrinks about the pivot.
    child->SetPivot({0.5f, 0.5f});
    child->SetLocalScale({0.92f, 0.92f, 1});
    const Rect pressed = child->ScreenRect();
    EXPECT_NEAR(pressed.width, 46, 1e-3);
    EXPECT_NEAR(pressed.center().x, 30, 1e-3);

    // Moving the transform directly (a position tween) is taken over as the anchored position.
    child->SetLocalPosition(child->localPosition() + Vector3{40, 0, 0});
    child->SyncChain();
    EXPECT_FLOAT_EQ(child->anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(child->position().x, 50);
}

TEST_F(CanvasTest, TopMostTargetFollowsSortingOrderThenHierarchy) {
    RectTransform* back = Element("Back", {540, 960}, {400, 400});
    RectTransform* front = Element("Front", {540, 960}, {200, 200});
    auto* overlay = GameObject::CreateWith(std::make_unique<RectTransform>(), "Overlay")->AddComponent<Canvas>();
    RectTransform* popup = Element("Popup", {540, 1100}, {100, 100}, overlay->transform());
    Step();

    EventSystem& events = EventSystem::current();
    EXPECT_EQ(events.Raycast({540, 960})->gameObject(), front->gameObject()) << "later sibling is on top";
    EXPECT_EQ(events.Raycast({540 + 150, 960})->gameObject(), back->gameObject());
    EXPECT_EQ(events.Raycast({540, 1100})->gameObject(), popup->gameObject()) << "later canvas is on top";

    canvas->SetSortingOrder(1);
    EXPECT_EQ(events.Raycast({540, 1100})->gameObject(), back->gameObject()) << "higher sorting order is on top";
    front->SetAsFirstSibling();
    EXPECT_EQ(events.Raycast({540, 960})->gameObject(), back->gameObject());
}

TEST_F(CanvasTest, PassesFollowChangesMadeWhileHiddenOrBetweenFrames) {
    RectTransform* panel = Element("Panel", {540, 960}, {400, 400});
    RectTransform* button = Element("Button", {100, 100}, {100, 100}, panel);
    Step();
    EventSystem& events = EventSystem::current();
    ASSERT_EQ(events.Raycast({440, 860})->gameObject(), button->gameObject());

    // Hidden, then moved and the screen resized: passes skip it while hidden.
    panel->gameObject()->SetActive(false);
    Step();
    panel->SetAnchoredPosition({300, 500});
    Screen::SetSize(540, 960);  // scale 0.5
    Step();
    panel->gameObject()->SetActive(true);
    // Read at once, before any pass: the panel's bottom-left at (100, 300) units, the button 100 in.
    EXPECT_FLOAT_EQ(button->position().x, 100);
    EXPECT_FLOAT_EQ(button->position().y, 200);
    Step();
    EXPECT_EQ(events.Raycast({100, 200})->gameObject(), button->gameObject()) << "shown at its new place on the next frame";

    // Changes on an unchanged screen between frames: the child's own field, then its parent's size
    // alone (the child's fields stay as they were).
    button->SetAnchoredPosition({300, 100});
    Step();
    EXPECT_EQ(events.Raycast({200, 200})->gameObject(), button->gameObject());
    panel->SetSizeDelta({600, 400});  // the panel's bottom-left moves 100 units left
    Step();
    EXPECT_EQ(events.Raycast({150, 200})->gameObject(), button->gameObject());
    EXPECT_FLOAT_EQ(button->passToScreen().m[12], 150);
}

}  // namespace
}  // namespace engine
