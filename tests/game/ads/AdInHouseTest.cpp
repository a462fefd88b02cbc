/*
 * Drives the in-house promotion from its text file to its picture, against a test server that
 * counts requests. A test seeds a saved record through MakePromotion, then enters the flow at one
 * of three points: ReadTextFile, which also minds the network, the ads provider and the run count;
 * GetText, which asks for the file; or LoadAd, which goes straight to the saved promotion's
 * picture. Results are read from the saved record, the log, the hit counts and the ready flag on
 * GameManager::instance. Answers come over a real connection, so frames are stepped until a sign
 * of progress appears. Where a test makes several managers, it destroys the old one and steps a
 * frame before making the next.
 */
#include "game/ads/AdInHouse.h"

#include "engine/io/Files.h"
#include "tests/game/content/PromotionServer.h"

#include <filesystem>

using namespace game;
using namespace game::testing;

namespace {

// `answered` fills isInHouseAdClicked, which together with the number decides whether a promotion
// still loads its picture. Fields not set here keep the GameData defaults, so a test that depends
// on timesPlayed has to set it on the result.
GameData SavedPromotion(std::int32_t number, const std::string& id, const std::string& link, bool answered) {
    GameData record;
    record.inHouseAdNumber = number;
    record.inHouseFileId = id;
    record.inHouseAdURL = link;
    record.isInHouseAdClicked = answered;
    return record;
}

}  // namespace

class AdInHouseTest : public PromotionTest {
protected:
    // Serves `body` as the promotion file and runs GetText until the promotion settles.
    void ReadFile(AdInHouse* promotion, const std::string& body) {
        server.Serve("android_nivetta.txt", std::string(body));
        // Hit counts add up over the whole test, and the table test serves this same file name in
        // every round. Waiting for a first hit would therefore pass at once from the second round
        // on; only a rise above the earlier count shows this round's request.
        const int hitsBefore = server.Hits("android_nivetta.txt");
        promotion->StartCoroutine(promotion->GetText());
        // A fatal assertion returns from this helper only, so the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(StepUntil([&] { return server.Hits("android_nivetta.txt") > hitsBefore; }));
        // A hit shows that the request reached the server, not that the answer was handled, so the
        // promotion gets time to finish before the caller reads the saved record.
        Settle();
    }
};

// The number alone decides whether a promotion is new. File number 12 against a saved 12 keeps the
// old id, link and answer although the file names another id; file number 15 against the same
// record replaces them all and clears the answer.
TEST_F(AdInHouseTest, PromotionFileFieldsDecideWhatIsSavedAndLoaded) {
    struct Case {
        const char* name;
        GameData saved;
        const char* body;
        // This field and the two after it are what the saved record must hold once the file was
        // read, which differs from the body when the number is already known.
        std::int32_t number;
        const char* id;
        const char* link;
        const char* picture;  // the picture asked of the server; empty: none
    };
    const Case cases[] = {
        {"two fields", {}, "12;com.pelorin.puzzle", 12, "com.pelorin.puzzle", "market://details?id=com.pelorin.puzzle",
         "com.pelorin.puzzle.png"},
        {"three fields", {}, "13;com.pelorin.cake;https://www.nivetta.example/cake", 13, "com.pelorin.cake",
         "https://www.nivetta.example/cake", "com.pelorin.cake.png"},
        {"empty third field", {}, "14;com.pelorin.pets;", 14, "com.pelorin.pets", "market://details?id=com.pelorin.pets",
         "com.pelorin.pets.png"},
        {"same number, other id", SavedPromotion(12, "com.pelorin.old", "market://details?id=com.pelorin.old", true),
         "12;com.pelorin.new;https://www.nivetta.example/new", 12, "com.pelorin.old", "market://details?id=com.pelorin.old", ""},
        {"new number after an answer", SavedPromotion(12, "com.pelorin.old", "market://details?id=com.pelorin.old", true),
         "15;com.pelorin.new", 15, "com.pelorin.new", "market://details?id=com.pelorin.new", "com.pelorin.new.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        AdInHouse* promotion = MakePromotion(c.saved);
        // A new promotion goes on from the file to its picture without another call, so the
        // picture must be on the server before the file is read.
        if (*c.picture) server.Serve(c.picture, Png());
        ReadFile(promotion, c.body);
        if (*c.picture) {
            // The picture is a second request that follows the file's, so its arrival needs a wait
            // of its own.
            ASSERT_TRUE(StepUntil([] { return GameManager::instance->isInHouseAdReady; }));
        }
        const GameData saved = DataHelper::Load();
        EXPECT_EQ(saved.inHouseAdNumber, c.number);
        EXPECT_EQ(saved.inHouseFileId, c.id);
        EXPECT_EQ(saved.inHouseAdURL, c.link);
        if (*c.picture) {
            // An exact count of one works because no two rows share a picture name; a row reusing
            // one would also see the earlier row's hit.
            EXPECT_EQ(server.Hits(c.picture), 1);
            EXPECT_FALSE(saved.isInHouseAdClicked) << "a new promotion is unanswered";
            EXPECT_TRUE(GameManager::instance->isInHouseAdReady);
            ASSERT_TRUE(promotion->adImage);
            EXPECT_EQ(promotion->adImage->width(), 4);
        } else {
            EXPECT_TRUE(saved.isInHouseAdClicked) << "the answer to the same promotion stays";
            EXPECT_FALSE(GameManager::instance->isInHouseAdReady) << "an answered promotion loads no picture";
        }
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
}

// The saved promotion is left unanswered on purpose: falling back to it after a bad file would
// request its picture and show up in the hit count. An answered one loads no picture in any case.
TEST_F(AdInHouseTest, MalformedFilesAreLoggedAndChangeNothing) {
    const GameData before = SavedPromotion(7, "com.pelorin.kept", "market://details?id=com.pelorin.kept", false);
    // Names beside and above the data folder that an unsafe id would reach; ones already there
    // (other programs share the temporary folder) prove nothing.
    const auto dataFolder = std::filesystem::path(engine::Folders::persistentDataPath());
    std::vector<std::filesystem::path> outsiders;
    // The id "../../x" taken from the data folder points two levels up: from /t/a/data it would
    // reach /t/x, or /t/x.png with the ending added. Both folders and both spellings are watched.
    for (const auto& outside : {dataFolder.parent_path(), dataFolder.parent_path().parent_path()})
        for (const char* name : {"x.png", "x"})
            if (!std::filesystem::exists(outside / name)) outsiders.push_back(outside / name);
    struct Case { const char* body; const char* why; };
    // "12x" shows that leading digits are not enough, and 99999999999 is past the 32-bit limit of
    // 2147483647, so it counts as no number. The rows with a bad id carry a good 12, which proves
    // that the number is not saved before the id has passed.
    for (auto [body, why] : {Case{"twelve;com.pelorin.puzzle", "not a number"},
                             Case{"12x;com.pelorin.puzzle", "not a number"},
                             Case{"99999999999;com.pelorin.puzzle", "not a number"},
                             Case{"12;../../x", "not a plain name"},
                             Case{"12;..", "not a plain name"},
                             Case{"12;a/b", "not a plain name"},
                             Case{"12;", "not a plain name"}}) {
        SCOPED_TRACE(body);
        // Each round waits for the same message, so one left from the round before would end the
        // wait at once.
        log.Clear();
        AdInHouse* promotion = MakePromotion(before);
        server.Serve("android_nivetta.txt", std::string(body));
        promotion->StartCoroutine(promotion->GetText());
        ASSERT_TRUE(StepUntil([&] { return log.ContainsError("Either Text file is not present or Data is not correct in the file "); }));
        EXPECT_TRUE(log.ContainsError(body)) << "the body is logged first";
        EXPECT_TRUE(log.ContainsError(why));
        const GameData saved = DataHelper::Load();
        EXPECT_EQ(saved.inHouseAdNumber, 7);
        EXPECT_EQ(saved.inHouseFileId, "com.pelorin.kept");
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_EQ(server.Hits("com.pelorin.kept.png"), 0) << "no picture is requested after a malformed file";
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
    // Nothing landed beside or above the data folder.
    for (const auto& path : outsiders) EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

// Without a semicolon there is no second field, and the file is passed over in silence. Compare
// "12;" in the test above: it has a second field, though an empty one, and is reported as an
// error.
TEST_F(AdInHouseTest, BodiesWithoutTwoFieldsAreIgnoredQuietly) {
    for (const char* body : {"", "12 com.pelorin.puzzle"}) {
        SCOPED_TRACE(body);
        AdInHouse* promotion = MakePromotion(SavedPromotion(7, "com.pelorin.kept", "market://details?id=com.pelorin.kept", false));
        server.Serve("android_nivetta.txt", std::string(body));
        const int hitsBefore = server.Hits("android_nivetta.txt");
        promotion->StartCoroutine(promotion->GetText());
        ASSERT_TRUE(StepUntil([&] { return server.Hits("android_nivetta.txt") > hitsBefore; }));
        // This path logs no error to wait for, so the request is awaited by its hit and the rest
        // is given time to settle.
        Settle();
        EXPECT_EQ(DataHelper::Load().inHouseAdNumber, 7);
        EXPECT_EQ(server.Hits("com.pelorin.kept.png"), 0);
        EXPECT_FALSE(log.ContainsError(""));
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
}

TEST_F(AdInHouseTest, ServerErrorsAndNoNetworkLeaveNoPromotionThisRun) {
    const GameData before = SavedPromotion(7, "com.pelorin.kept", "market://details?id=com.pelorin.kept", false);
    {
        SCOPED_TRACE("the file is missing on the server");
        AdInHouse* promotion = MakePromotion(before);
        promotion->StartCoroutine(promotion->GetText());
        ASSERT_TRUE(StepUntil([&] { return log.ContainsError("HTTP error 404"); }));
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_EQ(DataHelper::Load().inHouseAdNumber, 7);
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
    {
        SCOPED_TRACE("the server does not answer");
        AdInHouse* promotion = MakePromotion(before);
        promotion->uRL = "http://127.0.0.1:1/";
        promotion->StartCoroutine(promotion->GetText());
        ASSERT_TRUE(StepUntil([&] { return log.ContainsError(""); }));
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_EQ(DataHelper::Load().inHouseFileId, "com.pelorin.kept");
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
    {
        SCOPED_TRACE("the device has no network");
        settings.network = engine::NetworkMode::Offline;
        Reconfigure();
        AdInHouse* promotion = MakePromotion(before);
        // Set beforehand, so that the check below proves ReadTextFile clears the flag and not
        // merely that it was never raised.
        GameManager::instance->isInHouseAdReady = true;
        const int hitsBefore = server.Hits("android_nivetta.txt");
        promotion->ReadTextFile();
        Settle();
        EXPECT_TRUE(log.Contains("No Connection Internet"));
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_EQ(server.Hits("android_nivetta.txt"), hitsBefore);
        EXPECT_EQ(server.Hits("com.pelorin.kept.png"), 0);
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
    {
        SCOPED_TRACE("no ads provider: no promotion at all");
        // The network goes back to Auto so that the missing provider is the only thing left to
        // stop the promotion.
        settings.network = engine::NetworkMode::Auto;
        settings.adsProvider = engine::AdsProvider::None;
        Reconfigure();
        // A valid file with a new number is on offer, so the saved 7 is not what keeps the
        // promotion away.
        server.Serve("android_nivetta.txt", std::string("12;com.pelorin.puzzle"));
        AdInHouse* promotion = MakePromotion(before);
        GameManager::instance->isInHouseAdReady = true;
        const int hitsBefore = server.Hits("android_nivetta.txt");
        promotion->ReadTextFile();
        Settle();
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_EQ(server.Hits("android_nivetta.txt"), hitsBefore);
        EXPECT_EQ(server.Hits("com.pelorin.kept.png"), 0);
    }
}

TEST_F(AdInHouseTest, TheCachedPictureServesTheNextRunWithoutTheServer) {
    server.Serve("com.pelorin.puzzle.png", Png());
    AdInHouse* promotion = MakePromotion();
    ReadFile(promotion, "12;com.pelorin.puzzle");
    ASSERT_TRUE(promotion->adImage);
    EXPECT_FALSE(log.Contains("Image found on local path :: "));
    const std::string cached = engine::Folders::persistentDataPath() + "/com.pelorin.puzzle.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(cached));
    engine::Destroy(GameManager::instance->gameObject());
    Step();

    // With the server gone, the picture can only come from the copy the first run left in the data
    // folder.
    server.Stop();
    log.Clear();
    // The record saved by the first run is handed to the second, which is how LoadAd knows the
    // promotion without reading the file again.
    promotion = MakePromotion(DataHelper::Load());
    promotion->LoadAd();
    ASSERT_TRUE(StepUntil([] { return GameManager::instance->isInHouseAdReady; }));
    EXPECT_TRUE(log.Contains("Image found on local path :: file://" + cached));
    ASSERT_TRUE(promotion->adImage);
    EXPECT_EQ(promotion->adImage->GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255})) << "bottom left stays red";
    EXPECT_EQ(server.Hits("com.pelorin.puzzle.png"), 1);
}

// Run 3 goes straight to the saved promotion's picture, while run 4 asks for the file first. That
// file repeats the saved number 7, still unanswered, so both runs end by loading the same picture
// once.
TEST_F(AdInHouseTest, OddRunsWithASavedPromotionSkipTheFile) {
    // ReadTextFile gives up when the network is unreachable, so without an interface neither round
    // would make the requests counted here.
    if (!GameServices::Get().IsNetworkReachable()) GTEST_SKIP() << "no network interface on this machine";
    server.Serve("com.pelorin.kept.png", Png());
    server.Serve("android_nivetta.txt", std::string("7;com.pelorin.kept"));
    struct Case { std::int32_t timesPlayed; int fileRequests; };
    for (auto [timesPlayed, fileRequests] : {Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(timesPlayed);
        GameData record = SavedPromotion(7, "com.pelorin.kept", "market://details?id=com.pelorin.kept", false);
        record.timesPlayed = timesPlayed;
        const int filesBefore = server.Hits("android_nivetta.txt");
        const int picturesBefore = server.Hits("com.pelorin.kept.png");
        AdInHouse* promotion = MakePromotion(record);
        // The first round leaves its picture in the data folder. If it stayed, the second round
        // would load it from disk and the picture count would rise by 0 instead of 1.
        std::filesystem::remove(engine::Folders::persistentDataPath() + "/com.pelorin.kept.png");
        promotion->ReadTextFile();
        ASSERT_TRUE(StepUntil([] { return GameManager::instance->isInHouseAdReady; }));
        EXPECT_EQ(server.Hits("android_nivetta.txt") - filesBefore, fileRequests);
        EXPECT_EQ(server.Hits("com.pelorin.kept.png") - picturesBefore, 1);
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
}
