#pragma once
// The main menu's settings pop-up: sound and music switches, rate, share and more-apps buttons, and
// the language row (one button per language, its name in itself; the chosen one ticked).
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class SettingPop : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SettingPop)

    static inline const std::string MOREAPPS_REFERRER = "&referrer=utm_source%3DNivetta%26utm_term%3DMoreAppsSection";

    engine::SpritePtr on, off;
    engine::Ref<engine::Image> sound, music;
    engine::Ref<engine::GameObject> moreapp;
    // The language buttons in LanguageFiles order; each has a tick shown while it is the chosen one.
    std::vector<engine::Ref<engine::Image>> languageButtons;
    std::vector<engine::Ref<engine::GameObject>> languageTicks;
    engine::SpritePtr chosenLanguage, otherLanguage;

    void OnEnable() override;
    void SoundOnOff();
    void MusicOnOff();
    void MoreApps();
    void RateUs();
    void Share();
    // Shows `language` (a LanguageFiles number) on every text at once and keeps it.
    void SelectLanguage(int language);

private:
    void MarkLanguage();
};

}  // namespace game
