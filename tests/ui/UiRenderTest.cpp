// A few frames drawn off-screen and read back (kept few: software GL is slow in CI).
#include "engine/app/Window.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "tests/ui/UiTest.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace engine {
namespace {

using testing::UiTest;

constexpr int W = 90, H = 160;  // one screen pixel is 12 canvas units

// Opens a headless window so that whole frames can be drawn and their pixels compared. The window
// may be null when no context is available, so each test returns early in that case; the
// constructor has already recorded the failure.
class UiRenderTest : public UiTest {
protected:
    UiRenderTest() {
        std::string error;
        window = Window::Open({.headless = true, .width = W, .height = H}, error);
        if (!window) ADD_FAILURE() << "no off-screen context: " << error;
        // The canvas takes its scale from the screen size: 90 pixels for 1080 units gives 1/12,
        // the factor behind the pixel positions in these tests.
        Screen::SetSize(W, H);
    }
    // The order matters. Left to the language, the window, a member of this class, would be
    // destroyed before the base class's world. Resetting the world by hand lets its objects go
    // while the window still exists.
    ~UiRenderTest() override {
        world.reset();
        window.reset();
        Resources::UnloadAll();
    }
    // Advances one frame, draws it and reads it back into a new texture, so each call counts as
    // exactly one frame for the tests that compare counters.
    std::unique_ptr<Texture2D> Render() {
        Step();
        Renderer::Get().RenderFrame();
        auto shot = std::make_unique<Texture2D>(W, H);
        EXPECT_TRUE(shot->ReadPixels({0, 0, W, H}, 0, 0));
        return shot;
    }
    // Compares the three colour channels and ignores alpha. The small tolerance absorbs rounding
    // on the way through the renderer.
    static bool Near(Color32 a, Color32 b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    std::unique_ptr<Window> window;
};

TEST_F(UiRenderTest, ImagesTextAndClipsOnScreen) {
    if (!window) return;
    const Color mint = Color::FromHex("#6FE3C1"), plum = Color::FromHex("#5B3A6E");
    RectTransform* back = Element("Back", {}, {});
    back->Stretch();
    back->gameObject()->GetComponent<Image>()->SetColor(mint);

    auto red = Texture2D::Create(4, 4);
    red->Fill({255, 0, 0, 255});
    // Covers pixels 0..30 on both axes, with the probe at 15, 15 in its middle.
    Element("Sprite", {180, 180}, {360, 360})->gameObject()->GetComponent<Image>()->SetSprite(Sprite::Create(red));

    RectTransform* view = Element("View", {540, 960}, {360, 360});
    view->gameObject()->GetComponent<Image>()->SetColor(Color::clear());
    view->gameObject()->AddComponent<RectMask>();
    // As wide as the screen, but its parent's mask leaves only pixels 30..60 of it. Without the
    // clip, the probe at 10, 80 would be blue.
    Element("Wide", {180, 180}, {1080, 360}, view)->gameObject()->GetComponent<Image>()->SetColor(Color{0, 0, 1, 1});

    RectTransform* title = Element("Title", {540, 1680}, {1080, 360});
    auto* text = title->gameObject()->AddComponent<Text>();
    // Element's own image is white by default and would fill the box around the letters, failing
    // the probe at 5, 140.
    title->gameObject()->GetComponent<Image>()->SetEnabled(false);
    text->SetText("HI");
    text->SetFontSize(360);  // 30 screen pixels
    text->SetColor(plum);

    const auto shot = Render();
    EXPECT_TRUE(Near(shot->GetPixel32(15, 15), {255, 0, 0, 255})) << "sprite image";
    EXPECT_TRUE(Near(shot->GetPixel32(45, 80), {0, 0, 255, 255})) << "inside the clip";
    EXPECT_TRUE(Near(shot->GetPixel32(10, 80), Color32::From(mint))) << "clipped away";
    EXPECT_TRUE(Near(shot->GetPixel32(80, 5), Color32::From(mint)));
    int plumPixels = 0;
    // The title's box covers rows 125..155. Blended glyph edges miss the colour, so the count
    // rests mostly on the solid inside of the strokes, and 30 of 1200 pixels is a modest demand.
    for (int y = 125; y < 155; ++y)
        for (int x = 25; x < 65; ++x) plumPixels += Near(shot->GetPixel32(x, y), Color32::From(plum), 12);
    EXPECT_GT(plumPixels, 30) << "the letters are drawn in their colour";
    EXPECT_TRUE(Near(shot->GetPixel32(5, 140), Color32::From(mint))) << "nothing around the text";
}

// Every kind of change shows in the very next frame, though an unchanged canvas keeps last frame's
// layout and quads (one frame each, read back at a few pixels).
TEST_F(UiRenderTest, EachKindOfChangeShowsInTheNextFrame) {
    if (!window) return;
    const Color mint = Color::FromHex("#6FE3C1"), plum = Color::FromHex("#5B3A6E");
    const Color32 MINT = Color32::From(mint), PLUM = Color32::From(plum), RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255},
                  BLACK{0, 0, 0, 255}, YELLOW{255, 255, 0, 255};
    RectTransform* back = Element("Back", {}, {});
    back->Stretch();
    back->gameObject()->GetComponent<Image>()->SetColor(mint);
    RectTransform* tile = Element("Tile", {180, 180}, {240, 240});  // pixels 5..25 on both axes
    auto* image = tile->gameObject()->GetComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    // Cover and Lid share pixels 35..55 by 130..150. Lid is created later and hides Cover until
    // the sibling order changes.
    RectTransform* cover = Element("Cover", {540, 1680}, {240, 240});
    cover->gameObject()->GetComponent<Image>()->SetColor(plum);
    Element("Lid", {540, 1680}, {240, 240})->gameObject()->GetComponent<Image>()->SetColor({0, 0, 1, 1});
    // Its text stays empty during the table of cases, so rows 85..115 remain mint until the end of
    // the test.
    RectTransform* label = Element("Label", {540, 1200}, {1080, 360});
    label->gameObject()->GetComponent<Image>()->SetEnabled(false);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(360);
    text->SetColor(plum);
    // Active and never laid out: only the re-parenting tells the canvas about it.
    GameObject* stash = GameObject::Create("Stash");
    RectTransform* stray = Element("Stray", {180, 1680}, {240, 240}, stash->transform());
    stray->gameObject()->GetComponent<Image>()->SetColor({1, 1, 0, 1});
    // Used on a tile that is blue by then. The tint multiplies the texture, and blue times yellow
    // is black, which is why the sprite probes expect black.
    auto yellow = Texture2D::Create(4, 4);
    yellow->Fill(YELLOW);

    struct Probe { int x, y; Color32 colour; };
    // One change and the pixels that must show it in the next frame. Where something moves, a
    // second probe checks that its old place is mint again.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Probe> probes;
    };
    // The cases run in order and each starts from what the last one left. In pixels, the tile's
    // horizontal span goes from 5..25 to 35..55 when moved, 25..65 when widened, 45..85 when the
    // pivot becomes its left edge, 35..75 after the tween and 35..55 at half fill. Its centre
    // rises from 15 to 55 with the anchors, since a quarter of 1920 is 480 units or 40 pixels, and
    // drops to 35 with the transform. Doubling the reference resolution halves the scale, taking
    // Stray from 15, 140 to about 7, 70.
    const std::vector<Case> cases = {
        {"first frame", [] {}, {{15, 15, RED}, {45, 140, BLUE}, {15, 140, MINT}}},
        {"colour", [&] { image->SetColor({0, 0, 1, 1}); }, {{15, 15, BLUE}}},
        {"anchored position", [&] { tile->SetAnchoredPosition({540, 180}); }, {{45, 15, BLUE}, {15, 15, MINT}}},
        {"size", [&] { tile->SetSizeDelta({480, 240}); }, {{28, 15, BLUE}}},
        {"pivot", [&] { tile->SetPivot({0, 0.5f}); }, {{30, 15, MINT}, {80, 15, BLUE}}},
        {"anchors", [&] { tile->SetAnchorMin({0, 0.25f}), tile->SetAnchorMax({0, 0.25f}); }, {{80, 55, BLUE}, {80, 15, MINT}}},
        {"moved transform", [&] { tile->SetLocalPosition(tile->localPosition() - Vector3{0, 240, 0}); }, {{80, 35, BLUE}, {80, 55, MINT}}},
        {"tween", [&] {
             // 0.05 seconds is over well within the 0.1 stepped here, so the frame drawn next
             // shows the end position.
             tween::AnchorPos(tile, tile->anchoredPosition - Vector2{120, 0}, 0.05f);
             StepSeconds(0.1);
         }, {{38, 35, BLUE}, {80, 35, MINT}}},
        {"sprite", [&] { image->SetSprite(Sprite::Create(yellow)); }, {{50, 35, BLACK}}},
        {"fill", [&] { image->SetType(Image::Type::Filled), image->SetFillAmount(0.5f); }, {{40, 35, BLACK}, {65, 35, MINT}}},
        {"deactivated", [&] { tile->gameObject()->SetActive(false); }, {{40, 35, MINT}}},
        {"activated", [&] { tile->gameObject()->SetActive(true); }, {{40, 35, BLACK}}},
        {"disabled", [&] { image->SetEnabled(false); }, {{40, 35, MINT}}},
        {"enabled", [&] { image->SetEnabled(true); }, {{40, 35, BLACK}}},
        {"sibling order", [&] { cover->SetAsLastSibling(); }, {{45, 140, PLUM}}},
        {"re-parented", [&] { stray->SetParent(canvasRect(), false); }, {{15, 140, YELLOW}}},
        {"canvas scale", [&] { canvas->SetReferenceResolution({2160, 3840}); }, {{7, 70, YELLOW}, {15, 140, MINT}}},
    };
    for (const Case& c : cases) {
        c.change();
        const auto shot = Render();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(shot->GetPixel32(p.x, p.y), p.colour)) << c.what << " at " << p.x << "," << p.y;
    }

    // Text content, at the canvas's own scale again.
    canvas->SetReferenceResolution({1080, 1920});
    // Counts the pixels in the middle of the label's box that are not background, which catches
    // blended edges as well as solid strokes.
    auto letters = [&](const Texture2D& shot) {
        int n = 0;
        for (int y = 88; y < 112; ++y)
            for (int x = 25; x < 65; ++x) n += !Near(shot.GetPixel32(x, y), MINT, 12);
        return n;
    };
    // An empty text must leave no trace, which also shows that nothing else reaches into the
    // counted area.
    EXPECT_EQ(letters(*Render()), 0);
    text->SetText("HI");
    EXPECT_GT(letters(*Render()), 30) << "text";
}

TEST_F(UiRenderTest, AnUnchangedCanvasIsNeitherLaidOutNorBatchedAgain) {
    if (!window) return;
    for (int i = 0; i < 20; ++i) Element("Swatch", {100.0f + 40.0f * static_cast<float>(i), 300}, {30, 30});
    // The first frame has to lay out and batch everything, so the counters are taken after it.
    Render();
    const int layouts = canvas->layoutCount(), draws = canvas->drawCount();
    const Renderer::Stats first = Renderer::Get().lastFrameStats();
    for (int frame = 0; frame < 2; ++frame) {
        Render();
        EXPECT_EQ(canvas->layoutCount(), layouts);
        EXPECT_EQ(canvas->drawCount(), draws);
        EXPECT_FALSE(Renderer::Get().lastFrameStats().overlaysBatched);
        EXPECT_EQ(Renderer::Get().lastFrameStats().quads, first.quads) << "last frame's quads are drawn again";
    }
    // Writing the value a field already holds is no change either.
    canvasRect()->GetChild(0)->gameObject()->GetComponent<Image>()->SetColor(Color::white());
    Render();
    EXPECT_EQ(canvas->drawCount(), draws);
    // A real change costs exactly one more draw and makes the renderer batch again, which shows
    // that the unchanged counts above were not just stuck.
    canvasRect()->GetChild(0)->gameObject()->GetComponent<Image>()->SetColor(Color::black());
    Render();
    EXPECT_EQ(canvas->drawCount(), draws + 1);
    EXPECT_TRUE(Renderer::Get().lastFrameStats().overlaysBatched);
}

}  // namespace
}  // namespace engine
