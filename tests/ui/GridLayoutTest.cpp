/*
 * Lays out four children in a two-column grid, one of them hidden, and checks where the others
 * land and how tall the list becomes. Switching children on or off takes effect at the next Step,
 * so each round changes the children, steps, and only then reads positions and height.
 */
#include "engine/ui/GridLayout.h"
#include "tests/ui/UiTest.h"

namespace engine {
namespace {

using testing::UiTest;

class GridLayoutTest : public UiTest {};

TEST_F(GridLayoutTest, FillsRowsOfActiveChildrenAndGrowsToHoldThem) {
    // A 1000-wide list whose top edge is at y 1800.
    RectTransform* list = Element("List", {500, 1800}, {1000, 0});
    list->SetPivot({0.5f, 1});
    auto* grid = list->gameObject()->AddComponent<GridLayout>();
    grid->columns = 2;
    grid->cellSize = {500, 300};
    grid->paddingTop = 20;
    grid->paddingBottom = 40;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Element("Cell", {}, {100, 100}, list));
    cells[1]->gameObject()->SetActive(false);  // a hidden child leaves no gap
    Step();
    // The cells keep their own 100 by 100 size inside the 500 by 300 slots, so adding 50 to a
    // rectangle's corner gives the slot's centre.
    auto centre = [](RectTransform* r) { return Vector2{r->ScreenRect().x + 50, r->ScreenRect().y + 50}; };
    EXPECT_NEAR(centre(cells[0]).x, 250, 1e-3);
    EXPECT_NEAR(centre(cells[0]).y, 1800 - 20 - 150, 1e-3);
    EXPECT_NEAR(centre(cells[2]).x, 750, 1e-3) << "takes the hidden one's cell";
    EXPECT_NEAR(centre(cells[3]).x, 250, 1e-3);
    EXPECT_NEAR(centre(cells[3]).y, 1800 - 20 - 450, 1e-3);
    EXPECT_FLOAT_EQ(list->sizeDelta.y, 20 + 2 * 300 + 40);
    cells[1]->gameObject()->SetActive(true);
    cells[2]->gameObject()->SetActive(false);
    cells[3]->gameObject()->SetActive(false);
    // One child is left active, and a half-filled row still counts as a full 300.
    Step();
    EXPECT_FLOAT_EQ(list->sizeDelta.y, 20 + 300 + 40);
}

}  // namespace
}  // namespace engine
