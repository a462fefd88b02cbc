#include "tests/support/EngineTest.h"

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

using namespace engine;
using namespace engine::testing;

TEST(FilesTest, AtomicWriteReplacesWholeAndSurvivesAFailureBeforeRename) {
    TempFolder dir;
    const std::string path = dir / "nested/record.dat";
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old contents that are long")));
    EXPECT_EQ(ReadTextFile(path).value(), "old contents that are long");

    engine::testing::FailNextAtomicWriteBeforeRename();
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(path, std::string_view("new"), &error));
    EXPECT_NE(error.find("before rename"), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(path).value(), "old contents that are long");
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "nested")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);

    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("new")));
    EXPECT_EQ(ReadTextFile(path).value(), "new") << "a shorter record leaves nothing of the longer one";
}

TEST(FilesTest, WriteIntoAnUnwritablePlaceFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomic("/proc/nivetta-cannot-write/x", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadTextFile("/nonexistent/nivetta").has_value());
}

class PreferencesTest : public EngineTest {};

TEST_F(PreferencesTest, DefaultsUntilSetThenKeptAcrossReloads) {
    EXPECT_EQ(PlayerPrefs::GetInt("termsacepted"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("termsacepted", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("character3", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("termsacepted"));
    PlayerPrefs::SetInt("termsacepted", 1);
    PlayerPrefs::SetString("character3", "12/23/2026 04:00:00");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("termsacepted", 7), 1);
    EXPECT_EQ(PlayerPrefs::GetString("character3"), "12/23/2026 04:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("character3", 5), 5) << "a string is not an int";
    PlayerPrefs::DeleteKey("termsacepted");
    EXPECT_FALSE(PlayerPrefs::HasKey("termsacepted"));
}

TEST_F(PreferencesTest, DamagedFileIsReportedAndDefaultsUsed) {
    ASSERT_TRUE(WriteFileAtomic(Folders::persistentDataPath() + "/prefs.json", std::string_view("{not json")));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
    EXPECT_TRUE(log.ContainsError("preferences file"));
    PlayerPrefs::SetInt("x", 4);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 4);
}

TEST_F(PreferencesTest, FoldersFollowOverrides) {
    EXPECT_EQ(Folders::persistentDataPath(), data / "data");
    EXPECT_TRUE(std::filesystem::is_directory(Folders::temporaryCachePath()));
    EXPECT_NE(Folders::persistentDataPath().back(), '/');
}
