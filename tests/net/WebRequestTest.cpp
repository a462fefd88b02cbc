/*
 * Drives a WebClient against an in-process server and checks what each finished request reports:
 * its result kind, status code, error text and decoded payload. A test starts a request, pumps the
 * queue with Wait until the request is done, and only then reads the results. The queue and the
 * temporary cache path belong to the fixture and are set up anew for each test. The later tests
 * also compare the process's resident memory before and after a download, read from /proc, and
 * look at what a download leaves on disk.
 */
#include "engine/net/WebRequest.h"

#include "TestServer.h"
#include "engine/io/Files.h"
#include "engine/net/BundleWriter.h"
#include "engine/net/Reachability.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <spng.h>

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::TestServer;
using engine::testing::Wait;

class WebRequestTest : public ::testing::Test {
protected:
    // First, so it goes after the client: bundles without a cache of their own are downloaded into
    // the temporary cache folder.
    engine::testing::TempFolder cacheFolder;
    // Members are destroyed in reverse order: the client first, then the queue it was built with,
    // then the server, whose destructor stops listening and joins its thread.
    TestServer server;
    MainThreadQueue queue;
    WebClient client{WebClientOptions{}, queue};

    // The override outlives the test object unless it is reset, so TearDown clears it and no later
    // test inherits this folder. TearDown runs before the members are destroyed, so the client
    // still exists at that moment.
    void SetUp() override { Folders::SetTemporaryCachePath(cacheFolder.path().string()); }
    void TearDown() override { Folders::ResetOverrides(); }
};

TEST_F(WebRequestTest, TextArrivesOnlyThroughTheMainThreadQueue) {
    auto request = client.GetText(server.Url("/text"));
    int callbacks = 0;
    request->OnDone([&](WebRequest& r) {
        ++callbacks;
        EXPECT_TRUE(r.isDone());
    });
    EXPECT_FALSE(request->isDone());  // nothing is delivered before the queue runs
    // Wait alternates between running the queue and checking isDone(), for at most 10 seconds. It
    // is an ASSERT because the lines below read results that exist only once the request has
    // finished.
    ASSERT_TRUE(Wait(queue, request));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(request->result(), WebResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello, nails");
    EXPECT_TRUE(request->error().empty());
    request->OnDone([&](WebRequest&) { ++callbacks; });  // already done: runs at once
    EXPECT_EQ(callbacks, 2);
}

TEST_F(WebRequestTest, FailuresCarryTheirKindStatusAndText) {
    struct Case {
        const char* path;
        double timeoutSeconds;
        WebResult result;
        long status;
        const char* errorFragment;
    };
    // Expected outcomes follow from the server's handlers. "/truncated" announces 1000 bytes and
    // writes 10, so 990 are missing, yet the status line had already arrived and 200 stays
    // readable. "/never" holds its answer back for up to 20 seconds, so the 0.2 second time-out
    // strikes first and no status was received: 0.
    const Case cases[] = {
        {"/404", 5, WebResult::ProtocolError, 404, "HTTP error 404"},
        {"/500", 5, WebResult::ProtocolError, 500, "HTTP error 500"},
        {"/truncated", 5, WebResult::ConnectionError, 200, "transfer closed with 990 bytes remaining"},
        {"/never", 0.2, WebResult::ConnectionError, 0, "timed out"},
    };
    for (const Case& c : cases) {
        auto request = client.GetText(server.Url(c.path), {c.timeoutSeconds});
        ASSERT_TRUE(Wait(queue, request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << c.path << ": " << request->error();
    }
    auto notFound = client.GetText(server.Url("/404"));
    ASSERT_TRUE(Wait(queue, notFound));
    EXPECT_EQ(notFound->text(), "no such page");  // the error page is kept for whoever wants it
}

TEST_F(WebRequestTest, SlowAnswersWithinTheTimeOutAndRedirectsSucceed) {
    // The handler answers after 300 ms, well inside the 5 seconds given here. "/redirect" sends
    // the client on to "/text", so receiving that page's words proves the redirect was followed.
    auto slow = client.GetText(server.Url("/slow"), {5});
    auto redirected = client.GetText(server.Url("/redirect"));
    ASSERT_TRUE(Wait(queue, slow));
    ASSERT_TRUE(Wait(queue, redirected));
    EXPECT_EQ(slow->text(), "late but here");
    EXPECT_EQ(redirected->text(), "hello, nails");
}

TEST_F(WebRequestTest, RefusedConnectionsAndOfflineModeAreConnectionErrors) {
    // A second server claims a free port and is then stopped, which leaves a well-formed address
    // where nothing listens any more. Url() needs only the stored port.
    TestServer closed;
    const std::string url = closed.Url("/text");
    closed.Stop();
    auto refused = client.GetText(url);
    ASSERT_TRUE(Wait(queue, refused));
    EXPECT_EQ(refused->result(), WebResult::ConnectionError);
    EXPECT_FALSE(refused->error().empty());

    // The fixture's server is still running here, so this failure can come only from the offline
    // switch and not from a refused connection.
    client.SetOffline(true);
    auto offline = client.GetText(server.Url("/text"));
    ASSERT_TRUE(Wait(queue, offline));
    EXPECT_EQ(offline->result(), WebResult::ConnectionError);
    EXPECT_NE(offline->error().find("network is off"), std::string::npos);
    EXPECT_FALSE(IsNetworkReachable(true));
}

TEST_F(WebRequestTest, TexturesDecodeBottomRowFirstAndBadPicturesAreProcessingErrors) {
    server.Serve("corner.png", EncodePng(engine::testing::CornerImage()));
    // The first 8 bytes are the PNG signature, then come 11 characters of junk and the literal's
    // terminating zero, 20 in all. A check of the signature alone would let this through; the
    // decoder has to refuse it.
    server.Serve("broken.png", std::string("\x89PNG\r\n\x1a\n not really", 20));
    // One pixel over the allowed side: 2048 + 1 = 2049 wide and 1 high, which takes 2049 * 4 =
    // 8196 bytes of RGBA. Changing the limit also means changing the number in the error text
    // expected below.
    constexpr int WIDE = MAX_DOWNLOADED_PICTURE_SIDE + 1;
    server.Serve("wide.png", EncodePng(PixelImage{WIDE, 1, std::vector<std::uint8_t>(WIDE * 4, 7)}));
    auto good = client.GetTexture(server.Url("/files/corner.png"));
    auto bad = client.GetTexture(server.Url("/files/broken.png"));
    auto wide = client.GetTexture(server.Url("/files/wide.png"));
    ASSERT_TRUE(Wait(queue, good));
    ASSERT_TRUE(Wait(queue, bad));
    ASSERT_TRUE(Wait(queue, wide));
    EXPECT_EQ(wide->result(), WebResult::DataProcessingError) << "a downloaded picture's side has a limit";
    EXPECT_NE(wide->error().find("larger than the 2048 a side allowed"), std::string::npos) << wide->error();
    // The lines below dereference the texture, so a null one has to end the test here.
    ASSERT_NE(good->texture(), nullptr) << good->error();
    EXPECT_EQ(good->texture()->width, 4);
    EXPECT_EQ(good->texture()->height, 3);
    EXPECT_EQ(good->texture()->Pixel(0, 0)[0], 255);  // red at the bottom left
    EXPECT_EQ(good->texture()->Pixel(3, 2)[2], 255);  // blue at the top right
    EXPECT_EQ(bad->result(), WebResult::DataProcessingError);
    EXPECT_EQ(bad->texture(), nullptr);
    // The transfer itself succeeded, so the status stays 200 while the result names the failure to
    // decode.
    EXPECT_EQ(bad->responseCode(), 200);
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("nivetta-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto picture = folder / "cached picture.png";
    const auto png = EncodePng(engine::testing::CornerImage(2, 2));
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the request reads it. The name holds a space, which goes into the address
    // below unescaped.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    auto local = client.GetTexture("file://" + picture.string());
    auto missing = client.GetBytes("file://" + (folder / "absent.png").string());
    auto unsupported = client.GetText("ftp://127.0.0.1/x");
    ASSERT_TRUE(Wait(queue, local));
    ASSERT_TRUE(Wait(queue, missing));
    ASSERT_TRUE(Wait(queue, unsupported));
    EXPECT_EQ(local->result(), WebResult::Success) << local->error();
    ASSERT_NE(local->texture(), nullptr);
    // A texture request keeps the encoded file bytes in data() beside the decoded picture.
    EXPECT_EQ(local->data().size(), png.size());
    EXPECT_EQ(missing->result(), WebResult::ConnectionError);
    EXPECT_NE(missing->error().find("No such file"), std::string::npos) << missing->error();
    EXPECT_EQ(unsupported->result(), WebResult::ConnectionError);
    std::filesystem::remove_all(folder);
}

TEST_F(WebRequestTest, AbortAndShutdownEndRunningTransfers) {
    // The server holds this answer for up to 20 seconds and the time-out is 30, both longer than
    // the 10 seconds Wait allows. Only Abort can end the request in time.
    auto aborted = client.GetText(server.Url("/never"), {30});
    aborted->Abort();
    ASSERT_TRUE(Wait(queue, aborted));
    EXPECT_EQ(aborted->error(), "Request aborted");

    // The short-lived client gets a queue of its own, so running that queue afterwards shows
    // exactly what this client left behind.
    MainThreadQueue other;
    std::shared_ptr<WebRequest> pending;
    {
        WebClient shortLived(WebClientOptions{}, other);
        pending = shortLived.GetText(server.Url("/never"), {30});
    }  // destroying the client stops the transfer at once
    // Work queued before the client went away must not complete the request: it stays unfinished,
    // and the shared pointer keeps it readable.
    other.RunPending();
    EXPECT_FALSE(pending->isDone());
}

namespace {

// The address sanitizer keeps freed blocks in quarantine and adds its own shadow memory, so the
// process's memory is measured only in builds without it.
#ifdef __SANITIZE_ADDRESS__
constexpr bool MEMORY_MEASURED = false;
#else
constexpr bool MEMORY_MEASURED = true;
#endif

// The process's peak resident memory since the last reset, in bytes.
std::size_t PeakResidentBytes() {
    // VmHWM is given in kB. From "VmHWM:   5120 kB" the substring starts after the colon, stoull
    // skips the blanks and stops at the unit, and 5120 * 1024 gives 5242880 bytes.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}
// Writing 5 to clear_refs sets the peak back to the current resident size. The temporary stream
// flushes when it is destroyed, so the reset has happened by the time this returns.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The first two fields of statm are the total and the resident size in pages, so 1000 resident
// pages of 4096 bytes give 4096000.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// Every kind of request against a server that never stops sending, and one that announces more
// than the kind allows: each ends with an error naming the limit, and what arrived is let go.
TEST_F(WebRequestTest, AnswersOverTheLimitOfTheirKindEndWithAnErrorAndMemoryStaysFlat) {
    constexpr std::size_t SLACK = 64u << 20;  // allocator and curl buffers; a correctness bound, not a speed figure
    struct Case {
        WebRequestKind kind;
        std::size_t limit;
        const char* kindName;
    };
    const Case cases[] = {
        {WebRequestKind::Text, MAX_TEXT_BODY_BYTES, "text"},
        {WebRequestKind::Bytes, MAX_PICTURE_BODY_BYTES, "bytes"},
        {WebRequestKind::Texture, MAX_PICTURE_BODY_BYTES, "a picture"},
        {WebRequestKind::Bundle, MAX_BUNDLE_BODY_BYTES, "a bundle"},
    };
    const auto get = [&](WebRequestKind kind, const std::string& url) {
        switch (kind) {
        case WebRequestKind::Text: return client.GetText(url);
        case WebRequestKind::Bytes: return client.GetBytes(url);
        case WebRequestKind::Texture: return client.GetTexture(url);
        case WebRequestKind::Bundle: return client.GetBundle(url);
        }
        // Reached only for a value that matches no case above; every listed kind has already
        // returned.
        return client.GetText(url);
    };
    // The baseline for the whole test, compared once at the end. Each request also takes its own
    // in `start`.
    const std::size_t before = ResidentBytes();
    for (const Case& c : cases) {
        for (const char* path : {"/endless", "/huge"}) {
            // Without this reset the peak of an earlier request would count against the next one.
            ResetPeakResident();
            const std::size_t start = ResidentBytes();
            auto request = get(c.kind, server.Url(path));
            ASSERT_TRUE(Wait(queue, request)) << c.kindName << " " << path;
            EXPECT_EQ(request->result(), WebResult::DataProcessingError) << c.kindName << " " << path << ": " << request->error();
            EXPECT_NE(request->error().find(fmt::format("longer than the {} bytes allowed for {}", c.limit, c.kindName)), std::string::npos)
                << request->error();
            EXPECT_TRUE(request->data().empty());
            // Announced lengths are refused before the body comes; endless ones hold at most the
            // limit, except bundles, which go to disk as they arrive.
            const bool held = std::string_view(path) == "/endless" && c.kind != WebRequestKind::Bundle;
            // For text from "/endless" this is 1048576 + 67108864 = 68157440 bytes; for "/huge"
            // just the slack of 67108864.
            const std::size_t allowed = (held ? c.limit : 0) + SLACK;
            if (MEMORY_MEASURED) {
                // The sizes are unsigned, so the smaller of peak and start is subtracted: a peak
                // of 90 against a start of 100 gives 0 rather than wrapping round to a huge
                // number.
                EXPECT_LT(PeakResidentBytes() - std::min(PeakResidentBytes(), start), allowed) << c.kindName << " " << path;
            }
        }
    }
    if (MEMORY_MEASURED) {
        EXPECT_LT(ResidentBytes() - std::min(ResidentBytes(), before), SLACK) << "what arrived was let go";
    }
    // The bundle's 256 MB on disk were let go too.
    EXPECT_TRUE(std::filesystem::is_empty(BundleCache::DefaultFolder()));
}

// A bundle far larger than the memory it may take on the way: it arrives whole in the cache, opens,
// and nothing of the download is left beside the cache's entry.
TEST_F(WebRequestTest, ALargeBundleDownloadGoesToDiskAndIntoTheCacheWithMemoryFlat) {
    // The filler is three times the allowed growth, so holding the whole download in memory would
    // fail the check.
    constexpr std::size_t FILLER = 96u << 20, ALLOWED = 32u << 20;
    std::vector<std::byte> filler(FILLER);
    std::uint64_t state = 88172645463325252ull;  // xorshift: incompressible, so the archive is as large
    // Each step writes 8 bytes, and FILLER is a multiple of 8, so the last copy ends exactly at
    // the end of the buffer.
    for (std::size_t i = 0; i < FILLER; i += 8) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        std::memcpy(filler.data() + i, &state, 8);
    }
    // Behind a picture's header, which is all that opening a bundle reads of an entry.
    const auto png = EncodePng(engine::testing::CornerImage());
    // 33 bytes are the PNG signature (8) and the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum).
    std::copy(png.begin(), png.begin() + 33, filler.begin());
    std::string error;
    auto bundle = BuildBundle({{"4", png}, {"filler", std::move(filler)}}, &error);
    ASSERT_TRUE(bundle) << error;
    server.Serve("big", *bundle);
    // The size is noted before the bundle is released. The server holds its own copy and streams
    // from that.
    const std::size_t size = bundle->size();
    bundle.reset();
    BundleCache cache(cacheFolder.path() / "bundles");

    ResetPeakResident();
    const std::size_t start = ResidentBytes();
    auto request = client.GetBundle(server.Url("/stream/big"), 3, cache);
    ASSERT_TRUE(Wait(queue, request));
    ASSERT_EQ(request->result(), WebResult::Success) << request->error();
    if (MEMORY_MEASURED) {
        EXPECT_LT(PeakResidentBytes() - std::min(PeakResidentBytes(), start), ALLOWED);
    }
    std::string problem;
    ASSERT_TRUE(request->bundle()->LoadSprite("4", &problem)) << problem;
    EXPECT_EQ(std::filesystem::file_size(cache.BundlePath(server.Url("/stream/big"))), size);
    EXPECT_TRUE(cache.Verify(server.Url("/stream/big"), 3, &problem)) << problem;
    std::vector<std::string> left;
    // The cache's entries are folders, so a plain file at this level would be a remnant of the
    // download.
    for (const auto& entry : std::filesystem::directory_iterator(cache.folder()))
        if (!entry.is_directory()) left.push_back(entry.path().filename().string());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(WebRequestTest, LocalFilesOverTheLimitOfTheirKindAreRefusedUnread) {
    const auto path = std::filesystem::temp_directory_path() / ("nivetta-big-" + std::to_string(::getpid()) + ".txt");
    // The comma expression first creates an empty file through the temporary stream, then yields
    // the path. Growing it to 1048577 bytes, one over the limit, needs no data written.
    std::filesystem::resize_file((std::ofstream(path), path), MAX_TEXT_BODY_BYTES + 1);
    auto request = client.GetText("file://" + path.string());
    ASSERT_TRUE(Wait(queue, request));
    // An oversized local file counts as a connection error, whereas an oversized answer from a
    // server is a processing error.
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_NE(request->error().find("more than the 1048576 allowed"), std::string::npos) << request->error();
    std::filesystem::remove(path);
}
