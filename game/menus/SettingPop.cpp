/*
 * Applies each switch to the manager that owns the setting, then redraws the pop-up from that
 * manager's state, so the pictures are not tracked separately here. Language choice works the same
 * way through the localization manager. Links out and switching the child lock off pass through
 * the grown-up guard.
 */
#include "game/menus/SettingPop.h"

#include "game/core/AdultGate.h"
#include "engine/io/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShareManager.h"
#include "game/core/SoundManager.h"

namespace game {

// Redrawn on each opening, since the settings may have changed while the pop-up was hidden.
void SettingPop::OnEnable() {
    MarkLanguage();
    ShowSwitches();
}

void SettingPop::ShowSwitches() {
    if (SoundManager* sounds = SoundManager::instance.get()) {
        // Each music picture falls back to the sound switch's picture on its own, so a scene may
        // set just one of the two.
        if (music) music->SetSprite(sounds->_musicToggle ? (musicOn ? musicOn : on) : (musicOff ? musicOff : off));
        if (sound) sound->SetSprite(sounds->_soundToggle ? on : off);
    }
    const bool lockOff = ChildLockOff();
    if (childLockOnMark) childLockOnMark->SetActive(!lockOff);
    if (childLockOffMark) childLockOffMark->SetActive(lockOff);
}

void SettingPop::SoundOnOff() {
    if (!SoundManager::instance) return;
    SoundManager::instance->ToggleSound();
    ShowSwitches();
}

void SettingPop::MusicOnOff() {
    if (!SoundManager::instance) return;
    SoundManager::instance->ToggleMusic();
    ShowSwitches();
}

void SettingPop::ChildLockOnOff() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return;
    engine::Ref<SettingPop> self(this);
    // The guard may call this after the pop-up or the manager has gone, so both are looked up
    // again rather than captured as raw pointers.
    const auto set = [self](bool lockOff) {
        GameManager* game = GameManager::instance.get();
        if (!game || !game->gameData) return;
        game->gameData->isChildLockOff = lockOff;
        game->SaveGameData();
        if (self) self->ShowSwitches();
    };
    // With the lock off, one tap turns it on at once; with it on, the change waits for the guard's
    // approval.
    if (manager->gameData->isChildLockOff) set(false);
    else GuardedAction("switching the child lock off", [set] { set(true); });
}

// The opener refuses and logs what it may not open; nothing reaches the player.
void SettingPop::MoreApps() {
    GuardedLink("more apps", Constant::MOREAPPS + MOREAPPS_REFERRER, GameServices::Get().settings().moreAppsWeb);
}
void SettingPop::RateUs() { GuardedLink("rate us", Constant::RATEUS, Constant::RATEUSWEB); }

void SettingPop::SelectLanguage(int language) {
    // The range check must come before the cast, which would accept a number that names no
    // language.
    if (language < 0 || language >= LANGUAGE_COUNT || !LocalizationManager::instance) return;
    LocalizationManager::instance->SetLanguage(static_cast<LanguageFiles>(language));
    MarkLanguage();
}

void SettingPop::MarkLanguage() {
    const int chosen = LocalizationManager::instance ? static_cast<int>(LocalizationManager::instance->language()) : 0;
    for (size_t i = 0; i < languageButtons.size(); ++i) {
        const bool on = static_cast<int>(i) == chosen;
        if (languageButtons[i]) languageButtons[i]->SetSprite(on ? chosenLanguage : otherLanguage);
        // The tick list may be shorter than the button list; the extra buttons just have no tick.
        if (i < languageTicks.size() && languageTicks[i]) languageTicks[i]->SetActive(on);
    }
}

void SettingPop::Share() {
    if (ShareManager::instance) ShareManager::instance->ShareImage(std::nullopt);
}

}  // namespace game
