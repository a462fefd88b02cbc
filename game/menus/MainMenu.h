#pragma once
// The hub of the game: character choice and the doors to every mode, the once-a-day bonus, the
// rate-us pop-up, the in-house promotion and the camera-permission flow. It also counts the runs
// (timesPlayed) and the visits of a run (gameLoadTimes) that pace those pop-ups.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

#include <memory>
#include <string>

namespace game {

class MainMenu : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(MainMenu)

    static inline engine::Ref<MainMenu> instance;

    engine::Ref<engine::RectTransform> content;
    std::shared_ptr<GameData> gameData;
    engine::Ref<engine::GameObject> rateusPop;
    engine::Ref<engine::GameObject> handChoosePop;
    engine::Ref<engine::GameObject> shopPannel;
    engine::Ref<engine::GameObject> firstTimeDenyPop;
    engine::Ref<engine::GameObject> allTimeDenyPop;
    // The free-coins offer, activated on visits that offer nothing else.
    engine::Ref<engine::GameObject> videoAdsPop;
    // Shows totalCoin; kept current every frame.
    engine::Ref<engine::Text> coinBalanceText;
    // The counter's panel; hidden while the shop (which shows its own count) is open over it.
    engine::Ref<engine::GameObject> coinCounter;
    bool clickBloker = false;
    bool isTapAnotherButton = false;
    bool isDailyBonusShowing = false;

    // Daily bonus.
    engine::Ref<engine::GameObject> dailyBonusPop;
    engine::Ref<engine::GameObject> dailyBonusDay1Complete, dailyBonusDay2Complete, dailyBonusDay3Complete;
    engine::Ref<engine::GameObject> dailybonusClosebtn;
    engine::Ref<engine::Text> day1, day2, day3;
    engine::Ref<engine::GameObject> coinPrefab;
    engine::Ref<engine::GameObject> nailmatch;

    void PlayButtonClick(std::int32_t characterNumber);
    // A character still locked (its portrait has already answered the tap): the shop opens on its
    // pack, which opens the character for good.
    void LockedCharacterClick(std::int32_t characterNumber);
    void HandButtonClick();
    void LegButtonClick();
    void CameraButtonClick();
    void GotoAppsSetting();
    void NailMatchButtonClick();
    void GalleryButtonClick();
    void OpenShop();
    void SettingPop();
    void CloseSettingPop();
    void BackButtonClick();
    void SwipeSound();
    void RateusYesButtonClick();
    void RateusNeverButtonClick();
    void RateusCloseButtonClick();
    // Closes the hand/foot/camera chooser (its close button; not in the chooser's first design).
    void CloseHandChoosePop();

    void ShowRateUsAndInhouseAds();
    void ShowRateUsCanvas();
    void CheckDailyBonus();
    void DailyBonusCalculation();
    void CloseDailyBonusPop();
    engine::Routine CoinAnimationDay(int j, int totalcoin, engine::Ref<engine::GameObject> sPos, engine::Ref<engine::Text> t,
                                     int reduce);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Save();
    // Loads `sceneName` through the game manager; a scene the game does not have yet leaves the
    // menu usable (the manager logs it) by clearing `guard`.
    void LoadOrStay(std::string_view sceneName, bool& guard);
    int shownCoins = -1;
};

// The character's analytics name as user property "User_charactertype" (empty outside 0–8).
void ReportCharacter(int index);

}  // namespace game
