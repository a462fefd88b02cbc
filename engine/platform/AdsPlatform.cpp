/*
 * Simulates an ad platform without any network: banners, interstitials, an interstitial cache and
 * consent answers come from the settings. An optional presenter displays them. Results are posted
 * to the main thread queue, so callers get them after their call has returned, as with a real
 * platform. Consent runs in two steps, the information update first and then the form, and the
 * form step fails until an update has succeeded.
 */
#include "engine/platform/AdsPlatform.h"

#include "engine/io/Log.h"

#include <fmt/format.h>

namespace engine {

// Held jointly by the platform and its ads, so a presenter set later also serves ads that already
// exist. The queue is held by reference and must outlive all of them.
struct LocalAdsPlatform::Shared {
    MainThreadQueue& mainThread;
    AdValue impressionValue;
    AdPresenter* presenter = nullptr;
    int loadedAds = 0;

    // Callbacks are posted so they arrive later on the main thread, as a platform's would.
    template <typename F>
    void Later(F&& work) { mainThread.Post(std::forward<F>(work)); }
};

namespace {

class LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
public:
    LocalBanner(std::shared_ptr<LocalAdsPlatform::Shared> shared, std::string unit, BannerPosition position)
        : shared(std::move(shared)), unit(std::move(unit)), position(position) {}

    void LoadAd() override {
        if (destroyed) return;
        // The posted work holds the banner, which therefore lives until the work has run even if
        // its owner lets go.
        auto self = shared_from_this();
        shared->Later([self] {
            // Checked again because Destroy may come between the post and this run; no callback is
            // made then.
            if (self->destroyed) return;
            if (self->unit.empty()) {
                if (self->onLoadFailed) self->onLoadFailed("no ad unit given");
                return;
            }
            self->loaded = true;
            // Each load allows one more paid impression; a banner already on screen takes it right
            // away.
            self->impressionPaid = false;
            if (self->onLoaded) self->onLoaded();
            if (self->visible) self->Impression();
        });
    }
    void Show() override {
        if (destroyed) return;
        visible = true;
        if (shared->presenter) shared->presenter->ShowBanner(unit, position);
        // Load and Show may come in either order: whichever comes second triggers the impression.
        if (loaded) Impression();
    }
    void Hide() override {
        if (destroyed || !visible) return;
        visible = false;
        if (shared->presenter) shared->presenter->HideBanner();
    }
    void Destroy() override {
        // Must precede the flag, since Hide does nothing once `destroyed` is set and the presenter
        // would keep the banner up.
        Hide();
        destroyed = true;
        loaded = false;
    }
    bool isLoaded() const override { return loaded; }
    bool isVisible() const override { return visible; }
    const std::string& adUnit() const override { return unit; }

private:
    std::shared_ptr<LocalAdsPlatform::Shared> shared;
    std::string unit;
    BannerPosition position;
    bool loaded = false, visible = false, destroyed = false, impressionPaid = false;

    // One paid impression per loaded ad, when it is first on screen.
    void Impression() {
        if (impressionPaid) return;
        // Set when the callback is posted, not when it runs, so hiding and showing again in
        // between does not pay twice.
        impressionPaid = true;
        auto self = shared_from_this();
        shared->Later([self] {
            if (self->onPaid && !self->destroyed) self->onPaid(self->shared->impressionValue);
        });
    }
};

class LocalInterstitial : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
public:
    LocalInterstitial(std::shared_ptr<LocalAdsPlatform::Shared> shared, std::string unit, int number)
        : shared(std::move(shared)), unit(std::move(unit)), number(number) {}

    void Show() override {
        if (shown || destroyed) return;
        // An interstitial shows once; later calls do nothing. Destroy prevents a show that has not
        // begun, but does not hold back the paid and closed callbacks of one that has.
        shown = true;
        auto self = shared_from_this();
        shared->Later([self] {
            if (self->onPaid) self->onPaid(self->shared->impressionValue);
        });
        auto closed = [self] {
            if (self->onClosed) self->onClosed();
        };
        // The presenter decides when the ad closes and calls `closed`, which keeps the ad alive
        // until then. Without a presenter the ad closes by itself through the queue.
        if (shared->presenter) shared->presenter->ShowInterstitial(unit, closed);
        else shared->Later(closed);
    }
    void Destroy() override { destroyed = true; }
    const std::string& adUnit() const override { return unit; }
    std::string ResponseInfo() const override { return fmt::format("local test ad {} for unit {}", number, unit); }

private:
    std::shared_ptr<LocalAdsPlatform::Shared> shared;
    std::string unit;
    int number;
    bool shown = false, destroyed = false;
};

class LocalInterstitialCache : public InterstitialCache {
public:
    explicit LocalInterstitialCache(std::shared_ptr<LocalAdsPlatform::Shared> shared) : shared(std::move(shared)) {}

    void Initialize(const InterstitialCacheConfig& cacheConfig) override {
        config = cacheConfig;
        queue.clear();
        // Each call adds at most one ad and announces it: a queue size of 2 gives two ads and two
        // announcements. An empty ad unit leaves the queue empty.
        for (int i = 0; i < config.queueSize; ++i) Fill();
    }
    bool IsAdAvailable(const std::string& adUnit) const override { return adUnit == config.adUnit && !queue.empty(); }

    void Show(const std::string& adUnit) override {
        if (!IsAdAvailable(adUnit)) {
            Log("interstitial cache: no ad ready for {}", adUnit);
            return;
        }
        // Copied out before the erase, which drops the queue's own reference to the ad.
        auto ad = queue.front().ad;
        queue.erase(queue.begin());
        // The ad's own callback carries only the value; the cache adds the unit it was shown for.
        ad->onPaid = [this, adUnit](const AdValue& value) {
            if (onPaid) onPaid(adUnit, value);
        };
        ad->Show();
        // The shown ad has left the queue, so there is room for its replacement.
        Fill();
    }

    void Advance(double seconds) {
        for (Entry& entry : queue) {
            entry.ageSeconds += seconds;
            // A refresh keeps the same ad and only announces it again. The age restarts at zero
            // and any excess is dropped: with a limit of 60, an age of 61 becomes 0, not 1.
            if (entry.ageSeconds >= config.refreshSeconds) {
                entry.ageSeconds = 0;
                Announce();
            }
        }
    }

private:
    struct Entry {
        std::shared_ptr<InterstitialAd> ad;
        double ageSeconds = 0;
    };
    std::shared_ptr<LocalAdsPlatform::Shared> shared;
    InterstitialCacheConfig config;
    std::vector<Entry> queue;

    void Fill() {
        if (config.adUnit.empty() || static_cast<int>(queue.size()) >= config.queueSize) return;
        // The counter is shared with LoadInterstitial, so ad numbers do not repeat between the
        // two.
        queue.push_back({std::make_shared<LocalInterstitial>(shared, config.adUnit, ++shared->loadedAds), 0});
        Announce();
    }
    void Announce() {
        shared->Later([this, unit = config.adUnit] {
            if (onAdAvailable) onAdAvailable(unit);
        });
    }
};

}  // namespace

LocalAdsPlatform::LocalAdsPlatform(const Settings& settings, MainThreadQueue& mainThread)
    : shared(std::make_shared<Shared>(Shared{mainThread,
                                             {settings.adUnits.impressionValueMicros, settings.adUnits.impressionCurrency, AdPrecision::Estimated}})),
      consent(settings.adsConsent),
      cache(std::make_unique<LocalInterstitialCache>(shared)) {}

LocalAdsPlatform::~LocalAdsPlatform() = default;

void LocalAdsPlatform::SetPresenter(AdPresenter* presenter) { shared->presenter = presenter; }

// False when there is no presenter or it closed nothing, so the caller can use the back press
// otherwise.
bool LocalAdsPlatform::CloseFullScreenAdByBack() { return shared->presenter && shared->presenter->CloseFullScreenAd(); }

void LocalAdsPlatform::RequestConsentInfoUpdate(std::function<void(AdError)> done) {
    AdError error;
    if (consent == ConsentAnswer::Error) {
        error = "consent information could not be updated (the settings answer \"error\")";
    } else {
        consentUpdated = true;
        // Only a granted answer allows ads at this point; with the form answer they stay off until
        // the form is completed.
        canRequestAds = consent == ConsentAnswer::Granted;
    }
    shared->Later([done = std::move(done), error] { done(error); });
}

void LocalAdsPlatform::LoadAndShowConsentFormIfRequired(std::function<void(AdError)> done) {
    if (!consentUpdated) {
        shared->Later([done = std::move(done)] { done("consent information has not been updated"); });
        return;
    }
    // Granted and denied need no form, so the step succeeds at once with no error.
    if (consent != ConsentAnswer::Form) {
        shared->Later([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (!shared->presenter) {
        shared->Later([done = std::move(done)] { done("the consent form cannot be shown: nothing presents it"); });
        return;
    }
    shared->presenter->ShowConsentForm([this, done = std::move(done)](bool granted) {
        canRequestAds = granted;
        // The answer replaces the form setting, so a later call finds nothing to ask and completes
        // without showing the form again.
        consent = granted ? ConsentAnswer::Granted : ConsentAnswer::Denied;
        shared->Later([done] { done(std::nullopt); });
    });
}

void LocalAdsPlatform::Initialize(std::function<void()> completed) {
    initialized = true;
    shared->Later([completed = std::move(completed)] {
        // `completed` may be empty, unlike the `done` callbacks of the other requests, which are
        // called unchecked.
        if (completed) completed();
    });
}

std::shared_ptr<BannerView> LocalAdsPlatform::CreateBanner(const std::string& adUnit, BannerPosition position) {
    return std::make_shared<LocalBanner>(shared, adUnit, position);
}

void LocalAdsPlatform::LoadInterstitial(const std::string& adUnit, std::function<void(std::shared_ptr<InterstitialAd>, AdError)> done) {
    if (adUnit.empty()) {
        shared->Later([done = std::move(done)] { done(nullptr, "no ad unit given"); });
        return;
    }
    auto ad = std::make_shared<LocalInterstitial>(shared, adUnit, ++shared->loadedAds);
    // `done` is called with either an ad or an error, not both; the posted work holds the ad until
    // then.
    shared->Later([done = std::move(done), ad] { done(ad, std::nullopt); });
}

InterstitialCache& LocalAdsPlatform::Cache() { return *cache; }

// The cast holds because the constructor makes the cache as a LocalInterstitialCache. Ads age only
// through this call, so without it none is refreshed.
void LocalAdsPlatform::Advance(double seconds) { static_cast<LocalInterstitialCache&>(*cache).Advance(seconds); }

}  // namespace engine
