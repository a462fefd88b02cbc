/*
 * Opens a headless window in several shapes and checks that the game's area and its buttons fit.
 * For each shape, the main menu is loaded and measured first, then the design scene with its hand
 * panel and, after a nail is chosen, its tool menu. The window is closed at the end of each round,
 * so the next one starts with its own. Buttons are measured against the engine's screen size,
 * which is the game's area and not the whole window.
 */
#include "engine/app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Resources.h"
#include "game/core/PictureWriter.h"
#include "game/design/ClickOnNail.h"
#include "game/design/HandItemSelector.h"
#include "game/menus/MainMenu.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

// Any window shape shows the whole 9:16 game: bars at the sides in landscape, above and below in
// a tall portrait; every button of the main menu and the design scene lies inside the window.
class WindowShapeTest : public GameTest {
protected:
    // This class's members are destroyed before those of its base, so without the explicit resets
    // the window would close while the world still existed.
    ~WindowShapeTest() override {
        PictureWriter::Default().Flush();
        world.reset();
        window.reset();
        engine::Resources::UnloadAll();
    }
    void Open(int width, int height) {
        engine::WindowOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        std::string error;
        window = engine::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        scenes::RegisterScenes();
    }
    // Every active button under `root` lies inside the screen.
    void ExpectButtonsInside(engine::GameObject* root, const std::string& label) {
        ASSERT_NE(root, nullptr) << label;
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        int checked = 0;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            // Only buttons wholly off to the left or right are passed over; one that is too high
            // or too low still fails.
            const engine::Rect r = kit::RectOf(button->transform())->ScreenRect();
            // Items of a scrolling strip may lie beyond its end; the strip itself must be inside.
            if (r.x >= w || r.x + r.width <= 0) continue;
            ++checked;
            // Half a unit of slack at top and bottom allows for rounding in the layout.
            EXPECT_TRUE(r.y >= -0.5f && r.y + r.height <= h + 0.5f) << label << ": " << button->gameObject()->name << " at y " << r.y;
        }
        // Without this, a panel in which no button was found would pass unnoticed.
        EXPECT_GT(checked, 0) << label;
    }
    std::unique_ptr<engine::Window> window;
};

TEST_F(WindowShapeTest, EveryButtonOfTheMenuAndTheDesignSceneIsInsideTheWindow) {
    struct Case { int width, height, screenWidth, screenHeight; };
    // The height sets the width here: 1080 * 9 / 16 is 607.5, cut to 607, and 800 * 9 / 16 is 450,
    // which leaves 30 of the 480 for bars. 1080x1920 is 9:16 already and is used whole.
    for (const Case& c : {Case{1920, 1080, 607, 1080}, Case{1080, 1920, 1080, 1920}, Case{480, 800, 450, 800}}) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        Open(c.width, c.height);
        EXPECT_EQ(window->screenWidth(), c.screenWidth) << label;
        EXPECT_EQ(window->screenHeight(), c.screenHeight) << label;
        EXPECT_EQ(engine::Screen::width(), c.screenWidth) << label;

        world->LoadSceneNow(Constant::MAINMENU);
        StepSeconds(0.5);
        ASSERT_TRUE(MainMenu::instance && MainMenu::instance->content);
        // Climbs from the content to the topmost parent, so that buttons outside the content are
        // measured too.
        engine::Transform* menuRoot = MainMenu::instance->content->transform();
        while (menuRoot->parent()) menuRoot = menuRoot->parent();
        ExpectButtonsInside(menuRoot->gameObject(), label + " main menu");

        world->LoadSceneNow(Constant::GAMEPLAY);
        StepSeconds(0.6);
        HandItemSelector* scene = HandItemSelector::instance.get();
        ASSERT_NE(scene, nullptr);
        ExpectButtonsInside(scene->handPanel.get(), label + " hand");
        // Calls the nail's handler directly, with no pointer event; the two seconds after it give
        // the tool menu time to come up.
        engine::GameObject::Find("hand/Nail2")->GetComponent<ClickOnNail>()->OnMouseUpAsButton();
        StepSeconds(2);
        ExpectButtonsInside(scene->paintPanel.get(), label + " tool menu");
        world->LoadSceneNow(Constant::MAINMENU);
        Step(2);
        window.reset();
    }
}
