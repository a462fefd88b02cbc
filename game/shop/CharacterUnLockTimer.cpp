#include "game/shop/CharacterUnLockTimer.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/LocalClock.h"

namespace game {

void CharacterUnLockTimer::Awake() { dateFormat = "dd-MM-yyyy"; }

void CharacterUnLockTimer::Start() {
    const std::string key = Key(index);
    const LocalDateTime now = LocalClock::Get().Now();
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
    // One short wording for every wait, so no label wraps onto the padlock.
    const long long daysLeft = wholeDays + 1;
    if (timer) timer->text = std::to_string(daysLeft) + (daysLeft == 1 ? " day" : " days");
}

}  // namespace game
