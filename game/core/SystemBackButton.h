#pragma once
// The system back key: closes the pop-up opened last; with none open, leaves a design scene for
// its previous scene or, on the main menu, asks whether to quit. Pop-ups announce themselves with
// a PopUp component; the scene's handler keeps the open ones in order.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ModalPanel.h"

#include <functional>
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
    // Closes the last pop-up the way its PopUp says and takes it off the list once it is off screen.
    void CloseLastPopUp();
    // Drops pop-ups destroyed since they opened; true when some open pop-up is left.
    bool AnyPopUpOpen();

private:
    // While enabled.
    engine::Subscription addSubscription, removeSubscription;
};

class GamePlaySystemBackButtonHandeler : public BaseSystemBackButtonHandeler {
public:
    ENGINE_CLONEABLE(GamePlaySystemBackButtonHandeler)
    std::string previousSceneName = "MainMenu";
    // How the scene is left with no pop-up open, when not by loading previousSceneName (the design
    // scene's own back steps; nothing at all on the first screen).
    std::function<void()> leaveScene;
    void DoWorkAsNeeded() override;
};

class HomeScreenSystemBackButtonHandeler : public BaseSystemBackButtonHandeler {
public:
    ENGINE_CLONEABLE(HomeScreenSystemBackButtonHandeler)
    engine::Ref<engine::GameObject> quitGamePop;
    void DoWorkAsNeeded() override;
};

// On a pop-up's root: reports the pop-up opening and closing. A pop-up holds every press on it: the
// world behind it hears none (engine::ModalPanel).
class PopUp : public engine::ModalPanel {
public:
    ENGINE_CLONEABLE(PopUp)
    // What the back key does to close it, the same as its own close button; empty: it is
    // deactivated. A pop-up still on screen afterwards (closing with an animation) stays on top of
    // the stack and gets the call again on the next press, so the call must be safe to repeat.
    std::function<void()> onBack;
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
