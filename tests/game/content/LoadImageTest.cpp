/*
 * Follows a promotion picture from its address to a file in the data folder and a texture handed
 * to the game. CacheFileName is checked alone with a table of addresses. The other tests go
 * through the fixture's Load, which starts LoadImage::LoadSpriteToObject against a loopback server
 * and steps frames until it is decided. They then compare the picture in adImage, the manager's
 * isInHouseAdReady flag, the cached file, the log and the server's hit counts. Load has to clear
 * the log first, because an old error would end its wait at once.
 */
#include "game/content/LoadImage.h"

#include "engine/io/Files.h"
#include "tests/game/content/PromotionServer.h"

#include <filesystem>

using namespace game;
using namespace game::testing;

// The name becomes a file in the data folder, so it must not be able to point elsewhere. Query and
// fragment are cut off first, which turns "a.png?v=2#top" into "a.png". An empty segment, "." or
// "..", a name with ".." inside it, a backslash, a colon or a line break gives no name at all.
TEST(CacheFileName, LastSegmentWhenPlainElseRefused) {
    struct Case { const char* url; std::optional<std::string> name; };
    for (const Case& c : {
             Case{"https://www.nivetta.example/wp-content/uploads/AdManagerInterstitial/com.pelorin.puzzle.png", "com.pelorin.puzzle.png"},
             Case{"http://127.0.0.1:8080/files/a.png?v=2#top", "a.png"},
             Case{"plain.png", "plain.png"},
             Case{"https://host/folder/", std::nullopt},
             Case{"", std::nullopt},
             Case{"https://host/..", std::nullopt},
             Case{"https://host/.", std::nullopt},
             Case{"https://host/../../x.png", "x.png"},  // the path's own ".." stays with the server
             Case{"https://host/a..b.png", std::nullopt},
             Case{"https://host/..%2F..%2Fx.png", std::nullopt},
             Case{"https://host/a\\..\\x.png", std::nullopt},
             Case{"https://host/C:x.png", std::nullopt},
             Case{"https://host/a\nb.png", std::nullopt},
         })
        EXPECT_EQ(CacheFileName(c.url), c.name) << "url=" << c.url;
}

class LoadImageTest : public PromotionTest {
protected:
    AdInHouse* promotion = nullptr;
    // Making the promotion here gives each test a fresh manager and a default saved record before
    // its first Load.
    void SetUp() override { promotion = MakePromotion(); }

    // Asks for `url` and steps until the loader delivered (and went) or logged its failure.
    void Load(const std::string& url) {
        log.Clear();
        // The callback only stores the picture and does not touch isInHouseAdReady, so the tests
        // that check the flag see what the game code itself did with it.
        LoadImage::LoadSpriteToObject(url, promotion, [this](engine::TexturePtr picture) { promotion->adImage = std::move(picture); });
        // The two endings look different: after a delivery loadImageObject becomes empty, while a
        // failed loader stays alive and can be recognised only by its logged error.
        ASSERT_TRUE(StepUntil([&] { return !LoadImage::loadImageObject || log.ContainsError(""); }));
    }
    std::string Cached(const std::string& name) const { return engine::Folders::persistentDataPath() + "/" + name; }
};

TEST_F(LoadImageTest, DownloadsOnceThenReadsTheCache) {
    server.Serve("ad.png", Png());
    Load(server.Url("/files/ad.png"));
    ASSERT_TRUE(GameManager::instance->isInHouseAdReady);
    ASSERT_TRUE(promotion->adImage);
    EXPECT_FALSE(log.Contains("Image found on local path :: "));
    const auto png = Png();
    // The length is passed explicitly because PNG data contains zero bytes, at which a string made
    // from the pointer alone would stop.
    EXPECT_EQ(engine::ReadTextFile(Cached("ad.png")), std::string(reinterpret_cast<const char*>(png.data()), png.size()))
        << "the bytes are cached unchanged";
    EXPECT_FALSE(LoadImage::loadImageObject) << "the loader is gone after delivery";

    // Dropping the first picture makes the later check on adImage prove a second delivery.
    promotion->adImage = nullptr;
    Load(server.Url("/files/ad.png"));
    ASSERT_TRUE(GameManager::instance->isInHouseAdReady);
    EXPECT_TRUE(log.Contains("Image found on local path :: file://" + Cached("ad.png")));
    ASSERT_TRUE(promotion->adImage);
    // Pixel (3, 2) is the top right corner, so rows count from the bottom, and a picture turned
    // over while being read from the cache would fail here.
    EXPECT_EQ(promotion->adImage->GetPixel32(3, 2), (engine::Color32{0, 0, 255, 255})) << "top right stays blue";
    EXPECT_EQ(server.Hits("ad.png"), 1) << "the server copy is not read again";
}

TEST_F(LoadImageTest, FailedAnswersAreNeitherCachedNorDelivered) {
    server.Serve("not-a-picture.png", std::string("<html>oops</html>"));
    struct Case { const char* name; std::string url; const char* file; };
    // `file` is the name the address would have in the cache. For "/500" that is the last segment,
    // "500".
    for (const Case& c : {Case{"missing on the server", server.Url("/files/missing.png"), "missing.png"},
                          Case{"server error", server.Url("/500"), "500"},
                          Case{"not a picture", server.Url("/files/not-a-picture.png"), "not-a-picture.png"},
                          Case{"no server", "http://127.0.0.1:1/gone.png", "gone.png"}}) {
        SCOPED_TRACE(c.name);
        Load(c.url);
        EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
        EXPECT_TRUE(log.ContainsError(""));
        EXPECT_FALSE(promotion->adImage);
        // A bad answer left in the cache would be found first on the next load, and the picture
        // would stay broken even after the server recovered.
        EXPECT_FALSE(std::filesystem::exists(Cached(c.file)));
        EXPECT_TRUE(LoadImage::loadImageObject) << "a failed loader stays alive";
    }
}

TEST_F(LoadImageTest, AnAddressWithoutAPlainFileNameIsRefused) {
    Load(server.Url("/files/..%2F..%2Fx.png"));
    EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
    EXPECT_TRUE(log.ContainsError("does not end in a plain file name"));
    // Both the decoded and the raw spelling are counted, so a request would show up whichever way
    // the server records the path.
    EXPECT_EQ(server.Hits("../../x.png") + server.Hits("..%2F..%2Fx.png"), 0) << "nothing is requested";
}

TEST_F(LoadImageTest, OfflineWithoutACopyFailsAndOfflineWithACopyDelivers) {
    settings.network = engine::NetworkMode::Offline;
    Reconfigure();
    Load(server.Url("/files/ad.png"));
    EXPECT_FALSE(GameManager::instance->isInHouseAdReady);
    EXPECT_TRUE(log.ContainsError(""));

    // The copy is written by the test itself, as nothing can be downloaded offline. The span over
    // the temporary from Png() is valid because that temporary lives until the end of the full
    // expression.
    ASSERT_TRUE(engine::WriteFileAtomic(Cached("ad.png"), std::span<const std::byte>(Png())));
    Load(server.Url("/files/ad.png"));
    EXPECT_TRUE(GameManager::instance->isInHouseAdReady);
    EXPECT_TRUE(promotion->adImage);
    // The count covers both loads, the failed one and the one served from the copy.
    EXPECT_EQ(server.Hits("ad.png"), 0);
}
