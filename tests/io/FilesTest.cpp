/*
 * Exercises whole-file writes and size-limited reads, the removal of left-over temporary files,
 * and the preferences kept as JSON. The plain tests work in a TempFolder of their own. The
 * preference tests fill prefs.json in the persistent data folder directly or through the setters,
 * call Reload, and then compare what a lookup gives with what was logged. Order matters there,
 * because a damaged file is reported by the first lookup after Reload.
 */
#include "tests/support/EngineTest.h"

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

#include <unistd.h>

#include <fstream>

using namespace engine;
using namespace engine::testing;

TEST(FilesTest, AtomicWriteReplacesWholeAndSurvivesAFailureBeforeRename) {
    TempFolder dir;
    // The test does not create nested itself, so the first write also has to make the missing
    // parent folder.
    const std::string path = dir / "nested/record.dat";
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old contents that are long")));
    EXPECT_EQ(ReadTextFile(path).value(), "old contents that are long");

    // The hook covers one write: the later write to the same path succeeds without any reset.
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
    // The proc file system refuses new folders even to root, so the failure does not depend on
    // which user runs the tests.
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

// Each damaged file is kept aside and reported; the defaults hold, and what is set next is kept.
TEST_F(PreferencesTest, DamagedFilesAreKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Byte offsets count from 0: in {"x": 1e400} the number starts at byte 6. The oversized text
    // is valid JSON with 9 characters around its run of s, so it ends just past the limit. The
    // truncated text holds a readable x of 1, which must not be salvaged.
    const Case cases[] = {
        {"truncated", "{\"x\": 1", "parse error"},
        {"overflowing number", R"({"x": 1e400})", "number 1e400 out of range at byte 6"},
        {"not an object", "[1]", "found array instead of an object"},
        {"nested too deep", std::string(10000, '[') + std::string(10000, ']'), "nested deeper than 64 levels"},
        {"over the size limit", "{\"s\": \"" + std::string(MAX_SETTINGS_FILE_BYTES, 's') + "\"}", "more than the 1048576 allowed"},
    };
    const std::string path = Folders::persistentDataPath() + "/prefs.json";
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomic(path, c.text));
        PlayerPrefs::Reload();
        // Cleared between Reload and the lookup, so the errors checked below must come from
        // GetInt, which is where the damaged text gets read.
        log.Clear();
        EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3) << c.what;
        EXPECT_TRUE(log.ContainsError(c.error)) << c.what;
        EXPECT_TRUE(log.ContainsError("kept as " + path + ".damaged-")) << c.what;
        // Moving the damaged text away frees the name, so SetInt starts a new file. Its 4 differs
        // from the default 3, which lets the last check tell a stored value from a fallback.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        PlayerPrefs::SetInt("x", 4);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 4) << c.what;
    }
}

TEST_F(PreferencesTest, ValuesOfTheWrongTypeOrRangeGiveTheDefaultWithAWarning) {
    ASSERT_TRUE(WriteFileAtomic(Folders::persistentDataPath() + "/prefs.json",
                                std::string_view(R"({"big": 18446744073709551615, "wide": 3000000000, "f": 1.5, "s": 5})")));
    PlayerPrefs::Reload();
    // big is 2^64 - 1 and wide is above 2147483647, the largest 32-bit int. Cutting wide down to
    // 32 bits would give -1294967296, so getting the default shows that the range is checked
    // before converting.
    for (const char* key : {"big", "wide", "f"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), -1) << key;
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    EXPECT_TRUE(log.Contains("wide: 3000000000 is outside"));
    EXPECT_TRUE(log.Contains("s: must be a string, found an integer"));
    EXPECT_FALSE(log.ContainsError(""));
}

TEST(FilesTest, ReadsRefuseFilesOverTheirLimitFoldersAndMissingFiles) {
    TempFolder dir;
    const std::string big = dir / "big";
    // The comma expression creates an empty file and passes its path on; resize_file then extends
    // it to 2000 bytes, one more than the limit of the first case.
    std::filesystem::resize_file((std::ofstream(big), big), 2000);
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::string path;
        std::size_t limit;
        const char* error;
    };
    const Case cases[] = {
        {big, 1999, "the file is 2000 bytes, more than the 1999 allowed"},
        {dir / "folder", 1u << 20, "not a regular file"},
        {dir / "absent", 1u << 20, "cannot open"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadTextFile(c.path, &error, c.limit)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(ReadBinaryFile(c.path, c.limit, &error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBinaryFile(big, 2000)->size(), 2000u) << "a file of exactly the limit is read";
    // A device that never ends is cut at the limit instead of read forever.
    std::string error;
    // The reason expected is the kind of file, as for the folder above, and not its size.
    EXPECT_FALSE(ReadTextFile("/dev/zero", &error, 100));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(FilesTest, OnlyTemporaryFilesOfProcessesNoLongerRunningAreRemoved) {
    TempFolder dir;
    const std::string self = std::to_string(::getpid()), parent = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A name qualifies when it starts with a dot and ends in .tmp-, a process number, a dash and a
    // counter. Three of the eight are to go, one of them in a subfolder, so the search has to
    // descend.
    const Case cases[] = {
        {".save.dat.tmp-2147483647-0", true},        // no such process
        {".save.dat.tmp-" + self + "-4", true},      // this process, which has written nothing yet
        {".save.dat.tmp-" + parent + "-1", false},   // a running process, perhaps a second instance
        {"save.dat.tmp-2147483647-0", false},        // not hidden: not ours
        {".save.dat.tmp-x-0", false},
        {".save.dat.tmp-2147483647-", false},
        {".save.dat", false},
        {"nested/.a.png.tmp-2147483647-9", true},
    };
    std::filesystem::create_directories(dir.path() / "nested");
    for (const Case& c : cases) std::ofstream(dir / c.name) << "x";
    // The link offers a second route to the file in nested, which the count of 3 must include
    // once.
    std::filesystem::create_directory_symlink(dir.path() / "nested", dir.path() / "link");
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path()), 3);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
}

TEST(FilesTest, ADamagedFileIsSetAsideBesideItself) {
    TempFolder dir;
    const std::string path = dir / "prefs.json";
    std::vector<std::string> asides;
    // Each round writes its own number to the path the round before has freed, so the contents
    // tell the two kept files apart.
    for (int i = 0; i < 2; ++i) {
        std::ofstream(path) << i;
        auto aside = SetFileAside(path);
        ASSERT_TRUE(aside);
        asides.push_back(*aside);
        EXPECT_EQ(ReadTextFile(*aside).value(), std::to_string(i));
    }
    EXPECT_NE(asides[0], asides[1]) << "two in the same second keep both";
    EXPECT_EQ(asides[0].rfind(path + ".damaged-", 0), 0u);
    std::string error;
    EXPECT_FALSE(SetFileAside(dir / "absent", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PreferencesTest, FoldersFollowOverrides) {
    EXPECT_EQ(Folders::persistentDataPath(), data / "data");
    EXPECT_TRUE(std::filesystem::is_directory(Folders::temporaryCachePath()));
    // Callers append a slash and a name, as the tests above do with /prefs.json, so a trailing
    // slash would be doubled.
    EXPECT_NE(Folders::persistentDataPath().back(), '/');
}
