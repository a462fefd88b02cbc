/*
 * Drives the local ad platform through consent, banners, the interstitial cache and single
 * interstitials, with settings in place of a real ad network. Platform callbacks arrive through a
 * main-thread queue that each test drains by hand, so a test decides when a load, a payment or an
 * answer lands. A presenter that only records its calls shows what would have reached the screen
 * and in which order. The value set in the settings comes back in the paid callbacks, which ties a
 * payment to an impression.
 */
#include "engine/platform/AdsPlatform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct RecordingPresenter : AdPresenter {
    std::vector<std::string> calls;
    std::function<void()> closeInterstitial;
    bool consentAnswer = true;
    void ShowBanner(const std::string& unit, BannerPosition) override { calls.push_back("banner " + unit); }
    void HideBanner() override { calls.push_back("hide banner"); }
    // Keeps the close callback instead of running it. The cache test never runs it either, so the
    // payment and the refill seen there do not depend on a reported close.
    void ShowInterstitial(const std::string& unit, std::function<void()> closed) override {
        calls.push_back("interstitial " + unit);
        closeInterstitial = std::move(closed);
    }
    // Answers inside the call, so a test needs no further step between showing the form and
    // getting its answer.
    void ShowConsentForm(std::function<void(bool)> answered) override {
        calls.push_back("consent form");
        answered(consentAnswer);
    }
};

// An impression worth 2500 micros is 0.0025 of the currency unit. The currency is set as well so
// that the banner test can follow both into the paid callback.
Settings WithConsent(ConsentAnswer answer) {
    Settings s;
    s.adsConsent = answer;
    s.adUnits.impressionValueMicros = 2500;
    s.adUnits.impressionCurrency = "EUR";
    return s;
}

}  // namespace

TEST(AdsPlatform, ConsentAnswersFromTheSettings) {
    struct Case {
        ConsentAnswer answer;
        bool presenter;
        bool formAnswer;
        bool updateFails;
        bool formFails;
        bool canRequestAds;
    };
    // A granted or denied answer needs no form, so the form step succeeds without a presenter.
    // With Form, the presenter's answer decides; without a presenter the form step fails and ads
    // stay off. Error fails both steps.
    const Case cases[] = {
        {ConsentAnswer::Granted, false, false, false, false, true},
        {ConsentAnswer::Denied, false, false, false, false, false},
        {ConsentAnswer::Error, false, false, true, true, false},
        {ConsentAnswer::Form, true, true, false, false, true},
        {ConsentAnswer::Form, true, false, false, false, false},
        {ConsentAnswer::Form, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        MainThreadQueue queue;
        RecordingPresenter presenter;
        presenter.consentAnswer = c.formAnswer;
        LocalAdsPlatform ads(WithConsent(c.answer), queue);
        if (c.presenter) ads.SetPresenter(&presenter);
        // Both start out holding an error, so a row that expects success passes only if the
        // callback ran and cleared it.
        AdError update = "not called", form = "not called";
        ads.RequestConsentInfoUpdate([&](AdError e) { update = e; });
        // The queue is drained between the two steps so that the consent update has finished
        // before the form is asked for.
        queue.RunPending();
        ads.LoadAndShowConsentFormIfRequired([&](AdError e) { form = e; });
        queue.RunPending();
        const std::string what = std::string(ToString(c.answer)) + (c.presenter ? " with presenter" : "");
        EXPECT_EQ(update.has_value(), c.updateFails) << what;
        EXPECT_EQ(form.has_value(), c.formFails) << what;
        EXPECT_EQ(ads.CanRequestAds(), c.canRequestAds) << what;
    }
}

TEST(AdsPlatform, BannerLoadsShowsHidesAndPaysOncePerLoadedAd) {
    MainThreadQueue queue;
    RecordingPresenter presenter;
    LocalAdsPlatform ads(WithConsent(ConsentAnswer::Granted), queue);
    ads.SetPresenter(&presenter);
    bool initialised = false;
    ads.Initialize([&] { initialised = true; });
    queue.RunPending();
    EXPECT_TRUE(initialised);

    auto banner = ads.CreateBanner("unit-b", BannerPosition::Bottom);
    std::vector<AdValue> paid;
    int loaded = 0;
    banner->onLoaded = [&] { ++loaded; };
    banner->onPaid = [&](const AdValue& v) { paid.push_back(v); };
    banner->LoadAd();
    // The load still completes for a hidden banner, but the presenter hears nothing of it: the
    // call list checked below begins with the first Show.
    banner->Hide();  // hidden at once, as the ad manager does
    queue.RunPending();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(paid.empty());  // no impression while hidden

    // Two shows before the queue runs give two presenter calls but one payment, because the loaded
    // ad pays once however often it reappears.
    banner->Show();
    banner->Hide();
    banner->Show();
    queue.RunPending();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].valueMicros, 2500);
    EXPECT_EQ(paid[0].currencyCode, "EUR");
    EXPECT_EQ(paid[0].precision, AdPrecision::Estimated);
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"banner unit-b", "hide banner", "banner unit-b"}));

    // Destroying a visible banner takes it off the screen. The Show after it must add no call,
    // which is why the last entry is still the hide.
    banner->Destroy();
    EXPECT_FALSE(banner->isVisible());
    banner->Show();
    EXPECT_EQ(presenter.calls.back(), "hide banner");

    // Creating a banner without a unit succeeds; the failure is reported only when it is asked to
    // load.
    auto noUnit = ads.CreateBanner("", BannerPosition::Bottom);
    std::string failure;
    noUnit->onLoadFailed = [&](const std::string& e) { failure = e; };
    noUnit->LoadAd();
    queue.RunPending();
    EXPECT_EQ(failure, "no ad unit given");
}

TEST(AdsPlatform, InterstitialCacheAnnouncesShowsPaysAndRefreshes) {
    MainThreadQueue queue;
    RecordingPresenter presenter;
    LocalAdsPlatform ads(WithConsent(ConsentAnswer::Granted), queue);
    ads.SetPresenter(&presenter);
    InterstitialCache& cache = ads.Cache();
    std::vector<std::string> available;
    std::vector<std::pair<std::string, std::int64_t>> paid;
    // Handlers are set before Initialize so that the first announcement is not missed.
    cache.onAdAvailable = [&](const std::string& unit) { available.push_back(unit); };
    cache.onPaid = [&](const std::string& unit, const AdValue& v) { paid.emplace_back(unit, v.valueMicros); };

    cache.Show("unit-i");  // not initialised: nothing to show
    cache.Initialize({"unit-i", 1, 300});
    queue.RunPending();
    EXPECT_EQ(available, std::vector<std::string>{"unit-i"});
    EXPECT_FALSE(cache.IsAdAvailable("other"));

    cache.Show("unit-i");
    queue.RunPending();
    // The exact list also proves that the Show before initialisation reached no presenter.
    EXPECT_EQ(presenter.calls, std::vector<std::string>{"interstitial unit-i"});
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, std::int64_t>>{{"unit-i", 2500}}));
    EXPECT_EQ(available.size(), 2u);  // the queue refills after a show
    // The count goes from 1 after initialisation to 2 after the show, stays there at 299 seconds
    // and becomes 3 at 300, so the refresh is due on the full interval and not one second later.
    ads.Advance(299);
    queue.RunPending();
    EXPECT_EQ(available.size(), 2u);
    ads.Advance(1);
    queue.RunPending();
    EXPECT_EQ(available.size(), 3u);  // refreshed after five minutes
}

TEST(AdsPlatform, DirectInterstitialLoadsAndClosesWithoutAPresenter) {
    MainThreadQueue queue;
    LocalAdsPlatform ads(WithConsent(ConsentAnswer::Granted), queue);
    std::shared_ptr<InterstitialAd> ad;
    AdError error = "not called";
    ads.LoadInterstitial("unit-d", [&](std::shared_ptr<InterstitialAd> a, AdError e) { ad = a, error = e; });
    queue.RunPending();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    EXPECT_NE(ad->ResponseInfo().find("unit-d"), std::string::npos);
    bool closed = false, paid = false;
    // The handlers go on after the load has delivered the ad and before Show. With no presenter to
    // report a close, the ad closes by itself once the queue runs.
    ad->onClosed = [&] { closed = true; };
    ad->onPaid = [&](const AdValue&) { paid = true; };
    ad->Show();
    queue.RunPending();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(paid);
}
