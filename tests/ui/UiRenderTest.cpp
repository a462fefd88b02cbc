// A few frames drawn off-screen and read back (kept few: software GL is slow in CI).
#include "engine/app/Window.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTest.h"

#include <cstdlib>

namespace engine {
namespace {

using testing::UiTest;

constexpr int W = 90, H = 160;  // one screen pixel is 12 canvas units

class UiRenderTest : public UiTest {
protected:
    UiRenderTest() {
        std::string error;
        window = Window::Open({.headless = true, .width = W, .height = H}, error);
        if (!window) ADD_FAILURE() << "no off-screen context: " << error;
        Screen::SetSize(W, H);
    }
    ~UiRenderTest() override {
        world.reset();
        window.reset();
        Resources::UnloadAll();
    }
    std::unique_ptr<Texture2D> Render() {
        Step();
        Renderer::Get().RenderFrame();
        auto shot = std::make_unique<Texture2D>(W, H);
        EXPECT_TRUE(shot->ReadPixels({0, 0, W, H}, 0, 0));
        return shot;
    }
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
    Element("Sprite", {180, 180}, {360, 360})->gameObject()->GetComponent<Image>()->SetSprite(Sprite::Create(red));

    RectTransform* view = Element("View", {540, 960}, {360, 360});
    view->gameObject()->GetComponent<Image>()->SetColor(Color::clear());
    view->gameObject()->AddComponent<RectMask>();
    Element("Wide", {180, 180}, {1080, 360}, view)->gameObject()->GetComponent<Image>()->SetColor(Color{0, 0, 1, 1});

    RectTransform* title = Element("Title", {540, 1680}, {1080, 360});
    auto* text = title->gameObject()->AddComponent<Text>();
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
    for (int y = 125; y < 155; ++y)
        for (int x = 25; x < 65; ++x) plumPixels += Near(shot->GetPixel32(x, y), Color32::From(plum), 12);
    EXPECT_GT(plumPixels, 30) << "the letters are drawn in their colour";
    EXPECT_TRUE(Near(shot->GetPixel32(5, 140), Color32::From(mint))) << "nothing around the text";
}

}  // namespace
}  // namespace engine
