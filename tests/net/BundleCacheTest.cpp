/*
 * Sends bundle downloads through WebClient to a local server and checks what the cache stores,
 * serves, replaces and drops. A request for a URL and version is answered from disk when a sound
 * entry exists; otherwise it goes to the server, and a usable bundle is stored. Completion arrives
 * through the main-thread queue, so a test must keep running the queue until its request is done.
 * The servedFromCache flag and the server's hit counts tell the two routes apart.
 */
#include "engine/net/BundleCache.h"

#include "BundleFixtures.h"
#include "engine/io/Log.h"
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::NumberedBundle;
using engine::testing::TestServer;
using engine::testing::Wait;

class BundleCacheTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
    // The client is built on this queue, so the queue has to be declared first; members are
    // destroyed in reverse order, which also makes it outlive the client.
    MainThreadQueue queue;
    WebClient client{WebClientOptions{}, queue};

    void SetUp() override {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string, which then holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "nivetta-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::shared_ptr<WebRequest> Fetch(BundleCache& cache, const std::string& url, std::uint32_t version) {
        auto request = client.GetBundle(url, version, cache);
        // A fatal ASSERT cannot be used in a function that returns a value, so a timeout is
        // recorded and the unfinished request is still returned.
        EXPECT_TRUE(Wait(queue, request));
        return request;
    }
};

TEST_F(BundleCacheTest, DownloadsOncePerVersionAndServesFromDiskWithTheServerStopped) {
    BundleCache cache(folder);
    server->Serve("pattern", NumberedBundle(4, 3));
    const std::string url = server->Url("/files/pattern");

    auto first = Fetch(cache, url, 15);
    ASSERT_TRUE(first->succeeded()) << first->error();
    EXPECT_FALSE(first->servedFromCache());
    EXPECT_EQ(first->bundle()->AssetCount(), 3);
    EXPECT_TRUE(cache.Contains(url, 15));

    server->Stop();
    auto second = Fetch(cache, url, 15);
    ASSERT_TRUE(second->succeeded()) << second->error();
    EXPECT_TRUE(second->servedFromCache());
    EXPECT_EQ(second->bundle()->AssetCount(), 3);

    auto bumped = Fetch(cache, url, 16);  // a new version needs the server, which is gone
    EXPECT_EQ(bumped->result(), WebResult::ConnectionError);
    EXPECT_TRUE(cache.Contains(url, 15));  // a failed download keeps the old entry
}

TEST_F(BundleCacheTest, ADownloadStoresItsEntryAfterTheCacheItWasGivenIsGone) {
    server->Serve("pattern", NumberedBundle(4, 3));
    // The late route waits up to 300 ms before it answers, which leaves time to destroy the cache
    // while the request is open.
    const std::string url = server->Url("/late/pattern");
    auto given = std::make_unique<BundleCache>(folder);
    auto request = client.GetBundle(url, 15, *given);
    given.reset();  // as when the content service goes while the download is under way
    ASSERT_TRUE(Wait(queue, request));
    ASSERT_TRUE(request->succeeded()) << request->error();
    // A fresh cache object on the same folder finds the entry, so what was stored lives on disk
    // and not in the object that was given.
    EXPECT_TRUE(BundleCache(folder).Contains(url, 15));
}

TEST_F(BundleCacheTest, HigherVersionDownloadsAgainAndReplacesTheEntry) {
    BundleCache cache(folder);
    const std::string url = server->Url("/files/tatto");
    server->Serve("tatto", NumberedBundle(5, 2));
    ASSERT_TRUE(Fetch(cache, url, 15)->succeeded());
    server->Serve("tatto", NumberedBundle(5, 4));

    // The server already has the four-sprite bundle, but version 15 is still answered from disk
    // with the old two. That leaves 2 hits in total: the first download and the one for version
    // 16.
    auto same = Fetch(cache, url, 15);
    EXPECT_EQ(same->bundle()->AssetCount(), 2);
    auto newer = Fetch(cache, url, 16);
    ASSERT_TRUE(newer->succeeded()) << newer->error();
    EXPECT_FALSE(newer->servedFromCache());
    EXPECT_EQ(newer->bundle()->AssetCount(), 4);
    EXPECT_EQ(server->Hits("tatto"), 2);
    EXPECT_FALSE(cache.Contains(url, 15));
    EXPECT_TRUE(cache.Contains(url, 16));
}

TEST_F(BundleCacheTest, DamagedEntriesAreDroppedAndDownloadedAgain) {
    BundleCache cache(folder);
    const std::string url = server->Url("/files/bg");
    server->Serve("bg", NumberedBundle(0, 8));
    ASSERT_TRUE(Fetch(cache, url, 15)->succeeded());

    // Flip bytes in the middle of the stored bundle; then cut it short.
    for (auto damage : {+[](const std::filesystem::path& p) {
                            // Opening for both reading and writing keeps the existing contents, so
                            // four bytes in the middle change and the length stays the same.
                            std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                            f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(p) / 2));
                            f.write("XXXX", 4);
                        },
                        +[](const std::filesystem::path& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 3); }}) {
        damage(cache.BundlePath(url));
        // A new capture in each round makes each kind of damage produce its own message; hits are
        // compared with hitsBefore because they add up across rounds.
        LogCapture log;
        const int hitsBefore = server->Hits("bg");
        auto recovered = Fetch(cache, url, 15);
        ASSERT_TRUE(recovered->succeeded()) << recovered->error();
        EXPECT_FALSE(recovered->servedFromCache());
        EXPECT_EQ(recovered->bundle()->AssetCount(), 8);
        EXPECT_EQ(server->Hits("bg"), hitsBefore + 1);
        EXPECT_TRUE(log.Contains("dropped"));
        EXPECT_TRUE(Fetch(cache, url, 15)->servedFromCache());  // the fresh copy is good again
    }
}

TEST_F(BundleCacheTest, ServerErrorsAndNonBundlesAreNotCached) {
    BundleCache cache(folder);
    server->Serve("stencil", std::string("<html>maintenance</html>"));
    // The page arrives with a success status and fails when its bytes are read as a bundle, while
    // the absent name fails already with a 404, hence the two different results.
    auto notBundle = Fetch(cache, server->Url("/files/stencil"), 15);
    auto missing = Fetch(cache, server->Url("/files/absent"), 15);
    EXPECT_EQ(notBundle->result(), WebResult::DataProcessingError);
    EXPECT_EQ(missing->result(), WebResult::ProtocolError);
    EXPECT_FALSE(cache.Contains(server->Url("/files/stencil"), 15));
    EXPECT_FALSE(cache.Contains(server->Url("/files/absent"), 15));
}
