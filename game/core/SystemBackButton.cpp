#include "game/core/SystemBackButton.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

#include <algorithm>

namespace game {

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
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) DoWorkAsNeeded();
}

void BaseSystemBackButtonHandeler::AddPopUp(engine::GameObject* popup) { activePopUps.emplace_back(popup); }

void BaseSystemBackButtonHandeler::RemovePopUp(engine::GameObject* popup) {
    auto found = std::find_if(activePopUps.begin(), activePopUps.end(), [popup](const auto& p) { return p.get() == popup; });
    if (found != activePopUps.end()) activePopUps.erase(found);
}

void BaseSystemBackButtonHandeler::CloseLastPopUp() {
    // Pop-ups destroyed since they opened are no longer on screen to close.
    std::erase_if(activePopUps, [](const auto& p) { return !p; });
    if (activePopUps.empty()) return;
    engine::Ref<engine::GameObject> last = activePopUps.back();
    last->SetActive(false);
    RemovePopUp(last.get());
}

void GamePlaySystemBackButtonHandeler::DoWorkAsNeeded() {
    std::erase_if(activePopUps, [](const auto& p) { return !p; });
    if (activePopUps.empty()) {
        if (GameManager::instance) GameManager::instance->LoadScene(previousSceneName);
        return;
    }
    CloseLastPopUp();
}

void HomeScreenSystemBackButtonHandeler::DoWorkAsNeeded() {
    std::erase_if(activePopUps, [](const auto& p) { return !p; });
    if (activePopUps.empty()) {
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
