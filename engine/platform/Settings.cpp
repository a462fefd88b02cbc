#include "engine/platform/Settings.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/UserFolders.h"

#include <array>
#include <filesystem>
#include <functional>
#include <utility>

namespace engine {
namespace {

template <typename E, std::size_t N>
using EnumNames = std::array<std::pair<E, std::string_view>, N>;

constexpr EnumNames<PermissionAnswer, 3> PERMISSION_NAMES{{
    {PermissionAnswer::Granted, "granted"}, {PermissionAnswer::Denied, "denied"}, {PermissionAnswer::DeniedForever, "denied-forever"}}};
constexpr EnumNames<ConsentAnswer, 4> CONSENT_NAMES{{
    {ConsentAnswer::Granted, "granted"}, {ConsentAnswer::Denied, "denied"}, {ConsentAnswer::Error, "error"}, {ConsentAnswer::Form, "form"}}};
constexpr EnumNames<CameraSource, 4> CAMERA_NAMES{{
    {CameraSource::Auto, "auto"}, {CameraSource::Device, "device"}, {CameraSource::Image, "image"}, {CameraSource::None, "none"}}};
constexpr EnumNames<NetworkMode, 2> NETWORK_NAMES{{{NetworkMode::Auto, "auto"}, {NetworkMode::Offline, "offline"}}};

// One object level of the file: each known key reads itself, anything else is reported.
class Reader {
public:
    Reader(std::string_view source, std::string path) : source(source), path(std::move(path)) {}

    using Field = std::function<void(const Json&, const std::string& where)>;

    void Object(const Json& object, const std::map<std::string_view, Field>& fields) const {
        for (const auto& [key, value] : object.items()) {
            const std::string where = path.empty() ? key : path + "." + key;
            auto field = fields.find(key);
            if (field == fields.end()) {
                LogWarning("{}: unknown key \"{}\" ignored", source, where);
                continue;
            }
            field->second(value, where);
        }
    }

    Field Text(std::string& target) const {
        return [this, &target](const Json& value, const std::string& where) {
            if (value.is_string()) target = value.get<std::string>();
            else WrongType(where, "a string");
        };
    }

    Field Integer(std::int64_t& target) const {
        return [this, &target](const Json& value, const std::string& where) {
            if (value.is_number_integer()) target = value.get<std::int64_t>();
            else WrongType(where, "an integer");
        };
    }

    template <typename E, std::size_t N>
    Field Enum(E& target, const EnumNames<E, N>& names) const {
        return [this, &target, &names](const Json& value, const std::string& where) {
            if (value.is_string())
                for (const auto& [item, name] : names)
                    if (value.get<std::string>() == name) {
                        target = item;
                        return;
                    }
            std::string allowed;
            for (const auto& [item, name] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
            LogWarning("{}: \"{}\" must be one of {}; {} kept the default", source, where, allowed, value.dump());
        };
    }

    Field Nested(std::function<void(const Json&, const Reader&)> read) const {
        return [this, read](const Json& value, const std::string& where) {
            if (!value.is_object()) return WrongType(where, "an object");
            read(value, Reader(source, where));
        };
    }

    Field StringMap(std::map<std::string, std::string>& target) const {
        return [this, &target](const Json& value, const std::string& where) {
            if (!value.is_object()) return WrongType(where, "an object");
            for (const auto& [key, item] : value.items()) {
                if (item.is_string()) target[key] = item.get<std::string>();
                else WrongType(where + "." + key, "a string");
            }
        };
    }

private:
    std::string_view source;
    std::string path;

    void WrongType(const std::string& where, std::string_view expected) const {
        LogWarning("{}: \"{}\" must be {}; ignored, the default is kept", source, where, expected);
    }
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

std::string Settings::SharePicturesPath() const {
    if (!sharePicturesFolder.empty()) return sharePicturesFolder;
    const std::string pictures = PicturesFolder();
    return (pictures.empty() ? Folders::persistentDataPath() + "/Pictures" : pictures) + "/Nivetta";
}

Settings ParseSettings(std::string_view json, std::string_view source) {
    Settings s;
    std::string error;
    std::optional<Json> parsed = ParseJson(json, &error);
    if (!parsed || !parsed->is_object()) {
        LogError("{}: not a JSON object ({}); using the default settings", source,
                 parsed ? "found " + std::string(parsed->type_name()) : error);
        return Settings{};
    }
    const Reader top(source, "");
    top.Object(*parsed, {
        {"contentServer", top.Text(s.contentServer)},
        {"webServer", top.Text(s.webServer)},
        {"privacyPolicy", top.Text(s.privacyPolicy)},
        {"storePage", top.Text(s.storePage)},
        {"shareTextLink", top.Text(s.shareTextLink)},
        {"moreApps", top.Text(s.moreApps)},
        {"moreAppsWeb", top.Text(s.moreAppsWeb)},
        {"otherApps", top.StringMap(s.otherApps)},
        {"socialLinks", top.StringMap(s.socialLinks)},
        {"adUnits", top.Nested([&](const Json& v, const Reader& r) {
             r.Object(v, {{"banner", r.Text(s.adUnits.banner)},
                          {"interstitial", r.Text(s.adUnits.interstitial)},
                          {"testBanner", r.Text(s.adUnits.testBanner)},
                          {"testInterstitial", r.Text(s.adUnits.testInterstitial)},
                          {"impressionValueMicros", r.Integer(s.adUnits.impressionValueMicros)},
                          {"impressionCurrency", r.Text(s.adUnits.impressionCurrency)}});
         })},
        {"libraryName", top.Text(s.libraryName)},
        {"adsConsent", top.Enum(s.adsConsent, CONSENT_NAMES)},
        {"permissions", top.Nested([&](const Json& v, const Reader& r) {
             r.Object(v, {{"camera", r.Enum(s.permissions.camera, PERMISSION_NAMES)},
                          {"notifications", r.Enum(s.permissions.notifications, PERMISSION_NAMES)}});
         })},
        {"camera", top.Nested([&](const Json& v, const Reader& r) {
             r.Object(v, {{"source", r.Enum(s.camera.source, CAMERA_NAMES)},
                          {"device", r.Text(s.camera.device)},
                          {"imageFile", r.Text(s.camera.imageFile)}});
         })},
        {"network", top.Enum(s.network, NETWORK_NAMES)},
        {"analyticsFile", top.Text(s.analyticsFile)},
        {"remoteSettings", top.Text(s.remoteSettings)},
        {"packageName", top.Text(s.packageName)},
        {"linkOpener", top.Text(s.linkOpener)},
        {"sharePicturesFolder", top.Text(s.sharePicturesFolder)},
    });
    return s;
}

Settings LoadSettings(const std::optional<std::string>& settingsFile) {
    std::string path;
    if (settingsFile) {
        path = *settingsFile;
    } else {
        path = Folders::persistentDataPath() + "/settings.json";
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) return Settings{};
    }
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, &error);
    if (!text) {
        LogError("settings file {} could not be read ({}); using the default settings", path, error);
        return Settings{};
    }
    Log("settings read from {}", path);
    return ParseSettings(*text, path);
}

std::string_view ToString(PermissionAnswer answer) { return NameOf(answer, PERMISSION_NAMES); }
std::string_view ToString(ConsentAnswer answer) { return NameOf(answer, CONSENT_NAMES); }

}  // namespace engine
