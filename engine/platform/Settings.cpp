/*
 * Turns a JSON file into a Settings value, starting from the defaults and overwriting only what
 * the file gives correctly. LoadSettings picks the path and reads the text; ParseSettingsText
 * parses it and hands a Reader a table from key to field function, and each function writes
 * straight into the Settings through a reference. Nested objects get a Reader of their own.
 * Problems with single values are gathered and logged at the end, while text that is not an object
 * fails the whole read. The name tables serve both reading and printing of enums.
 */
#include "engine/platform/Settings.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/UserFolders.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <utility>

namespace engine {
namespace {

// N has to match the entries exactly: too small does not compile, and too large leaves a
// zero-filled entry that would count as one more name for the first enumerator.
template <typename E, std::size_t N>
using EnumNames = std::array<std::pair<E, std::string_view>, N>;

constexpr EnumNames<PermissionAnswer, 3> PERMISSION_NAMES{{
    {PermissionAnswer::Granted, "granted"}, {PermissionAnswer::Denied, "denied"}, {PermissionAnswer::DeniedForever, "denied-forever"}}};
constexpr EnumNames<ConsentAnswer, 4> CONSENT_NAMES{{
    {ConsentAnswer::Granted, "granted"}, {ConsentAnswer::Denied, "denied"}, {ConsentAnswer::Error, "error"}, {ConsentAnswer::Form, "form"}}};
constexpr EnumNames<CameraSource, 4> CAMERA_NAMES{{
    {CameraSource::Auto, "auto"}, {CameraSource::Device, "device"}, {CameraSource::Image, "image"}, {CameraSource::None, "none"}}};
constexpr EnumNames<AdsProvider, 2> PROVIDER_NAMES{{{AdsProvider::None, "none"}, {AdsProvider::Test, "test"}}};
constexpr EnumNames<NetworkMode, 2> NETWORK_NAMES{{{NetworkMode::Auto, "auto"}, {NetworkMode::Offline, "offline"}}};

// One object level of the file: each known key reads itself, anything else is reported. Wrong
// values are recorded in the field's problems and keep their default.
class Reader {
public:
    Reader(std::string_view source, JsonField at) : source(source), at(std::move(at)) {}

    using Field = std::function<void(const JsonField&)>;

    // Walks the keys of the file, not of the table, so a key the file leaves out is never visited
    // and its target keeps the default. A value that is not an object ends the level here without
    // touching a target.
    void Object(const std::map<std::string_view, Field>& fields) const {
        if (!at.Object()) return;
        for (const auto& [key, value] : at.raw()->items()) {
            const JsonField field = at[key];
            auto known = fields.find(key);
            if (known == fields.end()) {
                LogWarning("{}: unknown key \"{}\" ignored", source, field.path());
                continue;
            }
            known->second(field);
        }
    }

    // Like the other field makers, this returns a function holding a reference to target, so the
    // target must live until Object has run. When String() gives nothing, the target stays as it
    // was.
    static Field Text(std::string& target) {
        return [&target](const JsonField& field) {
            if (auto text = field.String()) target = std::move(*text);
        };
    }

    static Field Integer(std::int64_t& target, std::int64_t min, std::int64_t max) {
        return [&target, min, max](const JsonField& field) {
            if (auto number = field.Integer(min, max)) target = *number;
        };
    }

    template <typename E, std::size_t N>
    static Field Enum(E& target, const EnumNames<E, N>& names) {
        return [&target, &names](const JsonField& field) {
            if (auto text = field.String())
                for (const auto& [item, name] : names)
                    if (*text == name) {
                        target = item;
                        return;
                    }
            // Reached by a value that is not text as well as by an unlisted name. For adsConsent
            // "yes" the message is: must be one of granted, denied, error, form, found "yes".
            std::string allowed;
            for (const auto& [item, name] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
            field.Problem(fmt::format("must be one of {}, found {}", allowed, field.raw()->dump()));
        };
    }

    // The returned function captures this to pass source on, so it must not outlive the Reader
    // that made it.
    Field Nested(std::function<void(const Reader&)> read) const {
        return [this, read](const JsonField& field) { read(Reader(source, field)); };
    }

    // Merges into the map: a key in the file replaces or adds that one entry and the others stay.
    // Giving only "page" under socialLinks keeps the default videoChannel and pageNumber.
    static Field StringMap(std::map<std::string, std::string>& target) {
        return [&target](const JsonField& field) {
            if (!field.Object()) return;
            for (const auto& [key, item] : field.raw()->items())
                if (auto text = field[key].String()) target[key] = std::move(*text);
        };
    }

    static Field StringList(std::vector<std::string>& target) {
        return [&target](const JsonField& field) {
            const std::optional<std::size_t> count = field.Array();
            if (!count) return;
            // A list replaces the default as a whole, unlike the maps, and only once the value is
            // known to be an array. Items that are not text are left out, so ["a", 5, "b"] gives
            // two entries.
            target.clear();
            for (std::size_t i = 0; i < *count; ++i)
                if (auto text = field[i].String()) target.push_back(std::move(*text));
        };
    }

private:
    std::string_view source;
    JsonField at;
};

template <typename E, std::size_t N>
std::string_view NameOf(E value, const EnumNames<E, N>& names) {
    for (const auto& [item, name] : names)
        if (item == value) return name;
    return "?";
}

}  // namespace

std::string Settings::AnalyticsFilePath() const {
    return analyticsFile.empty() ? Folders::persistentDataPath() + "/analytics.jsonl" : analyticsFile;
}

// A configured folder is used as it stands, with no subfolder added. Otherwise a pictures folder
// of /home/me/Pictures gives /home/me/Pictures/Nivetta, and without one the base is Pictures in
// the data folder.
std::string Settings::SharePicturesPath() const {
    if (!sharePicturesFolder.empty()) return sharePicturesFolder;
    const std::string pictures = PicturesFolder();
    return (pictures.empty() ? Folders::persistentDataPath() + "/Pictures" : pictures) + "/Nivetta";
}

Settings ParseSettings(std::string_view json, std::string_view source) {
    Settings s;
    std::string error;
    if (!ParseSettingsText(json, s, error, source)) {
        LogError("{}: {}; using the default settings", source, error);
        return Settings{};
    }
    return s;
}

bool ParseSettingsText(std::string_view json, Settings& s, std::string& error, std::string_view source) {
    std::optional<Json> parsed = ParseJson(json, &error);
    // Valid JSON of another kind is refused too: [1] gives "not a JSON object: found array". Both
    // refusals come before s is written, which is what leaves the caller's settings untouched on
    // false.
    if (!parsed || !parsed->is_object()) {
        error = "not a JSON object: " + (parsed ? "found " + std::string(parsed->type_name()) : error);
        return false;
    }
    JsonProblems problems;
    const Reader top(source, JsonField(*parsed, problems));
    // A new setting needs an entry here, or its key in the file is reported as unknown.
    top.Object({
        {"contentServer", top.Text(s.contentServer)},
        {"webServer", top.Text(s.webServer)},
        {"privacyPolicy", top.Text(s.privacyPolicy)},
        {"storePage", top.Text(s.storePage)},
        {"storePageWeb", top.Text(s.storePageWeb)},
        {"shareTextLink", top.Text(s.shareTextLink)},
        {"moreApps", top.Text(s.moreApps)},
        {"moreAppsWeb", top.Text(s.moreAppsWeb)},
        {"otherApps", top.StringMap(s.otherApps)},
        {"socialLinks", top.StringMap(s.socialLinks)},
        {"installedApps", top.StringList(s.installedApps)},
        {"ads", top.Nested([&](const Reader& r) { r.Object({{"provider", r.Enum(s.adsProvider, PROVIDER_NAMES)}}); })},
        {"adUnits", top.Nested([&](const Reader& r) {
             r.Object({{"banner", r.Text(s.adUnits.banner)},
                       {"interstitial", r.Text(s.adUnits.interstitial)},
                       {"testBanner", r.Text(s.adUnits.testBanner)},
                       {"testInterstitial", r.Text(s.adUnits.testInterstitial)},
                       {"impressionValueMicros", r.Integer(s.adUnits.impressionValueMicros, 0, std::numeric_limits<std::int64_t>::max())},
                       {"impressionCurrency", r.Text(s.adUnits.impressionCurrency)}});
         })},
        {"libraryName", top.Text(s.libraryName)},
        {"adsConsent", top.Enum(s.adsConsent, CONSENT_NAMES)},
        {"permissions", top.Nested([&](const Reader& r) {
             r.Object({{"camera", r.Enum(s.permissions.camera, PERMISSION_NAMES)},
                       {"notifications", r.Enum(s.permissions.notifications, PERMISSION_NAMES)}});
         })},
        {"camera", top.Nested([&](const Reader& r) {
             r.Object({{"source", r.Enum(s.camera.source, CAMERA_NAMES)},
                       {"device", r.Text(s.camera.device)},
                       {"imageFile", r.Text(s.camera.imageFile)}});
         })},
        {"network", top.Enum(s.network, NETWORK_NAMES)},
        {"analyticsFile", top.Text(s.analyticsFile)},
        {"remoteSettings", top.Text(s.remoteSettings)},
        {"packageName", top.Text(s.packageName)},
        {"linkOpener", top.Text(s.linkOpener)},
        {"sharePicturesFolder", top.Text(s.sharePicturesFolder)},
        {"today", top.Text(s.today)},
    });
    // A wrong value costs only its own setting: the problems are logged and the result is still
    // true.
    for (const std::string& problem : problems.all()) LogWarning("{}: {}; ignored, the default is kept", source, problem);
    return true;
}

Settings LoadSettings(const std::optional<std::string>& settingsFile) {
    std::string path;
    if (settingsFile) {
        path = *settingsFile;
    } else {
        path = Folders::persistentDataPath() + "/settings.json";
        std::error_code ignored;
        // symlink_status does not follow a link, so a dangling one counts as present and its
        // failed read gets logged, while a plain absence gives the defaults silently. The
        // error_code overload keeps a failed lookup from throwing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return Settings{};
    }
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, &error, MAX_SETTINGS_FILE_BYTES);
    Settings s;
    if (text && ParseSettingsText(*text, s, error, path)) {
        Log("settings read from {}", path);
        return s;
    }
    // The data folder's file is kept aside so the next start does not meet it again; a file named
    // on the command line belongs to whoever named it and stays where it is.
    std::string asideError;
    // Three outcomes follow: kept aside, tried and failed with asideError set, or not tried
    // because the caller named the file, which leaves both empty.
    std::optional<std::string> aside = settingsFile ? std::nullopt : SetFileAside(path, &asideError);
    if (aside)
        LogError("settings file {} could not be read ({}); kept as {} and using the default settings", path, error, *aside);
    else if (!asideError.empty())
        LogError("settings file {} could not be read ({}) nor kept aside ({}); using the default settings", path, error, asideError);
    else
        LogError("settings file {} could not be read ({}); using the default settings", path, error);
    return Settings{};
}

std::string_view ToString(PermissionAnswer answer) { return NameOf(answer, PERMISSION_NAMES); }
std::string_view ToString(ConsentAnswer answer) { return NameOf(answer, CONSENT_NAMES); }
std::string_view ToString(AdsProvider provider) { return NameOf(provider, PROVIDER_NAMES); }

}  // namespace engine
