// "LegGamePlay", the foot design scene: the hand design scene built on the foot and its toe, with
// the foot's own controller and tool menu.
#include "engine/core/Scene.h"
#include "game/design/LegItemSelector.h"
#include "game/design/LegMenuItemSelector.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {

void BuildLegGamePlay() {
    BuildPersistentManagers();
    kit::MainCamera(kit::CREAM);
    // The skin tones live with the hand's art; without either layout or the palette the player is
    // taken back to the menu (the reader logged which field is wrong).
    const std::optional<FootLayout> foot = LoadFootLayout();
    const std::optional<HandLayout> hand = LoadHandLayout();
    const std::optional<std::vector<engine::Color>> palette = LoadPalette();
    if (!foot || !hand || !palette) {
        engine::SceneManager::LoadScene(Constant::MAINMENU);
        return;
    }
    gameplay::DesignSceneArt art{
        .controllerName = "LegItemSelector",
        .menuName = "LegMenuItemSelector",
        .addController = [](engine::GameObject& go) -> HandItemSelector* { return go.AddComponent<LegItemSelector>(); },
        .addMenu = [](engine::GameObject& go) -> MenuItemSelector* { return go.AddComponent<LegMenuItemSelector>(); },
        .body = foot->foot,
        .finger = foot->toe,
        .poses = nullptr,
        .skinTones = hand->skinTones,
        .colours = *palette,
        // A toe ring: on the second toe, just under its nail.
        .ringDigit = 1,
        .ringBelowNail = 0.9f,
    };
    gameplay::BuildDesignScene(art);
}

}  // namespace game::scenes
