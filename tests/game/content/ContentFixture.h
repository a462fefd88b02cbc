#pragma once
// A game world whose content server is the real one, started on a free loopback port over a
// folder the test fills, with a game manager whose record the loader writes.
#include "engine/core/GameObject.h"
#include "game/content/LoadAsseteBundle.h"
#include "game/core/DataHelper.h"
#include "tests/game/core/GameFixture.h"
#include "tests/net/BundleFixtures.h"
#include "tools/content-server/ContentServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace game::testing {

class ContentTest : public GameTest {
protected:
    ContentTest() {
        std::filesystem::create_directories(bundles);
        StartServer();
        settings.network = engine::NetworkMode::Auto;
        Reconfigure();
    }

    // The server over `root`, on a fresh port; the bundle addresses point at it.
    void StartServer() {
        server = std::make_unique<contentserver::ContentServer>(contentserver::ServerOptions{root, "127.0.0.1", 0},
                                                                [](const std::string&) {});
        std::string error;
        ASSERT_TRUE(server->Bind(&error)) << error;
        server->Start();
        settings.contentServer = server->Url();
        Constant::ApplySettings(settings);
    }

    void Put(const std::string& bundle, const std::vector<std::byte>& bytes) {
        std::ofstream(bundles / bundle, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    GameManager* MakeManager(const GameData& record = {}) {
        DataHelper::Save(record);
        return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    LoadAsseteBundle* MakeLoader() { return engine::GameObject::Create("LoadAsseteBundle")->AddComponent<LoadAsseteBundle>(); }
    GameData& Record() { return *GameManager::instance->gameData; }

    // Steps frames until `done` holds or ten real seconds pass; network answers need real time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            engine::MainThreadQueue::Default().WaitForWork(std::chrono::milliseconds(10));
            Step();
        }
        return true;
    }
    int ErrorCount() const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
        return n;
    }

    engine::testing::TempFolder served;
    std::filesystem::path root = served.path();
    std::filesystem::path bundles = root / "wp-content/uploads/Sorvelle";
    std::unique_ptr<contentserver::ContentServer> server;
};

}  // namespace game::testing
