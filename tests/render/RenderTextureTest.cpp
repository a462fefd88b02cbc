/*
 * Compares a camera's picture in a RenderTexture with the same region of the screen, and checks
 * that ReadPixels refuses rectangles that do not fit. ReadPixels takes its source from
 * RenderTexture::active when that is set, so the test sets it for the capture and clears it
 * afterwards.
 */
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "tests/render/RenderTest.h"

namespace engine::testing {
namespace {

using RenderTextureCapture = RenderTest;

TEST_F(RenderTextureCapture, CameraIntoRenderTextureMatchesTheScreenRegion) {
    Camera* camera = MakeCamera(Color{0.1f, 0.2f, 0.3f, 1});
    // A two-tone sprite, rotated, so any offset or flip shows.
    auto texture = SolidTexture(20, 20, {255, 200, 0, 255});
    for (int x = 0; x < 20; ++x) texture->SetPixel32(x, 19, {0, 255, 255, 255});
    MakeSprite("tile", Sprite::Create(texture, {0, 0, 20, 20}, {0.5f, 0.5f}, 10), {1, 2, 0})->transform()->SetLocalEulerAngles({0, 0, 30});
    // Taken before targetTexture is set, while the camera still draws to the screen.
    auto screen = RenderScreen();

    auto target = std::make_shared<RenderTexture>(SCREEN_W, SCREEN_H);
    camera->targetTexture = target;
    camera->Render();
    RenderTexture::active = target.get();
    Texture2D capture(40, 50);
    ASSERT_TRUE(capture.ReadPixels({30, 85, 40, 50}, 0, 0));
    RenderTexture::active = nullptr;
    int differing = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) differing += capture.GetPixel32(x, y) != screen->GetPixel32(30 + x, 85 + y);
    EXPECT_EQ(differing, 0);
    // Keeps two blank pictures from passing as equal. The tile's centre is pixel (55, 100); 10
    // pixels to its left, turned back by 30 degrees, is about (-8.7, 5), inside the half size of
    // 10 and below the cyan row.
    EXPECT_EQ(capture.GetPixel32(15, 15), (Color32{255, 200, 0, 255}));  // (45, 100) on screen lies inside the tile
}

TEST_F(RenderTextureCapture, ReadPixelsOutsideTheTargetFailsAndSaysSo) {
    MakeCamera();
    RenderScreen();
    Texture2D capture(10, 10);
    // 85 + 10 runs past the screen's width of 90.
    EXPECT_FALSE(capture.ReadPixels({85, 0, 10, 10}, 0, 0));
    EXPECT_FALSE(capture.ReadPixels({0, 0, 10, 10}, 5, 0));  // does not fit the texture
    EXPECT_TRUE(log.ContainsError("ReadPixels"));
}

}  // namespace
}  // namespace engine::testing
