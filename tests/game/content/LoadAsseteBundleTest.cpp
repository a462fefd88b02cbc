// The content bundle loader against the real content server on a loopback port: what a first and a
// later start request and read, the numbering of each kind, and every way a download can fail.
#include "game/content/LoadAsseteBundle.h"

#include "tests/game/content/ContentFixture.h"

#include <algorithm>
#include <string>

using namespace game;
using namespace game::testing;

namespace {

// Not the opposite of AnyFlag: with one flag of four set, AllFlags is false and so is !AnyFlag.
// Tests that wait for success use this one, tests that expect nothing to be stored use the other.
bool AllFlags(const GameData& d) { return d.isPatternDownloadComplete && d.isTattoDownloadComplete && d.isBgDownloadComplete && d.isStencilDownloadComplete; }
bool AnyFlag(const GameData& d) { return d.isPatternDownloadComplete || d.isTattoDownloadComplete || d.isBgDownloadComplete || d.isStencilDownloadComplete; }

// Each comparison adds 0 or 1, so a line counts only when it holds both texts. An empty fragment
// is found in any text, so ReadLines(log, "") counts the reads of every kind and source.
int ReadLines(const engine::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find("sprites read from") != std::string::npos && line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace

// The bundles the build made, served as they lie in the build tree.
TEST_F(ContentTest, FirstStartDownloadsAllFourThenLaterStartsReadOnlyThePatternsFromTheDevice) {
    // The server is stopped before root changes and started again afterwards, so what it serves
    // comes from the build tree and not from the fixture's own folder.
    server->Stop();
    root = NIVETTA_CONTENT_ROOT;
    StartServer();
    MakeManager();
    MakeLoader();
    ASSERT_TRUE(StepUntil([&] { return AllFlags(Record()); })) << "flags not all set";
    EXPECT_TRUE(AllFlags(DataHelper::Load())) << "flags not saved";
    EXPECT_EQ(ReadLines(log, "(kept on the device)"), 0);
    // One read per kind, all from the server's address. Together with the zero above, this shows
    // that nothing was on the device before.
    EXPECT_EQ(ReadLines(log, "/Sorvelle/"), 4);
    DownloadedContent& shelf = DownloadedContent::Get();
    EXPECT_EQ(shelf.ExtraCount(ContentKind::Pattern), 12);
    EXPECT_EQ(shelf.ExtraCount(ContentKind::Tatto), 10);
    EXPECT_EQ(shelf.ExtraCount(ContentKind::Bg), 8);
    EXPECT_EQ(shelf.ExtraCount(ContentKind::Stencil), 5);
    // Index 7 is the last of the eight backgrounds, so the block is filled to its end.
    const engine::SpritePtr bg = shelf.ExtraItem(ContentKind::Bg, 7);
    ASSERT_TRUE(bg && bg->texture);
    EXPECT_EQ(bg->texture->width(), 1080);

    // A later start, with the server gone: only the patterns are asked for, and the device has them.
    engine::Destroy(LoadAsseteBundle::instance->gameObject());
    Step();
    // With the server gone, a request for any other kind would fail and be logged as an error,
    // which the error count below would show.
    server->Stop();
    // Forgets the first start's four read lines, so that the counts below belong to the later
    // start alone.
    log.Clear();
    LoadAsseteBundle* later = MakeLoader();
    ASSERT_TRUE(StepUntil([&] { return ReadLines(log, "") > 0; }));
    // The wait above ends at the first read line. This half second gives a second, unwanted read
    // time to appear before the count is compared with 1.
    StepSeconds(0.5);
    EXPECT_EQ(ReadLines(log, "/Sorvelle/pattern (kept on the device)"), 1);
    EXPECT_EQ(ReadLines(log, ""), 1);
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(later->patternImage.size(), 12u);
}

// Offline, every main-menu visit asks again, and the whole run says so once, as a warning.
TEST_F(ContentTest, WithoutNetworkOneWarningForTheRunAndNoFlag) {
    settings.network = engine::NetworkMode::Offline;
    Reconfigure();
    // All four bundles are there to be had, so the flags that stay unset below come from the
    // missing network and not from missing files.
    for (const char* name : {"pattern", "tatto", "bg", "stencil"}) Put(name, engine::testing::NumberedBundle(0, 72));
    MakeManager();
    // Counts over the whole log, which is not cleared between visits, so the result is the total
    // for the run so far.
    const auto warnings = [&] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Warning && line.text.find("no network") != std::string::npos;
        return n;
    };
    for (int visit = 0; visit < 3; ++visit) {
        LoadAsseteBundle* loader = MakeLoader();
        ASSERT_TRUE(StepUntil([&] { return warnings() == 1; }));
        // From the second visit on, the condition above already holds through the first visit's
        // warning. This wait is what gives the new loader time to run and perhaps to warn again.
        StepSeconds(0.5);
        engine::Destroy(loader->gameObject());
        Step();
    }
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_FALSE(AnyFlag(Record()));
    EXPECT_FALSE(AnyFlag(DataHelper::Load()));
}

TEST_F(ContentTest, BackgroundsAndStencilsAreTheSelectedCharactersBlock) {
    Put("pattern", engine::testing::NumberedBundle(4, 2));
    Put("tatto", engine::testing::NumberedBundle(5, 2));
    Put("bg", engine::testing::NumberedBundle(0, 72));
    Put("stencil", engine::testing::NumberedBundle(0, 45));
    // Set before the loader is made, since the choice decides which block is read. Backgrounds
    // come in blocks of 8 and stencils in blocks of 5, so character 2 starts at background 2 * 8 =
    // 16 and stencil 2 * 5 = 10. The 72 and 45 numbered sprites make nine blocks of each.
    Constant::SELECTEDCHARACTER = 2;
    MakeManager();
    MakeLoader();
    ASSERT_TRUE(StepUntil([&] { return AllFlags(Record()); }));
    DownloadedContent& shelf = DownloadedContent::Get();
    ASSERT_EQ(shelf.ExtraCount(ContentKind::Bg), 8);
    ASSERT_EQ(shelf.ExtraCount(ContentKind::Stencil), 5);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shelf.ExtraItem(ContentKind::Bg, i)->name, "bg/" + std::to_string(16 + i));
    for (int i = 0; i < 5; ++i) {
        // The name shows which entry was picked and the width shows that the picture belongs to
        // it: item 0 must be sprite 10, which is 12 pixels wide.
        const engine::SpritePtr stencil = shelf.ExtraItem(ContentKind::Stencil, i);
        EXPECT_EQ(stencil->name, std::to_string(10 + i));
        EXPECT_EQ(stencil->texture->width(), 2 + 10 + i);  // the fixture's sprite n is 2 + n pixels wide
    }
}

TEST_F(ContentTest, PatternsAreReadByNumberFromFourWithEmptyEntriesForMissingNames) {
    struct Case { std::vector<std::string> assetNames; std::vector<std::string> read; };
    std::vector<std::string> all;
    for (int n = 4; n <= 42; ++n) all.push_back(std::to_string(n));
    // The number of assets sets how many names are tried, counting up from 4. The second bundle
    // has three assets, so 4, 5 and 6 are tried: 6 is missing and leaves an empty entry, and 9 is
    // never reached.
    for (const Case& c : {Case{all, all}, Case{{"4", "5", "9"}, {"4", "5", ""}}}) {
        std::vector<engine::BundleAsset> assets;
        for (const std::string& name : c.assetNames) assets.push_back({name, engine::EncodePng(engine::testing::CornerImage())});
        Put("pattern", *engine::BuildBundle(assets));
        // Here the loader is made before the manager, the other way round from the other tests, so
        // the download must also work in that order.
        LoadAsseteBundle* loader = MakeLoader();
        MakeManager();
        ASSERT_TRUE(StepUntil([&] { return Record().isPatternDownloadComplete; }));
        std::vector<std::string> read;
        for (const auto& sprite : loader->patternImage) read.push_back(sprite ? sprite->name : "");
        EXPECT_EQ(read, c.read);
        // The shelf counts only the sprites that exist: for the second bundle patternImage has
        // three entries but the shelf has 2.
        EXPECT_EQ(DownloadedContent::Get().ExtraCount(ContentKind::Pattern), static_cast<int>(std::count_if(c.read.begin(), c.read.end(), [](const auto& s) { return !s.empty(); })));
        engine::Destroy(loader->gameObject());
        engine::Destroy(GameManager::instance->gameObject());
        Step();
        // The other kinds' downloads may still rename their temporary files in there: try again then.
        std::error_code ec;
        // The kept copy must go, or the second case would read the first case's bundle from the
        // device. The comma expression runs the removal and then tests its error code, so the loop
        // ends at the first success, or after 20 tries with a frame between them.
        for (int tries = 0; tries < 20 && (std::filesystem::remove_all(DownloadedContent::Get().Cache().folder(), ec), ec); ++tries) Step();
        ASSERT_FALSE(ec) << ec.message();
    }
}

TEST_F(ContentTest, AFailedDownloadEndsItsRoutineWithTheFlagUnsetAndPlayGoesOn) {
    engine::testing::TestServer other;
    // These bytes arrive complete and with a good answer, so this case fails in reading the bundle
    // and not in the transfer.
    Put("damaged", std::vector<std::byte>(300, std::byte{0x5a}));
    struct Case { const char* what; std::string url; };
    for (const Case& c : {Case{"damaged bundle", server->Url("/wp-content/uploads/Sorvelle/damaged")},
                          Case{"404", server->Url("/wp-content/uploads/Sorvelle/missing")},
                          Case{"truncated body", other.Url("/truncated")},
                          Case{"never answers", other.Url("/never")}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // All four kinds ask for the same bad address, so each case must log exactly four errors,
        // one for each kind.
        Constant::PATTERNBUNDLEURL = Constant::TATTOBUNDLEURL = Constant::BGBUNDLEURL = Constant::STENCILBUNDLEURL = c.url;
        MakeManager();
        LoadAsseteBundle* loader = MakeLoader();
        // Keeps the case that never answers short; it can only end through this time limit.
        loader->requestTimeoutSeconds = 0.5;
        ASSERT_TRUE(StepUntil([&] { return ErrorCount() == 4; }));
        // The frame number must grow after the failures, which shows that the game loop is still
        // running. The same wait would also reveal a fifth error from a repeated request.
        const int before = frame();
        StepSeconds(0.3);
        EXPECT_GT(frame(), before);
        EXPECT_EQ(ErrorCount(), 4);
        EXPECT_FALSE(AnyFlag(Record()));
        EXPECT_EQ(ReadLines(log, ""), 0);
        engine::Destroy(loader->gameObject());
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
}

namespace {

// The stored bundle with one byte of its second picture's rows changed: its entry's CRC no longer matches.
std::vector<std::byte> CrcBroken(std::vector<std::byte> bundle) {
    // Finds pictures by the first four bytes of the PNG signature. The bundle must hold at least
    // two pictures stored as plain PNG bytes, because the position found is used as it is.
    const std::byte signature[] = {std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'}};
    auto at = std::search(bundle.begin(), bundle.end(), std::begin(signature), std::end(signature));
    // Starts one byte further on, or the search would find the first picture again.
    at = std::search(at + 1, bundle.end(), std::begin(signature), std::end(signature));
    // The signature takes 8 bytes and the header chunk 25. Flipping one bit always changes the
    // byte and keeps the bundle's length, so only the checksum can tell.
    at[45] ^= std::byte{0x40};  // past the 33 header bytes, inside the image data
    return bundle;
}

// Names run from 4 upwards, where the loader starts reading patterns. The picture is encoded once
// and its bytes are reused, which keeps a bundle of very many assets cheap to make.
std::vector<std::byte> OfCopies(std::size_t count, const engine::PixelImage& picture) {
    std::vector<engine::BundleAsset> assets;
    const auto png = engine::EncodePng(picture);
    for (std::size_t i = 0; i < count; ++i) assets.push_back({std::to_string(4 + i), png});
    return *engine::BuildBundle(assets);
}

}  // namespace

// Refused whole: no flag, no copy kept on the device, one error, and the next start asks again.
TEST_F(ContentTest, ABundleBeyondALimitOrWithADamagedPictureIsRefusedWholeAndAskedForAgainNextStart) {
    constexpr int WIDE = engine::MAX_DOWNLOADED_PICTURE_SIDE + 1;
    struct Case { const char* what; std::vector<std::byte> bytes; const char* error; };
    // The last two cases go just one past a limit. The wide picture is a single row with four
    // bytes for each pixel, hence WIDE * 4 values.
    const Case cases[] = {
        {"an entry whose CRC fails", CrcBroken(engine::testing::NumberedBundle(4, 12)), "is refused"},
        {"a picture wider than allowed", OfCopies(2, {WIDE, 1, std::vector<std::uint8_t>(WIDE * 4, 90)}), "a side allowed"},
        {"more assets than allowed", OfCopies(engine::MAX_BUNDLE_ASSETS + 1, engine::testing::CornerImage()), "assets allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Put("pattern", c.bytes);
        // With these files gone the other three kinds fail in every case, which makes the expected
        // error count a fixed 3 + 1 = 4.
        for (const char* other : {"tatto", "bg", "stencil"}) std::filesystem::remove(bundles / other);
        MakeManager();
        MakeLoader();
        ASSERT_TRUE(StepUntil([&] { return ErrorCount() == 4; }));  // the pattern refused, the others missing
        StepSeconds(0.3);
        EXPECT_EQ(ErrorCount(), 4);
        EXPECT_TRUE(log.ContainsError(c.error));
        EXPECT_FALSE(Record().isPatternDownloadComplete);
        EXPECT_FALSE(DownloadedContent::Get().Cache().Contains(Constant::PATTERNBUNDLEURL, CONTENT_BUNDLE_VERSION));

        // The next start, with a good bundle on the server.
        engine::Destroy(LoadAsseteBundle::instance->gameObject());
        engine::Destroy(GameManager::instance->gameObject());
        Step();
        Put("pattern", engine::testing::NumberedBundle(4, 12));
        // Starts from the saved record, so a flag wrongly saved by the refused download would show
        // up here as well.
        MakeManager(DataHelper::Load());
        MakeLoader();
        ASSERT_TRUE(StepUntil([&] { return Record().isPatternDownloadComplete; }));
        EXPECT_EQ(LoadAsseteBundle::instance->patternImage.size(), 12u);
        engine::Destroy(LoadAsseteBundle::instance->gameObject());
        engine::Destroy(GameManager::instance->gameObject());
        Step();
        // The good bundle is now kept on the device under the same address. Without this the next
        // case would read that copy and never meet its own bad bundle.
        DownloadedContent::Get().Cache().Drop(Constant::PATTERNBUNDLEURL);
    }
}
