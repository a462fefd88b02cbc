/*
 * Checks how the JSON settings are read, from a file through LoadSettings or from text through
 * ParseSettings. Both start from the defaults and replace only what the input validly sets. A bad
 * key or value costs a warning and keeps that one default, while input that is unusable as a whole
 * costs an error and leaves the defaults in place. The tests read the outcome from the returned
 * Settings and from the captured log, so a LogCapture has to exist before the load it observes.
 */
#include "engine/platform/Settings.h"

#include "TempFolder.h"
#include "engine/io/Log.h"

#include <fmt/format.h>

#include <fstream>

using namespace engine;

// The fixture points the data folder into a fresh temporary folder, so LoadSettings(std::nullopt)
// finds only the settings.json a test puts there.
class SettingsTest : public engine::testing::TempFolderTest {};

TEST_F(SettingsTest, WithoutAFileEveryDefaultHolds) {
    LogCapture log;
    // With no path given, the data folder is searched. Finding no file there is normal and logs
    // nothing, unlike a path that was named and is missing.
    const Settings s = LoadSettings(std::nullopt);
    EXPECT_EQ(s.libraryName, "NivettaGame");
    EXPECT_EQ(s.adsConsent, ConsentAnswer::Form);
    EXPECT_EQ(s.adsProvider, AdsProvider::None);
    EXPECT_EQ(s.permissions.camera, PermissionAnswer::Granted);
    EXPECT_EQ(s.network, NetworkMode::Auto);
    EXPECT_EQ(s.linkOpener, "xdg-open");
    EXPECT_EQ(s.AnalyticsFilePath(), (root / "data" / "analytics.jsonl").string());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, FileInTheDataFolderSetsEveryKindOfValue) {
    std::ofstream(root / "data" / "settings.json") << R"({
        "contentServer": "http://127.0.0.1:9000", "libraryName": "Other",
        "adsConsent": "form", "network": "offline",
        "permissions": {"camera": "denied-forever", "notifications": "denied"},
        "camera": {"source": "image", "imageFile": "/tmp/hand.png"},
        "adUnits": {"banner": "b", "impressionValueMicros": 2500},
        "socialLinks": {"page": "https://x.example/p", "extra": "https://x.example/e"},
        "installedApps": ["com.example.one", 7, "com.example.two"],
        "remoteSettings": "/tmp/remote.json"
    })";
    const Settings s = LoadSettings(std::nullopt);
    EXPECT_EQ(s.contentServer, "http://127.0.0.1:9000");
    EXPECT_EQ(s.libraryName, "Other");
    EXPECT_EQ(s.adsConsent, ConsentAnswer::Form);
    EXPECT_EQ(s.network, NetworkMode::Offline);
    EXPECT_EQ(s.permissions.camera, PermissionAnswer::DeniedForever);
    EXPECT_EQ(s.permissions.notifications, PermissionAnswer::Denied);
    EXPECT_EQ(s.camera.source, CameraSource::Image);
    EXPECT_EQ(s.camera.imageFile, "/tmp/hand.png");
    EXPECT_EQ(s.adUnits.banner, "b");
    // Objects are merged key by key: adUnits sets banner but not interstitial, which therefore
    // keeps its default.
    EXPECT_EQ(s.adUnits.interstitial, AdUnitSettings{}.interstitial);
    EXPECT_EQ(s.adUnits.impressionValueMicros, 2500);
    EXPECT_EQ(s.socialLinks.at("page"), "https://x.example/p");
    // The map is merged the same way, so giving "page" and "extra" does not drop the default
    // "videoChannel".
    EXPECT_EQ(s.socialLinks.at("videoChannel"), Settings{}.socialLinks.at("videoChannel"));
    EXPECT_EQ(s.installedApps, (std::vector<std::string>{"com.example.one", "com.example.two"})) << "a number in the list is skipped";
    EXPECT_EQ(s.remoteSettings, "/tmp/remote.json");
}

TEST_F(SettingsTest, UnknownKeysAndBadValuesAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    // The second argument only labels the log messages, and no file of that name is read. The text
    // mixes misspelled keys, a value outside its allowed words and values of the wrong type, so
    // one parse has to get past each of them.
    const Settings s = ParseSettings(R"({
        "contentServr": "typo", "network": "sometimes", "libraryName": 5,
        "permissions": {"camera": "denied", "microphone": "granted"}, "camera": "front"
    })", "test.json");
    EXPECT_TRUE(log.Contains("test.json: unknown key \"contentServr\" ignored"));
    EXPECT_TRUE(log.Contains("unknown key \"permissions.microphone\" ignored"));
    EXPECT_TRUE(log.Contains("network: must be one of auto, offline, found \"sometimes\""));
    EXPECT_TRUE(log.Contains("libraryName: must be a string"));
    EXPECT_TRUE(log.Contains("camera: must be an object"));
    EXPECT_EQ(s.contentServer, Settings{}.contentServer);
    EXPECT_EQ(s.network, NetworkMode::Auto);
    EXPECT_EQ(s.libraryName, "NivettaGame");
    EXPECT_EQ(s.permissions.camera, PermissionAnswer::Denied);  // the good key next to a bad one still counts
}

TEST_F(SettingsTest, MalformedOrMissingFilesAreReportedAndDefaultsUsed) {
    const std::string broken = (root / "broken.json").string();
    // The text breaks off after a complete "network" entry. The result must still be Auto, which
    // shows that nothing read before the break is applied.
    std::ofstream(broken) << R"({"network": "offline", )";
    for (const auto& [file, fragment] : {std::pair{broken, "not a JSON object"},
                                         std::pair{(root / "absent.json").string(), "could not be read"}}) {
        LogCapture log;
        const Settings s = LoadSettings(file);
        EXPECT_TRUE(log.ContainsError(fragment)) << file;
        EXPECT_EQ(s.network, NetworkMode::Auto) << file;
    }
    LogCapture log;
    EXPECT_EQ(ParseSettings("[1, 2]").libraryName, "NivettaGame");
    EXPECT_TRUE(log.ContainsError("found array"));
}

// Whole files that cannot be used: each is reported, kept aside, and the next start is clean.
TEST_F(SettingsTest, AnUnreadableFileInTheDataFolderIsKeptAsideAndTheNextStartIsClean) {
    struct Case {
        const char* what;
        std::string text;
        const char* fragment;
    };
    // In the first case 60 characters come before 1e400, so "byte 60", counted from zero, is where
    // the number starts. In the last, the text around the value adds 19 bytes to a value that
    // already fills the limit, so the file is just too large.
    const Case cases[] = {
        {"overflowing number", R"({"network": "offline", "adUnits": {"impressionValueMicros": 1e400}})", "out of range at byte 60"},
        {"truncated", R"({"network": "offl)", "parse error"},
        {"an array", "[1, 2]", "found array"},
        {"nested too deep", std::string(5000, '[') + std::string(5000, ']'), "nested deeper than"},
        {"over the size limit", fmt::format(R"({{"libraryName": "{}"}})", std::string(MAX_SETTINGS_FILE_BYTES, 'x')), "more than the 1048576 allowed"},
    };
    const auto path = root / "data" / "settings.json";
    for (const Case& c : cases) {
        // Starting each case from an empty data folder keeps the copies set aside by earlier cases
        // out of it.
        std::filesystem::remove_all(root / "data");
        std::filesystem::create_directories(root / "data");
        std::ofstream(path) << c.text;
        {
            // This capture ends with the block, so the one for the second load below sees only
            // that load's messages.
            LogCapture log;
            EXPECT_EQ(LoadSettings(std::nullopt).network, NetworkMode::Auto) << c.what;
            EXPECT_TRUE(log.ContainsError(c.fragment)) << c.what;
            EXPECT_TRUE(log.ContainsError("kept as " + path.string() + ".damaged-")) << c.what;
        }
        // The damaged file is renamed, not copied. With its name free, the next start finds no
        // file and is as quiet as a first run.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        LogCapture next;
        LoadSettings(std::nullopt);
        EXPECT_TRUE(next.Lines().empty()) << c.what;
    }
    // A folder where the file should be cannot be read either.
    std::filesystem::create_directories(path);
    // The folder could be created under this name because the last case's file had been moved
    // away.
    LogCapture log;
    EXPECT_EQ(LoadSettings(std::nullopt).libraryName, "NivettaGame");
    EXPECT_TRUE(log.ContainsError("not a regular file"));
}

TEST_F(SettingsTest, ValuesOutOfRangeOrOfTheWrongTypeWarnAndKeepTheirDefault) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // The first number is 2^64 − 1, which would become −1 if forced into a signed 64-bit integer,
    // so it has to be refused before any conversion. Likewise 2.5 is refused, not cut to 2. Unlike
    // 1e400 above, these numbers can be parsed, so only the one value is lost and not the whole
    // file.
    const Case cases[] = {
        {R"({"adUnits": {"impressionValueMicros": 18446744073709551615}})", "adUnits.impressionValueMicros: 18446744073709551615 is outside"},
        {R"({"adUnits": {"impressionValueMicros": -5}})", "adUnits.impressionValueMicros: -5 is outside"},
        {R"({"adUnits": {"impressionValueMicros": 2.5}})", "adUnits.impressionValueMicros: must be an integer, found a number"},
        {R"({"otherApps": {"1": 7}})", "otherApps.1: must be a string, found an integer"},
        {R"({"permissions": [1]})", "permissions: must be an object, found an array"},
        {R"({"adsConsent": null})", "adsConsent: must be one of granted, denied, error, form, found null"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const Settings s = ParseSettings(c.json, "test.json");
        EXPECT_TRUE(log.Contains(c.warning)) << c.json;
        // One bad value is a warning. Errors are kept for input that cannot be used at all.
        EXPECT_FALSE(log.ContainsError("")) << c.json;
        // Both fields are checked after every case, so a bad value under one key must not disturb
        // another. The refused "otherApps" entry is left out entirely, not stored as an empty
        // string.
        EXPECT_EQ(s.adUnits.impressionValueMicros, AdUnitSettings{}.impressionValueMicros) << c.json;
        EXPECT_TRUE(s.otherApps.empty()) << c.json;
    }
}
