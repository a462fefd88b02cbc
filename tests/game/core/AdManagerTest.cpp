/*
 * Checks when the ad manager asks for consent, when it starts the ads and what it then requests,
 * using an ads platform that counts the calls and passes them on to the local one. Start prepares
 * the settings and the saved record, installs the counting platform, and only then creates the
 * analytics, game and ad managers, so that they begin from that state. A test then lets frames or
 * seconds pass, calls the manager as a scene would, and compares the counters, the log and the
 * analytics lines. A test that calls Start again must first destroy the three managers, because a
 * second ad manager removes itself.
 */
#include "engine/core/GameObject.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/DataHelper.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The local ads platform with every request the game makes counted.
class CountingAds : public engine::LocalAdsPlatform {
public:
    using LocalAdsPlatform::LocalAdsPlatform;
    // Start makes a new platform each time, so these begin at zero for every case of a table.
    int initializations = 0, bannersCreated = 0, interstitialsLoaded = 0, consentUpdates = 0;
    // Unit ids in the order of the requests, so back() is the latest one.
    std::vector<std::string> bannerUnits, interstitialUnits;

    // Counts before passing the call on, so a request that ends in an error is counted too.
    void RequestConsentInfoUpdate(std::function<void(engine::AdError)> done) override {
        ++consentUpdates;
        LocalAdsPlatform::RequestConsentInfoUpdate(std::move(done));
    }
    void Initialize(std::function<void()> completed) override {
        ++initializations;
        LocalAdsPlatform::Initialize(std::move(completed));
    }
    // Hands back the local platform's own banner, so tests can ask it whether it is visible.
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
    // The test provider, and a saved record whose player is in `age` (none: not asked yet).
    void Start(engine::ConsentAnswer consent, const std::string& remoteSettings = "", std::optional<std::string> age = "13+",
               engine::AdsProvider provider = engine::AdsProvider::Test) {
        // The settings must be complete before Reconfigure and before the platform is built from
        // them further down.
        settings.adsConsent = consent;
        settings.adsProvider = provider;
        GameData record;
        record.age = age;
        DataHelper::Save(record);
        if (!remoteSettings.empty()) {
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before its path goes into the settings.
            std::ofstream(data / "remote.json") << remoteSettings;
            settings.remoteSettings = data / "remote.json";
        }
        Reconfigure();
        auto platform = std::make_unique<CountingAds>(settings);
        // The plain pointer is taken before ownership moves to GameServices. It is valid only as
        // long as that platform stays installed, and the next Start replaces it.
        ads = platform.get();
        GameServices::Get().SetAdsPlatform(std::move(platform));
        analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step(6);  // the saved age, then the consent step
    }
    // What every scene may call.
    void CallEverything() {
        // Made to be called at any moment, also when ads are not allowed; in those cases no banner
        // or interstitial request may reach the platform.
        manager->ShowBanner();
        manager->RequestBanner();
        manager->RequestInterstitial();
        manager->Showinterstitial();
        manager->HideBanner();
    }
    // Uses the ordered JSON type, so the parameters keep the order in which they were written and
    // a test can compare it.
    std::vector<nlohmann::ordered_json> Impressions() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& line : AnalyticsLines())
            if (line["name"] == "paid_ad_impression") out.push_back(line["parameters"]);
        return out;
    }
    CountingAds* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdManager* manager = nullptr;
    GameManager* game = nullptr;
};

TEST_F(AdManagerTest, ProviderAndAgeDecideWhetherConsentIsAskedAndAdsStart) {
    struct Case {
        engine::AdsProvider provider;
        std::optional<std::string> age;
        engine::ConsentAnswer consent;
        int consentUpdates;
        bool allowed;
    };
    using P = engine::AdsProvider;
    using C = engine::ConsentAnswer;
    // Consent is granted in the rows without a provider or an age, so only the missing provider or
    // age can stop the ads there. The younger groups have answers other than granted and are still
    // allowed ads, which shows that the answer is not used for them.
    const Case cases[] = {
        {P::None, "13+", C::Granted, 0, false},       // no provider: nothing is asked or started
        {P::None, "6-8", C::Granted, 0, false},
        {P::Test, std::nullopt, C::Granted, 0, false},  // the age comes first
        {P::Test, "2-5", C::Denied, 0, true},          // younger groups are never asked
        {P::Test, "9-12", C::Form, 0, true},
        {P::Test, "13+", C::Denied, 1, false},         // only the oldest group is asked
        {P::Test, "13+", C::Granted, 1, true},
    };
    for (const Case& c : cases) {
        Start(c.consent, "", c.age, c.provider);
        // Longer than the four seconds between consent and ad start-up, so a start that is going
        // to happen has happened by now.
        StepSeconds(5);
        CallEverything();
        Step(3);
        const std::string label = std::string(engine::ToString(c.provider)) + " " + c.age.value_or("no age");
        EXPECT_EQ(ads->consentUpdates, c.consentUpdates) << label;
        EXPECT_EQ(manager->adsAllowed(), c.allowed) << label;
        EXPECT_EQ(ads->initializations, c.allowed ? 1 : 0) << label;
        EXPECT_EQ(ads->bannersCreated > 0, c.allowed) << label;
        // These two follow the provider alone. With the test provider and consent denied, no ads
        // are allowed but the banner space is still kept.
        EXPECT_EQ(AdManager::HasProvider(), c.provider != P::None) << label;
        EXPECT_EQ(AdManager::BannerSpace() > 0, c.provider != P::None) << label;
        // Every request of the run is child-directed and never personalised.
        const engine::AdRequestConfiguration& sent = ads->requestConfiguration();
        EXPECT_TRUE(sent.childDirected && sent.underAgeOfConsent && sent.nonPersonalised) << label;
        EXPECT_EQ(sent.maxContentRating, "G") << label;
        // Without this the next Start would create a second ad manager, which removes itself, and
        // `manager` would point to an object that is gone.
        for (auto* object : {manager->gameObject(), analytics->gameObject(), game->gameObject()}) engine::Destroy(object);
        Step(2);
    }
}

TEST_F(AdManagerTest, AnAgeGivenLaterStartsTheConsentStep) {
    Start(engine::ConsentAnswer::Granted, "", std::nullopt);
    StepSeconds(2);
    EXPECT_EQ(ads->consentUpdates, 0);
    // Changes the live record and not the saved one, so the ad manager must still be watching the
    // age after two seconds without it.
    game->gameData->age = "13+";
    Step(3);
    EXPECT_EQ(ads->consentUpdates, 1);
    EXPECT_TRUE(manager->adsAllowed());
}

TEST_F(AdManagerTest, TheAnalyticsFileHoldsNoDeviceOrAdvertisingIdentifier) {
    Start(engine::ConsentAnswer::Granted);
    StepSeconds(5);
    manager->ShowBanner();
    manager->Showinterstitial();
    Step(3);
    // Stays empty where the file cannot be read, and then the comparison with the machine's id is
    // left out.
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    // An empty file would pass the loop below without checking anything.
    ASSERT_FALSE(AnalyticsLines().empty());
    for (const auto& line : AnalyticsLines()) {
        const std::string text = line.dump();
        // The quote put before each key ties the match to the start of a quoted text: "adid" is
        // found in a key of that name, but not in "adunitid", which the impressions do carry.
        for (const char* key : {"advertising", "device_id", "deviceid", "adid", "idfa", "gaid", "android_id", "mac"})
            EXPECT_EQ(text.find(std::string("\"") + key), std::string::npos) << text;
        if (!machineId.empty()) {
            EXPECT_EQ(text.find(machineId), std::string::npos) << text;
        }
    }
}

TEST_F(AdManagerTest, ConsentDeniedMeansNoAdIsEverRequestedOrShown) {
    Start(engine::ConsentAnswer::Denied);
    // Called once before the start-up delay has passed and once after it, so neither an early nor
    // a late call may get a request through.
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
    // Asks for no particular text: what matters is that an error was logged and that nothing
    // started after it.
    EXPECT_TRUE(log.ContainsError(""));
    EXPECT_EQ(ads->initializations, 0);
    EXPECT_EQ(ads->bannersCreated, 0);
}

TEST_F(AdManagerTest, AfterConsentAndFourSecondsTheCacheAndAHiddenBannerStart) {
    Start(engine::ConsentAnswer::Granted);
    EXPECT_TRUE(manager->adsAllowed());
    // The two steps close in on the four seconds from both sides: nothing may start by 3.9, and by
    // 4.2 the start must have happened exactly once.
    StepSeconds(3.9);
    EXPECT_EQ(ads->initializations, 0);
    StepSeconds(0.3);
    EXPECT_EQ(ads->initializations, 1);
    Step(3);
    EXPECT_EQ(manager->adUnitId, settings.adUnits.interstitial);
    ASSERT_TRUE(manager->bannerView);
    // The banner is requested early but stays hidden until a scene calls ShowBanner.
    EXPECT_FALSE(manager->bannerView->isVisible());
    EXPECT_TRUE(log.Contains("Loading banner ad."));
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("Ad available for the ad unit {adUnit}"));
}

TEST_F(AdManagerTest, PaidImpressionsCarryTheFiveParametersInOrder) {
    Start(engine::ConsentAnswer::Granted);
    StepSeconds(5);
    // The banner is shown first and given frames to report its impression, which is why entry 0
    // below is the banner and entry 1 the interstitial.
    manager->ShowBanner();
    Step(3);
    manager->Showinterstitial();
    Step(3);
    const auto impressions = Impressions();
    ASSERT_EQ(impressions.size(), 2u);
    for (const auto& p : impressions) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : p.items()) keys.push_back(key);
        // Compares whole lists, so a missing, extra or reordered key fails.
        EXPECT_EQ(keys, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
        EXPECT_EQ(p["valuemicros"], settings.adUnits.impressionValueMicros);
        EXPECT_EQ(p["currency"], settings.adUnits.impressionCurrency);
        // Only the type is checked, unlike the value and currency, which come from the settings.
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
    Settle();  // the remote settings are read on a worker thread
    StepSeconds(5);
    EXPECT_EQ(analytics->bannerAdId, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(manager->adUnitId, "ca-app-pub-3333333333333333/4444444444");
    EXPECT_EQ(ads->bannerUnits.back(), "ca-app-pub-1111111111111111/2222222222");
    // Has its effect on requests made from now on, so both kinds are requested again before the
    // latest units are compared.
    manager->isTestMood = true;
    manager->RequestBanner();
    manager->RequestInterstitial();
    EXPECT_EQ(ads->bannerUnits.back(), settings.adUnits.testBanner);
    EXPECT_EQ(ads->interstitialUnits.back(), settings.adUnits.testInterstitial);
    EXPECT_EQ(manager->adUnitId, "ca-app-pub-3333333333333333/4444444444") << "test mode leaves the cached unit";
    // The interstitial arrives through a callback, so some frames must pass before the manager
    // holds it.
    Step(3);
    EXPECT_TRUE(manager->interstitial);
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));
}

// Remote values that are no ad unit id are refused, logged short and quoted, and the settings' units stay.
TEST_F(AdManagerTest, RemoteUnitsThatAreNoIdsAreRefused) {
    const std::string huge(300 * 1024, 'b');
    struct Case { const char* what; std::string banner; };
    // The first and last values are refused for their length. The middle one is short but has a
    // line break, which would start a log line of its own if it were written out unchanged.
    for (const Case& c : {Case{"300 KB", huge}, Case{"a forged log line", "ca-app-pub-1/2\n[error] forged"},
                          Case{"one byte too long", std::string(AnalyticsManager::MAX_AD_UNIT_ID_BYTES + 1, 'c')}}) {
        log.Clear();
        // dump() escapes the line break, so the file is valid JSON and the manager gets the value
        // with a real line break in it.
        Start(engine::ConsentAnswer::Granted, nlohmann::json{{"admob_bannerId", c.banner}}.dump());
        Settle();
        StepSeconds(5);
        EXPECT_EQ(analytics->bannerAdId, "") << c.what;
        EXPECT_EQ(ads->bannerUnits.back(), settings.adUnits.banner) << c.what;
        EXPECT_TRUE(log.ContainsError("remote setting admob_bannerId is not an ad unit id")) << c.what;
        for (const auto& line : log.Lines()) {
            // Far below the 300 KB of the first value, so an error that repeated it in full would
            // fail here.
            EXPECT_LT(line.text.size(), 400u) << c.what;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << c.what << ": no line forged";
        }
        for (const char* name : {"AnalyticsManager", "GameManager", "AdManager"})
            if (auto* go = engine::GameObject::Find(name)) engine::Destroy(go);
        Step();
    }
    // The counterpart of the value one byte too long: exactly the maximum is accepted. The raw
    // string ends just after the value's opening quote, and the last piece closes the quote and
    // the object.
    Start(engine::ConsentAnswer::Granted, R"({"admob_bannerId": ")" + std::string(AnalyticsManager::MAX_AD_UNIT_ID_BYTES, 'c') + "\"}");
    Settle();
    StepSeconds(5);
    EXPECT_EQ(analytics->bannerAdId.size(), AnalyticsManager::MAX_AD_UNIT_ID_BYTES) << "as long as allowed";
}

TEST_F(AdManagerTest, SecondManagerRemovesItself) {
    Start(engine::ConsentAnswer::Granted);
    engine::GameObject::Create("AdManagerAgain")->AddComponent<AdManager>();
    Step(2);
    EXPECT_EQ(AdManager::instance.get(), manager);
    // The second manager takes its whole game object with it, not just the component.
    EXPECT_EQ(engine::GameObject::Find("AdManagerAgain"), nullptr);
}
