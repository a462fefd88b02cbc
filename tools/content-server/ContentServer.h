#pragma once
// A small static file server for the content bundles: every GET or HEAD is answered from a folder,
// with an ETag per file so a client that holds the same bytes gets 304. Paths that would leave the
// folder are refused.
//
// It is built to stay up under abuse: a few event-loop threads serve every connection (a slow client
// holds no thread), the whole request head has a deadline, connections are capped per client address
// and in total (past a cap the client gets 503 and the connection closes), a connection serves a
// bounded number of requests, bodies go from the file to the socket by sendfile (never through
// memory), one byte range is served per request and the ETag of a file is computed once per version.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace contentserver {

struct ServerOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 0;                    // 0: any free port
    int workers = 0;                 // event-loop threads; 0: one per core this process may run on, at most 8
    int maxConnections = 1024;       // open connections in all
    int maxPerAddress = 32;          // open connections from one client address
    std::chrono::milliseconds headDeadline{5000};    // from accept (or the last answer) to the end of the head
    std::chrono::milliseconds sendStall{30000};      // longest wait for a client to take more of an answer
    int requestsPerConnection = 100;                 // keep-alive: the last one says "Connection: close"
    bool logRequests = false;                        // one line per request (debugging); errors are always logged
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

// One byte range of a file of `size` bytes, `last` included.
struct ByteRange {
    std::uint64_t first = 0, last = 0;
};
// What a Range header asks of a file of `size` bytes. Only a single "bytes=" range is served: a list
// of ranges, or a header that cannot be read, asks for the whole file (`whole`); a single range that
// lies past the end cannot be met (`unsatisfiable`, answered 416).
struct RangeRequest {
    bool whole = true;
    bool unsatisfiable = false;
    ByteRange range;
};
RangeRequest ParseRange(std::string_view header, std::uint64_t size);

class ContentServer {
public:
    using LogLine = std::function<void(const std::string&)>;
    // `log` gets one line per error (and per request with `logRequests`); by default standard output.
    explicit ContentServer(ServerOptions options, LogLine log = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds the address; false (and `error`) when the root is not a folder or the port is taken.
    bool Bind(std::string* error = nullptr);
    int port() const { return boundPort; }
    std::string Url(std::string_view path = "") const;
    // Connections admitted and not yet closed.
    int OpenConnections() const;

    // Serves until Stop; Bind first.
    void Run();
    // Runs on threads of its own (tests, benchmarks); returns once requests are accepted.
    void Start();
    void Stop();

    struct Shared;

private:
    ServerOptions options;
    LogLine log;
    std::shared_ptr<Shared> shared;
    std::vector<std::thread> threads;
    int boundPort = 0;
    int listenFd = -1;
    int wakeFd = -1;

    // Starts the worker threads (all but one when `here`: the caller runs that one); how many workers serve.
    int Launch(bool here);
};

}  // namespace contentserver
