/*
 * Runs the home screen: it pays the daily bonus, offers at most one further pop-up per visit and
 * leads on to the other scenes. Start fetches the shared game record, which the bonus and pop-up
 * code work on, and must check the bonus before choosing a pop-up, since a bonus on show holds the
 * others back. Two flags swallow repeated taps: clickBloker for the hand, leg and camera choice,
 * isTapAnotherButton for the menu behind it. Coins are changed only in the record, and Update
 * carries the new total to the counter. A bonus is credited when its pop-up opens; closing it
 * plays the coin flights, which then bring the menu content back.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdInHouse.h"
#include "game/core/AdultGate.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/LocalClock.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/ui/PressFeedback.h"

#include <algorithm>
#include <array>

namespace game {

void ReportCharacter(int index) {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->LogEventUserProperty("User_charactertype", std::string(CharacterAnalyticsName(index)));
}

void MainMenu::Awake() {
    if (!instance) instance = this;
}

void MainMenu::OnDestroy() {
    // Only the menu that holds the reference may clear it; a second one being destroyed must leave
    // the first one's in place.
    if (instance.get() == this) instance = nullptr;
}

void MainMenu::Start() {
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic();
    gameData = GameManager::instance ? GameManager::instance->gameData : nullptr;
    if (!gameData) {
        // Without the manager there is no record to pace or pay anything with.
        engine::LogError("the main menu found no game manager; bonus and pop-ups are off");
        // The pointer stays null, and Update and the bonus and pop-up methods check it before
        // doing anything.
        return;
    }
    if (AdManager::instance) {
        AdManager::instance->HideBanner();
        AdManager::instance->RequestInterstitial();
    }
    // The flag is static and outlives the scene, so a camera choice from an earlier round would
    // otherwise carry over into a plain hand round.
    Constant::isCameraSelected = false;
    CheckDailyBonus();
    ShowRateUsAndInhouseAds();
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventSceneName("Mainmenu", std::string("Mainmenu"));
}

void MainMenu::Update() {
    // Comparing with the last number written means the text is rebuilt only after a change, and
    // whoever adds coins needn't notify the menu.
    if (!gameData || !coinBalanceText || gameData->totalCoin == shownCoins) return;
    shownCoins = gameData->totalCoin;
    coinBalanceText->SetText(std::to_string(shownCoins));
}

// The argument is ignored, so the pop-up closes both when the app loses focus and when it regains
// it, such as on a trip to the system settings.
void MainMenu::OnApplicationFocus(bool /*focused*/) {
    if (allTimeDenyPop) allTimeDenyPop->SetActive(false);
}

void MainMenu::Save() {
    if (GameManager::instance) GameManager::instance->SaveGameData();
}

void MainMenu::LoadOrStay(std::string_view sceneName, bool& guard) {
    if (GameManager::instance) GameManager::instance->LoadScene(sceneName);
    // The caller has already set its guard. It stays set while a known scene loads, so no second
    // tap gets through; for a scene that doesn't exist it is released, or the buttons would stay
    // dead.
    if (!engine::SceneManager::HasScene(sceneName)) guard = false;
}

void MainMenu::PlayButtonClick(std::int32_t characterNumber) {
    if (handChoosePop) handChoosePop->SetActive(true);
    // The character is only remembered here; the hand, leg or camera button of the pop-up loads
    // the scene afterwards.
    Constant::SELECTEDCHARACTER = characterNumber;
    ReportCharacter(characterNumber);
}

void MainMenu::LockedCharacterClick(std::int32_t characterNumber) {
    if (isTapAnotherButton || (shopPannel && shopPannel->activeSelf())) return;
    Constant::SELECTEDCHARACTER = characterNumber;
    // These values tell the shop which item to open at, so they are set before the delayed
    // OpenShop call.
    Constant::isShopOpenForColorOrGemsLock = true;
    Constant::ShopItemTypeIndex = static_cast<int>(ShopItemType::character);
    Constant::ShopItemIndex = characterNumber;
    // The menu may be destroyed during the delay, hence the checked reference. OpenShop tests
    // isTapAnotherButton again, so another button tapped meanwhile wins and the shop stays shut.
    engine::Ref<MainMenu> self(this);
    Invoke([self] {
        if (self) self->OpenShop();
    }, LOCKED_NUDGE_SECONDS);
}

void MainMenu::CloseHandChoosePop() {
    if (handChoosePop) handChoosePop->SetActive(false);
}

void MainMenu::HandButtonClick() {
    if (clickBloker) return;
    clickBloker = true;
    LoadOrStay(Constant::GAMEPLAY, clickBloker);
}

void MainMenu::LegButtonClick() {
    if (clickBloker) return;
    clickBloker = true;
    LoadOrStay(Constant::LEGGAMEPLAY, clickBloker);
}

void MainMenu::CameraButtonClick() {
    if (clickBloker) return;
    // The guard is held while the permission question is open, so the hand and leg buttons can't
    // start a scene in the meantime.
    clickBloker = true;
    engine::Ref<MainMenu> self(this);
    GameServices::Get().Permissions().Request(engine::Permission::Camera, [self](engine::PermissionAnswer answer) {
        // The answer can arrive after the menu has gone.
        if (!self) return;
        // Every answer frees the buttons first, so both refusals leave them usable. A grant takes
        // the guard again for LoadOrStay to keep or release.
        self->clickBloker = false;
        switch (answer) {
        case engine::PermissionAnswer::Granted:
            // The camera and hand buttons load the same scene; this flag is what tells the two
            // apart, so it must be set before loading.
            Constant::isCameraSelected = true;
            self->clickBloker = true;
            self->LoadOrStay(Constant::GAMEPLAY, self->clickBloker);
            break;
        case engine::PermissionAnswer::Denied:
            if (self->firstTimeDenyPop) self->firstTimeDenyPop->SetActive(true);
            if (self->handChoosePop) self->handChoosePop->SetActive(false);
            engine::Log(std::string_view("should ask again"));
            break;
        case engine::PermissionAnswer::DeniedForever:
            // The two refusal pop-ups exclude each other, so the earlier one is taken down before
            // this one appears.
            if (self->firstTimeDenyPop) self->firstTimeDenyPop->SetActive(false);
            if (self->allTimeDenyPop) self->allTimeDenyPop->SetActive(true);
            if (self->handChoosePop) self->handChoosePop->SetActive(false);
            engine::Log(std::string_view("denied"));
            break;
        }
    });
}

void MainMenu::GotoAppsSetting() { GuardedAppSettings(); }

void MainMenu::NailMatchButtonClick() {
    if (isTapAnotherButton) return;
    isTapAnotherButton = true;
    LoadOrStay(Constant::MATCHMENU, isTapAnotherButton);
}

void MainMenu::GalleryButtonClick() {
    if (isTapAnotherButton) return;
    isTapAnotherButton = true;
    // The gallery is told which scene to return to before it is loaded.
    Constant::BackFromGallery = Constant::MAINMENU;
    LoadOrStay(Constant::GALLERY, isTapAnotherButton);
}

void MainMenu::OpenShop() {
    if (isTapAnotherButton) return;
    // No scene is loaded here and the flag isn't released, so the menu's guarded buttons stay off
    // while the shop is open.
    isTapAnotherButton = true;
    Constant::isShopOpenFromMainmenu = true;
    if (shopPannel) shopPannel->SetActive(true);
    if (content) content->gameObject()->SetActive(false);
    if (coinCounter) coinCounter->SetActive(false);
}

// Borrowing the tap flag makes the guarded buttons behind the settings ignore taps until the
// pop-up is closed.
void MainMenu::SettingPop() { isTapAnotherButton = true; }
void MainMenu::CloseSettingPop() { isTapAnotherButton = false; }

void MainMenu::BackButtonClick() {
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::SPLASH);
}

void MainMenu::SwipeSound() {
    if (SoundManager::instance) SoundManager::instance->PlaySwipeSound();
}

void MainMenu::RateusYesButtonClick() {
    // A failed opening is logged by the opener; the pop-up closes all the same.
    GuardedLink("rate us", Constant::RATEUS, Constant::RATEUSWEB);
    // Yes shares the path of Never: both record isRateUsNever, so the question isn't asked again.
    RateusNeverButtonClick();
}

void MainMenu::RateusNeverButtonClick() {
    if (gameData) gameData->isRateUsNever = true;
    Save();
    if (rateusPop) rateusPop->SetActive(false);
    if (content) content->gameObject()->SetActive(true);
}

// Unlike Never, this records nothing, so a later visit may ask again.
void MainMenu::RateusCloseButtonClick() {
    if (rateusPop) rateusPop->SetActive(false);
    if (content) content->gameObject()->SetActive(true);
}

void MainMenu::ShowRateUsCanvas() {
    if (rateusPop) rateusPop->SetActive(true);
    if (content) content->gameObject()->SetActive(false);
}

void MainMenu::ShowRateUsAndInhouseAds() {
    if (!gameData) return;
    // gameLoadTimes is static and counts menu visits, so while it is 0 this is the first one, and
    // timesPlayed rises once however often the player returns to the menu.
    if (GameManager::gameLoadTimes == 0) {
        gameData->timesPlayed += 1;
        Save();
    }
    const int visit = ++GameManager::gameLoadTimes;
    const bool evenVisit = visit % 2 == 0;
    // With three plays recorded, the question can come at visits 2, 4, 6 and so on. It returns
    // afterwards, so no promotion or video offer covers it.
    if (gameData->timesPlayed >= 3 && !gameData->isRateUs && visit >= 2 && !gameData->isRateUsNever && evenVisit &&
        !isDailyBonusShowing) {
        ShowRateUsCanvas();
        if (SoundManager::instance) SoundManager::instance->PlaySfxSound(SoundManager::instance->pleaseSound);
        return;
    }
    // The promotion shares the even visits but gets its turn only when the rating question didn't.
    // Its picture must exist, or there would be nothing to show.
    AdInHouse* promotion = AdInHouse::Current();
    if (!gameData->isInHouseAdClicked && GameManager::instance && GameManager::instance->isInHouseAdReady && promotion &&
        promotion->adImage && evenVisit && !isDailyBonusShowing) {
        promotion->ShowInHouseAdCanvas();
        return;
    }
    // What remains is the video offer: on odd visits, or on even ones where neither pop-up above
    // applied, and only with an ad provider.
    if (!isDailyBonusShowing && videoAdsPop && AdManager::HasProvider()) videoAdsPop->SetActive(true);
}

void MainMenu::CheckDailyBonus() {
    if (!gameData) return;
    // Without a saved date no bonus has been recorded yet, so the first one is paid at once.
    if (!gameData->dailyBonusTime || gameData->dailyBonusTime->empty()) {
        DailyBonusCalculation();
        return;
    }
    const auto last = ParseDate(*gameData->dailyBonusTime);
    if (!last) {
        engine::LogError("the saved daily-bonus date '{}' cannot be read; no bonus today", *gameData->dailyBonusTime);
        return;
    }
    const LocalDateTime now = LocalClock::Get().Now();
    const long long days = CalendarDaysBetween(*last, now);
    // Two or more days mean a missed day: the counter returns to 0 and the first amount is paid.
    // One day continues the streak. Zero, or a negative count after the clock was set back, pays
    // nothing.
    if (days >= 2) {
        engine::Log(std::string_view("daily bonus reset"));
        gameData->dailyBonusNumber = 0;
        gameData->dailyBonusTime = FormatDate(now);
        Save();
        DailyBonusCalculation();
    } else if (days == 1) {
        DailyBonusCalculation();
    }
}

// Callers must have checked gameData, which is used here without a test.
void MainMenu::DailyBonusCalculation() {
    engine::Log(std::string_view("daily bonus found"));
    if (SoundManager::instance) SoundManager::instance->PlayDailyBonusSound();
    isDailyBonusShowing = true;
    if (dailyBonusPop) dailyBonusPop->SetActive(true);
    if (content) content->gameObject()->SetActive(false);
    // The date and the coins are recorded when the pop-up opens, not when it closes. An app ended
    // in between has already paid today, and the later coin flights are for show only.
    gameData->dailyBonusTime = FormatDate(LocalClock::Get().Now());
    // A counter of 3 is left when the app ended with the day-3 pop-up open: that streak is past its
    // third day, so today is again a third day. Anything below 0 starts a new streak.
    const int n = std::clamp(gameData->dailyBonusNumber, 0, 2);
    // A saved 1 gives n = 1: the counter becomes 2, the second amount is paid and boxes one and
    // two are marked. A saved 3 gives n = 2, so the third amount is paid again.
    gameData->dailyBonusNumber = n + 1;
    gameData->totalCoin += DAILY_BONUS_COINS[static_cast<size_t>(n)];
    if (dailyBonusDay1Complete) dailyBonusDay1Complete->SetActive(true);
    if (dailyBonusDay2Complete) dailyBonusDay2Complete->SetActive(n >= 1);
    if (dailyBonusDay3Complete) dailyBonusDay3Complete->SetActive(n >= 2);
    if (n == 2 && AnalyticsManager::instance) AnalyticsManager::instance->LogEvent("User_day3rewardclick");
    Save();
}

void MainMenu::CloseDailyBonusPop() {
    // The close button goes first, so a second tap can't start the flights twice.
    if (dailybonusClosebtn) dailybonusClosebtn->SetActive(false);
    if (!gameData) return;
    // The day's box sends its coins to the counter in ten flights, its amount counting down to 0.
    // A counter of 3, or one the calculation never leaves, is the third day (the pop-up must always close).
    const int number = gameData->dailyBonusNumber;
    // The counter was already raised when the bonus was paid, so it is one ahead of the index: 1
    // means box 0, 2 means box 1.
    const size_t day = number == 1 || number == 2 ? static_cast<size_t>(number - 1) : 2;
    const std::array<engine::Ref<engine::GameObject>, 3> boxes{dailyBonusDay1Complete, dailyBonusDay2Complete, dailyBonusDay3Complete};
    const std::array<engine::Ref<engine::Text>, 3> amounts{day1, day2, day3};
    constexpr int FLIGHTS = 10;
    const int coins = DAILY_BONUS_COINS[day];
    // The step is a whole-number division, so the shown amount ends at 0 only for multiples of
    // ten: 50 goes down by 5 in each of the ten flights.
    StartCoroutine(CoinAnimationDay(FLIGHTS, coins, boxes[day], amounts[day], coins / FLIGHTS));
    if (day == 2) {
        // Stepping back from 3 to 2 makes the next day in a row a third day again, so the highest
        // step repeats until a day is missed.
        gameData->dailyBonusNumber = 2;
        Save();
    }
}

// The references are taken by value because the caller's arrays are gone as soon as it returns,
// long before this routine ends.
engine::Routine MainMenu::CoinAnimationDay(int j, int totalcoin, engine::Ref<engine::GameObject> sPos, engine::Ref<engine::Text> t,
                                           int reduce) {
    if (SoundManager::instance) SoundManager::instance->PlayCoinSound();
    int i = j;
    int shown = totalcoin;
    while (i > 0) {
        shown -= reduce;
        co_await engine::WaitForSeconds(0.1f);
        // A missing prefab or box only drops the flying coin; the countdown goes on, so the pop-up
        // still closes at the end.
        if (coinPrefab && sPos) {
            engine::GameObject* coin = engine::Instantiate(coinPrefab.get(), sPos->transform()->parent());
            coin->SetActive(true);
            coin->transform()->SetPosition(sPos->transform()->position());
            coin->transform()->SetAsLastSibling();
            engine::Ref<engine::GameObject> coinRef(coin);
            // A flight lasts 0.3 s and a new coin starts every 0.1 s, so about three are in the
            // air together. Without a counter to fly to, the coin is removed at once.
            if (nailmatch) {
                // Above the pop-up, so the coin is seen all the way to the counter.
                engine::tween::Move(coin->transform(), nailmatch->transform()->position(), 0.3f)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([coinRef] { if (coinRef) engine::Destroy(coinRef.get()); });
            } else {
                engine::Destroy(coin);
            }
        }
        if (t) t->SetText(std::to_string(shown));
        i -= 1;
    }
    // The last coin has only just set off, so this wait lets it land before the pop-up closes and
    // the coin sound stops.
    co_await engine::WaitForSeconds(1.0f);
    if (dailyBonusPop) dailyBonusPop->SetActive(false);
    if (content) content->gameObject()->SetActive(true);
    if (SoundManager::instance) SoundManager::instance->StopCoinSound();
}

}  // namespace game
