// Attacks on the content server program itself, over loopback, with its memory read from /proc: many
// ranges in one request, and a hundred clients that send their heads one line a second.
#include "tests/support/EngineTest.h"
#include "tests/support/Loopback.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The server program on a free port of 127.0.0.1, serving `root`; stopped when this goes.
class ServerProcess {
public:
    // The program's output goes to `log`, read here for the port it took.
    ServerProcess(const fs::path& root, const fs::path& logFile) : log(logFile) {
        pid = ::fork();
        if (pid == 0) {
            std::freopen(logFile.c_str(), "w", stdout);
            ::execl(NIVETTA_CONTENT_SERVER_EXE, NIVETTA_CONTENT_SERVER_EXE, "--root", root.c_str(), "--port", "0", nullptr);
            ::_exit(127);
        }
        // "nivetta-content-server: serving ROOT at http://127.0.0.1:PORT"
        for (const auto deadline = Clock::now() + std::chrono::seconds(5); port == 0 && Clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string line = Log();
            const auto end = line.find('\n'), colon = line.rfind(':', end);
            if (end != std::string::npos && colon != std::string::npos) port = std::atoi(line.c_str() + colon + 1);
        }
    }
    std::string Log() const {
        std::ifstream in(log);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    ~ServerProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }

    // The peak resident memory of the process so far, in MiB (VmHWM).
    double PeakMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return -1;
    }

    fs::path log;
    pid_t pid = -1;
    int port = 0;
};

// Sends `request` and reads the answer to its end; the answer's head, with `bodyBytes` counted, not kept.
std::string Exchange(int fd, const std::string& request, size_t* bodyBytes) {
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string head;
    *bodyBytes = 0;
    char buffer[65536];
    bool inBody = false;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        if (!inBody) {
            head.append(buffer, static_cast<size_t>(n));
            const auto end = head.find("\r\n\r\n");
            if (end != std::string::npos) {
                inBody = true;
                *bodyBytes = head.size() - end - 4;
                head.resize(end);
            }
        } else {
            *bodyBytes += static_cast<size_t>(n);
        }
    }
    return head;
}

}  // namespace

// Forty ranges of a 12 MB file once asked for half a gigabyte, built in the server's memory.
TEST(ServerAttack, ManyRangesInOneRequestGetTheFileOnceAndLittleMemory) {
    engine::testing::TempFolder site;
    constexpr size_t SIZE = 12 << 20;
    {
        std::ofstream bundle(site / "bg", std::ios::binary);
        const std::string block(1 << 20, 'b');
        for (size_t i = 0; i < SIZE / block.size(); ++i) bundle << block;
    }
    ServerProcess server(site.path(), site / "server.log");
    ASSERT_GT(server.port, 0);
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 40; ++i) ranges += ",0-";
    for (int round = 0; round < 3; ++round) {
        const int fd = engine::testing::ConnectLoopback(server.port, "127.0.0.1");
        ASSERT_GE(fd, 0);
        size_t body = 0;
        const std::string head = Exchange(fd, "GET /bg HTTP/1.1\r\nHost: x\r\nRange: " + ranges + "\r\nConnection: close\r\n\r\n", &body);
        ::close(fd);
        EXPECT_EQ(head.substr(0, 12), "HTTP/1.1 200") << head;
        EXPECT_EQ(body, SIZE);
    }
    const double peak = server.PeakMiB();
    std::printf("server peak memory after 3 x 40 ranges of a 12 MiB file: %.1f MiB\n", peak);
    EXPECT_LT(peak, 64.0);
    if (::testing::Test::HasFailure()) std::printf("%s", server.Log().c_str());  // the body comes from the file, not from memory; 40 copies were 480 MiB
}

// A hundred clients from another address each send one header line a second; meanwhile the others
// are answered. Before, fifteen such clients took every worker and nobody else got an answer.
TEST(ServerAttack, AHundredSlowClientsLeaveTheOthersAnswered) {
    engine::testing::TempFolder site;
    std::ofstream(site / "pattern", std::ios::binary) << std::string(4000, 'p');
    ServerProcess server(site.path(), site / "server.log");
    ASSERT_GT(server.port, 0);
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i) {
        const int fd = engine::testing::ConnectLoopback(server.port, "127.0.0.2");
        if (fd >= 0) slow.push_back(fd);
    }
    ASSERT_EQ(slow.size(), 100u);
    auto dribble = [&](const std::string& line) {
        for (int fd : slow) (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    };
    dribble("GET /pattern HTTP/1.1\r\n");
    double slowest = 0;
    int answered = 0;
    for (int second = 0; second < 3; ++second) {
        dribble("X-Slow-" + std::to_string(second) + ": a\r\n");
        for (int i = 0; i < 2; ++i) {
            const auto start = Clock::now();
            const int fd = engine::testing::ConnectLoopback(server.port, "127.0.0.1");
            ASSERT_GE(fd, 0);
            size_t body = 0;
            const std::string head = Exchange(fd, "GET /pattern HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", &body);
            ::close(fd);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (head.substr(0, 12) == "HTTP/1.1 200" && body == 4000) ++answered, slowest = std::max(slowest, ms);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    for (int fd : slow) ::close(fd);
    if (::testing::Test::HasFailure()) std::printf("%s", server.Log().c_str());
    EXPECT_EQ(answered, 6);
    EXPECT_LT(slowest, 2000.0);  // answered, not left to a timeout
    std::printf("under 100 slow clients: %d of 6 answered, slowest in %.2f ms; server peak memory %.1f MiB\n", answered, slowest,
                server.PeakMiB());
}
