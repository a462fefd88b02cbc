#pragma once
// Settings of the build and of the run: every address and identifier handed to the platform, and
// the answers the desktop forms of the device services give. One JSON file; anything missing
// keeps the default below.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PermissionAnswer { Granted, Denied, DeniedForever };
enum class ConsentAnswer { Granted, Denied, Error, Form };
enum class CameraSource { Auto, Device, Image, None };
enum class NetworkMode { Auto, Offline };
// Who fills ad requests: none draws nothing and keeps no space; test is the labelled stand-in
// used by the ad-flow tests and scripted runs.
enum class AdsProvider { None, Test };

struct AdUnitSettings {
    std::string banner = "ca-app-pub-0000000000000000/1000000001";
    std::string interstitial = "ca-app-pub-0000000000000000/1000000002";
    // Units that always fill with a labelled test ad.
    std::string testBanner = "ca-app-pub-0000000000000000/0000000001";
    std::string testInterstitial = "ca-app-pub-0000000000000000/0000000002";
    // What the local ads platform reports for each paid impression.
    std::int64_t impressionValueMicros = 1000;
    std::string impressionCurrency = "USD";
};

struct PermissionSettings {
    PermissionAnswer camera = PermissionAnswer::Granted;
    PermissionAnswer notifications = PermissionAnswer::Granted;
};

struct CameraSettings {
    CameraSource source = CameraSource::Auto;  // auto: the device when present, else the image, else none
    std::string device = "/dev/video0";
    std::string imageFile;  // PNG shown as the camera picture when there is no device
};

struct Settings {
    std::string contentServer = "https://content.nivetta.example";
    std::string webServer = "https://www.nivetta.example";
    std::string privacyPolicy = "https://www.nivetta.example/privacy-policy";
    std::string storePage = "market://details?id=com.nivetta.game";
    // The same page on the store's web site, for when the store link cannot be opened.
    std::string storePageWeb = "https://store.nivetta.example/details?id=com.nivetta.game";
    std::string shareTextLink = "https://www.nivetta.example/app";
    std::string moreApps = "market://search?q=pub:Pelorin";
    // The same list on the store's web site, for when the store link cannot be opened.
    std::string moreAppsWeb = "https://store.nivetta.example/search?q=pub:Pelorin";
    // Store pages of the maker's other apps by their number in the home screen's list ("1", "2", ...).
    std::map<std::string, std::string> otherApps;
    std::map<std::string, std::string> socialLinks = {
        {"page", "https://www.nivetta.example/social"},
        {"videoChannel", "https://www.nivetta.example/videos"},
        // The page's number, for opening it in the social-network app ("fb://page/<number>").
        {"pageNumber", "100000000000001"},
    };
    // The desktop has no app packages: the packages the run answers as installed.
    std::vector<std::string> installedApps;
    AdsProvider adsProvider = AdsProvider::None;  // "ads": {"provider": ...}
    AdUnitSettings adUnits;
    std::string libraryName = "NivettaGame";  // declaring library named in the saved record
    ConsentAnswer adsConsent = ConsentAnswer::Form;  // what the desktop consent step answers: ask
    PermissionSettings permissions;
    CameraSettings camera;
    NetworkMode network = NetworkMode::Auto;
    std::string analyticsFile;   // empty: analytics.jsonl in the data folder
    std::string remoteSettings;  // a file path or a web address; empty: none
    std::string packageName = "com.nivetta.game";
    std::string linkOpener = "xdg-open";  // program run with the address as its one argument
    std::string sharePicturesFolder;      // empty: Nivetta in the XDG pictures folder (~/Pictures)
    // A fixed local date, "dd-MM-yyyy", for runs that must see one day (scripted runs); empty: the
    // system clock.
    std::string today;

    std::string AnalyticsFilePath() const;
    std::string SharePicturesPath() const;
};

// Reads settings from JSON text. Unknown keys and values of the wrong type are logged and ignored
// (the default stays); text that is not a JSON object is reported and all defaults are used.
Settings ParseSettings(std::string_view json, std::string_view source = "settings");
// The same into `settings`, for callers that handle text that is not a JSON object themselves:
// false with `error` saying why, and `settings` as it was.
bool ParseSettingsText(std::string_view json, Settings& settings, std::string& error, std::string_view source = "settings");

// The settings of a run: the file given with --settings, else settings.json in the data folder,
// else the defaults. A file that cannot be read (too large, not a JSON object) is reported and the
// defaults are used; settings.json of the data folder is then kept aside as "….damaged-<time>".
Settings LoadSettings(const std::optional<std::string>& settingsFile);

std::string_view ToString(PermissionAnswer answer);
std::string_view ToString(ConsentAnswer answer);
std::string_view ToString(AdsProvider provider);

}  // namespace engine
