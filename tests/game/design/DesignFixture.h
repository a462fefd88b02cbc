#pragma once
// Paint layers in a headless world: a camera like the game's (orthographic size 6, 160 screen
// pixels per unit on the 1080 × 1920 reference) and helpers to make layers and drive the pointer.
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/core/PictureWriter.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"
#include "tests/game/core/GameFixture.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace game::testing {

class DesignTest : public GameTest {
protected:
    DesignTest() { kit::MainCamera(kit::CREAM); }

    // A layer of width × height pixels filled with `fill`, spanning `units` world units across, at `position`.
    PaintManager* MakeLayer(std::string name, int width, int height, float widthUnits, engine::Color32 fill,
                            engine::Vector3 position = {}) {
        auto texture = engine::Texture2D::Create(width, height);
        texture->Fill(fill);
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->transform()->SetLocalPosition(position);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = engine::Sprite::Create(texture, {0, 0, float(width), float(height)}, {0.5f, 0.5f},
                                                  float(width) / widthUnits);
        return go->AddComponent<PaintManager>();
    }

    static engine::Vector2 Screen(engine::Vector2 world) { return {540 + world.x * 160, 960 + world.y * 160}; }
    static void Down(engine::Vector2 world) { engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, Screen(world)}); }
    static void Move(engine::Vector2 world) { engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, Screen(world)}); }
    static void Up(engine::Vector2 world) { engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, Screen(world)}); }

    // Pixels whose alpha differs from `alpha`.
    static std::set<std::pair<int, int>> PixelsWithAlphaNot(const PaintManager& layer, uint8_t alpha) {
        std::set<std::pair<int, int>> out;
        const int w = layer.m_Texture->width();
        for (size_t i = 0; i < layer.m_Colors.size(); ++i)
            if (layer.m_Colors[i].a != alpha) out.insert({int(i) % w, int(i) / w});
        return out;
    }
};

// The real "GamePlay" scene, built headless with an off-screen graphics context, so the capture
// cameras really draw and read back. No frame is drawn to the screen: tests step game time only.
class GamePlaySceneTest : public DesignTest {
protected:
    GamePlaySceneTest() {
        std::string error;
        engine::WindowOptions options;
        options.headless = true;
        options.width = 108;
        options.height = 192;
        window = engine::Window::Open(options, error);
        if (!window) ADD_FAILURE() << "no off-screen context: " << error;
        engine::Screen::SetSize(1080, 1920);
        scenes::RegisterScenes();
    }
    ~GamePlaySceneTest() override {
        // Pictures still being written land before the scene goes; their completions find it gone.
        PictureWriter::Default().Flush();
        // Scene objects go while the device can still free their textures.
        world.reset();
        window.reset();
        engine::Resources::UnloadAll();
    }

    // Loads the scene and lets the hand arrive.
    void LoadGamePlay() {
        world->LoadSceneNow(Constant::GAMEPLAY);
        StepSeconds(0.6);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(menu, nullptr);
    }

    std::unique_ptr<engine::Window> window;
    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
};

}  // namespace game::testing
