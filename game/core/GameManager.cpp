/*
 * Loads the saved record once, then serves the scenes from one surviving manager. Awake claims the
 * static instance, and only the claimant loads the record and later fetches the more-apps link.
 * LoadScene and LoadNewScene share isSceneLoading: the first sets it, the second clears it, and
 * requests in between are dropped. Slow work runs in coroutines that wait without blocking the
 * frame.
 */
#include "game/core/GameManager.h"

#include "game/core/AdultGate.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/AdManager.h"
#include "game/core/Constant.h"
#include "game/core/DataHelper.h"
#include "game/core/GameServices.h"
#include "game/core/PersistentInstance.h"

namespace game {

// Loading depends on winning the claim, so a later manager never replaces the record in use. The
// permission request sits outside that test and is made by either.
void GameManager::Awake() {
    if (ClaimPersistentInstance(instance, this)) {
        gameData = std::make_shared<GameData>(DataHelper::Load());
        if (auto* promotion = dynamic_cast<InHousePromotion*>(inhouseAds.get())) promotion->ReadTextFile();
    }
    RequestNotificationPermission();
}

void GameManager::Start() {
    if (instance.get() == this) StartCoroutine(DownloadMoreApps());
}

// Constant::MOREAPPS changes only after the text has arrived and passed the link check; each
// earlier exit leaves the present link.
engine::Routine GameManager::DownloadMoreApps() {
    if (!GameServices::Get().IsNetworkReachable()) co_return;
    auto request = GameServices::Get().Web().GetText(GameServices::Get().settings().webServer + MOREAPPS_PATH);
    // The condition borrows the request: `request` outlives the wait.
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (!request->succeeded()) co_return;
    // Surrounding blanks and line ends are not part of the link.
    std::string text(request->text());
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text must become empty here, because substr from npos throws. For "\tab\r\n" first is
    // 1 and the last kept index 2, so the length is 2 - 1 + 1 = 2.
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::string why;
    if (!engine::LinkOpener::IsAllowed(text, &why)) {
        engine::LogError("the more-apps text is not a link the game may open ({}); keeping {}", why, Constant::MOREAPPS);
        co_return;
    }
    Constant::MOREAPPS = text;
    engine::Log("more-apps link: {}", engine::Quoted(Constant::MOREAPPS, engine::MAX_LINK_BYTES));
}

void GameManager::LoadScene(std::string_view sceneName) {
    if (isSceneLoading) return;
    if (!engine::SceneManager::HasScene(sceneName)) {
        // A load that can never finish would block every later scene change.
        engine::LogError("scene '{}' is not part of the game; staying in this one", sceneName);
        return;
    }
    if (AdManager::instance) AdManager::instance->HideBanner();
    // Set before the coroutine starts, so a second tap during its first wait is already refused.
    // The name is copied because the view may not outlive the waits.
    isSceneLoading = true;
    StartCoroutine(LoadNewScene(std::string(sceneName)));
}

// The canvas appears after 0.2 seconds and loading begins 1 second later. The canvas is tested
// again at the end because it may have gone meanwhile.
engine::Routine GameManager::LoadNewScene(std::string sceneName) {
    co_await engine::WaitForSeconds(0.2f);
    if (loadingCanvas) loadingCanvas->SetActive(true);
    co_await engine::WaitForSeconds(1.0f);
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    const engine::AsyncOperation* pending = &load;
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (loadingCanvas) loadingCanvas->SetActive(false);
    isSceneLoading = false;
}

void GameManager::SaveGameData() {
    if (gameData) DataHelper::Save(*gameData);
}

engine::Routine GameManager::EnableClickOnScreen(float delay) {
    co_await engine::WaitForSeconds(delay);
    disableClickOnScreen = false;
}

// Without an object tagged "Notification" the message is dropped. The words are set before the
// panel is shown, so it never opens with old ones.
void GameManager::ShowMessage(const std::string& message) {
    engine::GameObject* notification = engine::GameObject::FindWithTag("Notification");
    if (!notification) return;
    if (auto* text = notification->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
    notification->SetActive(true);
    StartCoroutine(StartDisplay(notification));
}

// Holds a Ref, tested after the wait, since the panel can be destroyed within the three seconds.
engine::Routine GameManager::StartDisplay(engine::Ref<engine::GameObject> notificationPanel) {
    co_await engine::WaitForSeconds(3);
    if (notificationPanel) notificationPanel->SetActive(false);
}

void GameManager::RequestNotificationPermission() {
    GameServices::Get().Permissions().Request(engine::Permission::Notifications, [](engine::PermissionAnswer) {});
}

void GameManager::Exit() { engine::Application::Quit(); }

void GameManager::FaceBook() {
    const auto& links = GameServices::Get().settings().socialLinks;
    auto page = links.find("page");
    if (page == links.end()) engine::LogError("the social page could not be opened: the settings name none");
    else GuardedLink("the social page", page->second);
}

// Saves on the way into the background only, not on return.
void GameManager::OnApplicationPause(bool paused) {
    if (paused && instance.get() == this) SaveGameData();
}

}  // namespace game
