// The mirror brush on the nail level of the built "GamePlay" scene: a stroke and its mirror image
// across the nail's long axis, painted and undone together.
#include "game/design/MirrorBrushMode.h"
#include "game/design/PaintPalette.h"
#include "tests/game/design/NailLevelFixture.h"

namespace game::testing {
namespace {

class MirrorBrushTest : public NailLevelTest {};

TEST_F(MirrorBrushTest, AStrokePaintsItsMirrorImageAndOneUndoTakesBoth) {
    Build();
    Focus();
    Press("MirrorBrush");
    ASSERT_TRUE(menu->GetComponent<MirrorBrushMode>()->IsOn());
    ASSERT_TRUE(menu->GetComponent<MirrorBrushMode>()->toggle);
    EXPECT_EQ(menu->GetComponent<MirrorBrushMode>()->toggle->sprite, menu->GetComponent<MirrorBrushMode>()->onIcon);
    EXPECT_NE(menu->GetComponent<MirrorBrushMode>()->onIcon, menu->GetComponent<MirrorBrushMode>()->offIcon) << "the state shows in the picture";
    menu->SelectColor(3);
    // A short stroke on the left edge of the nail only.
    Stroke({0.1f, 0.3f}, {0.15f, 0.6f});
    PaintManager* layer = Layer(FOCUSED, 1);
    ASSERT_TRUE(layer);
    const int w = layer->m_Texture->width();
    const Pixels painted = Painted(*layer);
    ASSERT_GT(painted.size(), 200u);
    int right = 0;
    for (const auto& [x, y] : painted) {
        EXPECT_TRUE(painted.count({w - 1 - x, y})) << "pixel " << x << "," << y << " has no mirror image";
        right += x > w / 2;
    }
    EXPECT_GT(right, 100) << "the mirror image lies on the right half";
    EXPECT_EQ(layer->m_Colors[static_cast<size_t>(painted.begin()->second * w + painted.begin()->first)],
              engine::Color32::From(menu->GetComponent<PaintPalette>()->solidColor[3]));
    ASSERT_TRUE(menu->history.Undo());
    EXPECT_TRUE(Painted(*layer).empty()) << "one undo removes the stroke and its mirror image";
    EXPECT_FALSE(menu->history.CanUndo());
    // Turned off, a stroke stays on its side.
    Press("MirrorBrush");
    EXPECT_EQ(menu->GetComponent<MirrorBrushMode>()->toggle->sprite, menu->GetComponent<MirrorBrushMode>()->offIcon);
    Stroke({0.1f, 0.3f}, {0.15f, 0.6f});
    for (const auto& [x, y] : Painted(*Layer(FOCUSED, 1))) EXPECT_LT(x, w / 2);
}

}  // namespace
}  // namespace game::testing
