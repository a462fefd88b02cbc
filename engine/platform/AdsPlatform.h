#pragma once
// The ads platform the ad manager talks to: consent, initialisation, a banner view, directly
// loaded interstitials and an interstitial cache, with paid and ad-available events. Every
// callback and event arrives on the main thread. LocalAdsPlatform is the desktop form: it fills
// every request with a labelled placeholder that an AdPresenter draws.
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    AdPrecision precision = AdPrecision::Unknown;
};

enum class BannerPosition { Bottom, Top };

// Draws the placeholders; the UI supplies one. Without it, ads are tracked but not drawn and an
// interstitial closes as soon as it is shown.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void ShowBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    // Calls `closed` when the player closes the card.
    virtual void ShowInterstitial(const std::string& adUnit, std::function<void()> closed) = 0;
    // Calls `answered` with the player's choice.
    virtual void ShowConsentForm(std::function<void(bool granted)> answered) = 0;
    // The back key: closes a shown full-screen ad as its close button does; false when none is shown.
    virtual bool CloseFullScreenAd() { return false; }
};

using AdError = std::optional<std::string>;  // nullopt: no error

// What every request tells the ad network about the audience. The defaults are the only ones this
// game uses: its players are children, so ads are never personalised and stay general-audience.
struct AdRequestConfiguration {
    bool childDirected = true;
    bool underAgeOfConsent = true;
    bool nonPersonalised = true;
    std::string maxContentRating = "G";

    bool operator==(const AdRequestConfiguration&) const = default;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isVisible() const = 0;
    virtual const std::string& adUnit() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& adUnit() const = 0;
    virtual std::string ResponseInfo() const = 0;

    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onClosed;
};

struct InterstitialCacheConfig {
    std::string adUnit;
    int queueSize = 1;
    double refreshSeconds = 300;
};

class InterstitialCache {
public:
    virtual ~InterstitialCache() = default;
    virtual void Initialize(const InterstitialCacheConfig& config) = 0;
    virtual bool IsAdAvailable(const std::string& adUnit) const = 0;
    virtual void Show(const std::string& adUnit) = 0;  // no result; nothing happens when none is ready

    std::function<void(const std::string& adUnit, const AdValue&)> onPaid;
    std::function<void(const std::string& adUnit)> onAdAvailable;
};

class AdsPlatform {
public:
    virtual ~AdsPlatform() = default;
    virtual void RequestConsentInfoUpdate(std::function<void(AdError)> done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(AdError)> done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void Initialize(std::function<void()> completed) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void LoadInterstitial(const std::string& adUnit,
                                  std::function<void(std::shared_ptr<InterstitialAd>, AdError)> done) = 0;
    virtual InterstitialCache& Cache() = 0;
    // Game time, for the cache's refresh interval.
    virtual void Advance(double seconds) = 0;
    // The back key over a full-screen ad closes the ad, not the game under it; true when it did.
    // A platform whose ads take the back key themselves leaves this false.
    virtual bool CloseFullScreenAdByBack() { return false; }

    // Applies to every later request; set before Initialize.
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) { requestConfiguration_ = configuration; }
    const AdRequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

private:
    AdRequestConfiguration requestConfiguration_;
};

class LocalAdsPlatform : public AdsPlatform {
public:
    explicit LocalAdsPlatform(const Settings& settings, MainThreadQueue& mainThread = MainThreadQueue::Default());
    ~LocalAdsPlatform() override;

    void SetPresenter(AdPresenter* presenter);

    void RequestConsentInfoUpdate(std::function<void(AdError)> done) override;
    void LoadAndShowConsentFormIfRequired(std::function<void(AdError)> done) override;
    bool CanRequestAds() const override { return canRequestAds; }
    void Initialize(std::function<void()> completed) override;
    bool isInitialized() const { return initialized; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void LoadInterstitial(const std::string& adUnit, std::function<void(std::shared_ptr<InterstitialAd>, AdError)> done) override;
    InterstitialCache& Cache() override;
    void Advance(double seconds) override;
    bool CloseFullScreenAdByBack() override;

    struct Shared;  // state the placeholder ads reach back into

private:
    std::shared_ptr<Shared> shared;
    ConsentAnswer consent;
    bool consentUpdated = false;
    bool canRequestAds = false;
    bool initialized = false;
    std::unique_ptr<InterstitialCache> cache;
};

}  // namespace engine
