#pragma once
// Render tests draw into a small off-screen screen (90 × 160, so one camera unit of size 8 is 10
// pixels) and read the pixels back.
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

namespace engine::testing {

constexpr int SCREEN_W = 90;
constexpr int SCREEN_H = 160;

// A texture of one colour.
TexturePtr SolidTexture(int w, int h, Color32 color, std::string name = "solid");

class RenderTest : public EngineTest {
protected:
    RenderTest();
    ~RenderTest() override;

    // A camera at (0, 0, −10) showing 16 units of height: 10 screen pixels per unit, centre (45, 80).
    Camera* MakeCamera(Color background = Color::black());
    SpriteRenderer* MakeSprite(const std::string& name, SpritePtr sprite, Vector3 position = {}, Transform* parent = nullptr);
    // Draws a frame and reads the screen back.
    std::unique_ptr<Texture2D> RenderScreen();

    std::unique_ptr<Window> window;
};

// Component-wise closeness of a read-back pixel (8-bit channels).
::testing::AssertionResult PixelNear(Color32 actual, Color32 expected, int tolerance = 2);

}  // namespace engine::testing
