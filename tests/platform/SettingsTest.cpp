#include "engine/platform/Settings.h"

#include "TempFolder.h"
#include "engine/io/Log.h"

#include <fstream>

using namespace engine;

class SettingsTest : public engine::testing::TempFolderTest {};

TEST_F(SettingsTest, WithoutAFileEveryDefaultHolds) {
    LogCapture log;
    const Settings s = LoadSettings(std::nullopt);
    EXPECT_EQ(s.libraryName, "NivettaGame");
    EXPECT_EQ(s.adsConsent, ConsentAnswer::Granted);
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
    EXPECT_EQ(s.adUnits.interstitial, AdUnitSettings{}.interstitial);
    EXPECT_EQ(s.adUnits.impressionValueMicros, 2500);
    EXPECT_EQ(s.socialLinks.at("page"), "https://x.example/p");
    EXPECT_EQ(s.socialLinks.at("videoChannel"), Settings{}.socialLinks.at("videoChannel"));
    EXPECT_EQ(s.remoteSettings, "/tmp/remote.json");
}

TEST_F(SettingsTest, UnknownKeysAndBadValuesAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    const Settings s = ParseSettings(R"({
        "contentServr": "typo", "network": "sometimes", "libraryName": 5,
        "permissions": {"camera": "denied", "microphone": "granted"}, "camera": "front"
    })", "test.json");
    EXPECT_TRUE(log.Contains("test.json: unknown key \"contentServr\" ignored"));
    EXPECT_TRUE(log.Contains("unknown key \"permissions.microphone\" ignored"));
    EXPECT_TRUE(log.Contains("\"network\" must be one of auto, offline"));
    EXPECT_TRUE(log.Contains("\"libraryName\" must be a string"));
    EXPECT_TRUE(log.Contains("\"camera\" must be an object"));
    EXPECT_EQ(s.contentServer, Settings{}.contentServer);
    EXPECT_EQ(s.network, NetworkMode::Auto);
    EXPECT_EQ(s.libraryName, "NivettaGame");
    EXPECT_EQ(s.permissions.camera, PermissionAnswer::Denied);  // the good key next to a bad one still counts
}

TEST_F(SettingsTest, MalformedOrMissingFilesAreReportedAndDefaultsUsed) {
    const std::string broken = (root / "broken.json").string();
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
