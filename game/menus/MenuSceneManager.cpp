/*
 * Runs a home screen whose canvases are each shown by one method that also raises or lowers the
 * game manager's tap-blocking flag, so the screen behind an open canvas stays still. Start decides
 * from the play count whether to offer the rate button and the welcome canvas. Links that leave
 * the game go through the guard helpers, and the rating answers are written to the save data. The
 * first instance to wake becomes the shared one that other classes call.
 */
#include "game/menus/MenuSceneManager.h"

#include "game/core/AdultGate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/platform/Packages.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"

namespace game {
namespace {

// Null when there is no manager or no save data yet. A non-null result also proves the manager
// exists, which is why callers use GameManager::instance unchecked after it.
GameData* Record() { return GameManager::instance && GameManager::instance->gameData ? GameManager::instance->gameData.get() : nullptr; }

// One shared flag, not a count: the last call decides, however many canvases asked for the block.
void BlockTaps(bool block) {
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = block;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An analytics event carrying the play count.
void LogWithTimesPlayed(const std::string& name) {
    const GameData* record = Record();
    // Without save data the event is still sent, with a count of 0.
    GameServices::Get().Analytics().LogEvent(name, {{"timesplayed", std::int64_t{record ? record->timesPlayed : 0}}});
}

std::string SocialLink(const std::string& key) {
    const auto& links = GameServices::Get().settings().socialLinks;
    const auto found = links.find(key);
    return found == links.end() ? std::string() : found->second;
}

}  // namespace

void MenuSceneManager::Awake() {
    // A later copy removes its whole object and leaves the first one registered.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MenuSceneManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the instance that stays.
    if (instance.get() == this) instance = nullptr;
}

void MenuSceneManager::Start() {
    SetShown(rateUsCanvas, false);
    const GameData* record = Record();
    // Missing save data counts as 0 plays. Counts 0 to 2 hide the rate button and exactly 1 opens
    // the welcome canvas, so at 3 the button stays and no welcome appears.
    const std::int32_t timesPlayed = record ? record->timesPlayed : 0;
    if (rateButton && timesPlayed <= 2) rateButton->gameObject()->SetActive(false);
    if (timesPlayed == 1) StartCoroutine(ShowWelcomeCanvas());
}

engine::Routine MenuSceneManager::ShowWelcomeCanvas() {
    // Taps stay blocked after this routine ends; CloseWelcomeCanvas lifts the block.
    BlockTaps(true);
    SetShown(welcomeCanvas, true);
    co_await engine::WaitForSeconds(0.01f);
}

void MenuSceneManager::CloseWelcomeCanvas() {
    BlockTaps(false);
    SetShown(welcomeCanvas, false);
}

void MenuSceneManager::ShowSetting(bool status) {
    SetShown(SettingCanvas, status);
    BlockTaps(status);
}

void MenuSceneManager::ShowRateUsCanvas(bool status) {
    SetShown(rateUsCanvas, status);
    SetShown(textPanel, false);
    BlockTaps(status);
}

void MenuSceneManager::RateUsClick() {
    ShowRateUsCanvas(true);
    LogWithTimesPlayed("rateappFromScreen");
    if (rateButton)
        if (auto* sound = rateButton->gameObject()->GetComponent<engine::AudioSource>()) sound->Play();
}

void MenuSceneManager::RateUsButtonClick() {
    // The choice is stored before the link is tried, so it stands whatever becomes of the link.
    RateUsSave();
    ShowRateUsCanvas(false);
    GuardedLink("rate us", Constant::RATEUS, Constant::RATEUSWEB);
    LogWithTimesPlayed("rateappFromPopUp");
}

void MenuSceneManager::RateUsSave() {
    GameData* record = Record();
    // Once the flag is set, further calls return without writing the save again.
    if (!record || record->isRateUs) return;
    record->isRateUs = true;
    GameManager::instance->SaveGameData();
}

void MenuSceneManager::RateUsNeverButtonClick() {
    if (instance) instance->ShowRateUsCanvas(false);
    if (GameData* record = Record()) {
        record->isRateUsNever = true;
        GameManager::instance->SaveGameData();
    }
    LogWithTimesPlayed("rateNever");
}

void MenuSceneManager::SoundToggle() {
    if (!SoundManager::instance || !soundOnOffImage) return;
    soundOnOffImage->SetSprite(onOffSprites[SoundManager::instance->_soundToggle ? 0 : 1]);
}

void MenuSceneManager::MusicToggle() {
    if (!SoundManager::instance) return;
    SoundManager::instance->ToggleMusic();
    // Read after the toggle, so the picture shows the new state: index 0 for on, 1 for off.
    if (musicOnOffImage) musicOnOffImage->SetSprite(onOffSprites[SoundManager::instance->_musicToggle ? 0 : 1]);
}

void MenuSceneManager::FacebookClick() {
    // In the social-network app when it is there, else (or when the app link fails) the web page;
    // errors are ignored.
    if (CheckPackageAppIsPresent("com.facebook.katana") || CheckPackageAppIsPresent("com.facebook.android"))
        GuardedLink("the social page", "fb://page/" + SocialLink("pageNumber"), SocialLink("page"));
    else
        GuardedLink("the social page", SocialLink("page"));
}

bool MenuSceneManager::CheckPackageAppIsPresent(const std::string& package) {
    return engine::IsPackageInstalled(GameServices::Get().settings(), package);
}

void MenuSceneManager::ShowYoutube() {
    GuardedAction("the video channel", [] {
        if (!GameServices::Get().Links().Open(SocialLink("videoChannel"))) engine::LogError("Error while opening youtube");
    });
}

void MenuSceneManager::ShowMoreAppsCanvas(bool status) {
    SetShown(moreAppsCanvas, status);
    // The notification mark goes on opening and on closing alike.
    SetShown(moreAppsNotification, false);
    BlockTaps(status);
}

void MenuSceneManager::AppAdClick(std::int32_t appId) {
    // 18 stands for the whole more-apps page, and 1 to 17 for single apps: 5 opens the link of app
    // 5 if one is set. Other numbers, such as 0 or 19, do nothing.
    if (appId == 18) {
        MoreAppsButtonClick();
    } else if (appId >= 1 && appId <= 17) {
        const std::string link = GameServices::Get().OtherAppLink(appId);
        if (!link.empty()) GuardedLink("another app's store page", link);
    }
}

void MenuSceneManager::MoreAppsButtonClick() {
    GuardedLink("more apps", Constant::MOREAPPS, GameServices::Get().settings().moreAppsWeb);
}

void MenuSceneManager::LoadGameScene(const std::string& sceneName) {
    if (GameManager::instance) GameManager::instance->LoadScene(sceneName);
}

}  // namespace game
