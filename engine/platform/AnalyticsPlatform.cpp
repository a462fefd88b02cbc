/*
 * Appends each event, screen view and user property as one JSON line to a local file, and serves
 * remote settings and an anonymous sign-in beside it. The logging calls build a JSON object and
 * end in Append, which rotates a full file before it writes. Remote settings move in two steps:
 * Fetch fills one map from the source, and Activate copies it to the map that GetString reads.
 * Results are posted to the main thread queue rather than called back directly.
 */
#include "engine/platform/AnalyticsPlatform.h"

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace engine {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Seconds and fraction come from one clock reading, so they belong to the same moment. The padding
// turns 7 ms into ".007Z", which keeps timestamps in time order when sorted as text.
std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

class LocalRemoteSettings : public RemoteSettings {
public:
    LocalRemoteSettings(std::string source, WebClient& web, MainThreadQueue& mainThread)
        : source(std::move(source)), web(web), mainThread(mainThread) {}

    // The cache expiration is ignored, so each call with a source asks it again. A failed fetch
    // leaves the values of the last good one in place, since they are cleared only after the new
    // text has parsed as an object.
    void Fetch(double, std::function<void(FetchStatus)> done) override {
        status = FetchStatus::Pending;
        if (source.empty()) return Finish(FetchStatus::Failure, "no remote settings source in the settings", std::move(done));
        const bool address = source.starts_with("http://") || source.starts_with("https://") || source.starts_with("file://");
        auto request = web.GetText(address ? source : "file://" + std::filesystem::absolute(source).string());
        request->OnDone([this, done = std::move(done)](WebRequest& r) {
            if (!r.succeeded()) return Finish(FetchStatus::Failure, r.error(), done);
            std::string error;
            auto parsed = ParseJson(r.text(), &error);
            if (!parsed || !parsed->is_object())
                return Finish(FetchStatus::Failure, "remote settings are not a JSON object: " + (parsed ? "found " + std::string(parsed->type_name()) : error), done);
            // Only the keys meant to be remote are taken, and only as text: a remote source never
            // reaches the link opener, a file path or any other setting of the run.
            fetched.clear();
            JsonProblems problems;
            const JsonField top(*parsed, problems);
            for (const auto& [key, value] : parsed->items()) {
                if (std::find(REMOTE_SETTING_KEYS.begin(), REMOTE_SETTING_KEYS.end(), key) == REMOTE_SETTING_KEYS.end()) {
                    LogWarning("remote settings from \"{}\": \"{}\" is not a remote setting; ignored", source, key);
                    continue;
                }
                // A value that yields no text is left out while the other keys are still taken, so
                // one bad entry does not fail the fetch.
                if (auto text = top[key].String()) fetched[key] = std::move(*text);
            }
            for (const std::string& problem : problems.all())
                LogWarning("remote settings from \"{}\": {}; ignored", source, problem);
            Finish(FetchStatus::Success, "", done);
        });
    }
    FetchStatus lastFetchStatus() const override { return status; }
    const std::string& lastFetchError() const override { return error; }
    // Replaces the whole map, so a key missing from the last successful fetch is gone afterwards.
    void Activate(std::function<void()> done) override {
        active = fetched;
        mainThread.Post([done = std::move(done)] {
            if (done) done();
        });
    }
    std::string GetString(const std::string& key) const override {
        auto found = active.find(key);
        return found == active.end() ? std::string() : found->second;
    }

private:
    std::string source;
    WebClient& web;
    MainThreadQueue& mainThread;
    FetchStatus status = FetchStatus::Pending;
    std::string error;
    std::map<std::string, std::string> fetched, active;

    // Status and error are set before the callback is posted, so the callback can read them. A
    // success clears the error of an earlier failure.
    void Finish(FetchStatus result, std::string why, std::function<void(FetchStatus)> done) {
        status = result;
        error = std::move(why);
        if (result == FetchStatus::Failure) LogWarning("remote settings from \"{}\" not fetched: {}", source, error);
        mainThread.Post([done = std::move(done), result] {
            if (done) done(result);
        });
    }
};

// Subscriptions are kept so nothing is lost, but the desktop never receives a message.
class LocalMessaging : public Messaging {
public:
    void SubscribeTokenReceived(std::function<void(const std::string&)> handler) override { tokenHandlers.push_back(std::move(handler)); }
    void SubscribeMessageReceived(std::function<void(const std::string&)> handler) override { messageHandlers.push_back(std::move(handler)); }

private:
    std::vector<std::function<void(const std::string&)>> tokenHandlers, messageHandlers;
};

OrderedJson ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return OrderedJson(v); }, value);
}

}  // namespace

LocalAnalytics::LocalAnalytics(const Settings& settings, WebClient& web, MainThreadQueue& mainThread)
    : path(settings.AnalyticsFilePath()),
      mainThread(mainThread),
      remote(std::make_unique<LocalRemoteSettings>(settings.remoteSettings, web, mainThread)),
      messaging(std::make_unique<LocalMessaging>()) {}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    mainThread.Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

// "analytics.jsonl" → "analytics.1.jsonl" → … "analytics.<kept>.jsonl", the oldest dropped.
void LocalAnalytics::RotateWhenFull() {
    namespace fs = std::filesystem;
    // The size cannot be read when the file does not exist yet, and then there is nothing to
    // rotate. It is tested before the new line is added, so a file one byte under the limit still
    // takes that line.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size < MAX_ANALYTICS_FILE_BYTES) return;
    const fs::path file(path);
    const auto numbered = [&](int n) { return file.parent_path() / fmt::format("{}.{}{}", file.stem().string(), n, file.extension().string()); };
    fs::remove(numbered(ANALYTICS_FILES_KEPT), ec);
    // Goes from the highest number down so that each rename finds its target name free. With 3
    // kept, .3 is removed, .2 becomes .3, .1 becomes .2 and the current file becomes .1. A number
    // that does not exist yet only sets ec, which is ignored.
    for (int n = ANALYTICS_FILES_KEPT - 1; n >= 1; --n) fs::rename(numbered(n), numbered(n + 1), ec);
    fs::rename(file, numbered(1), ec);
}

void LocalAnalytics::Append(const std::string& line) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    RotateWhenFull();
    // One write of a whole line in append mode: lines of concurrent writers never interleave.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const std::string text = line + "\n";
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The warning is given once per object, but later calls still try to write. It reads errno
    // before the close below, which could change it.
    if (!written && !warnedUnwritten) LogWarning("analytics: {} not written: {}; events of this run are not kept", path, std::strerror(errno));
    warnedUnwritten = warnedUnwritten || !written;
    if (fd >= 0) ::close(fd);
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object so that an event without parameters is written with {} and not null. Of
    // two parameters with the same name, the later value wins.
    OrderedJson params = OrderedJson::object();
    for (const AnalyticsParameter& p : parameters) params[p.name] = ToJson(p.value);
    // dump() without an indent gives a single line and escapes line breaks inside strings, which
    // keeps one record per line.
    Append(OrderedJson{{"time", UtcTimestamp()}, {"kind", "event"}, {"name", name}, {"parameters", params}}.dump());
}

void LocalAnalytics::LogScreenView(const std::string& screenName, const std::optional<std::string>& screenClass) {
    std::vector<AnalyticsParameter> parameters{{"screen_name", screenName}};
    if (screenClass) parameters.push_back({"screen_class", *screenClass});
    LogEvent("screen_view", parameters);
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(OrderedJson{{"time", UtcTimestamp()}, {"kind", "user_property"}, {"name", name}, {"value", value}}.dump());
}

// The id is made once and kept in the preferences, so later sign-ins return the same user. An
// empty stored value counts as none.
void LocalAnalytics::SignInAnonymously(std::function<void(const SignInResult&)> done) {
    std::string id = PlayerPrefs::GetString(ANONYMOUS_ID_KEY);
    if (id.empty()) {
        std::random_device random;
        // Four 32-bit numbers of eight hex digits give 32 characters. The zero padding keeps that
        // length fixed: 42 becomes "0000002a".
        for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", random());
        PlayerPrefs::SetString(ANONYMOUS_ID_KEY, id);
    }
    mainThread.Post([done = std::move(done), id] { done(SignInResult{SignInStatus::Succeeded, id, {}}); });
}

RemoteSettings& LocalAnalytics::Remote() { return *remote; }
Messaging& LocalAnalytics::Messages() { return *messaging; }

}  // namespace engine
