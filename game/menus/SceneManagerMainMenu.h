#pragma once
// A second alternative home-screen controller: counts the run, offers rate-us or the promotion,
// and closes its canvases with the back key. Nothing in the game calls it; a scene may carry it.
#include "engine/core/Component.h"
#include "game/core/GameData.h"

#include <memory>
#include <string>

namespace game {

class SceneManagerMainMenu : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SceneManagerMainMenu)

    static inline engine::Ref<SceneManagerMainMenu> instance;

    std::shared_ptr<GameData> gameData;
    engine::Ref<engine::GameObject> rateUs, SettingsCanvas, moreAppsCanvas;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowRateUsCanvas();
    void HideRateUsCanvas();
    void RateButtonClick();
    void NeverButtonClick();
    void EnableDisableSettingsCanvas(bool value);
    void ShowMoreAppsCanvas(bool status);
    void AppAdClick(std::int32_t appId);
    void MoreAppsButtonClick();
    void FBButtonClick();
    void YoutubeButtonClick();
    engine::Routine OpenLink(std::string link, std::string fallback = {});

private:
    void SaveGame();
    // Bumped to stop every running OpenLink: each routine opens only while its generation is current.
    int openLinkGeneration = 0;
};

}  // namespace game
