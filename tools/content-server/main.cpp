// nivetta-content-server --root DIR --port N [--host H] [--max-connections N] [--per-address N] [--verbose]:
// serves the content bundles from DIR (the build puts them in build/<preset>/content-server) until
// interrupted. Errors are logged one line each; --verbose logs every request too. The connection caps
// default to 1,024 in all and 32 from one address (a school behind one address may want more).
#include "ContentServer.h"

#include <csignal>
#include <charconv>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: nivetta-content-server --root DIR --port N [--host H] [--max-connections N] [--per-address N] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    contentserver::ServerOptions options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(), 0;
        if (arg == "--verbose") {
            options.logRequests = true;
            continue;
        }
        const bool numeric = arg == "--port" || arg == "--max-connections" || arg == "--per-address";
        if (i + 1 >= argc || (arg != "--root" && arg != "--host" && !numeric)) {
            std::fprintf(stderr, "nivetta-content-server: unknown or incomplete argument \"%s\"\n", argv[i]);
            return Usage();
        }
        const std::string_view value = argv[++i];
        if (arg == "--root") options.root = std::string(value);
        else if (arg == "--host") options.host = std::string(value);
        else {
            const int lowest = arg == "--port" ? 0 : 1, highest = arg == "--port" ? 65535 : 1000000;
            int number = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || end != value.data() + value.size() || number < lowest || number > highest) {
                std::fprintf(stderr, "nivetta-content-server: %s wants a number from %d to %d, got \"%s\"\n", argv[i - 1], lowest,
                             highest, argv[i]);
                return 2;
            }
            if (arg == "--port") options.port = number, havePort = true;
            else if (arg == "--max-connections") options.maxConnections = number;
            else options.maxPerAddress = number;
        }
    }
    if (options.root.empty() || !havePort) return Usage();

    // Every connection is a descriptor: allow as many as the system lets this process have.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    // Interrupts are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    contentserver::ContentServer server(options);
    std::string error;
    if (!server.Bind(&error)) {
        std::fprintf(stderr, "nivetta-content-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("nivetta-content-server: serving %s at %s\n", options.root.c_str(), server.Url().c_str());
    std::fflush(stdout);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // Run also ends when listening fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
