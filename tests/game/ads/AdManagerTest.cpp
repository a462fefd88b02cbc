/*
 * Checks when the ad manager asks for ads, with which unit ids, and what it reports to analytics.
 * Start applies the consent answer and any remote settings, installs a platform that counts
 * requests, and only then creates the analytics and ad managers. Tests move game time past the
 * manager's four-second delay, call its methods as scenes would, and compare the counters, the log
 * and the recorded analytics lines.
 */
#include "engine/core/GameObject.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The local ads platform with every request the game makes counted.
class CountingAds : public engine::LocalAdsPlatform {
public:
    using LocalAdsPlatform::LocalAdsPlatform;
    // Counted as a call arrives, before the local platform handles it, so these are requests made
    // and not ads delivered.
    int initializations = 0, bannersCreated = 0, interstitialsLoaded = 0;
    // Unit ids in the order they were requested; back() is the latest one.
    std::vector<std::string> bannerUnits, interstitialUnits;

    void Initialize(std::function<void()> completed) override {
        ++initializations;
        LocalAdsPlatform::Initialize(std::move(completed));
    }
    std::shared_ptr<engine::BannerView> CreateBanner(const std::string& unit, engine::BannerPosition position) override {
        ++bannersCreated;
        bannerUnits.push_back(unit);
        return LocalAdsPlatform::CreateBanner(unit, position);
    }
    void LoadInterstitial(const std::string& unit, std::function<void(std::shared_ptr<engine::InterstitialAd>, engine::AdError)> done) override {
        ++interstitialsLoaded;
        interstitialUnits.push_back(unit);
        LocalAdsPlatform::LoadInterstitial(unit, std::move(done));
    }
};

}  // namespace

class AdManagerTest : public GameTest {
protected:
    void Start(engine::ConsentAnswer consent, const std::string& remoteSettings = "") {
        settings.adsConsent = consent;
        if (!remoteSettings.empty()) {
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before Reconfigure below.
            std::ofstream(data / "remote.json") << remoteSettings;
            settings.remoteSettings = data / "remote.json";
        }
        Reconfigure();
        auto platform = std::make_unique<CountingAds>(settings);
        // Ownership moves to the services on the next line, so the plain pointer for reading the
        // counters has to be taken first. It is valid only while the services keep this platform.
        ads = platform.get();
        GameServices::Get().SetAdsPlatform(std::move(platform));
        analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        // Created last, so that the manager's very first request already meets the counting
        // platform.
        manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step(3);
    }
    // What every scene may call.
    void CallEverything() {
        manager->ShowBanner();
        manager->RequestBanner();
        manager->RequestInterstitial();
        manager->Showinterstitial();
        manager->HideBanner();
    }
    // Gives the parameters of paid impressions in the order they were recorded. The ordered JSON
    // type matters: the plain one sorts its keys, and the test of the parameter order would then
    // compare the sorted order.
    std::vector<nlohmann::ordered_json> Impressions() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& line : AnalyticsLines())
            if (line["name"] == "paid_ad_impression") out.push_back(line["parameters"]);
        return out;
    }
    CountingAds* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdManager* manager = nullptr;
};

// The calls are made both before and after the four-second mark, so neither an early request nor a
// delayed start can go unnoticed.
TEST_F(AdManagerTest, ConsentDeniedMeansNoAdIsEverRequestedOrShown) {
    Start(engine::ConsentAnswer::Denied);
    CallEverything();
    StepSeconds(6);
    CallEverything();
    Step(5);
    EXPECT_FALSE(manager->adsAllowed());
    EXPECT_EQ(ads->initializations, 0);
    EXPECT_EQ(ads->bannersCreated, 0);
    EXPECT_EQ(ads->interstitialsLoaded, 0);
    EXPECT_FALSE(manager->bannerView);
    EXPECT_TRUE(Impressions().empty());
}

TEST_F(AdManagerTest, ConsentErrorIsLoggedAndEndsTheAdStartUp) {
    Start(engine::ConsentAnswer::Error);
    StepSeconds(5);
    CallEverything();
    EXPECT_TRUE(log.ContainsError(""));
    EXPECT_EQ(ads->initializations, 0);
    EXPECT_EQ(ads->bannersCreated, 0);
}

TEST_F(AdManagerTest, AfterConsentAndFourSecondsTheCacheAndAHiddenBannerStart) {
    Start(engine::ConsentAnswer::Granted);
    EXPECT_TRUE(manager->adsAllowed());
    // The two steps bracket the delay: after 3.9 seconds nothing has been initialized, after 4.2
    // it has. The three frames stepped in Start come on top, so the margin below four seconds is
    // small.
    StepSeconds(3.9);
    EXPECT_EQ(ads->initializations, 0);
    StepSeconds(0.3);
    EXPECT_EQ(ads->initializations, 1);
    Step(3);
    EXPECT_EQ(manager->adUnitId, settings.adUnits.interstitial);
    ASSERT_TRUE(manager->bannerView);
    // The banner is created at this point but stays hidden until something calls ShowBanner.
    EXPECT_FALSE(manager->bannerView->isVisible());
    EXPECT_TRUE(log.Contains("Loading banner ad."));
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("Ad available for the ad unit {adUnit}"));
}

TEST_F(AdManagerTest, PaidImpressionsCarryTheFiveParametersInOrder) {
    Start(engine::ConsentAnswer::Granted);
    // Five seconds cover the four-second delay and leave time for the first ads to load, so both
    // can be shown below.
    StepSeconds(5);
    manager->ShowBanner();
    Step(3);
    manager->Showinterstitial();
    Step(3);
    const auto impressions = Impressions();
    // Exactly two, one for each ad shown. The banner goes first, so index 0 is the banner and
    // index 1 the interstitial.
    ASSERT_EQ(impressions.size(), 2u);
    for (const auto& p : impressions) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : p.items()) keys.push_back(key);
        // Comparing vectors checks the order of the keys as well as their names.
        EXPECT_EQ(keys, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
        EXPECT_EQ(p["valuemicros"], settings.adUnits.impressionValueMicros);
        EXPECT_EQ(p["currency"], settings.adUnits.impressionCurrency);
        EXPECT_TRUE(p["precision"].is_number_integer());
    }
    EXPECT_EQ(impressions[0]["network"], "admobBanner");
    EXPECT_EQ(impressions[0]["adunitid"], settings.adUnits.banner);
    EXPECT_EQ(impressions[1]["network"], "admobInterstitial");
    EXPECT_EQ(impressions[1]["adunitid"], settings.adUnits.interstitial);
}

TEST_F(AdManagerTest, RemoteUnitsAndTestMode) {
    Start(engine::ConsentAnswer::Granted, R"({"admob_bannerId": "ca-app-pub-1111111111111111/2222222222",
                                              "admob_interestitialId": "ca-app-pub-3333333333333333/4444444444"})");
    // The remote ids have to be in before the four-second mark, when the manager makes its first
    // requests; otherwise those would go out with the ids from the local settings.
    Settle();  // the remote settings are read on a worker thread
    StepSeconds(5);
    EXPECT_EQ(analytics->bannerAdId, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(manager->adUnitId, "ca-app-pub-3333333333333333/4444444444");
    EXPECT_EQ(ads->bannerUnits.back(), "ca-app-pub-1111111111111111/2222222222");
    // Switched on after start-up, which shows that the flag is read at each request: the next
    // banner and interstitial already use the test units.
    manager->isTestMood = true;
    manager->RequestBanner();
    manager->RequestInterstitial();
    EXPECT_EQ(ads->bannerUnits.back(), settings.adUnits.testBanner);
    EXPECT_EQ(ads->interstitialUnits.back(), settings.adUnits.testInterstitial);
    EXPECT_EQ(manager->adUnitId, "ca-app-pub-3333333333333333/4444444444") << "test mode leaves the cached unit";
    // The interstitial arrives through a callback, so a few frames pass before it is looked for.
    Step(3);
    EXPECT_TRUE(manager->interstitial);
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));
}

// The first manager keeps its place as the instance. The newcomer takes its whole game object with
// it, not just the component, which is why the search by name finds nothing.
TEST_F(AdManagerTest, SecondManagerRemovesItself) {
    Start(engine::ConsentAnswer::Granted);
    engine::GameObject::Create("AdManagerAgain")->AddComponent<AdManager>();
    Step(2);
    EXPECT_EQ(AdManager::instance.get(), manager);
    EXPECT_EQ(engine::GameObject::Find("AdManagerAgain"), nullptr);
}
