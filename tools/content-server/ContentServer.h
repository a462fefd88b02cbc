#pragma once
// A small static file server for the content bundles: every GET or HEAD is answered from a folder,
// with an ETag per file so a client that holds the same bytes gets 304. Paths that would leave the
// folder are refused. One log line per request.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace contentserver {

struct ServerOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 0;                    // 0: any free port
};

// Where a request path leads under `root`: nothing when it names no file there, or when it would
// leave the folder (a ".." segment, an empty segment as in "//etc", a backslash or NUL, or a link
// pointing outside). `refused` says which of the two it was.
std::optional<std::filesystem::path> ResolveRequestPath(const std::filesystem::path& root, std::string_view requestPath,
                                                        bool* refused = nullptr);
// The strong entity tag of a file's bytes, quotes included.
std::string EntityTag(std::string_view bytes);
// Whether an If-None-Match header value matches `tag` ("*", a list, weak tags compare as strong).
bool MatchesIfNoneMatch(std::string_view header, std::string_view tag);

class ContentServer {
public:
    using LogLine = std::function<void(const std::string&)>;
    // `log` gets one line per request; by default it goes to standard output.
    explicit ContentServer(ServerOptions options, LogLine log = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds the address; false (and `error`) when the root is not a folder or the port is taken.
    bool Bind(std::string* error = nullptr);
    int port() const { return boundPort; }
    std::string Url(std::string_view path = "") const;

    // Serves until Stop; Bind first.
    void Run();
    // Runs on a thread of its own (tests, benchmarks); returns once requests are accepted.
    void Start();
    void Stop();

private:
    ServerOptions options;
    std::filesystem::path root;  // canonical
    LogLine log;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int boundPort = 0;

    void Install();
};

}  // namespace contentserver
