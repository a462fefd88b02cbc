// The content server: files by path with entity tags, one byte range at most, nothing outside its
// folder, and connections held to their caps and deadlines.
#include "tools/content-server/ContentServer.h"

#include "tests/support/EngineTest.h"
#include "tests/support/Loopback.h"

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

using contentserver::ContentServer;
namespace fs = std::filesystem;

namespace {

using engine::testing::ConnectLoopback;

// Runs a real ContentServer on loopback and talks to it through httplib, or through bare sockets
// where exact bytes, timing or the number of open connections matter. The fixture lays out a site
// folder and a second folder that must stay out of reach, starts a server with default options and
// collects its log lines. Those lines arrive from the server's side while the test runs, so they
// are guarded by a mutex and Lines() returns a copy. A test that needs other options calls Serve
// again before it connects, which replaces the default server. ParseRange and a failing Bind are
// tested without the fixture.
void Send(int fd, const std::string& text) { (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

// Everything the server sends until it closes the connection (or goes quiet for the socket's wait).
std::string ReadAll(int fd) {
    std::string answer;
    char buffer[4096];
    // read gives 0 when the server closes and -1 on an error or after the 5 s receive timeout;
    // both end the loop. On a connection that stays open this costs the full wait.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    return answer;
}

class ContentServerTest : public ::testing::Test {
protected:
    ContentServerTest() {
        fs::create_directories(site / "wp-content/uploads");
        // The temporary stream closes at the end of the statement, so all 12 bytes are in the file
        // before a server can read it.
        std::ofstream(site / "wp-content/uploads/pattern", std::ios::binary) << "bundle bytes";
        // RawGet looks for this word in answers to notice that the file got out.
        std::ofstream(outside / "secret") << "private";
        // The link's own path lies inside the site and only its target is outside, so checking the
        // text of the path cannot catch it.
        fs::create_symlink(outside / "secret", site / "wp-content/link");
    }
    // Members are destroyed in reverse order: lines, logged and mutex go before server, whose log
    // callback uses them. Stopping the server here, while they still exist, keeps a late line from
    // touching dead members.
    ~ContentServerTest() override {
        if (server) server->Stop();
    }

    void Serve(contentserver::ServerOptions options = {}) {
        // Overrides whatever root the caller set, so tests fill in only the limits they care
        // about.
        options.root = site;
        // On a second call the new server is built first, and the assignment then destroys the old
        // one. Clients must be created afterwards, because they read server->port() once.
        server = std::make_unique<ContentServer>(options, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
            logged.notify_all();
        });
        std::string error;
        // ASSERT leaves only this function, and it needs a function that returns void.
        ASSERT_TRUE(server->Bind(&error)) << error;
        server->Start();
    }

    // Runs before each test body, so a body that calls Serve is replacing this server.
    void SetUp() override { if (!server) Serve(); }

    std::vector<std::string> Lines() {
        // Copying under the lock lets the caller walk the lines while the server goes on logging.
        std::lock_guard lock(mutex);
        return lines;
    }

    // Sends `target` as it is, without a client's clean-up of the path; the status code of the answer.
    int RawGet(const std::string& target) const {
        const int fd = ConnectLoopback(server->port());
        if (fd < 0) return -1;
        // Asking for the connection to be closed lets ReadAll end with the answer instead of
        // waiting out its timeout.
        Send(fd, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const std::string answer = ReadAll(fd);
        ::close(fd);
        // Content of the outside file counts as served whatever the status line says, so a leak
        // cannot pass as a 403.
        if (answer.find("private") != std::string::npos) return 200;
        // "HTTP/1.1 " is 9 characters, so the three digits start at index 9. An answer too short
        // to hold them gives -1.
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : -1;
    }

    // Declared before site and outside, which are initialised from these paths in declaration
    // order.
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
    // A match may be the tag itself, its weak form, one entry in a list, or the star that stands
    // for any version.
    for (const std::string& header : {tag, "W/" + tag, "\"other\", " + tag, std::string("*")})
        EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"If-None-Match", header}})->status, 304) << header;
    EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"If-None-Match", "\"other\""}})->status, 200);
    EXPECT_EQ(client.Get("/wp-content/uploads/missing")->status, 404);
    EXPECT_EQ(client.Get("/wp-content/uploads")->status, 404);  // folders are not listed
    // HEAD sends no body but reports the length GET would have, the 12 bytes of "bundle bytes".
    EXPECT_EQ(client.Head("/wp-content/uploads/pattern")->get_header_value("Content-Length"), "12");
    // gtest evaluates the message only when the check fails, so Lines()[0] is not read from an
    // empty list.
    EXPECT_TRUE(Lines().empty()) << "answered requests are not errors: " << Lines()[0];
}

TEST_F(ContentServerTest, LogsEveryRequestOnlyWhenAskedTo) {
    contentserver::ServerOptions options;
    options.logRequests = true;
    Serve(options);
    httplib::Client client("127.0.0.1", server->port());
    client.Get("/wp-content/uploads/pattern");
    client.Get("/wp-content/uploads/missing");
    std::unique_lock lock(mutex);
    // A line may be logged after the client already has its answer, so wait for both, at most 5 s.
    // The wait releases the mutex for the callback; afterwards this test holds it again and reads
    // lines directly, since calling Lines() here would lock it twice.
    logged.wait_for(lock, std::chrono::seconds(5), [&] { return lines.size() >= 2; });
    ASSERT_EQ(lines.size(), 2u);
    // The status is followed by the number of body bytes, 12 for this file.
    EXPECT_NE(lines[0].find("\"GET /wp-content/uploads/pattern\" 200 12"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"GET /wp-content/uploads/missing\" 404"), std::string::npos) << lines[1];
}

TEST_F(ContentServerTest, ATagFollowsTheFilesVersion) {
    httplib::Client client("127.0.0.1", server->port());
    const std::string first = client.Get("/wp-content/uploads/pattern")->get_header_value("ETag");
    EXPECT_EQ(client.Get("/wp-content/uploads/pattern")->get_header_value("ETag"), first);
    const fs::path file = site / "wp-content/uploads/pattern";
    std::ofstream(file, std::ios::binary) << "other bytes!";  // the same size
    // With equal sizes only the time tells the versions apart, and two quick writes could share a
    // timestamp. Moving it on by 2 s makes the difference certain.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    auto changed = client.Get("/wp-content/uploads/pattern", {{"If-None-Match", first}});
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "other bytes!");
    EXPECT_NE(changed->get_header_value("ETag"), first);
}

TEST(ContentServerRange, ServesOneRangeAndTheWholeFileForAList) {
    struct Case {
        const char* header;
        bool whole, unsatisfiable;
        uint64_t first, last;
    } cases[] = {
        {"bytes=0-3", false, false, 0, 3},     {"bytes=4-", false, false, 4, 11},   {"bytes=-5", false, false, 7, 11},
        {"bytes=2-100", false, false, 2, 11},  {"bytes=-100", false, false, 0, 11}, {"BYTES=1-1", false, false, 1, 1},
        {"bytes=12-", false, true, 0, 0},      {"bytes=-0", false, true, 0, 0},     {"bytes=0-,0-", true, false, 0, 0},
        {"bytes=0-1,3-4", true, false, 0, 0},  {"bytes=5-2", true, false, 0, 0},    {"bytes=x-2", true, false, 0, 0},
        {"items=0-1", true, false, 0, 0},      {"bytes=", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        // In a file of 12 bytes the offsets run from 0 to 11. "bytes=-5" means the last five, 12 -
        // 5 = 7 to 11; "bytes=2-100" is cut to 2 to 11, and "bytes=-100" starts at 0.
        const auto got = contentserver::ParseRange(c.header, 12);
        EXPECT_EQ(got.whole, c.whole) << c.header;
        // "bytes=12-" starts just past the last byte and "bytes=-0" asks for no bytes. Lists,
        // reversed bounds and malformed headers count as whole instead, as if no range had been
        // sent.
        EXPECT_EQ(got.unsatisfiable, c.unsatisfiable) << c.header;
        // The zeros in the other rows of the table are only fillers and are not compared.
        if (!got.whole && !got.unsatisfiable) {
            EXPECT_EQ(std::pair(got.range.first, got.range.last), std::pair(c.first, c.last)) << c.header;
        }
    }
}

TEST_F(ContentServerTest, AnswersARangeWith206AndTooManyWithTheWholeFile) {
    httplib::Client client("127.0.0.1", server->port());
    // "bundle " takes offsets 0 to 6, so the part from 7 on is "bytes".
    auto part = client.Get("/wp-content/uploads/pattern", {{"Range", "bytes=7-"}});
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "bytes");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 7-11/12");
    // Served literally, this list would send the file three times over, 36 bytes for a file of 12.
    auto many = client.Get("/wp-content/uploads/pattern", {{"Range", "bytes=0-,0-,0-"}});
    EXPECT_EQ(many->status, 200);
    EXPECT_EQ(many->body, "bundle bytes");
    EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"Range", "bytes=40-"}})->status, 416);
    // A range on an older version of the file is not served out of the new one.
    EXPECT_EQ(client.Get("/wp-content/uploads/pattern", {{"Range", "bytes=7-"}, {"If-Range", "\"old\""}})->status, 200);
}

TEST_F(ContentServerTest, RefusesConnectionsPastTheCapsAndAdmitsAgainOnceOneCloses) {
    contentserver::ServerOptions options;
    options.maxConnections = 5;
    options.maxPerAddress = 3;
    Serve(options);
    std::vector<int> held;
    // The server has taken a connection once a request on it is answered.
    auto hold = [&](const char* from) {
        const int fd = ConnectLoopback(server->port(), from);
        // HTTP/1.1 keeps a connection open unless told otherwise, so this one still counts against
        // the caps after its answer.
        Send(fd, "GET /wp-content/uploads/pattern HTTP/1.1\r\nHost: x\r\n\r\n");
        char buffer[512];
        EXPECT_GT(::read(fd, buffer, sizeof buffer), 0);
        held.push_back(fd);
    };
    auto refusal = [&](const char* from) {
        const int fd = ConnectLoopback(server->port(), from);
        const std::string answer = ReadAll(fd);  // refused at once: no request needed
        ::close(fd);
        return answer.substr(0, 12);
    };
    for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3"}) hold(from);
    EXPECT_EQ(refusal("127.0.0.2"), "HTTP/1.1 503");  // four from one address
    hold("127.0.0.3");
    // This address has no connection open, so only the total can be the reason for the refusal.
    EXPECT_EQ(refusal("127.0.0.4"), "HTTP/1.1 503");  // six in all
    ::close(held[0]);
    // The server sees the close on its own thread: wait for it (bounded) rather than for a fixed time.
    for (int i = 0; i < 500 && server->OpenConnections() > 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int again = ConnectLoopback(server->port(), "127.0.0.2");
    Send(again, "GET /wp-content/uploads/pattern HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(ReadAll(again).substr(0, 12), "HTTP/1.1 200");
    ::close(again);
    for (int fd : held) ::close(fd);
    const auto logged = Lines();
    // One line for each of the two refusals; the admitted connections leave none.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("127.0.0.2 refused: 3 connections are open from that address"), std::string::npos) << logged[0];
}

TEST_F(ContentServerTest, ClosesAConnectionWhoseHeadIsNotCompleteByTheDeadline) {
    contentserver::ServerOptions options;
    options.headDeadline = std::chrono::milliseconds(600);
    Serve(options);
    const int fd = ConnectLoopback(server->port());
    const auto start = std::chrono::steady_clock::now();
    // One byte every 100 ms: a timeout that restarts with each byte would never end this.
    const std::string head = "GET /wp-content/uploads/pattern HTTP/1.1\r\nHost: x\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n";
    bool closed = false;
    // The request line and the Host header alone are 51 bytes, over five seconds at this pace, so
    // the 600 ms deadline falls long before the head is complete.
    for (char c : head) {
        // Sending to a closed connection may fail; MSG_NOSIGNAL turns that into a return value
        // where SIGPIPE would end the test program.
        if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1) {
            closed = true;
            break;
        }
        char byte;
        // 0 means the server has closed. With MSG_DONTWAIT, an open connection with nothing to
        // read gives -1 at once and the loop goes on.
        if (::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) {
            closed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
    EXPECT_TRUE(closed);
    // Leaves ample room above 600 ms on a busy machine, yet is shorter than sending the whole head
    // would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    const auto logged = Lines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no complete request head within 600 ms"), std::string::npos) << logged[0];
}

// Connections that close while others open reuse descriptor numbers within one batch of events.
TEST_F(ContentServerTest, AnswersManyShortConnectionsAtOnce) {
    // Eight threads count into it at the same time, 150 requests each, 1200 in all.
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&] {
            for (int i = 0; i < 150; ++i) {
                const int fd = ConnectLoopback(server->port());
                Send(fd, "GET /wp-content/uploads/pattern HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
                // The body has to follow the blank line directly and be complete, so an answer cut
                // short or mixed up with another is not counted.
                if (ReadAll(fd).find("\r\n\r\nbundle bytes") != std::string::npos) ++answered;
                ::close(fd);
            }
        });
    // The threads use answered and server by reference, so they must end before the count is read
    // and the test returns.
    for (auto& client : clients) client.join();
    EXPECT_EQ(answered, 1200);
}

TEST_F(ContentServerTest, KeepsAConnectionForABoundedNumberOfRequests) {
    contentserver::ServerOptions options;
    options.requestsPerConnection = 3;
    Serve(options);
    const int fd = ConnectLoopback(server->port());
    std::string requests;
    // None of the requests asks for a close, so the end of the connection is the server's own
    // decision.
    for (int i = 0; i < 5; ++i) requests += "GET /wp-content/uploads/pattern HTTP/1.1\r\nHost: x\r\n\r\n";
    Send(fd, requests);  // pipelined: answered in order, the third closes
    // Returns once the server closes; requests four and five get no answer.
    const std::string answers = ReadAll(fd);
    ::close(fd);
    size_t count = 0;
    // Stepping on by one after each hit keeps find from returning the same status line again.
    for (size_t at = 0; (at = answers.find("HTTP/1.1 200", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 3u);
    // Equal first and last positions mean the header occurs at most once. Both would also be npos
    // if it were absent, which the next check rules out.
    EXPECT_EQ(answers.rfind("Connection: close"), answers.find("Connection: close"));
    EXPECT_NE(answers.find("Connection: close"), std::string::npos);
}

TEST_F(ContentServerTest, RefusesEveryPathThatLeavesItsFolder) {
    // The way from the site to the outside file, starting with "..", so the targets below lead to
    // a file that really exists.
    const fs::path escape = fs::relative(outside / "secret", site);
    // Six ways out: leading dots, dots after a real folder, an absolute path behind a double
    // slash, percent-encoded dots, a symbolic link and backslashes.
    for (const std::string& target : {"/../" + escape.string(), "/wp-content/../../" + escape.string(), "//" + (outside / "secret").string().substr(1),
                                      "/%2e%2e/" + escape.string(), std::string("/wp-content/link"), std::string("/wp-content\\..\\..\\secret")})
        EXPECT_EQ(RawGet(target), 403) << target;
    EXPECT_EQ(RawGet("/wp-content/uploads/pattern"), 200);
    // "%zz" is not a hex escape, so the request is malformed (400) and not forbidden. With the six
    // above it makes seven logged lines; the 200 adds none.
    EXPECT_EQ(RawGet("/wp-content/uploads/%zz"), 400);
    // One line per refusal, the client's bytes made printable.
    EXPECT_EQ(Lines().size(), 7u);
    // Puts an escape character and a delete character into the target, which would act on a
    // terminal if the log repeated them raw.
    EXPECT_EQ(RawGet("/../\x1b[2J\x7f"), 403);
    // Newlines are looked for as well: a line break copied from a request could pass for a
    // separate log entry.
    for (const std::string& line : Lines()) EXPECT_EQ(line.find_first_of("\x1b\x7f\n"), std::string::npos) << line;
}

TEST(ContentServer, RefusesARootThatIsNotAFolder) {
    // Building the server with a bad root does not fail; the error comes from Bind, so callers
    // have to check its result before Start.
    ContentServer server({"/nonexistent/content", "127.0.0.1", 0}, [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(server.Bind(&error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
}
