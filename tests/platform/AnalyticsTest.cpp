#include "engine/platform/AnalyticsPlatform.h"

#include "../net/TestServer.h"
#include "TempFolder.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"

#include <fstream>

using namespace engine;
using engine::testing::RunUntil;

class AnalyticsTest : public engine::testing::TempFolderTest {
protected:
    MainThreadQueue queue;
    std::unique_ptr<WebClient> web;
    Settings settings;

    void SetUp() override {
        TempFolderTest::SetUp();
        PlayerPrefs::Reload();
        web = std::make_unique<WebClient>(WebClientOptions{}, queue);
    }
    void TearDown() override {
        web.reset();
        PlayerPrefs::Reload();
        TempFolderTest::TearDown();
    }
    std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<nlohmann::ordered_json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsScreenViewsAndPropertiesAreJsonLinesWithTimestamps) {
    LocalAnalytics analytics(settings, *web, queue);
    analytics.LogEvent("User_share_gallery");
    analytics.LogEvent("paid_ad_impression", {{"valuemicros", std::int64_t{2500}}, {"currency", std::string("USD")},
                                              {"precision", std::int64_t{1}}, {"adunitid", std::string("u")},
                                              {"network", std::string("admobBanner")}});
    analytics.LogScreenView("Match Gameplay", std::string("Share Screen"));
    analytics.LogScreenView("Gallery", std::nullopt);
    analytics.SetUserProperty("User_sessioncount", "5");

    const auto lines = Lines((root / "data" / "analytics.jsonl").string());
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2025-01-01T00:00:00.000Z").size());
    EXPECT_EQ(lines[0]["name"], "User_share_gallery");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    std::vector<std::string> order;
    for (const auto& [key, value] : lines[1]["parameters"].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
    EXPECT_EQ(lines[1]["parameters"]["valuemicros"], 2500);
    EXPECT_EQ(lines[2]["name"], "screen_view");
    EXPECT_EQ(lines[2]["parameters"]["screen_class"], "Share Screen");
    EXPECT_FALSE(lines[3]["parameters"].contains("screen_class"));
    EXPECT_EQ(lines[4]["kind"], "user_property");
    EXPECT_EQ(lines[4]["value"], "5");
}

TEST_F(AnalyticsTest, RemoteSettingsComeFromAFileOrAnAddress) {
    engine::testing::TestServer server;
    server.Serve("remote.json", std::string(R"({"admob_bannerId": "from-server", "admob_interestitialId": ""})"));
    const auto file = root / "remote.json";
    std::ofstream(file) << R"({"admob_bannerId": "from-file", "other": 3})";
    struct Case {
        std::string source;
        FetchStatus status;
        std::string banner;
    };
    const Case cases[] = {
        {file.string(), FetchStatus::Success, "from-file"},
        {server.Url("/files/remote.json"), FetchStatus::Success, "from-server"},
        {server.Url("/files/absent.json"), FetchStatus::Failure, ""},
        {"", FetchStatus::Failure, ""},
    };
    for (const Case& c : cases) {
        settings.remoteSettings = c.source;
        LocalAnalytics analytics(settings, *web, queue);
        std::optional<FetchStatus> fetched;
        analytics.Remote().Fetch(0, [&](FetchStatus s) { fetched = s; });
        ASSERT_TRUE(RunUntil(queue, [&] { return fetched.has_value(); })) << c.source;
        EXPECT_EQ(*fetched, c.status) << c.source;
        EXPECT_EQ(analytics.Remote().lastFetchStatus(), c.status);
        bool activated = false;
        analytics.Remote().Activate([&] { activated = true; });
        queue.RunPending();
        EXPECT_TRUE(activated);
        EXPECT_EQ(analytics.Remote().GetString("admob_bannerId"), c.banner) << c.source;
        EXPECT_EQ(analytics.Remote().GetString("admob_interestitialId"), "");
    }
}

TEST_F(AnalyticsTest, AnonymousIdIsKeptInThePreferencesAndMessagingNeverFires) {
    std::string first, second;
    {
        LocalAnalytics analytics(settings, *web, queue);
        analytics.SignInAnonymously([&](const SignInResult& r) { first = r.userId; });
        int fired = 0;
        analytics.Messages().SubscribeTokenReceived([&](const std::string&) { ++fired; });
        analytics.Messages().SubscribeMessageReceived([&](const std::string&) { ++fired; });
        queue.RunPending();
        EXPECT_EQ(fired, 0);
    }
    PlayerPrefs::Reload();  // as on the next run
    LocalAnalytics again(settings, *web, queue);
    again.SignInAnonymously([&](const SignInResult& r) { second = r.userId; });
    queue.RunPending();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(PlayerPrefs::GetString(ANONYMOUS_ID_KEY), first);
}
