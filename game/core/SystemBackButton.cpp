/*
 * Answers the Escape key for a scene. Update first offers the press to a full-screen ad and
 * otherwise passes it to the scene's DoWorkAsNeeded, which closes the last pop-up or, with none
 * open, does what that scene does instead. The list of open pop-ups is fed through two static
 * events: PopUp raises them as it is enabled and disabled, and a handler listens only while it is
 * enabled itself.
 */
#include "game/core/SystemBackButton.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"

#include <algorithm>

namespace game {

// The subscriptions are left out: a copy makes its own in OnEnable, bound to itself.
BaseSystemBackButtonHandeler::BaseSystemBackButtonHandeler(const BaseSystemBackButtonHandeler& other)
    : engine::Behaviour(other), activePopUps(other.activePopUps) {}

void BaseSystemBackButtonHandeler::OnEnable() {
    engine::Ref<BaseSystemBackButtonHandeler> self(this);
    addSubscription = addPopUpEvent.Subscribe([self](engine::GameObject* popup) {
        if (self) self->AddPopUp(popup);
    });
    removeSubscription = removePopUpEvent.Subscribe([self](engine::GameObject* popup) {
        if (self) self->RemovePopUp(popup);
    });
}

void BaseSystemBackButtonHandeler::OnDisable() {
    addSubscription.Reset();
    removeSubscription.Reset();
}

void BaseSystemBackButtonHandeler::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // A full-screen ad lies over every pop-up: back closes it first.
    if (GameServices::Get().Ads().CloseFullScreenAdByBack()) return;
    DoWorkAsNeeded();
}

void BaseSystemBackButtonHandeler::AddPopUp(engine::GameObject* popup) { activePopUps.emplace_back(popup); }

void BaseSystemBackButtonHandeler::RemovePopUp(engine::GameObject* popup) {
    auto found = std::find_if(activePopUps.begin(), activePopUps.end(), [popup](const auto& p) { return p.get() == popup; });
    if (found != activePopUps.end()) activePopUps.erase(found);
}

bool BaseSystemBackButtonHandeler::AnyPopUpOpen() {
    // Pop-ups destroyed since they opened are no longer on screen to close.
    std::erase_if(activePopUps, [](const auto& p) { return !p; });
    return !activePopUps.empty();
}

void BaseSystemBackButtonHandeler::CloseLastPopUp() {
    if (!AnyPopUpOpen()) return;
    engine::Ref<engine::GameObject> last = activePopUps.back();
    PopUp* popUp = last->GetComponent<PopUp>();
    if (popUp && popUp->onBack) {
        // Works on a copy, because destroying the pop-up would destroy the onBack function while
        // it runs.
        const std::function<void()> close = popUp->onBack;  // the call may destroy the pop-up
        close();
    } else {
        last->SetActive(false);
    }
    // A PopUp that was deactivated has usually reported itself by now, and then this finds
    // nothing; it matters for an object without one. A pop-up still active keeps its place for the
    // next press.
    if (!last || !last->activeSelf()) RemovePopUp(last.get());
}

void GamePlaySystemBackButtonHandeler::DoWorkAsNeeded() {
    if (AnyPopUpOpen()) {
        CloseLastPopUp();
    } else if (leaveScene) {
        // Copied for the same reason: leaving may destroy this handler and its leaveScene with it.
        const std::function<void()> leave = leaveScene;
        leave();
    } else if (GameManager::instance) {
        GameManager::instance->LoadScene(previousSceneName);
    }
}

void HomeScreenSystemBackButtonHandeler::DoWorkAsNeeded() {
    if (!AnyPopUpOpen()) {
        if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
        if (quitGamePop) quitGamePop->SetActive(true);
        return;
    }
    CloseLastPopUp();
}

void PopUp::OnEnable() { BaseSystemBackButtonHandeler::addPopUpEvent.Invoke(gameObject()); }
void PopUp::OnDisable() { BaseSystemBackButtonHandeler::removePopUpEvent.Invoke(gameObject()); }

void QuitGame::CloseGame() { engine::Application::Quit(); }

}  // namespace game
