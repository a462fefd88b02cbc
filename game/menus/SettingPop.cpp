#include "game/menus/SettingPop.h"

#include "game/core/AdultGate.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameServices.h"
#include "game/core/ShareManager.h"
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
void SettingPop::MoreApps() {
    GuardedLink("more apps", Constant::MOREAPPS + MOREAPPS_REFERRER, GameServices::Get().settings().moreAppsWeb);
}
void SettingPop::RateUs() { GuardedLink("rate us", Constant::RATEUS, Constant::RATEUSWEB); }

void SettingPop::Share() {
    if (ShareManager::instance) ShareManager::instance->ShareImage(std::nullopt);
}

}  // namespace game
