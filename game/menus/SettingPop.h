#pragma once
// The main menu's settings pop-up: sound and music switches, rate, share and more-apps buttons.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class SettingPop : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SettingPop)

    static inline const std::string MOREAPPS_REFERRER = "&referrer=utm_source%3DNivetta%26utm_term%3DMoreAppsSection";

    engine::SpritePtr on, off;
    engine::Ref<engine::Image> sound, music;
    engine::Ref<engine::GameObject> moreapp;

    void OnEnable() override;
    void SoundOnOff();
    void MusicOnOff();
    void MoreApps();
    void RateUs();
    void Share();
};

}  // namespace game
