// The bars beside (or above and below) the 9:16 screen show the screen's own edges, so a window or
// canvas of another shape shows the picture going on instead of flat bars.
#include "engine/core/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "tests/render/RenderTest.h"

namespace engine::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};

using LetterboxBars = RenderTest;

TEST_F(LetterboxBars, TakeTheColoursOfTheScreensNearestEdge) {
    struct Probe { int x, y; Color32 colour; };
    struct Case {
        const char* what;
        int framebufferWidth, framebufferHeight;
        RectInt screen;
        Vector3 redAt;  // a red half of the screen over the blue background
        Vector2 redSize;
        std::vector<Probe> probes;  // framebuffer pixels, from the bottom left
    };
    const Case cases[] = {
        {"landscape: bars at the sides, red above blue", 150, 160, {30, 0, 90, 160}, {0, 4, 0}, {9, 8},
         {{5, 150, RED}, {5, 10, BLUE}, {145, 150, RED}, {145, 10, BLUE}, {60, 150, RED}}},
        {"tall: bars above and below, red left of blue", 90, 220, {0, 30, 90, 160}, {-2.25f, 0, 0}, {4.5f, 16},
         {{10, 5, RED}, {80, 5, BLUE}, {10, 215, RED}, {80, 215, BLUE}, {10, 100, RED}}},
    };
    GraphicsDevice& device = window->device();
    MakeCamera(BLUE.ToColor());
    // One unit square, placed and stretched by each case.
    SpriteRenderer* red = MakeSprite("red", Sprite::Create(SolidTexture(10, 10, RED), {0, 0, 10, 10}, {0.5f, 0.5f}, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        red->transform()->SetLocalPosition(c.redAt);
        red->transform()->SetLocalScale({c.redSize.x, c.redSize.y, 1});
        device.UseOwnScreen(c.framebufferWidth, c.framebufferHeight);
        device.SetScreenViewport(c.screen.x, c.screen.y, c.screen.width, c.screen.height, c.framebufferWidth, c.framebufferHeight);
        Screen::SetSize(c.screen.width, c.screen.height);
        Step();
        Renderer::Get().RenderFrame();
        // The whole framebuffer read back, bars and all.
        device.SetScreenViewport(0, 0, c.framebufferWidth, c.framebufferHeight, c.framebufferWidth, c.framebufferHeight);
        Texture2D shot(c.framebufferWidth, c.framebufferHeight);
        ASSERT_TRUE(shot.ReadPixels({0, 0, static_cast<float>(c.framebufferWidth), static_cast<float>(c.framebufferHeight)}, 0, 0));
        for (const Probe& p : c.probes) EXPECT_TRUE(PixelNear(shot.GetPixel32(p.x, p.y), p.colour, 8)) << "at " << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace engine::testing
