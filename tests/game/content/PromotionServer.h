#pragma once
// A game world whose web server is a loopback HTTP server, with a game manager and its promotion.
#include "engine/core/GameObject.h"
#include "engine/io/Image.h"
#include "game/ads/AdInHouse.h"
#include "game/core/DataHelper.h"
#include "tests/game/core/GameFixture.h"
#include "tests/net/TestServer.h"

#include <chrono>
#include <functional>

namespace game::testing {

class PromotionTest : public GameTest {
protected:
    PromotionTest() {
        settings.network = engine::NetworkMode::Auto;
        settings.webServer = server.Url("");
        settings.adsProvider = engine::AdsProvider::Test;  // the promotion is an ad
        Reconfigure();
    }

    // The manager made from `record`, with a promotion whose server folder is the test server's.
    AdInHouse* MakePromotion(const GameData& record = {}) {
        DataHelper::Save(record);
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        auto* manager = go->AddComponent<GameManager>();
        auto* promotion = go->AddComponent<AdInHouse>();
        promotion->uRL = server.Url("/files/");
        manager->inhouseAds = promotion;
        promotion->gameData = manager->gameData;
        return promotion;
    }

    // Steps frames until `done` holds or five real seconds pass; network answers need real time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            engine::MainThreadQueue::Default().WaitForWork(std::chrono::milliseconds(20));
            Step();
        }
        Step();
        return true;
    }

    // Steps frames for a short real time, for answers that may or may not come.
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        StepUntil([&] { return std::chrono::steady_clock::now() >= until; });
    }

    static std::vector<std::byte> Png() { return engine::EncodePng(engine::testing::CornerImage()); }

    engine::testing::TestServer server;
};

}  // namespace game::testing
