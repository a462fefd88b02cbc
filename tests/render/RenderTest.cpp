/*
 * Gives render tests an off-screen window, a camera and sprites, and reads drawn frames back as
 * textures. The constructor opens the window and sets the screen size and sorting layers to suit;
 * a test then adds a camera and sprites, calls RenderScreen and compares pixels with PixelNear.
 * The destructor takes down the scene, the window and the loaded resources in that order.
 */
#include "tests/render/RenderTest.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"

#include <cstdlib>

namespace engine::testing {

TexturePtr SolidTexture(int w, int h, Color32 color, std::string name) {
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->Fill(color);
    texture->name = std::move(name);
    return texture;
}

RenderTest::RenderTest() {
    std::string error;
    window = Window::Open({.headless = true, .width = SCREEN_W, .height = SCREEN_H}, error);
    // Marks the test as failed with the reason, while the rest of the setup still runs.
    if (!window) ADD_FAILURE() << "no off-screen context: " << error;
    Screen::SetSize(SCREEN_W, SCREEN_H);
    // Later names draw in front of earlier ones, whatever the sprites' own sorting orders.
    SortingLayers::Set({"nail1", "nail2", "Front"});
}

RenderTest::~RenderTest() {
    // Scene objects go first, while the device can still free their textures.
    world.reset();
    window.reset();
    Resources::UnloadAll();
}

Camera* RenderTest::MakeCamera(Color background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    // Half the visible height in units, so 8 gives 16 units over 160 pixels.
    camera->orthographicSize = 8;
    camera->backgroundColor = background;
    return camera;
}

SpriteRenderer* RenderTest::MakeSprite(const std::string& name, SpritePtr sprite, Vector3 position, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is local: with a parent it is an offset from that parent.
    go->transform()->SetLocalPosition(position);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    return renderer;
}

std::unique_ptr<Texture2D> RenderTest::RenderScreen() {
    Step();  // wakes new objects, so their renderers are registered
    Renderer::Get().RenderFrame();
    auto shot = std::make_unique<Texture2D>(SCREEN_W, SCREEN_H);
    // A failed read is recorded here and the texture is returned all the same, so callers need no
    // null check.
    EXPECT_TRUE(shot->ReadPixels({0, 0, SCREEN_W, SCREEN_H}, 0, 0));
    return shot;
}

::testing::AssertionResult PixelNear(Color32 a, Color32 e, int tolerance) {
    // Alpha counts like the colours. With a tolerance of 2, 126 matches 128 but 125 does not.
    auto near = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
    if (near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && near(a.a, e.a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", " << int(a.a)
                                         << ") is not near (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ", "
                                         << int(e.a) << ")";
}

}  // namespace engine::testing
