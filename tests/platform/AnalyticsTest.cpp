/*
 * Checks LocalAnalytics by what it leaves behind: lines in the analytics file, rotated files,
 * remote settings and a stored anonymous id. Logged events are read straight back from disk, while
 * fetches, activations and sign-ins report through callbacks, so those tests run the queue before
 * they look. Remote settings take two steps, a fetch and then an activation, before values are
 * read. The preferences are shared by the whole process, so they are reloaded around each test and
 * to imitate a restart.
 */
#include "engine/platform/AnalyticsPlatform.h"

#include "../net/TestServer.h"
#include "TempFolder.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::RunUntil;

// The client is held by pointer so that it can be created after the base class has set up its
// folder and destroyed before that folder's TearDown. The queue is declared first and outlives it.
class AnalyticsTest : public engine::testing::TempFolderTest {
protected:
    MainThreadQueue queue;
    std::unique_ptr<WebClient> web;
    Settings settings;

    void SetUp() override {
        TempFolderTest::SetUp();
        // Comes after the base SetUp, so that values kept from an earlier test are dropped once
        // this test's folder is in place.
        PlayerPrefs::Reload();
        web = std::make_unique<WebClient>(WebClientOptions{}, queue);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the client and its transfers end first, the base class comes
        // last.
        web.reset();
        PlayerPrefs::Reload();
        TempFolderTest::TearDown();
    }
    // ordered_json keeps keys in the order they were written, which the parameter order check
    // needs; plain json would sort them. A malformed line makes parse throw and fails the test,
    // and a file that cannot be opened gives no lines.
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

    // The logger is still alive here, so each call must have reached the file by itself, without
    // waiting for a flush at destruction.
    const auto lines = Lines((root / "data" / "analytics.jsonl").string());
    ASSERT_EQ(lines.size(), 5u);
    // The times vary from run to run, so only their length is compared: 24 characters,
    // milliseconds and the final Z included.
    for (const auto& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2025-01-01T00:00:00.000Z").size());
    EXPECT_EQ(lines[0]["name"], "User_share_gallery");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    std::vector<std::string> order;
    for (const auto& [key, value] : lines[1]["parameters"].items()) order.push_back(key);
    // This is the order of the call. Sorted keys would begin with "adunitid".
    EXPECT_EQ(order, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
    EXPECT_EQ(lines[1]["parameters"]["valuemicros"], 2500);
    EXPECT_EQ(lines[2]["name"], "screen_view");
    EXPECT_EQ(lines[2]["parameters"]["screen_class"], "Share Screen");
    // Without a screen class the key is left out altogether, not written as null or as an empty
    // string.
    EXPECT_FALSE(lines[3]["parameters"].contains("screen_class"));
    EXPECT_EQ(lines[4]["kind"], "user_property");
    EXPECT_EQ(lines[4]["value"], "5");
}

// The file rotates as the log does, so years of starts keep at most a few megabytes.
TEST_F(AnalyticsTest, TheFileRotatesPastItsLimitKeepingThreeOlderOnes) {
    LocalAnalytics analytics(settings, *web, queue);
    const std::filesystem::path folder = root / "data";
    const auto file = [&](const char* name) { return folder / name; };
    // Three older files are kept, so the rounds run from 1 to 5, two more than fit. Each new event
    // pushes the full file to .1 and shifts the others up. After "last", round5 is in .1, round4
    // in .2 and round3 in .3, while round1 and round2 are gone.
    for (int round = 1; round <= ANALYTICS_FILES_KEPT + 2; ++round) {
        analytics.LogEvent("round" + std::to_string(round));
        // Filled past the limit: the next event starts a new file.
        std::filesystem::resize_file(file("analytics.jsonl"), MAX_ANALYTICS_FILE_BYTES);
    }
    analytics.LogEvent("last");
    const auto lines = Lines(file("analytics.jsonl").string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "last");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("analytics", 0) == 0) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.1.jsonl", "analytics.2.jsonl", "analytics.3.jsonl", "analytics.jsonl"}));
    // Only the first line is read: growing the file filled the rest with zero bytes, which Lines
    // could not parse.
    std::ifstream newest(file("analytics.1.jsonl"));
    std::string first;
    std::getline(newest, first);
    EXPECT_NE(first.find("round5"), std::string::npos) << "the newest full file is .1";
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
    // One row for each way a source can turn out: a readable path, an address that answers, an
    // address answered with 404, and no source at all. Both failures must leave the banner id
    // empty.
    const Case cases[] = {
        {file.string(), FetchStatus::Success, "from-file"},
        {server.Url("/files/remote.json"), FetchStatus::Success, "from-server"},
        {server.Url("/files/absent.json"), FetchStatus::Failure, ""},
        {"", FetchStatus::Failure, ""},
    };
    for (const Case& c : cases) {
        // Set before the LocalAnalytics is constructed, and a new object is made for each row, so
        // nothing fetched for one source carries over to the next.
        settings.remoteSettings = c.source;
        LocalAnalytics analytics(settings, *web, queue);
        // The optional tells a callback that has not run yet from one that reported a failure.
        std::optional<FetchStatus> fetched;
        analytics.Remote().Fetch(0, [&](FetchStatus s) { fetched = s; });
        ASSERT_TRUE(RunUntil(queue, [&] { return fetched.has_value(); })) << c.source;
        EXPECT_EQ(*fetched, c.status) << c.source;
        EXPECT_EQ(analytics.Remote().lastFetchStatus(), c.status);
        bool activated = false;
        analytics.Remote().Activate([&] { activated = true; });
        // The activation callback is checked only after the queue has run.
        queue.RunPending();
        EXPECT_TRUE(activated);
        EXPECT_EQ(analytics.Remote().GetString("admob_bannerId"), c.banner) << c.source;
        // The server sends this id as an empty string and the other sources do not supply it; both
        // read back as empty.
        EXPECT_EQ(analytics.Remote().GetString("admob_interestitialId"), "");
    }
}

// Only the ad units may come from a remote source, and only as text; anything else it names is
// ignored with a warning, and a source that is not JSON changes nothing.
TEST_F(AnalyticsTest, RemoteSettingsChangeOnlyTheValuesMeantToBeRemote) {
    struct Case {
        const char* json;
        FetchStatus status;
        const char* key;      // read back after activation
        const char* value;    // what it reads
        const char* warning;  // logged, or empty
    };
    // A key that is not allowed or a value of the wrong type leaves the fetch a success and is
    // just skipped with a warning. A source that does not parse, or is not an object, fails as a
    // whole. 1e400 does not fit a double, so it fails while parsing; byte 19 is its offset from
    // zero: brace 1, quoted key 16, colon 1, space 1.
    const Case cases[] = {
        {R"({"admob_bannerId": "unit-7"})", FetchStatus::Success, "admob_bannerId", "unit-7", ""},
        {R"({"linkOpener": "/bin/sh"})", FetchStatus::Success, "linkOpener", "", "\"linkOpener\" is not a remote setting"},
        {R"({"analyticsFile": "/etc/passwd"})", FetchStatus::Success, "analyticsFile", "", "\"analyticsFile\" is not a remote setting"},
        {R"({"remoteSettings": "http://x"})", FetchStatus::Success, "remoteSettings", "", "\"remoteSettings\" is not a remote setting"},
        {R"({"camera": {"imageFile": "/dev/zero"}})", FetchStatus::Success, "camera", "", "\"camera\" is not a remote setting"},
        {R"({"sharePicturesFolder": "/"})", FetchStatus::Success, "sharePicturesFolder", "", "is not a remote setting"},
        {R"({"admob_bannerId": 5})", FetchStatus::Success, "admob_bannerId", "", "admob_bannerId: must be a string, found an integer"},
        {R"({"admob_bannerId": {"a": 1}})", FetchStatus::Success, "admob_bannerId", "", "admob_bannerId: must be a string, found an object"},
        {R"({"admob_bannerId": 1e400})", FetchStatus::Failure, "admob_bannerId", "", "out of range at byte 19"},
        {R"({"admob_bannerId": "unit-7")", FetchStatus::Failure, "admob_bannerId", "", "parse error"},
        {R"(["admob_bannerId"])", FetchStatus::Failure, "admob_bannerId", "", "found array"},
    };
    const auto file = root / "remote.json";
    for (const Case& c : cases) {
        // Opening the stream truncates what the previous case wrote, and the temporary closes at
        // the end of the statement, so the fetch sees just this case's text.
        std::ofstream(file) << c.json;
        settings.remoteSettings = file.string();
        LocalAnalytics analytics(settings, *web, queue);
        // A new capture for each case, in place before the fetch, so a warning logged for an
        // earlier case cannot satisfy this one.
        LogCapture log;
        std::optional<FetchStatus> fetched;
        analytics.Remote().Fetch(0, [&](FetchStatus s) { fetched = s; });
        ASSERT_TRUE(RunUntil(queue, [&] { return fetched.has_value(); })) << c.json;
        EXPECT_EQ(*fetched, c.status) << c.json;
        // An empty callback has to be accepted too.
        analytics.Remote().Activate({});
        queue.RunPending();
        EXPECT_EQ(analytics.Remote().GetString(c.key), c.value) << c.json;
        // Tests the first character: an empty string starts with the terminating zero, so cases
        // without a warning skip the check.
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.json;
        }
    }
    // The run's settings are never touched by what was fetched.
    EXPECT_EQ(settings.linkOpener, Settings{}.linkOpener);
    // The cases above offered other values for both of these fields; they must still equal those
    // of a default-constructed Settings.
    EXPECT_EQ(settings.analyticsFile, Settings{}.analyticsFile);
}

TEST_F(AnalyticsTest, AnonymousIdIsKeptInThePreferencesAndMessagingNeverFires) {
    // Declared outside the block so that the first id survives the LocalAnalytics that produced
    // it.
    std::string first, second;
    {
        LocalAnalytics analytics(settings, *web, queue);
        analytics.SignInAnonymously([&](const SignInResult& r) { first = r.userId; });
        int fired = 0;
        analytics.Messages().SubscribeTokenReceived([&](const std::string&) { ++fired; });
        analytics.Messages().SubscribeMessageReceived([&](const std::string&) { ++fired; });
        // This one run delivers the sign-in result and would also deliver any token or message, so
        // the zero below is not just a matter of an idle queue.
        queue.RunPending();
        EXPECT_EQ(fired, 0);
    }
    PlayerPrefs::Reload();  // as on the next run
    LocalAnalytics again(settings, *web, queue);
    again.SignInAnonymously([&](const SignInResult& r) { second = r.userId; });
    queue.RunPending();
    EXPECT_EQ(first.size(), 32u);
    // The second object was built after the reload, so equal ids mean the first was stored and
    // read back, not generated again.
    EXPECT_EQ(first, second);
    EXPECT_EQ(PlayerPrefs::GetString(ANONYMOUS_ID_KEY), first);
}
