#pragma once
// A headless world with the game's platform services: results delivered at the input step, the
// analytics file in the test's data folder, network off unless a test turns it on.
#include "engine/app/UiLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/Constant.h"
#include "game/core/DataHelper.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameSortingLayers.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace game::testing {

class GameTest : public engine::testing::EngineTest {
protected:
    GameTest() {
        settings.network = engine::NetworkMode::Offline;
        // Shared pictures stay in the test's folder and nothing is opened.
        settings.sharePicturesFolder = data / "shared";
        settings.linkOpener = "true";
        GameServices::Get().Configure(settings);
        engine::InstallUiEvents(*loop);
        // As the program does at start-up.
        RegisterSortingLayers();
        Constant::Reset();
        GameManager::gameLoadTimes = 0;
    }
    ~GameTest() override {
        world.reset();
        // Nothing delivered later may reach the next test.
        engine::MainThreadQueue::Default().RunPending();
    }

    void Reconfigure() { GameServices::Get().Configure(settings); }
    // Saves a record with the child lock off: for tests of what lies behind the grown-up's question.
    static void SaveWithChildLockOff() {
        GameData record;
        record.isChildLockOff = true;
        DataHelper::Save(record);
    }
    // The system back button (Escape on the desktop): pressed one frame, released the next.
    void Back() {
        engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
        Step();
        engine::Input::Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
        Step();
    }
    // Where the main camera shows `world` on the screen.
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The pointer at a world point through the main camera (zoomed or not), then a frame.
    void Pointer(engine::InputEvent::Kind kind, engine::Vector3 world) {
        engine::Input::Push({kind, 0, ScreenOf(world)});
        Step();
    }
    // Taps the active button called `name` (its click listeners, as a release over it), then a frame.
    void Press(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_TRUE(go) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
    }
    // Lets the platform's worker threads (web requests, file fetches) finish: steps frames until
    // no result has arrived for `quietMs`, however busy the machine is.
    void Settle(int quietMs = 150) {
        for (int round = 0; round < 200; ++round) {
            const bool arrived = engine::MainThreadQueue::Default().WaitForWork(std::chrono::milliseconds(quietMs));
            Step();
            if (!arrived) return;
        }
    }

    // The analytics lines written so far, parsed.
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(GameServices::Get().settings().AnalyticsFilePath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    engine::Settings settings;
};

}  // namespace game::testing
