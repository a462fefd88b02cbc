/*
 * Counts a play on the first visit of a run, then lets Start offer either the rate-us canvas or
 * the in-house promotion. gameLoadTimes is a static on GameManager and tells the first visit from
 * later ones, while timesPlayed sits in the record shared with the manager and is saved. Start
 * fetches that record, and the rating methods test it because it stays null without a manager.
 * Store and social links wait in OpenLink, where the first routine to finish cancels the others.
 */
#include "game/menus/SceneManagerMainMenu.h"

#include "game/core/AdultGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "game/ads/AdInHouse.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void BlockTaps(bool block) {
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = block;
}

}  // namespace

void SceneManagerMainMenu::Awake() { instance = this; }

void SceneManagerMainMenu::OnDestroy() {
    // Awake takes the pointer even from a controller that is still alive, so an older one being
    // destroyed later must not clear its successor's entry.
    if (instance.get() == this) instance = nullptr;
}

void SceneManagerMainMenu::SaveGame() {
    if (GameManager::instance) GameManager::instance->SaveGameData();
}

void SceneManagerMainMenu::Start() {
    if (!GameManager::instance || !GameManager::instance->gameData) return;
    gameData = GameManager::instance->gameData;
    // Only a visit that finds the counter at 0 adds a play, so the increment below has to come
    // after this test.
    if (GameManager::gameLoadTimes == 0) {
        gameData->timesPlayed += 1;
        SaveGame();
    }
    GameManager::gameLoadTimes += 1;
    // Either rating flag rules the offer out. At play 3 it is certain whatever the draw; from play
    // 4 on it depends on the draw being 1.
    const bool offerRateUs = gameData->timesPlayed >= 3 && !gameData->isRateUs && !gameData->isRateUsNever &&
                             (engine::Random::Range(1, 4) == 1 || gameData->timesPlayed == 3);
    if (offerRateUs) ShowRateUsCanvas();
    // Tests the canvas and not offerRateUs, because ShowRateUsCanvas can decline while taps are
    // blocked, and then the promotion still gets its chance. The counter was raised above, so the
    // promotion falls on counts 2, 4, 6 and so on.
    if (!Shown(rateUs)) {
        AdInHouse* promotion = AdInHouse::Current();
        if (!gameData->isInHouseAdClicked && GameManager::instance->isInHouseAdReady && promotion && promotion->adImage &&
            GameManager::gameLoadTimes % 2 == 0)
            promotion->ShowInHouseAdCanvas();
    }
    GameManager::instance->StartCoroutine(GameManager::instance->EnableClickOnScreen(0.1f));
}

void SceneManagerMainMenu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    AdInHouse* promotion = AdInHouse::Current();
    // One press closes at most one layer, tried in the order rate-us, promotion, settings.
    if (Shown(rateUs)) {
        engine::Log(std::string_view("Close Rateus"));
        rateUs->SetActive(false);
    } else if (promotion && promotion->IsCanvasShown()) {
        promotion->InHouseCanvasClose();
    } else if (Shown(SettingsCanvas)) {
        engine::Log(std::string_view("Close Settings"));
        SettingsCanvas->SetActive(false);
    }
}

void SceneManagerMainMenu::ShowRateUsCanvas() {
    // Declines while the tap lock is held, so it does not open over something that has blocked the
    // screen.
    if (!gameData || gameData->isRateUs || (GameManager::instance && GameManager::instance->disableClickOnScreen)) return;
    if (rateUs) rateUs->SetActive(true);
    BlockTaps(true);
}

void SceneManagerMainMenu::HideRateUsCanvas() {
    BlockTaps(false);
    if (rateUs) rateUs->SetActive(false);
}

void SceneManagerMainMenu::RateButtonClick() {
    GuardedLink("rate us", Constant::RATEUS, Constant::RATEUSWEB);
    if (gameData) gameData->isRateUs = true;
    SaveGame();
    HideRateUsCanvas();
}

void SceneManagerMainMenu::NeverButtonClick() {
    if (gameData) gameData->isRateUs = true;
    SaveGame();
    HideRateUsCanvas();
}

void SceneManagerMainMenu::EnableDisableSettingsCanvas(bool value) {
    // Unlike the more-apps canvas, this one leaves the tap lock alone.
    if (SettingsCanvas) SettingsCanvas->SetActive(value);
}

void SceneManagerMainMenu::ShowMoreAppsCanvas(bool status) {
    if (moreAppsCanvas) moreAppsCanvas->SetActive(status);
    BlockTaps(status);
}

void SceneManagerMainMenu::AppAdClick(std::int32_t appId) {
    if (appId == 17) {
        MoreAppsButtonClick();
    } else if (appId >= 1 && appId <= 15) {
        if (std::string link = GameServices::Get().OtherAppLink(appId); !link.empty()) StartCoroutine(OpenLink(std::move(link)));
    }
}

void SceneManagerMainMenu::MoreAppsButtonClick() {
    StartCoroutine(OpenLink(Constant::MOREAPPS, GameServices::Get().settings().moreAppsWeb));
}

void SceneManagerMainMenu::FBButtonClick() {
    const auto& links = GameServices::Get().settings().socialLinks;
    if (auto found = links.find("page"); found != links.end()) StartCoroutine(OpenLink(found->second));
}

void SceneManagerMainMenu::YoutubeButtonClick() {
    // Raised before the new routine starts, so links still waiting are cancelled while the new one
    // reads the raised number and goes ahead.
    ++openLinkGeneration;
    const auto& links = GameServices::Get().settings().socialLinks;
    if (auto found = links.find("videoChannel"); found != links.end()) StartCoroutine(OpenLink(found->second));
}

// The strings are taken by value because the routine outlives the call; a reference could dangle
// after the wait.
engine::Routine SceneManagerMainMenu::OpenLink(std::string link, std::string fallback) {
    const int generation = openLinkGeneration;
    co_await engine::WaitForSeconds(0.6f);
    // Two clicks within 0.6 s may both hold generation 4. The first to wake opens its link and
    // makes it 5; the second compares 4 with 5 and stops.
    if (generation != openLinkGeneration) co_return;
    GuardedLink("a link out", std::move(link), std::move(fallback));
    ++openLinkGeneration;  // every other OpenLink still waiting stops here
}

}  // namespace game
