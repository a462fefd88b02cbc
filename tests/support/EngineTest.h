#pragma once
// A headless world for tests: fixed 1/60 s frames, a seeded random source, a temporary data
// folder and a capture of every log line. Tests step frames and seconds explicitly.
#include "engine/app/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::testing {

// A fresh, empty folder under the system temporary folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return root; }
    std::string operator/(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    // The world goes before the fixture's own members, so components may point at them.
    void TearDown() override;

    void Step(int frames = 1) { loop->Frames(frames); }
    void StepSeconds(double seconds) { loop->Seconds(seconds); }
    int frame() const { return world->clock.frameCount; }

    TempFolder data;
    LogCapture log;
    std::unique_ptr<World> world;
    std::unique_ptr<PlayerLoop> loop;
};

}  // namespace engine::testing
