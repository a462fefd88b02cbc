#pragma once
// Draws the local ads platform's placeholders with the engine UI: a labelled strip for the banner,
// a labelled card with a close button for an interstitial, and a two-button consent card. The
// canvas is persistent and drawn above every scene.
#include "engine/core/GameObject.h"
#include "engine/platform/AdsPlatform.h"

#include <functional>

namespace engine {

class UiAdPresenter : public AdPresenter {
public:
    UiAdPresenter();
    ~UiAdPresenter() override;

    void ShowBanner(const std::string& adUnit, BannerPosition position) override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& adUnit, std::function<void()> closed) override;
    void ShowConsentForm(std::function<void(bool granted)> answered) override;
    bool CloseFullScreenAd() override;

    // Sorting order of the ads canvas: above the game's canvases.
    static constexpr int CANVAS_ORDER = 1000;
    // The banner strip's height in canvas px (of the 1080-wide canvas); layouts keep it free.
    static constexpr float BANNER_HEIGHT = 150;

private:
    void EnsureCanvas();
    Ref<GameObject> canvas;
    Ref<GameObject> banner;
    Ref<GameObject> interstitial;
    std::function<void()> closeInterstitial;  // its close button's work, while it is shown
    Ref<GameObject> consent;
};

}  // namespace engine
