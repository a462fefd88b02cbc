#include "game/menus/SettingPop.h"

#include "engine/io/Log.h"
#include "engine/platform/ShareSheet.h"
#include "game/core/Constant.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"

namespace game {

void SettingPop::OnEnable() {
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

void SettingPop::Share() {
    // The share manager comes with the gallery; until then the text goes to the share sheet itself.
    if (!shareSheet) shareSheet = std::make_shared<engine::ShareSheet>(GameServices::Get().settings());
    shareSheet->Share(std::nullopt, Constant::SHARESUBJECT, [](const std::string& result) { engine::Log("share: {}", result); });
}

}  // namespace game
