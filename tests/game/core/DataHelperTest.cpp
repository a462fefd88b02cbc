/*
 * Checks that a game record is saved as an exact .NET binary stream and read back, and that bad
 * files and failed writes lose nothing. ExpectedStream assembles the bytes by hand, so the writer
 * and the reader are each measured against something other than the other. Played supplies a
 * typical record, WriteBytes plants a file for Load to find, and DamagedFiles lists what Load has
 * set aside. GameDataMembers sets the order in which names, types and values follow each other in
 * the stream.
 */
#include "game/core/DataHelper.h"

#include "engine/io/Files.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "game/core/GameServices.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace game;
namespace fs = std::filesystem;

namespace {

// Builds the stream the saved-game layout prescribes, independently of the writer under test.
struct StreamBuilder {
    std::vector<std::byte> bytes;
    void U8(int v) { bytes.push_back(static_cast<std::byte>(v)); }
    // Writes the low byte first, so 179 becomes B3 00 00 00. The cast to unsigned keeps the shifts
    // well defined for negative values, and -1 becomes four FF bytes.
    void I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    // The length goes first, in groups of seven bits with the lowest group leading and the high
    // bit set while more follow. A length of 300 gives AC 02. The loop runs at least once, so an
    // empty text still writes a single 0 byte.
    void Text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            U8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        for (char c : s) U8(static_cast<unsigned char>(c));
    }
};

// `referToEarlier`: string members after the first non-null one refer to it by id (record 9).
std::vector<std::byte> ExpectedStream(const GameData& d, std::string_view library, bool referToEarlier = false) {
    StreamBuilder s;
    // The header names object 1 as the root and is followed by the library record, which takes id
    // 2. The class record then refers back to both numbers.
    s.U8(0); s.I32(1); s.I32(-1); s.I32(1); s.I32(0);
    s.U8(12); s.I32(2); s.Text(std::string(library) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.U8(5); s.I32(1); s.Text("GameData"); s.I32(179);
    for (const auto& m : GameDataMembers()) s.Text(m.name);
    // One byte per member tells strings from plain values. The loop after it adds a second byte
    // for the plain ones only, 1 for Boolean and 8 for Int32, so strings must be skipped there.
    for (const auto& m : GameDataMembers()) s.U8(m.type == GameDataType::String ? 1 : 0);
    for (const auto& m : GameDataMembers())
        if (m.type != GameDataType::String) s.U8(m.type == GameDataType::Boolean ? 1 : 8);
    s.I32(2);
    // Ids 1 and 2 belong to the object and the library, so strings count from 3. For Played that
    // gives age 3, inHouseFileId 4 and dailyBonusTime 5.
    std::int32_t nextId = 3, firstString = 0;
    for (const auto& m : GameDataMembers()) {
        // Values follow in member order without names. Booleans take one byte and integers four. A
        // null string is the single byte 10, and other strings are a record 6 with a new id and
        // the text, or a record 9 that holds just the id of the first string.
        std::visit(
            [&](auto field) {
                const auto& v = d.*field;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) s.U8(v ? 1 : 0);
                else if constexpr (std::is_same_v<T, std::int32_t>) s.I32(v);
                else if (!v) s.U8(10);
                else if (referToEarlier && firstString) { s.U8(9); s.I32(firstString); }
                else { s.U8(6); firstString = nextId; s.I32(nextId++); s.Text(*v); }
            },
            m.field);
    }
    // This byte ends the stream, and a reader must not look at anything behind it.
    s.U8(11);
    return s.bytes;
}

std::vector<std::byte> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    const auto* first = reinterpret_cast<const std::byte*>(raw.data());
    return std::vector<std::byte>(first, first + raw.size());
}

void WriteBytes(const std::string& path, std::span<const std::byte> bytes) {
    // The folder is created here because a test may plant a file before any Save has run.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> DamagedFiles() {
    std::vector<fs::path> out;
    const fs::path folder = fs::path(DataHelper::FilePath()).parent_path();
    // On a first run the folder may not exist, and the directory iterator would throw on it.
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("savedGame.dat.damaged-")) out.push_back(e.path());
    return out;
}

// Mixes integers, a negative one among them, with booleans and texts, and leaves inHouseAdURL
// null, so the stream contains each kind of value record.
GameData Played() {
    GameData d;
    d.timesPlayed = 14;
    d.isMusicOn = true;
    d.age = "8-12";
    d.totalCoin = 2500;
    d.frozenCharacterPack = true;
    d.inHouseFileId = "com.example.other";
    d.dailyBonusTime = "23-12-2026";
    d.language = -3;        // a member no Part uses still travels
    d.tatto26Unlock = true;
    d.hand19MatchComplete = true;
    return d;
}

}  // namespace

class DataHelperTest : public engine::testing::EngineTest {};

TEST_F(DataHelperTest, FileIsExactlyTheExpectedStreamWithTheSettingsLibraryName) {
    // A name other than the usual one shows that Save takes the library name from the settings.
    // The last check passes the name to Serialize directly and covers a record whose strings are
    // null.
    engine::Settings settings;
    settings.libraryName = "SalonLibrary";
    GameServices::Get().Configure(settings);
    const GameData d = Played();
    ASSERT_TRUE(DataHelper::Save(d));
    EXPECT_EQ(DataHelper::FilePath(), engine::Folders::persistentDataPath() + "/savedGame.dat");
    EXPECT_EQ(FileBytes(DataHelper::FilePath()), ExpectedStream(d, "SalonLibrary"));
    EXPECT_EQ(DataHelper::Serialize(GameData{}, "NivettaGame"), ExpectedStream(GameData{}, "NivettaGame"));
}

TEST_F(DataHelperTest, FirstRunHasNoFileAndTheDefaultRecord) {
    EXPECT_FALSE(fs::exists(DataHelper::FilePath()));
    EXPECT_EQ(DataHelper::Load(), GameData{});
    EXPECT_TRUE(DamagedFiles().empty());
    // A missing file is the normal state on a first run, so it must not be logged as a problem or
    // leave a damaged file behind.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_TRUE(DataHelper::Save(GameData{}));
    EXPECT_TRUE(fs::exists(DataHelper::FilePath()));
}

TEST_F(DataHelperTest, EveryMemberRoundTripsAndAShorterRecordReplacesALongerFile) {
    GameData longer = Played();
    // Each member gets an extreme value of its type: true, the smallest 32-bit integer, or a text
    // of 300 characters, whose length no longer fits into one byte of the stream.
    for (const auto& m : GameDataMembers())
        std::visit([&](auto field) {
            using T = std::decay_t<decltype(longer.*field)>;
            if constexpr (std::is_same_v<T, std::optional<std::string>>) longer.*field = std::string(300, 'x');
            else if constexpr (std::is_same_v<T, bool>) longer.*field = true;
            else longer.*field = -2147483647 - 1;
        }, m.field);
    ASSERT_TRUE(DataHelper::Save(longer));
    EXPECT_EQ(DataHelper::Load(), longer);

    const GameData shorter = Played();
    ASSERT_TRUE(DataHelper::Save(shorter));
    const auto first = FileBytes(DataHelper::FilePath());
    // Overwriting the longer file in place would leave its tail behind, and the size comparison
    // would show it.
    EXPECT_EQ(first.size(), DataHelper::Serialize(shorter, "NivettaGame").size()) << "no bytes of the longer record remain";
    EXPECT_EQ(DataHelper::Load(), shorter);
    ASSERT_TRUE(DataHelper::Save(shorter));
    EXPECT_EQ(FileBytes(DataHelper::FilePath()), first);
}

TEST_F(DataHelperTest, ReaderAcceptsReferencesToEarlierStringsAndIgnoresBytesAfterTheEnd) {
    GameData d = Played();
    // Only the text of age is written out. The other two non-null strings become references to its
    // id, which is why the expected record repeats age in them.
    auto bytes = ExpectedStream(d, "NivettaGame", /*referToEarlier=*/true);
    for (int i = 0; i < 40; ++i) bytes.push_back(std::byte{0xAB});  // left over from a longer file
    WriteBytes(DataHelper::FilePath(), bytes);
    // Every later string member is the first one's text.
    d.inHouseFileId = d.age;
    d.dailyBonusTime = d.age;
    EXPECT_EQ(DataHelper::Load(), d);
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(DataHelperTest, UnreadableFilesAreKeptAsideAndTheDefaultRecordIsUsed) {
    const auto good = DataHelper::Serialize(Played(), "NivettaGame");
    // This is a well-formed stream of some other class, so it gets past the parser and must be
    // refused by its class name.
    engine::nrbf::ClassRecord foreign;
    foreign.className = "OtherGameState";
    foreign.libraryName = "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    foreign.members.push_back({"timesPlayed", std::int32_t{3}});
    engine::nrbf::ClassRecord wrongType;
    wrongType.className = "GameData";
    wrongType.libraryName = foreign.libraryName;
    // The names are right but each member is an Int32. The first member that should be something
    // else is isRateUs, the second in the file, so the error names that one.
    for (const auto& m : GameDataMembers()) wrongType.members.push_back({std::string(m.name), std::int32_t{1}});
    struct Case { const char* what; std::vector<std::byte> bytes; const char* reason; };
    const std::vector<Case> cases{
        {"empty", {}, "offset"},
        {"cut short", std::vector<std::byte>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "offset"},
        {"garbage", std::vector<std::byte>(600, std::byte{0x5A}), "offset"},
        {"another class", engine::nrbf::Write(foreign), "OtherGameState"},
        {"wrong member types", engine::nrbf::Write(wrongType), "isRateUs"},
    };
    for (const auto& c : cases) {
        // Files set aside by the previous case are removed, so that the count of exactly one below
        // belongs to this case.
        for (const auto& f : DamagedFiles()) fs::remove(f);
        log.Clear();
        WriteBytes(DataHelper::FilePath(), c.bytes);
        EXPECT_EQ(DataHelper::Load(), GameData{}) << c.what;
        // The bad file is moved and not copied, which leaves the path free for the next save.
        EXPECT_FALSE(fs::exists(DataHelper::FilePath())) << c.what;
        const auto aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(FileBytes(aside[0].string()), c.bytes) << c.what << ": the damaged file is kept as it was";
        EXPECT_TRUE(log.ContainsError("cannot be read")) << c.what;
        EXPECT_TRUE(log.ContainsError(c.reason)) << c.what;
    }
}

TEST_F(DataHelperTest, SaveInterruptedBeforeTheRenameLeavesTheOldRecord) {
    const GameData old = Played();
    ASSERT_TRUE(DataHelper::Save(old));
    GameData next = old;
    next.totalCoin = 9;
    // The failure strikes after the new data is written but before it takes the place of the old
    // file, the moment at which a crash would do the most harm. The file must still hold 2500
    // coins, not 9.
    engine::testing::FailNextAtomicWriteBeforeRename();
    EXPECT_FALSE(DataHelper::Save(next));
    EXPECT_TRUE(log.ContainsError("could not be saved"));
    EXPECT_EQ(DataHelper::Load(), old);
    // The next save writes the whole record again.
    ASSERT_TRUE(DataHelper::Save(next));
    EXPECT_EQ(DataHelper::Load(), next);
}

TEST_F(DataHelperTest, SaveIntoAnUnwritableFolderIsLoggedAndChangesNothing) {
    // The data folder lies below a plain file, so nothing can be created there.
    { std::ofstream(data / "plain") << "not a folder"; }
    // With a plain file in the middle of the path, creating the folder fails for any user, whereas
    // removed write permissions would not stop an administrator.
    engine::Folders::SetPersistentDataPath(data / "plain/data");
    EXPECT_FALSE(DataHelper::Save(Played()));
    EXPECT_TRUE(log.ContainsError("could not be saved"));
    EXPECT_EQ(DataHelper::Load(), GameData{});
}
