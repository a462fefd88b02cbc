// "FirstSplash": the logo on a soft background and the version, small at the bottom, for 2 s.
#include "game/menus/Splash.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {
namespace {

constexpr engine::Vector2 LOGO_POSITION{0, -520}, LOGO_SIZE{960, 400};
constexpr engine::Vector2 VERSION_POSITION{0, 90}, VERSION_SIZE{600, 80};
constexpr float VERSION_FONT_SIZE = 44;

}  // namespace

void BuildFirstSplash() {
    BuildPersistentManagers();
    kit::MainCamera(kit::CREAM);
    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    kit::MakeBackground(canvas->transform(), "BG/5/4");
    kit::MakeImage("Logo", canvas->transform(), "UI/Logo", kit::TOP, LOGO_POSITION, LOGO_SIZE);
    engine::Text* version = kit::MakeText("version", canvas->transform(), "", VERSION_FONT_SIZE, kit::PLUM, kit::BOTTOM,
                                          VERSION_POSITION, VERSION_SIZE);
    engine::GameObject::Create("FirstSplash")->AddComponent<FirstSplash>()->version = version;
}

}  // namespace game::scenes
