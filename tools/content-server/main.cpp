// nivetta-content-server --root DIR --port N [--host H] [--verbose]: serves the content bundles from DIR
// (the build puts them in build/<preset>/content-server) until interrupted. Errors are logged one line
// each; --verbose logs every request too.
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
    std::fprintf(stderr, "usage: nivetta-content-server --root DIR --port N [--host H] [--verbose]\n");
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
        if (i + 1 >= argc || (arg != "--root" && arg != "--port" && arg != "--host")) {
            std::fprintf(stderr, "nivetta-content-server: unknown or incomplete argument \"%s\"\n", argv[i]);
            return Usage();
        }
        const std::string_view value = argv[++i];
        if (arg == "--root") options.root = std::string(value);
        else if (arg == "--host") options.host = std::string(value);
        else {
            int port = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                std::fprintf(stderr, "nivetta-content-server: --port wants a number from 0 to 65535, got \"%s\"\n", argv[i]);
                return 2;
            }
            options.port = port;
            havePort = true;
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
