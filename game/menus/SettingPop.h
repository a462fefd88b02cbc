#pragma once
// The main menu's settings pop-up: sound, music and child-lock switches, rate, share and more-apps
// buttons (each switch shows its own picture for on and off), and the language row (one button per
// language, its name in itself; the chosen one ticked).
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class SettingPop : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SettingPop)

    static inline const std::string MOREAPPS_REFERRER = "&referrer=utm_source%3DNivetta%26utm_term%3DMoreAppsSection";

    engine::SpritePtr on, off;            // the sound switch
    engine::SpritePtr musicOn, musicOff;  // the music switch; the sound pair when not set
    engine::Ref<engine::Image> sound, music;
    // The child lock: the padlock shows while links out ask a grown-up first; the open mark while not.
    engine::Ref<engine::GameObject> childLockOnMark, childLockOffMark;
    engine::Ref<engine::GameObject> moreapp;
    // The language buttons in LanguageFiles order; each has a tick shown while it is the chosen one.
    std::vector<engine::Ref<engine::Image>> languageButtons;
    std::vector<engine::Ref<engine::GameObject>> languageTicks;
    engine::SpritePtr chosenLanguage, otherLanguage;

    void OnEnable() override;
    void SoundOnOff();
    void MusicOnOff();
    // Switching the lock off asks a grown-up; switching it back on does not.
    void ChildLockOnOff();
    void MoreApps();
    void RateUs();
    void Share();
    // Shows `language` (a LanguageFiles number) on every text at once and keeps it.
    void SelectLanguage(int language);

private:
    void MarkLanguage();
    void ShowSwitches();
};

}  // namespace game
