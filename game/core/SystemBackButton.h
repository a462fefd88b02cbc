#pragma once
// The system back key: closes the pop-up opened last; with none open, leaves a design scene for
// its previous scene or, on the main menu, asks whether to quit. Pop-ups announce themselves with
// a PopUp component; the scene's handler keeps the open ones in order.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game {

class BaseSystemBackButtonHandeler : public engine::Behaviour {
public:
    // Each carries the pop-up that opened or closed.
    static inline engine::Event<engine::GameObject*> addPopUpEvent;
    static inline engine::Event<engine::GameObject*> removePopUpEvent;

    std::vector<engine::Ref<engine::GameObject>> activePopUps;

    void AddPopUp(engine::GameObject* popup);
    void RemovePopUp(engine::GameObject* popup);
    virtual void DoWorkAsNeeded() {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    BaseSystemBackButtonHandeler() = default;
    BaseSystemBackButtonHandeler(const BaseSystemBackButtonHandeler& other);
    // Deactivates the last pop-up and takes it off the list.
    void CloseLastPopUp();

private:
    // While enabled.
    engine::Subscription addSubscription, removeSubscription;
};

class GamePlaySystemBackButtonHandeler : public BaseSystemBackButtonHandeler {
public:
    ENGINE_CLONEABLE(GamePlaySystemBackButtonHandeler)
    std::string previousSceneName = "MainMenu";
    void DoWorkAsNeeded() override;
};

class HomeScreenSystemBackButtonHandeler : public BaseSystemBackButtonHandeler {
public:
    ENGINE_CLONEABLE(HomeScreenSystemBackButtonHandeler)
    engine::Ref<engine::GameObject> quitGamePop;
    void DoWorkAsNeeded() override;
};

// On a pop-up's root: reports the pop-up opening and closing.
class PopUp : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(PopUp)
    void OnEnable() override;
    void OnDisable() override;
};

// The quit pop-up's confirm action.
class QuitGame : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(QuitGame)
    engine::Ref<engine::GameObject> quitPop;
    void CloseGame();
};

}  // namespace game
