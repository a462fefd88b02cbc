/*
 * Points the persistent data and cache folders into a fresh temporary folder before the
 * preferences are reloaded, then builds a world and the loop that steps it. Going away, the
 * fixture also resets the folder overrides and file answers, which are shared by the whole
 * process.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/ShippedParts.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace engine::testing {
namespace {
std::atomic<unsigned> folderCounter{0};
}

TempFolder::TempFolder() {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() /
           ("nivetta-test-" + std::to_string(::getpid()) + "-" + std::to_string(folderCounter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(root);
}

TempFolder::~TempFolder() {
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

EngineTest::EngineTest() {
    SetConsoleLogging(false);
    Folders::SetPersistentDataPath(data / "data");
    Folders::SetTemporaryCachePath(data / "cache");
    PlayerPrefs::Reload();
    world = std::make_unique<World>();
    world->clock.fixedStep = true;
    world->clock.fixedFrameSeconds = 1.0 / 60.0;
    world->random.Seed(1234);
    loop = std::make_unique<PlayerLoop>(*world);
}

void EngineTest::TearDown() {
    // The loop was built on a reference to the world, so it goes first.
    loop.reset();
    world.reset();
}

EngineTest::~EngineTest() {
    loop.reset();
    world.reset();
    PlayerPrefs::Reload();
    Folders::ResetOverrides();
    // A test's answers about files still coming may hold its locals: none outlives the test.
    shipped_parts::SetAnswers(nullptr, nullptr);
}

}  // namespace engine::testing
