#pragma once
// An alternative home-screen controller with its own rate-us, settings, more-apps, social and
// welcome canvases. The welcome panel and the promotion's buttons call it; the main menu does not.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <array>
#include <string>

namespace game {

class MenuSceneManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(MenuSceneManager)

    static inline engine::Ref<MenuSceneManager> instance;

    engine::Ref<engine::GameObject> rateUsCanvas, textPanel, SettingCanvas, moreAppsCanvas, moreAppsNotification, welcomeCanvas;
    engine::Ref<engine::Button> rateButton;  // carries its own audio source
    engine::Ref<engine::Image> soundOnOffImage, musicOnOffImage;
    std::array<engine::SpritePtr, 2> onOffSprites;  // 0: the setting is on, 1: off

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine ShowWelcomeCanvas();
    void CloseWelcomeCanvas();
    void ShowSetting(bool status);
    void ShowRateUsCanvas(bool status);
    void RateUsClick();
    void RateUsButtonClick();
    void RateUsSave();
    void RateUsNeverButtonClick();
    void SoundToggle();
    void MusicToggle();
    void FacebookClick();
    bool CheckPackageAppIsPresent(const std::string& package);
    void ShowYoutube();
    void ShowMoreAppsCanvas(bool status);
    void AppAdClick(std::int32_t appId);
    void MoreAppsButtonClick();
    void LoadGameScene(const std::string& sceneName);
};

}  // namespace game
