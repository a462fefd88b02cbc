#include "game/menus/SettingPop.h"

#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameServices.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShareManager.h"
#include "game/core/SoundManager.h"

namespace game {

void SettingPop::OnEnable() {
    MarkLanguage();
    if (!SoundManager::instance) return;
    if (music) music->sprite = SoundManager::instance->_musicToggle ? on : off;
    if (sound) sound->sprite = SoundManager::instance->_soundToggle ? on : off;
}

void SettingPop::SoundOnOff() {
    if (!SoundManager::instance) return;
    if (sound) sound->sprite = SoundManager::instance->_soundToggle ? off : on;
    SoundManager::instance->ToggleSound();
}

void SettingPop::MusicOnOff() {
    if (!SoundManager::instance) return;
    if (music) music->sprite = SoundManager::instance->_musicToggle ? off : on;
    SoundManager::instance->ToggleMusic();
}

// The opener refuses and logs what it may not open; nothing reaches the player.
void SettingPop::MoreApps() { GameServices::Get().Links().Open(Constant::MOREAPPS + MOREAPPS_REFERRER); }
void SettingPop::RateUs() { GameServices::Get().Links().Open(Constant::RATEUS); }

void SettingPop::SelectLanguage(int language) {
    if (language < 0 || language >= LANGUAGE_COUNT || !LocalizationManager::instance) return;
    LocalizationManager::instance->SetLanguage(static_cast<LanguageFiles>(language));
    MarkLanguage();
}

void SettingPop::MarkLanguage() {
    const int chosen = LocalizationManager::instance ? static_cast<int>(LocalizationManager::instance->language()) : 0;
    for (size_t i = 0; i < languageButtons.size(); ++i) {
        const bool on = static_cast<int>(i) == chosen;
        if (languageButtons[i]) languageButtons[i]->sprite = on ? chosenLanguage : otherLanguage;
        if (i < languageTicks.size() && languageTicks[i]) languageTicks[i]->SetActive(on);
    }
}

void SettingPop::Share() {
    if (ShareManager::instance) ShareManager::instance->ShareImage(std::nullopt);
}

}  // namespace game
