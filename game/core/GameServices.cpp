/*
 * Builds each service on first request from the current settings and keeps it until Configure or
 * destruction. A platform put in through a setter fills the same slot the lazy getters test, so it
 * is used instead of the local one.
 */
#include "game/core/GameServices.h"

#include "engine/io/Log.h"

#include "engine/app/PlayerLoop.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/Reachability.h"

namespace game {

GameServices& GameServices::Get() { return engine::World::current()->Service<GameServices>(); }

GameServices::~GameServices() {
    // The platforms may hold the web client; they go first.
    analytics.reset();
    ads.reset();
    web.reset();
}

// Platforms are dropped before the web client because analytics is built on it. References taken
// from the getters earlier are invalid afterwards, and platforms put in by a setter are dropped
// too, so configure first. The ad presenter and the adult gate stay.
void GameServices::Configure(const engine::Settings& settings) {
    settings_ = settings;
    analytics.reset();
    ads.reset();
    links.reset();
    permissions.reset();
    web.reset();
}

engine::WebClient& GameServices::Web() {
    if (!web) {
        engine::WebClientOptions options;
        options.offline = settings_.network == engine::NetworkMode::Offline;
        web = std::make_unique<engine::WebClient>(options);
    }
    return *web;
}

engine::Permissions& GameServices::Permissions() {
    if (!permissions) permissions = std::make_unique<engine::Permissions>(settings_.permissions);
    return *permissions;
}

const engine::LinkOpener& GameServices::Links() {
    if (!links) links = std::make_unique<engine::LinkOpener>(settings_.linkOpener);
    return *links;
}

engine::AdsPlatform& GameServices::Ads() {
    if (!ads) {
        auto local = std::make_unique<engine::LocalAdsPlatform>(settings_);
        // The presenter survives Configure and is reused by the next local platform, which gets
        // only a raw pointer to it.
        if (!adPresenter) adPresenter = std::make_unique<engine::UiAdPresenter>();
        local->SetPresenter(adPresenter.get());
        ads = std::move(local);
    }
    return *ads;
}

engine::AnalyticsPlatform& GameServices::Analytics() {
    // Web() creates the client first if there is none yet.
    if (!analytics) analytics = std::make_unique<engine::LocalAnalytics>(settings_, Web());
    return *analytics;
}

std::string GameServices::OtherAppLink(std::int32_t appId) const {
    const auto found = settings_.otherApps.find(std::to_string(appId));
    // An entry with an empty link counts the same as no entry.
    if (found == settings_.otherApps.end() || found->second.empty()) {
        engine::Log("no store page is set for app {}", appId);
        return {};
    }
    return found->second;
}

bool GameServices::IsNetworkReachable() const {
    return engine::IsNetworkReachable(settings_.network == engine::NetworkMode::Offline);
}

}  // namespace game
