// A FIFO where the game expects a file: every reader refuses it at once instead of waiting for a
// writer that never comes.
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/content/AssetLayouts.h"
#include "game/core/Constant.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalizationManager.h"
#include "game/design/DesignKeeper.h"
#include "game/match/MatchDesign.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/core/GameFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace game;
using namespace game::testing;
namespace fs = std::filesystem;

namespace {

// Runs `read` with a FIFO at `path`. Should the reader wait on it, a writer end is opened after
// a while so the test ends (and fails) rather than hanging; true when that was not needed.
bool EndsInTime(const fs::path& path, const std::function<void()>& read) {
    fs::create_directories(path.parent_path());
    // mkfifo fails when something already has that name. For a linked file this removes only the
    // link, not the file it points to.
    fs::remove(path);
    if (::mkfifo(path.c_str(), 0600) != 0) return false;
    std::atomic<bool> done{false}, unblocked{false};
    std::thread watchdog([&] {
        // The reader gets 15 seconds; polling every 10 milliseconds lets a quick one finish
        // without that wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done) return;
        // Set before the FIFO is opened, so the flag is already up when the waiting reader is
        // released.
        unblocked = true;
        // Opening for reading and writing also counts as a writer, which releases a reader stuck
        // in its own open. The close then leaves it at end of file, and O_NONBLOCK keeps the
        // watchdog itself from waiting.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    read();
    done = true;
    // The thread must be joined before it goes out of scope, and joining also makes sure that
    // `unblocked` has its final value.
    watchdog.join();
    fs::remove(path);
    return !unblocked;
}

class FifoReadersTest : public GameTest {
protected:
    // The shipped and generated folders, linked file by file, so one of them can be a FIFO.
    fs::path CopyOf(const fs::path& real, const std::string& name) {
        const fs::path copy = data.path() / name;
        fs::create_directories(copy);
        for (const auto& entry : fs::recursive_directory_iterator(real)) {
            const fs::path to = copy / fs::relative(entry.path(), real);
            // Folders are made for real and only files are linked, so replacing one entry with a
            // FIFO changes the copy and leaves the original folder as it was.
            if (entry.is_directory()) fs::create_directories(to);
            else fs::create_symlink(fs::absolute(entry.path()), to);
        }
        return copy;
    }
    // The folder paths are static and point into this test's data folder, so they are set back
    // even when an assertion ended the test early.
    ~FifoReadersTest() override {
        engine::Folders::SetAssetsPath("");
        engine::Folders::SetStreamingAssetsPath("");
    }
};

TEST_F(FifoReadersTest, EachReaderRefusesAFifoAtOnce) {
    // Both copies are made while the paths still lead to the original folders; only then are the
    // paths switched over.
    const fs::path content = CopyOf(fs::absolute(engine::Folders::streamingAssetsPath()), "content");
    const fs::path assets = CopyOf(fs::absolute(engine::Folders::assetsPath()), "assets");
    engine::Folders::SetStreamingAssetsPath(content.string());
    engine::Folders::SetAssetsPath(assets.string());
    const std::string dataFolder = engine::Folders::persistentDataPath();
    struct Case { const char* what; fs::path path; std::function<void()> read; };
    const Case cases[] = {
        {"preferences", dataFolder + "/prefs.json", [] {
             // Drops the values already in memory, so that the read has to go to the file.
             engine::PlayerPrefs::Reload();
             engine::PlayerPrefs::GetInt("anything");
         }},
        {"settings", dataFolder + "/settings.json", [] { engine::LoadSettings(std::nullopt); }},
        {"saved game", DataHelper::FilePath(), [] { DataHelper::Load(); }},
        {"match level", match::LevelFilePath(0), [] { match::LoadLevel(0, 12); }},
        {"hand layout", assets / HAND_LAYOUT_FILE, [] { LoadHandLayout(); }},
        {"palette", assets / PALETTE_FILE, [] { LoadPalette(); }},
        {"language file", content / LocalizationManager::FOLDER / LanguageFileName(LanguageFiles::english), [] {
             engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>()->LoadLocalizedText(
                 std::string(LocalizationManager::FOLDER) + "/" + LanguageFileName(LanguageFiles::english));
         }},
    };
    for (const Case& c : cases) {
        // Cleared for each reader, so the message found afterwards comes from this one and not
        // from an earlier case.
        log.Clear();
        EXPECT_TRUE(EndsInTime(c.path, c.read)) << c.what;
        EXPECT_TRUE(log.Contains("not a regular file")) << c.what;
    }
}

TEST_F(FifoReadersTest, AKeptDesignThatIsAFifoIsSetAsideAndANewDesignStarts) {
    scenes::RegisterScenes();
    world->LoadSceneNow(Constant::GAMEPLAY);
    const fs::path kept = DesignKeeper::KeptPath();
    // The second load finds the FIFO where the kept design belongs. The two frames run inside the
    // timed part, so a read made while the scene starts is covered as well.
    EXPECT_TRUE(EndsInTime(kept, [&] {
        world->LoadSceneNow(Constant::GAMEPLAY);
        Step(2);
    }));
    EXPECT_TRUE(log.ContainsError("not a regular file"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, Constant::GAMEPLAY);
}

}  // namespace
