/*
 * Start-up runs as a chain of callbacks: Awake claims the shared instance, a dependency check
 * follows, and only when that reports Available are the remote fetch and the anonymous sign-in
 * started. The fetch ends by storing the two ad unit ids, the sign-in by setting a user property.
 * The logging methods pass through one wrapper that turns exceptions into log lines.
 */
#include "game/core/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/GameServices.h"
#include "game/core/PersistentInstance.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace game {
namespace {

std::string_view ToText(engine::FetchStatus status) {
    switch (status) {
    case engine::FetchStatus::Pending: return "Pending";
    case engine::FetchStatus::Success: return "Success";
    case engine::FetchStatus::Failure: return "Failure";
    }
    return "Unknown";
}

// Runs the call before returning, which is why the lambdas below may capture their arguments by
// reference.
template <typename F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log("analytics {} failed: {}", what, e.what());
    } catch (...) {
        engine::Log("analytics {} failed", what);
    }
}

}  // namespace

void AnalyticsManager::Awake() {
    ClaimPersistentInstance(instance, this);
    InitializeAnalytics();
}

void AnalyticsManager::InitializeAnalytics() {
    // The callbacks below can arrive after this component is gone; each tests this reference
    // before touching a member.
    engine::Ref<AnalyticsManager> self(this);
    GameServices::Get().Analytics().CheckDependencies([self](engine::DependencyStatus status) {
        // A copy that removed itself does not start the platform a second time.
        if (!self || instance != self) return;
        if (status != engine::DependencyStatus::Available) {
            engine::LogError("Could not resolve all analytics dependencies: {}",
                             status == engine::DependencyStatus::Unavailable ? "Unavailable" : "Unknown");
            return;
        }
        auto& analytics = GameServices::Get().Analytics();
        analytics.Messages().SubscribeTokenReceived([](const std::string&) {});
        analytics.Messages().SubscribeMessageReceived([](const std::string&) {});
        // Fetch and sign-in do not wait for each other, so neither handler may count on the other
        // having finished.
        analytics.Remote().Fetch(0, [self](engine::FetchStatus fetched) {
            if (self) self->FetchComplete(fetched);
        });
        analytics.SignInAnonymously([self](const engine::SignInResult& result) {
            if (self) self->SignInComplete(result);
        });
    });
}

void AnalyticsManager::FetchComplete(engine::FetchStatus status) {
    auto& remote = GameServices::Get().Analytics().Remote();
    // The status passed in only rules out an unfinished fetch; success is judged from the
    // platform's own last fetch status.
    if (status == engine::FetchStatus::Pending) {
        engine::LogError("Retrieval hasn't finished.");
        return;
    }
    if (remote.lastFetchStatus() != engine::FetchStatus::Success) {
        // The numbered placeholders fill in order, so a failed fetch logs "FetchComplete was
        // unsuccessful", then "LastFetchStatus: Failure" on the next line.
        engine::LogError("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", ToText(remote.lastFetchStatus()));
        return;
    }
    engine::Ref<AnalyticsManager> self(this);
    // The settings are read inside the activation callback, so they are not looked up before
    // activation has completed. A refused value leaves its field empty.
    remote.Activate([self] {
        if (!self) return;
        self->bannerAdId = RemoteAdUnit("admob_bannerId");
        self->interstitialAdId = RemoteAdUnit("admob_interestitialId");
    });
}

std::string AnalyticsManager::RemoteAdUnit(const std::string& key) {
    const std::string value = GameServices::Get().Analytics().Remote().GetString(key);
    // The parameter is unsigned char because isalnum is undefined for negative values, which bytes
    // above 127 would give where char is signed. Letters, digits and the six listed marks pass; a
    // single space is enough to fail the whole value.
    const bool plain = std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '/' || c == '~' || c == ':';
    });
    // A value is taken whole or not at all, never trimmed: 128 bytes pass, 129 do not. An empty
    // value also passes, since all_of is true for an empty range, and so returns empty without a
    // log line.
    if (value.size() <= MAX_AD_UNIT_ID_BYTES && plain) return value;
    engine::LogError("remote setting {} is not an ad unit id ({} bytes{}); keeping the settings' unit: {}", key, value.size(),
                     plain ? "" : ", with other characters than an id has", engine::Quoted(value));
    return {};
}

void AnalyticsManager::SignInComplete(const engine::SignInResult& result) {
    switch (result.status) {
    case engine::SignInStatus::Cancelled: engine::LogError("SignInAnonymouslyAsync was canceled."); break;
    case engine::SignInStatus::Failed: engine::LogError("SignInAnonymouslyAsync encountered an error: " + result.error); break;
    // This goes through the guarded method, so a platform exception here is logged and does not
    // escape the sign-in callback.
    case engine::SignInStatus::Succeeded: LogEventUserProperty("looker_identifier", result.userId); break;
    }
}

void AnalyticsManager::LogEvent(const std::string& name) {
    Guarded("event", [&] { GameServices::Get().Analytics().LogEvent(name); });
}

void AnalyticsManager::LogEventUserProperty(const std::string& name, const std::string& value) {
    Guarded("user property", [&] { GameServices::Get().Analytics().SetUserProperty(name, value); });
}

void AnalyticsManager::LogEventSceneName(const std::string& sceneName, const std::optional<std::string>& submenuName) {
    Guarded("screen view", [&] { GameServices::Get().Analytics().LogScreenView(sceneName, submenuName); });
}

void AnalyticsManager::LogEventAdImpression(const std::vector<engine::AnalyticsParameter>& adsParameters) {
    Guarded("ad impression", [&] { GameServices::Get().Analytics().LogEvent("paid_ad_impression", adsParameters); });
}

}  // namespace game
