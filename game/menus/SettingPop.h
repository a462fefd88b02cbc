#pragma once
// The main menu's settings pop-up: sound, music and child-lock switches, rate, share and more-apps
// buttons. Each switch shows its own picture for on and off.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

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

    void OnEnable() override;
    void SoundOnOff();
    void MusicOnOff();
    // Switching the lock off asks a grown-up; switching it back on does not.
    void ChildLockOnOff();
    void MoreApps();
    void RateUs();
    void Share();

private:
    void ShowSwitches();
};

}  // namespace game
