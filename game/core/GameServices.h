#pragma once
// The platform services the game talks to, one set per world: the run's settings, web requests,
// permissions, the link opener and the ads and analytics platforms. The start-up configures it
// from the settings file; tests put their own platforms in before the managers start.
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AdsPlatform.h"
#include "engine/platform/AnalyticsPlatform.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UiAdPresenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class PlayerLoop;
}

namespace game {

class GameServices : public engine::WorldService {
public:
    // The running world's services (made on first use with default settings).
    static GameServices& Get();

    const engine::Settings& settings() const { return settings_; }
    // Replaces the settings; services made from the old settings are dropped and made again.
    void Configure(const engine::Settings& settings);

    engine::WebClient& Web();
    engine::Permissions& Permissions();
    const engine::LinkOpener& Links();
    engine::AdsPlatform& Ads();
    engine::AnalyticsPlatform& Analytics();
    bool IsNetworkReachable() const;
    // The store page of the maker's other app number `appId` from the settings; empty (and logged)
    // when the settings name none.
    std::string OtherAppLink(std::int32_t appId) const;

    // The adult question shown before anything leaves the game (see AdultGate.h).
    const std::function<void(std::function<void()>)>& AdultGate() const { return adultGate; }
    void SetAdultGate(std::function<void(std::function<void()>)> gate) { adultGate = std::move(gate); }

    void SetAdsPlatform(std::unique_ptr<engine::AdsPlatform> platform) { ads = std::move(platform); }
    void SetAnalyticsPlatform(std::unique_ptr<engine::AnalyticsPlatform> platform) { analytics = std::move(platform); }

    ~GameServices() override;

private:
    engine::Settings settings_;
    // Declared before the platforms that use it, so it outlives them.
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<engine::Permissions> permissions;
    std::unique_ptr<engine::LinkOpener> links;
    // Draws the local ads platform's placeholders; outlives the platform that points at it.
    std::unique_ptr<engine::UiAdPresenter> adPresenter;
    std::unique_ptr<engine::AdsPlatform> ads;
    std::unique_ptr<engine::AnalyticsPlatform> analytics;
    std::function<void(std::function<void()>)> adultGate;
};

}  // namespace game
