/*
 * Checks how the data, cache and pictures folders are chosen and how an unwritable one is
 * reported. The choosing functions get the environment as a value, so the tests need not touch the
 * process's own variables. The choice of data folder also depends on what exists on disk, which is
 * why the fixture gives each test an empty home under a temporary root and removes it afterwards.
 */
#include "engine/io/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class UserFoldersTest : public ::testing::Test {
protected:
    // The process number keeps test programs running side by side apart, and clearing first
    // removes what a crashed run with the same number left.
    UserFoldersTest() : root(fs::temp_directory_path() / ("userfolders-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "home");
    }
    ~UserFoldersTest() override { fs::remove_all(root); }
    std::string At(const std::string& leaf) const { return (root / leaf).string(); }
    fs::path root;
};

TEST_F(UserFoldersTest, DataFolderFollowsXdgAndKeepsAnEarlierOne) {
    const std::string home = At("home");
    struct Case {
        const char* what;
        std::string xdgDataHome, dataDir;
        bool earlierFolder;  // ~/.local/share/nivetta exists from an earlier run
        std::string expected;
        bool noted;
    };
    // Without --data-dir, a note is expected where a given XDG value is not followed: a relative
    // one is ignored, and an existing folder under home is kept over a set one. The option wins
    // over both and has its dots resolved, so saves/../mine becomes mine under the current folder.
    const Case cases[] = {
        {"unset: under home", "", "", false, home + "/.local/share/nivetta", false},
        {"set: under it", At("xdg"), "", false, At("xdg") + "/nivetta", false},
        {"trailing slash", At("xdg") + "/", "", false, At("xdg") + "/nivetta", false},
        {"relative: ignored", "rel/data", "", false, home + "/.local/share/nivetta", true},
        {"set, earlier folder kept", At("xdg"), "", true, home + "/.local/share/nivetta", true},
        {"unset, earlier folder is the default", "", "", true, home + "/.local/share/nivetta", false},
        {"--data-dir wins", At("xdg"), At("mine"), true, At("mine"), false},
        {"--data-dir relative is made absolute", "", "saves/../mine", false, (fs::current_path() / "mine").string(), false},
    };
    for (const Case& c : cases) {
        // An earlier folder left from the case before would change the choice, so each case starts
        // without one.
        fs::remove_all(root / "home/.local");
        if (c.earlierFolder) fs::create_directories(root / "home/.local/share/nivetta");
        const FolderChoice choice = ChooseDataFolder({home, c.xdgDataHome, "", ""}, c.dataDir);
        EXPECT_EQ(choice.path, c.expected) << c.what;
        EXPECT_EQ(!choice.note.empty(), c.noted) << c.what << ": " << choice.note;
    }
    // Once the XDG folder exists it is used, whatever an earlier run left behind.
    fs::create_directories(root / "xdg/nivetta");
    EXPECT_EQ(ChooseDataFolder({home, At("xdg"), "", ""}, "").path, At("xdg") + "/nivetta");
}

TEST_F(UserFoldersTest, NoHomeAndNoXdgFolderIsReportedNotGuessed) {
    const FolderChoice choice = ChooseDataFolder({"", "", "", ""}, "");
    EXPECT_EQ(choice.path, "");
    EXPECT_NE(choice.note.find("--data-dir"), std::string::npos) << choice.note;
    // The third environment value is the cache location, which gets a subfolder for the program;
    // without it the choice falls back to .cache under home.
    EXPECT_EQ(ChooseCacheFolder({"/home/ann", "", "/var/cache/ann", ""}).path, "/var/cache/ann/nivetta");
    EXPECT_EQ(ChooseCacheFolder({"/home/ann", "", "", ""}).path, "/home/ann/.cache/nivetta");
}

TEST_F(UserFoldersTest, AFolderThatCannotBeWrittenIsReportedWithWhy) {
    std::string error;
    EXPECT_TRUE(CheckWritableFolder(At("new/deep"), error)) << error;
    EXPECT_TRUE(fs::is_empty(root / "new/deep")) << "the check leaves nothing behind";
    // A regular file as the parent fails for root too, whom missing permissions would not stop.
    std::ofstream(root / "a-file") << "x";
    EXPECT_FALSE(CheckWritableFolder(At("a-file/data"), error));
    EXPECT_NE(error.find(At("a-file/data")), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST_F(UserFoldersTest, PicturesFolderComesFromUserDirs) {
    const UserEnvironment env{"/home/ann", "", "", ""};
    struct Case { const char* userDirs; const char* expected; };
    // $HOME stands for the home in env, not the process's own. Indented lines count, other keys
    // are skipped, and a closing slash is dropped, so /data/photos/ gives /data/photos.
    for (auto [text, expected] : {
             Case{"", "/home/ann/Pictures"},
             Case{"# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
             Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/photos/\"\n", "/data/photos"},
             Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/Pictures"},  // set to home: disabled
             Case{"XDG_PICTURES_DIR=\"photos\"\n", "/home/ann/Pictures"},  // relative: invalid
             Case{"XDG_PICTURES_DIR=\"$HOME/Pict\n", "/home/ann/Pictures"},  // unterminated
         })
        EXPECT_EQ(PicturesFolder(env, text), expected) << text;
}

}  // namespace
}  // namespace engine
