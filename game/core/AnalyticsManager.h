#pragma once
// The one gateway to the analytics platform: starts it, signs the device in anonymously, fetches
// the two remote settings that choose the ad units, and logs events, screen views and user
// properties. Logging never fails its caller.
#include "engine/core/Component.h"
#include "engine/platform/AnalyticsPlatform.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AnalyticsManager : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AnalyticsManager)

    static inline engine::Ref<AnalyticsManager> instance;

    // An ad unit id is a short code ("ca-app-pub-…/…", under 50 bytes); a remote value longer than
    // this or with other characters is refused and the settings' unit stays.
    static constexpr std::size_t MAX_AD_UNIT_ID_BYTES = 128;
    // The remote value of `key` when it is a plausible ad unit id, else empty (and logged).
    static std::string RemoteAdUnit(const std::string& key);

    std::string bannerAdId;        // remote setting "admob_bannerId"; empty until fetched
    std::string interstitialAdId;  // remote setting "admob_interestitialId"; empty until fetched

    void LogEvent(const std::string& name);
    void LogEventUserProperty(const std::string& name, const std::string& value);
    void LogEventSceneName(const std::string& sceneName, const std::optional<std::string>& submenuName = std::nullopt);
    void LogEventAdImpression(const std::vector<engine::AnalyticsParameter>& adsParameters);

    void Awake() override;

private:
    void InitializeAnalytics();
    void FetchComplete(engine::FetchStatus status);
    void SignInComplete(const engine::SignInResult& result);
};

}  // namespace game
