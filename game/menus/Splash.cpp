/*
 * Takes the player from the version screen to the main menu. Splash shows the welcome pop-up until
 * the terms have been accepted on this device, and reveals its yes button only while an age group
 * is chosen. Accepting stores that fact and then asks for the camera, whose answer picks the
 * pop-up to show. The play button reports age and session count before it loads the menu. Welcome
 * belongs to the other home screen and closes through MenuSceneManager.
 */
#include "game/menus/Splash.h"

#include "game/core/AdultGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"
#include "game/menus/MenuSceneManager.h"

namespace game {

std::string SessionCountBucket(int timesPlayed) {
    // Tested from the highest limit down, so the first match wins: 10 plays give "5", 11 give
    // "10", and anything up to 5 gives "2".
    if (timesPlayed >= 51) return "50";
    if (timesPlayed >= 41) return "40";
    if (timesPlayed >= 31) return "30";
    if (timesPlayed >= 21) return "20";
    if (timesPlayed >= 11) return "10";
    if (timesPlayed >= 6) return "5";
    return "2";
}

void FirstSplash::Start() { StartCoroutine(ShowVersionThenSplash()); }

engine::Routine FirstSplash::ShowVersionThenSplash() {
    if (version) version->SetText("V-" + APP_VERSION);
    co_await engine::WaitForSeconds(2);
    engine::SceneManager::LoadScene(Constant::SPLASH);
}

void Splash::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    engine::Log(engine::Folders::persistentDataPath());
    // A missing key reads as 0, so a first run lands in the welcome branch.
    if (engine::PlayerPrefs::GetInt(TERMS_KEY, 0) == 1) {
        if (welcomePop) welcomePop->SetActive(false);
    } else {
        if (welcomePop) welcomePop->SetActive(true);
        // Hidden until Age has a choice, so the terms can't be accepted through it without one.
        if (yesBtn) yesBtn->SetActive(false);
    }
}

void Splash::Age(const std::string& age) {
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound(ButtonSoundType::Normal);
    // An empty holder means nothing is chosen. A tap then chooses and saves; a tap while a group
    // is chosen only clears the choice, whichever button it was, so changing groups takes two
    // taps.
    if (ageHolder.empty()) {
        if (GameManager::instance && GameManager::instance->gameData) {
            GameManager::instance->gameData->age = age;
            GameManager::instance->SaveGameData();
        }
        if (yesBtn) yesBtn->SetActive(true);
        ageHolder = age;
    } else {
        ageHolder.clear();
        if (yesBtn) yesBtn->SetActive(false);
    }
    // Runs after both branches: with the holder cleared, no mark with a named group matches and
    // the ticks go out.
    for (auto& [group, mark] : ageChosenMarks)
        if (mark) mark->SetActive(group == ageHolder);
}

void Splash::AcceptTerms() {
    if (welcomePop) welcomePop->SetActive(false);
    // Stored before the camera question, so the welcome pop-up stays away next time whatever the
    // player answers.
    engine::PlayerPrefs::SetInt(TERMS_KEY, 1);
    PermissionPop();
}

void Splash::PermissionPop() {
    engine::Ref<Splash> self(this);
    GameServices::Get().Permissions().Request(engine::Permission::Camera, [self](engine::PermissionAnswer answer) {
        // The answer can arrive after the screen has gone.
        if (!self) return;
        switch (answer) {
        case engine::PermissionAnswer::Granted: break;
        case engine::PermissionAnswer::Denied:
            if (self->firstTimeDenyPop) self->firstTimeDenyPop->SetActive(true);
            break;
        case engine::PermissionAnswer::DeniedForever:
            // A lasting refusal replaces the first-time pop-up, so the two never show together
            // from here.
            if (self->firstTimeDenyPop) self->firstTimeDenyPop->SetActive(false);
            if (self->allTimeDenyPop) self->allTimeDenyPop->SetActive(true);
            break;
        }
    });
}

void Splash::PrivacyPolicy() { GuardedLink("the privacy policy", Constant::PRIVACYPOLICY); }

void Splash::PlayButtonClick() {
    const GameData* data = GameManager::instance ? GameManager::instance->gameData.get() : nullptr;
    if (AnalyticsManager::instance) {
        // A missing record or age is reported as an empty string, and a missing record falls in
        // the "2" bucket.
        AnalyticsManager::instance->LogEventUserProperty("User_agetype", data && data->age ? *data->age : std::string());
        AnalyticsManager::instance->LogEventUserProperty("User_sessioncount", SessionCountBucket(data ? data->timesPlayed : 0));
    }
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MAINMENU);
}

void Splash::GotoAppsSetting() { GuardedAppSettings(); }

void DoNotDestroy::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void Welcome::Start() { StartCoroutine(BlockTapsWhileOpening()); }

// Raises the flag at 0, 0.5 and 1 s and doesn't lower it; Close does that through
// CloseWelcomeCanvas.
engine::Routine Welcome::BlockTapsWhileOpening() {
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
    co_await engine::WaitForSeconds(0.5f);
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
    co_await engine::WaitForSeconds(0.5f);
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
}

void Welcome::Close() {
    if (MenuSceneManager::instance) MenuSceneManager::instance->CloseWelcomeCanvas();
}

void Welcome::OpenPolicy() {
    GuardedAction("the privacy policy", [] {
        if (!GameServices::Get().Links().Open(Constant::PRIVACYPOLICY)) engine::LogError("Error while Policy Link");
    });
}

}  // namespace game
