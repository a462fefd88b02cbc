#pragma once
// The analytics platform: events with named parameters, screen views and user properties; remote
// settings; anonymous sign-in; messaging. Every callback arrives on the main thread.
// LocalAnalytics is the desktop form: it appends one JSON line per call, with a UTC timestamp, to
// the analytics file; reads remote settings from the file or address in the settings; keeps the
// anonymous id in the preferences; and accepts messaging subscriptions that never fire.
#include "engine/net/MainThreadQueue.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Settings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

enum class DependencyStatus { Available, Unavailable };
enum class FetchStatus { Pending, Success, Failure };
enum class SignInStatus { Succeeded, Failed, Cancelled };

struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    std::string userId;
    std::string error;
};

// The only keys a remote settings source may set, each a text value: the ad units it can replace.
constexpr std::array<std::string_view, 2> REMOTE_SETTING_KEYS{"admob_bannerId", "admob_interestitialId"};

class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    // A cache expiration of zero always asks the source again.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual const std::string& lastFetchError() const = 0;
    // Makes the last fetched values the ones GetString reads.
    virtual void Activate(std::function<void()> done) = 0;
    virtual std::string GetString(const std::string& key) const = 0;  // empty when absent
};

class Messaging {
public:
    virtual ~Messaging() = default;
    virtual void SubscribeTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual void SubscribeMessageReceived(std::function<void(const std::string& message)> handler) = 0;
};

class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void LogScreenView(const std::string& screenName, const std::optional<std::string>& screenClass) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SignInAnonymously(std::function<void(const SignInResult&)> done) = 0;
    virtual RemoteSettings& Remote() = 0;
    virtual Messaging& Messages() = 0;
};

// Preferences key of the anonymous user id.
constexpr const char* ANONYMOUS_ID_KEY = "analytics.anonymousUserId";

// The analytics file rotates as the log does: past this size it becomes "<name>.1.jsonl" (the
// older ones ".2", ".3"; the oldest goes), so it never grows without a bound.
constexpr std::uintmax_t MAX_ANALYTICS_FILE_BYTES = 1u << 20;
constexpr int ANALYTICS_FILES_KEPT = 3;

class LocalAnalytics : public AnalyticsPlatform {
public:
    LocalAnalytics(const Settings& settings, WebClient& web, MainThreadQueue& mainThread = MainThreadQueue::Default());
    ~LocalAnalytics() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void LogScreenView(const std::string& screenName, const std::optional<std::string>& screenClass) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SignInAnonymously(std::function<void(const SignInResult&)> done) override;
    RemoteSettings& Remote() override;
    Messaging& Messages() override;

    const std::string& filePath() const { return path; }

private:
    std::string path;
    MainThreadQueue& mainThread;
    std::unique_ptr<RemoteSettings> remote;
    std::unique_ptr<Messaging> messaging;

    void Append(const std::string& line);
    void RotateWhenFull();
    bool warnedUnwritten = false;  // a folder that cannot be written is said once, not per event
};

}  // namespace engine
