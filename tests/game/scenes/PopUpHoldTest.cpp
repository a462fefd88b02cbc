// Every pop-up of every scene holds the screen it covers: wherever a finger lands on it, the press
// is the pop-up's, so neither a button nor a world object (a nail, a sticker) behind it hears it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SystemBackButton.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/core/GameFixture.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

class PopUpHoldTest : public GameTest {};

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

TEST_F(PopUpHoldTest, EveryPopUpOfEverySceneHoldsEveryPointItCovers) {
    DataHelper::Save(GameData{});
    scenes::RegisterScenes();
    int checked = 0;
    settings.camera.source = engine::CameraSource::Image;  // never a real device in a test
    Reconfigure();
    struct Case { std::string_view scene; bool photo = false; };
    for (auto [scene, photo] : {Case{Constant::SPLASH}, {Constant::MAINMENU}, {Constant::GAMEPLAY}, {Constant::GAMEPLAY, true},
                                {Constant::LEGGAMEPLAY}, {Constant::MATCHGAMEPLAY}, {Constant::MATCHMENU}, {Constant::GALLERY}}) {
        Constant::SELECTEDLEVELDATA = 0;
        Constant::isCameraSelected = photo;
        world->LoadSceneNow(std::string(scene));
        Step(2);
        std::vector<PopUp*> popUps;
        for (engine::GameObject* root : world->activeScene().GetRootGameObjects())
            for (PopUp* popUp : root->GetComponentsInChildren<PopUp>(true)) popUps.push_back(popUp);
        for (PopUp* popUp : popUps) {
            engine::GameObject* go = popUp->gameObject();
            auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
            if (!rect) continue;
            // Shown as it is when open: it and every panel it lies on.
            std::vector<engine::GameObject*> opened;
            for (engine::Transform* t = go->transform(); t; t = t->parent())
                if (!t->gameObject()->activeSelf()) {
                    t->gameObject()->SetActive(true);
                    opened.push_back(t->gameObject());
                }
            // A screen drawn over the world (the share screen, whose page and stickers are world
            // objects) holds every press on its own parts; a pop-up holds all it covers. The share
            // screen opens with the hand's panel put away.
            const bool screenOverWorld = !go->GetComponent<engine::Graphic>();
            HandItemSelector* design = live::SceneController();
            const bool panelShown = design && design->handPanel && design->handPanel->activeSelf();
            if (screenOverWorld && panelShown) design->handPanel->SetActive(false);
            Step();
            const engine::Rect area = rect->ScreenRect();
            int held = 0, points = 0;
            for (float u : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f})
                for (float v : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
                    const engine::Vector2 at{area.x + u * area.width, area.y + v * area.height};
                    engine::Graphic* hit = engine::EventSystem::current().Raycast(at);
                    if (!hit && screenOverWorld) continue;
                    ++points;
                    if (hit && engine::ModalPanel::Holds(hit->transform()))
                        ++held;
                    else
                        ADD_FAILURE() << scene << ": " << PathOf(go) << " lets a press at " << at.x << "," << at.y << " reach "
                                      << (hit ? PathOf(hit->gameObject()) : "the world");
                }
            EXPECT_EQ(held, points) << scene << (photo ? " (photo)" : "") << ": " << PathOf(go);
            ++checked;
            for (engine::GameObject* o : opened) o->SetActive(false);
            if (screenOverWorld && panelShown) design->handPanel->SetActive(true);
            Step();
        }
    }
    Constant::isCameraSelected = false;
    EXPECT_GT(checked, 20) << "the scenes' pop-ups were found";
}

}  // namespace
}  // namespace game::testing
