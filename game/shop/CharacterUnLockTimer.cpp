/*
 * Keeps a locked character button shut until a date saved in the preferences has come, or until
 * the character's pack is owned. Showing the guard checks the pack alone; Start checks it again,
 * then fixes or reads the date and either frees the button and hides the guard or writes the
 * remaining wait.
 */
#include "game/shop/CharacterUnLockTimer.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/LocalClock.h"
#include "game/core/LocalizationManager.h"

namespace game {

void CharacterUnLockTimer::Awake() { dateFormat = "dd-MM-yyyy"; }

bool CharacterUnLockTimer::OpenedByPack() {
    GameManager* manager = GameManager::instance.get();
    const bool* bought = manager && manager->gameData ? CharacterPackFlag(*manager->gameData, index) : nullptr;
    if (!bought || !*bought) return false;
    if (_btn) _btn->SetInteractable(true);
    gameObject()->SetActive(false);
    return true;
}

void CharacterUnLockTimer::OnEnable() { OpenedByPack(); }

void CharacterUnLockTimer::Start() {
    if (OpenedByPack()) return;
    const std::string key = Key(index);
    const LocalDateTime now = LocalClock::Get().Now();
    // The word "empty" stands for no saved date, so the date is written once and later starts keep
    // it; index 3 gives now plus 4320 minutes.
    if (engine::PlayerPrefs::GetString(key, "empty") == "empty")
        engine::PlayerPrefs::SetString(key, FormatDate(CivilFromMinutes(MinutesSinceEpoch(now) + index * 1440LL)));
    const std::string stored = engine::PlayerPrefs::GetString(key, "empty");
    const auto date = ParseDate(stored);
    if (!date) {
        engine::LogError("return");
        if (_btn) _btn->SetInteractable(true);
        gameObject()->SetActive(false);
        return;
    }
    const long long spanMinutes = MinutesSinceEpoch(*date) - MinutesSinceEpoch(now);
    if (spanMinutes <= 0) {
        if (_btn) _btn->SetInteractable(true);
        gameObject()->SetActive(false);
    }
    const long long wholeDays = spanMinutes / 1440;
    if (!timer) return;
    // Whole days are rounded down and one is added: 3000 minutes left is 2 whole days and reads 3
    // days, while 1000 minutes is 0 and reads tomorrow.
    const std::string days = std::to_string(wholeDays + 1);
    timer->SetText(wholeDays >= 1 ? "Unlock In " + days + " Days" : "Unlock tomorrow");
    // The same in the chosen language, and again whenever it changes.
    auto* words = timer->gameObject()->GetComponent<LocalizedUIText>();
    if (!words) words = timer->gameObject()->AddComponent<LocalizedUIText>();
    words->key = wholeDays >= 1 ? "lock.days" : "lock.oneDay";
    words->argument = days;
    words->Apply();
}

}  // namespace game
