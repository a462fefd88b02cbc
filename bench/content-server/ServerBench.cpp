// Requests a second from the content server program and from Debian's lighttpd in the same run, on
// loopback: 2,000 files of 1 to 7 KB, `wrk -t2 -c16` for 3 s each, every server pinned to one core
// and wrk to two others. Counters: ours_rps, lighttpd_rps and ratio (ours ÷ lighttpd; goal ≥ 0.6).
// Skipped when wrk or lighttpd is missing.
#include "tests/support/Loopback.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int FILE_COUNT = 2000;

struct Cores {
    std::string server, load;  // taskset lists; empty where the machine has too few cores to split
};

Cores PickCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> allowed;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &set)) allowed.push_back(i);
    if (allowed.size() < 3) return {};
    const size_t n = allowed.size();
    return {std::to_string(allowed[n - 1]), fmt::format("{},{}", allowed[n - 3], allowed[n - 2])};
}

bool OnPath(const char* program) {
    return std::system(fmt::format("command -v {} >/dev/null 2>&1", program).c_str()) == 0;
}

// A server program, pinned with taskset when `core` is set; stopped when this goes.
class Process {
public:
    Process(std::vector<std::string> args, const std::string& core, int port) {
        if (!core.empty()) args.insert(args.begin(), {"taskset", "-c", core});
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 500 && pid > 0 && !engine::testing::Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready = pid > 0 && engine::testing::Accepts(port);
    }
    ~Process() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    bool ready = false;

private:
    pid_t pid = -1;
};

// 2,000 files of 1 to 7 KB under root/files, a wrk script that asks for them in turn, and lighttpd's configuration.
struct Site {
    fs::path folder = fs::temp_directory_path() / fmt::format("nivetta-server-bench-{}", ::getpid());
    Site() {
        fs::create_directories(folder / "root/files");
        std::mt19937 random(7);
        std::string bytes(7 * 1024, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        for (int i = 0; i < FILE_COUNT; ++i)
            std::ofstream(folder / fmt::format("root/files/f{:04}", i), std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(1024 + random() % (6 * 1024)));
        std::ofstream(folder / "paths.lua") << fmt::format(
            "local n = 0\nrequest = function()\n  n = n + 1\n  return wrk.format(\"GET\", string.format(\"/files/f%04d\", n % {}))\nend\n",
            FILE_COUNT);
    }
    ~Site() { fs::remove_all(folder); }
    std::string LighttpdConfig(int port) const {
        const fs::path file = folder / "lighttpd.conf";
        std::ofstream(file) << fmt::format("var.root = \"{}\"\nvar.port = {}\nvar.state = \"{}\"\ninclude \"{}\"\n", (folder / "root").string(),
                                           port, folder.string(), NIVETTA_LIGHTTPD_CONF);
        return file.string();
    }
};

// wrk's requests a second against the server on `port`; 0 when wrk failed or saw errors.
double Measure(const Site& site, const Cores& cores, int port) {
    std::string command = fmt::format("wrk -t2 -c16 -d3s -s {} http://127.0.0.1:{}/ 2>&1", (site.folder / "paths.lua").string(), port);
    if (!cores.load.empty()) command = "taskset -c " + cores.load + " " + command;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (::pclose(pipe) != 0 || output.find("Non-2xx") != std::string::npos || output.find("Socket errors") != std::string::npos) {
        std::fprintf(stderr, "%s", output.c_str());
        return 0;
    }
    const auto at = output.find("Requests/sec:");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + 13);
}

void BM_StaticFilesVersusLighttpd(benchmark::State& state) {
    if (!OnPath("wrk") || !OnPath("lighttpd")) {
        state.SkipWithError("wrk and lighttpd are needed (scripts/install-deps)");
        return;
    }
    const Site site;
    const Cores cores = PickCores();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        {
            const int port = engine::testing::FreePort();
            Process server({NIVETTA_CONTENT_SERVER_EXE, "--root", (site.folder / "root").string(), "--port", std::to_string(port)}, cores.server, port);
            if (!server.ready) return state.SkipWithError("the content server did not start");
            ours = Measure(site, cores, port);
        }
        {
            const int port = engine::testing::FreePort();
            Process server({"lighttpd", "-D", "-f", site.LighttpdConfig(port)}, cores.server, port);
            if (!server.ready) return state.SkipWithError("lighttpd did not start");
            theirs = Measure(site, cores, port);
        }
        if (ours <= 0 || theirs <= 0) return state.SkipWithError("wrk failed or saw errors");
    }
    state.counters["ours_rps"] = ours;
    state.counters["lighttpd_rps"] = theirs;
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_StaticFilesVersusLighttpd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
