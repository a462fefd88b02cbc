/*
 * Runs the banner and interstitial ads: it waits for the player's age, asks for consent where the
 * age group requires it, then starts the ad service and answers show and hide calls. Start,
 * ConsentAfterAge, AskConsent and InitializeAfterConsent form one chain, which InitializeAds ends
 * by setting up the interstitial cache and the banner. The request and show methods return early
 * until that chain has set adsAllowed_.
 */
#include "game/core/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/PersistentInstance.h"

namespace game {

void AdManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void AdManager::OnDestroy() {
    // Only the registered instance takes the ads down with it; destroying a duplicate leaves them
    // alone.
    if (instance.get() == this) {
        if (bannerView) bannerView->Destroy();
        if (interstitial) interstitial->Destroy();
    }
}

bool AdManager::HasProvider() { return GameServices::Get().settings().adsProvider != engine::AdsProvider::None; }

// Zero without a provider, so a layout that uses this keeps no room for a banner that cannot come.
float AdManager::BannerSpace() { return HasProvider() ? engine::UiAdPresenter::BANNER_HEIGHT : 0.0f; }

void AdManager::Start() {
    if (instance.get() != this) return;
    if (!HasProvider()) {
        engine::Log(std::string_view("no ads: the ads provider is \"none\""));
        return;
    }
    StartCoroutine(ConsentAfterAge());
}

engine::Routine AdManager::ConsentAfterAge() {
    // The welcome card asks the age on the first run; nothing about ads comes before it.
    const auto savedAge = [] {
        const GameManager* manager = GameManager::instance.get();
        return manager && manager->gameData ? manager->gameData->age : std::nullopt;
    };
    co_await engine::WaitUntil([savedAge] { return savedAge().has_value(); });
    GameServices::Get().Ads().SetRequestConfiguration(engine::AdRequestConfiguration{});
    // The wait above ends only with a saved age, so it can be read directly. Just the one group
    // equal to OLDEST_AGE_GROUP goes through the consent form.
    if (*savedAge() == OLDEST_AGE_GROUP) {
        AskConsent();
        co_return;
    }
    // Younger players are never asked: their requests carry nothing that needs consent.
    adsAllowed_ = true;
    StartCoroutine(InitializeAfterConsent());
}

// The answers arrive later, so each callback holds a Ref and stops if the component has gone by
// then. An error, or a service that still may not request ads, leaves adsAllowed_ unset, and the
// request and show methods keep doing nothing.
void AdManager::AskConsent() {
    engine::Ref<AdManager> self(this);
    auto& ads = GameServices::Get().Ads();
    ads.RequestConsentInfoUpdate([self](engine::AdError error) {
        if (!self) return;
        if (error) {
            engine::LogError(*error);
            return;
        }
        GameServices::Get().Ads().LoadAndShowConsentFormIfRequired([self](engine::AdError formError) {
            if (!self) return;
            if (formError) {
                engine::LogError(*formError);
                return;
            }
            if (!GameServices::Get().Ads().CanRequestAds()) return;
            self->adsAllowed_ = true;
            self->StartCoroutine(self->InitializeAfterConsent());
        });
    });
}

void AdManager::Update() {
    // Limited to the instance, because a second component would advance the service's time twice
    // in one frame.
    if (instance.get() == this) GameServices::Get().Ads().Advance(engine::Time::deltaTime());
}

engine::Routine AdManager::InitializeAfterConsent() {
    co_await engine::WaitForSeconds(4);
    InitializeAds();
}

void AdManager::InitializeAds() {
    const std::string remote = AnalyticsManager::instance ? AnalyticsManager::instance->interstitialAdId : std::string();
    // An id from AnalyticsManager wins over the settings. It is kept in the member because
    // Showinterstitial must ask the cache for the same unit that is configured here.
    adUnitId = remote.empty() ? GameServices::Get().settings().adUnits.interstitial : remote;
    engine::InterstitialCacheConfig config;
    config.adUnit = adUnitId;
    config.queueSize = 1;
    // 300 seconds, five minutes.
    config.refreshSeconds = 5 * 60;
    engine::Ref<AdManager> self(this);
    // `config` is copied into the callback, which may run after this method has returned.
    GameServices::Get().Ads().Initialize([self, config] {
        if (!self) return;
        auto& cache = GameServices::Get().Ads().Cache();
        cache.Initialize(config);
        self->RequestBanner();
        cache.onPaid = [self](const std::string& adUnit, const engine::AdValue& value) {
            if (self) self->GetAdsPriceInterstitial(adUnit, value);
        };
        cache.onAdAvailable = [](const std::string&) {
            // Reached without `self`, so listeners are told even if this component is gone.
            if (OnAdAvailable) OnAdAvailable();
            const std::string line = "Ad available for the ad unit {adUnit}";
            engine::Log(std::string_view(line));
        };
    });
}

// Test mode comes first, then a non-empty id from AnalyticsManager, then the settings.
std::string AdManager::BannerUnit() const {
    const auto& units = GameServices::Get().settings().adUnits;
    if (isTestMood) return units.testBanner;
    const std::string remote = AnalyticsManager::instance ? AnalyticsManager::instance->bannerAdId : std::string();
    return remote.empty() ? units.banner : remote;
}

// Replaces the current banner: the old one is destroyed before the new one is created, so two are
// never held. The new banner is loaded but hidden at once, so it stays out of sight until
// ShowBanner.
void AdManager::RequestBanner() {
    if (!adsAllowed_) return;
    const std::string unit = BannerUnit();
    if (bannerView) bannerView->Destroy();
    bannerView = GameServices::Get().Ads().CreateBanner(unit, engine::BannerPosition::Bottom);
    if (!bannerView) return;
    engine::Ref<AdManager> self(this);
    bannerView->onPaid = [self](const engine::AdValue& value) {
        if (self) self->GetAdsPriceBanner(value);
    };
    engine::Log(std::string_view("Loading banner ad."));
    bannerView->LoadAd();
    bannerView->Hide();
}

void AdManager::ShowBanner() {
    if (!adsAllowed_) return;
    if (!bannerView) RequestBanner();
    // Tested again because RequestBanner can come back without a banner when the service creates
    // none.
    if (!bannerView) return;
    bannerView->Show();
}

void AdManager::HideBanner() {
    // adsAllowed_ need not be tested here, since RequestBanner does so before it makes a banner.
    if (!bannerView) return;
    try {
        bannerView->Hide();
    } catch (...) {
        engine::Log(std::string_view("something wrong in hide banner"));
    }
}

// The old ad is destroyed before the new one is requested, so the field stays empty until the
// answer comes, and remains empty if loading fails.
void AdManager::RequestInterstitial() {
    if (!adsAllowed_) return;
    engine::Log(std::string_view("load inter"));
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    engine::Log(std::string_view("Loading the interstitial ad."));
    const auto& units = GameServices::Get().settings().adUnits;
    engine::Ref<AdManager> self(this);
    GameServices::Get().Ads().LoadInterstitial(isTestMood ? units.testInterstitial : units.interstitial,
                                               [self](std::shared_ptr<engine::InterstitialAd> ad, engine::AdError error) {
                                                   if (!self || !ad || error) return;
                                                   engine::Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
                                                   self->interstitial = std::move(ad);
                                               });
}

void AdManager::Showinterstitial() {
    if (!adsAllowed_) return;
    // Uses the unit chosen in InitializeAds, the one the cache was configured with.
    GameServices::Get().Ads().Cache().Show(adUnitId);
}

namespace {

// The value is in millionths of the currency unit: 1500000 stands for 1.5. The precision is an
// enum, converted to a number and widened because the parameter takes a 64-bit integer.
std::vector<engine::AnalyticsParameter> ImpressionParameters(const engine::AdValue& value, const std::string& unit, const char* network) {
    return {{"valuemicros", std::int64_t{value.valueMicros}},
            {"currency", value.currencyCode},
            {"precision", std::int64_t{static_cast<std::int32_t>(value.precision)}},
            {"adunitid", unit},
            {"network", std::string(network)}};
}

}  // namespace

void AdManager::GetAdsPriceBanner(const engine::AdValue& adValue) {
    // The banner's own unit is reported while it exists, since the id BannerUnit would pick now
    // may have changed since the banner was made.
    const std::string unit = bannerView ? bannerView->adUnit() : BannerUnit();
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventAdImpression(ImpressionParameters(adValue, unit, "admobBanner"));
}

void AdManager::GetAdsPriceInterstitial(const std::string& adUnit, const engine::AdValue& adValue) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventAdImpression(ImpressionParameters(adValue, adUnit, "admobInterstitial"));
}

void CallAd::CallInterstitial() {
    if (!AdManager::instance) return;
    AdManager::instance->RequestInterstitial();
    AdManager::instance->Showinterstitial();
}

// Also works before a banner exists, because ShowBanner requests one when it finds none.
void CallAd::CallBanner() {
    if (AdManager::instance) AdManager::instance->ShowBanner();
}

}  // namespace game
