// The content server: files by path with entity tags, and nothing outside its folder.
#include "tools/content-server/ContentServer.h"

#include "tests/support/EngineTest.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

using contentserver::ContentServer;
namespace fs = std::filesystem;

namespace {

// Each test gets a small site to serve and a second folder beside it whose file must never be
// served. A link inside the site points at that file, so a path can stay within the site by name
// and still lead out of it.
class ContentServerTest : public ::testing::Test {
protected:
    ContentServerTest() {
        fs::create_directories(site / "wp-content/uploads");
        std::ofstream(site / "wp-content/uploads/pattern", std::ios::binary) << "bundle bytes";
        std::ofstream(outside / "secret") << "private";
        fs::create_symlink(outside / "secret", site / "wp-content/link");
        // The server calls this from its own threads, so the lines are guarded by the mutex and a
        // waiting test is woken for each one.
        server = std::make_unique<ContentServer>(contentserver::ServerOptions{site, "127.0.0.1", 0}, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
            logged.notify_all();
        });
        std::string error;
        // Not an ASSERT, because a fatal assertion returns from its function and cannot be used in
        // a constructor.
        EXPECT_TRUE(server->Bind(&error)) << error;
        server->Start();
    }

    // Sends `target` as it is, without a client's clean-up of the path; the status code of the answer.
    int RawGet(const std::string& target) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server->port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
        // "Connection: close" makes the server end the connection after its answer, which is what
        // ends the read loop below.
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        (void)!::write(fd, request.data(), request.size());
        std::string answer;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        // Leaked content counts as 200 whatever the status line says, so it fails any check that
        // expects 403.
        if (answer.find("private") != std::string::npos) return 200;
        // The code follows "HTTP/1.1 ", which is nine characters long: "HTTP/1.1 403 ..." gives
        // 403. Anything too short to hold it gives -1.
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : -1;
    }

    // Declared before `site` and `outside`, which are initialised from them in declaration order.
    engine::testing::TempFolder folder, other;
    fs::path site = folder.path(), outside = other.path();
    std::unique_ptr<ContentServer> server;
    std::mutex mutex;
    std::condition_variable logged;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(ContentServerTest, ServesFilesWithAnEntityTagAndAnswersAMatchWith304) {
    httplib::Client client("127.0.0.1", server->port());
    auto first = client.Get("/wp-content/uploads/pattern");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, "bundle bytes");
    const std::string tag = first->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    // Four forms that have to match: the tag alone, its weak form, a list that contains it, and
    // the wildcard.
    for (const std::string& header : {tag, "W/" + tag, "\"other\", " + tag, std::string("*")})
        EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"If-None-Match", header}})->status, 304) << header;
    EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"If-None-Match", "\"other\""}})->status, 200);
    EXPECT_EQ(client.Get("/wp-content/uploads/missing")->status, 404);
    EXPECT_EQ(client.Get("/wp-content/uploads")->status, 404);  // folders are not listed
    // The server logs a request after its answer has gone out, so the last line may still be on its way.
    std::unique_lock lock(mutex);
    // Eight requests were made: the first, four with a matching tag, one with another tag, and two
    // that end in 404. The condition is tested under the lock, so a line logged before the wait
    // began is not missed.
    logged.wait_for(lock, std::chrono::seconds(5), [&] { return lines.size() >= 8; });
    ASSERT_EQ(lines.size(), 8u);
    // The server answers on a pool of threads, so its lines need not come in request order.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // The 12 after the status is the size of the body, "bundle bytes".
        return line.find("\"GET /wp-content/uploads/pattern\" 200 12") != std::string::npos;
    })) << lines[0];
}

TEST_F(ContentServerTest, RefusesEveryPathThatLeavesItsFolder) {
    // A relative path to a file that really exists, for example "../b/secret" from a neighbouring
    // folder, so following it would find content.
    const fs::path escape = fs::relative(outside / "secret", site);
    // Tries plain and nested "..", a doubled slash before an absolute path, percent-encoded dots,
    // the link inside the site and backslashes. substr(1) drops the leading slash that the "//"
    // replaces.
    for (const std::string& target : {"/../" + escape.string(), "/wp-content/../../" + escape.string(), "//" + (outside / "secret").string().substr(1),
                                      "/%2e%2e/" + escape.string(), std::string("/wp-content/link"), std::string("/wp-content\\..\\..\\secret")})
        EXPECT_EQ(RawGet(target), 403) << target;
    // An ordinary path through the same raw request works, so the refusals above are due to the
    // paths and not to the way they were sent.
    EXPECT_EQ(RawGet("/wp-content/uploads/pattern"), 200);
}

// The constructor accepts the bad root; the error comes from Bind, through its result and the
// message.
TEST(ContentServer, RefusesARootThatIsNotAFolder) {
    ContentServer server({"/nonexistent/content", "127.0.0.1", 0}, [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(server.Bind(&error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
}
