/*
 * Inspects the draw commands that images hand to the overlay list, without opening a window or
 * reading pixels. Each test sets up elements, gathers the commands from all canvases and compares
 * corners, texture coordinates, colour and clip with values worked out by hand. The numbers assume
 * one canvas unit per screen pixel.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"
#include "tests/ui/UiTest.h"

namespace engine {
namespace {

using testing::UiTest;

class ImageTest : public UiTest {
protected:
    // Builds a fresh list on each call and needs no Step first, so a change made just before it is
    // already in the result.
    std::vector<OverlayDrawList::Command> Commands() {
        OverlayDrawList list;
        Canvas::DrawAll(list);
        return list.commands();
    }
};

TEST_F(ImageTest, SlicedKeepsItsCornersAndFilledCutsItsQuad) {
    auto texture = Texture2D::Create(40, 40);
    RectTransform* panel = Element("Panel", {540, 960}, {400, 200});
    auto* image = panel->gameObject()->GetComponent<Image>();
    image->SetSprite(Sprite::Create(texture));
    image->SetType(Image::Type::Sliced);
    image->SetBorders(10, 10, 10, 10);
    auto commands = Commands();
    ASSERT_EQ(commands.size(), 9u);
    // The panel spans x 340..740 and y 860..1060. A border of 10 on a 40-pixel texture takes 10/40
    // = 0.25 of its width.
    const ScreenQuad& corner = commands[0].quad;  // bottom-left piece
    EXPECT_EQ(corner.corners[0], (Vector2{340, 860}));
    EXPECT_EQ(corner.corners[2], (Vector2{350, 870}));
    EXPECT_FLOAT_EQ(corner.uv.width, 0.25f);
    const ScreenQuad& middle = commands[4].quad;
    EXPECT_EQ(middle.corners[2], (Vector2{730, 1050}));
    EXPECT_FLOAT_EQ(middle.uv.width, 0.5f);

    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    image->SetFillReversed(true);
    // This replaces the vector that corner and middle refer into, so neither may be read from here
    // on.
    commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    // Reversed filling keeps the right end: a quarter of 400 is 100, so the quad starts at 740 -
    // 100 = 640 and its texture at 1 - 0.25.
    EXPECT_EQ(commands[0].quad.corners[0], (Vector2{640, 860}));
    EXPECT_FLOAT_EQ(commands[0].quad.uv.x, 0.75f);
}

TEST_F(ImageTest, DrawOrderTintAndClipping) {
    RectTransform* back = Element("Back", {540, 960}, {1080, 1920});
    RectTransform* view = Element("View", {540, 960}, {200, 200});
    view->gameObject()->GetComponent<Image>()->SetColor(Color::clear());  // invisible, still clips
    view->gameObject()->AddComponent<RectMask>();
    // Spans x 340..740, wider than the view's 440..640. The quad itself is not trimmed; the
    // command carries the clip.
    RectTransform* inside = Element("Inside", {100, 100}, {400, 100}, view);
    inside->gameObject()->GetComponent<Image>()->SetColor(Color{1, 0, 0, 1});
    inside->gameObject()->GetComponent<Image>()->SetStateTint({0.5f, 0.5f, 0.5f, 1});
    back->gameObject()->GetComponent<Image>()->SetEnabled(false);

    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u) << "disabled and clear images add nothing";
    EXPECT_EQ(commands[0].quad.color, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(commands[0].clip, (Rect{440, 860, 200, 200}));

    // A quad wholly outside the clip (a scroll list's far rows) is not drawn at all.
    Element("Below", {100, -300}, {100, 100}, view);
    EXPECT_EQ(Commands().size(), 1u) << "only the one inside";
}

}  // namespace
}  // namespace engine
