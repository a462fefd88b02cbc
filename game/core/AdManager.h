#pragma once
// The one owner of network ads: asks for consent, starts the ads platform and its interstitial
// cache, keeps one banner at the bottom of the screen, shows interstitials when scenes ask, and
// reports the revenue of every paid impression. Until consent allows ads, every ad call does nothing.
// With the provider "none" (the default) nothing is ever asked, requested or drawn. Every request is
// child-directed and non-personalised; only the oldest age group is asked for consent, after the age.
#include "engine/core/Component.h"
#include "engine/platform/AdsPlatform.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class AdManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AdManager)

    static inline engine::Ref<AdManager> instance;
    // Fired whenever the interstitial cache reports an ad ready.
    static inline std::function<void()> OnAdAvailable = [] {};

    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::BannerView> bannerView;
    bool isTestMood = false;
    std::string adUnitId;  // the cached interstitial's unit, fixed at initialisation

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    void Showinterstitial();
    void GetAdsPriceBanner(const engine::AdValue& adValue);
    void GetAdsPriceInterstitial(const std::string& adUnit, const engine::AdValue& adValue);

    bool adsAllowed() const { return adsAllowed_; }

    // Whether this run has an ads provider at all; without one no ad or video offer is shown.
    static bool HasProvider();
    // Canvas px at the bottom of the screen that layouts keep free of items: the banner's height
    // when the provider draws banners, else 0. Every design and share layout reads this one rule.
    static float BannerSpace();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ConsentAfterAge();
    void AskConsent();
    engine::Routine InitializeAfterConsent();
    void InitializeAds();
    std::string BannerUnit() const;

    bool adsAllowed_ = false;
};

// Lets scene buttons ask for ads.
class CallAd : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(CallAd)
    void CallInterstitial();
    void CallBanner();
};

}  // namespace game
