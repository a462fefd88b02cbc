// Saves that cannot be written are told to the player by the notice, once per run of failures, and
// play goes on; the notice leaves by itself.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/SaveHealth.h"
#include "game/core/DataHelper.h"
#include "game/design/DesignKeeper.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/Notice.h"
#include "tests/game/core/GameFixture.h"

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

using namespace game;
using namespace game::testing;
namespace fs = std::filesystem;

namespace {

class SaveNoticeTest : public GameTest {
protected:
    SaveNoticeTest() {
        engine::SaveHealth::ResetForTests();
        engine::GameObject::Create("SavesWatcher")->AddComponent<SavesWatcher>();
    }
    ~SaveNoticeTest() override {
        if (mounted) ::umount(folder.c_str());
        engine::SaveHealth::ResetForTests();
    }

    // A data folder on a file system of 64 KB. False when this user cannot mount one.
    bool SmallDataFolder() {
        if (::geteuid() != 0) return false;
        fs::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
        mounted = true;
        engine::Folders::SetPersistentDataPath(folder.string());
        return true;
    }
    void Fill() {
        std::ofstream filler(folder / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) filler.flush();
    }
    bool NoticeUp() { return Notice::Current() != nullptr; }

    fs::path folder = data.path() / "small";
    bool mounted = false;
};

TEST_F(SaveNoticeTest, AFullDiskShowsTheNoticeOnceUntilASaveWorksAgainAndPlayGoesOn) {
    if (!SmallDataFolder()) GTEST_SKIP() << "needs root to mount a small file system";
    scenes::RegisterScenes();
    world->LoadSceneNow(Constant::GAMEPLAY);
    Step(2);
    ASSERT_FALSE(engine::SaveHealth::Failing());
    Fill();
    auto* keeper = engine::GameObject::Find("DesignKeeper")->GetComponent<DesignKeeper>();
    ASSERT_NE(keeper, nullptr);
    struct Case { const char* what; std::function<void()> save; };
    const Case cases[] = {
        {"the record", [] { DataHelper::Save(GameData{}); }},
        {"the kept design", [&] {
             keeper->Keep();
             keeper->WriteNow();
         }},
        {"the preferences", [] { engine::PlayerPrefs::SetInt("notice-test", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.save();
        Step();
        EXPECT_TRUE(NoticeUp());
        ASSERT_NE(engine::GameObject::Find("NoticeText"), nullptr);
        EXPECT_TRUE(engine::GameObject::Find("NoticeIcon"));
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, Constant::GAMEPLAY) << "play goes on";
        StepSeconds(Notice::SHOWN_SECONDS + 0.5f);
        EXPECT_FALSE(NoticeUp()) << "the notice leaves by itself";

        c.save();  // failing again: no second notice
        Step();
        EXPECT_FALSE(NoticeUp());

        // Room again: the save works, and the next failure is told again.
        fs::remove(folder / "filler");
        c.save();
        Step();
        EXPECT_FALSE(NoticeUp());
        EXPECT_FALSE(engine::SaveHealth::Failing());
        Fill();
    }
    EXPECT_FALSE(log.ContainsError("building scene"));
}

TEST_F(SaveNoticeTest, AStartWithAFolderThatCannotBeWrittenShowsTheNotice) {
    engine::SaveHealth::DataFolderUnwritable();
    Step();
    EXPECT_TRUE(NoticeUp());
    DataHelper::Save(GameData{});  // fails or not, the notice is not shown twice
    Step();
    StepSeconds(Notice::SHOWN_SECONDS + 0.5f);
    EXPECT_FALSE(NoticeUp());
}

}  // namespace
