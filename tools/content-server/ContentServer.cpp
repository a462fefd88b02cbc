/*
 * Serves the regular files of one folder over HTTP/1.0 and 1.1, for GET and HEAD, with entity
 * tags, single byte ranges and keep-alive. Bind prepares the folder and the listening socket;
 * Start or Run then launches workers, each with its own epoll loop and connections. A connection
 * alternates between reading a request head (Read, Answer, Handle) and sending the answer (Send,
 * Write, Finish), while Sweep closes those past their deadline. ContentServer::Shared holds what
 * the workers have in common: connection counts, tag cache and error log limit. Stop raises a
 * flag, wakes the workers and joins the threads.
 */
#include "ContentServer.h"

#include "engine/net/BundleCache.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <span>
#include <unordered_map>

namespace contentserver {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t MAX_HEAD_BYTES = 8192;       // request line and headers together
constexpr std::size_t MAX_LOGGED_TARGET = 200;     // characters of a request target in a log line
constexpr std::uint64_t SENDFILE_PIECE = 1 << 20;  // bytes per sendfile call, so one big answer cannot hog a loop
constexpr int MAX_ERROR_LINES_PER_SECOND = 20;     // past it, lines are counted and the count logged later
// Doubles as the epoll_wait timeout, so an idle worker still checks deadlines and the stop flag
// about ten times a second.
constexpr auto SWEEP_INTERVAL = std::chrono::milliseconds(100);

// Compares whole path components, so "/srv/www2" does not count as inside "/srv/www", as it would
// with a plain text prefix. Both paths must be canonical already, since links and dots are not
// resolved here. A path lies inside itself.
bool Inside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin(), c = candidate.begin();
    for (; r != root.end(); ++r, ++c)
        if (c == candidate.end() || *r != *c) return false;
    return true;
}

std::string_view ContentType(std::string_view file) {
    const auto dot = file.rfind('.');
    // A dot counts only in the last component: in "/v1.2/readme" a slash follows the last dot, so
    // there is no extension and the default type applies. The comparisons below are
    // case-sensitive, so ".PNG" gets the default too.
    const std::string_view ext = dot == std::string_view::npos || file.find('/', dot) != std::string_view::npos ? "" : file.substr(dot);
    if (ext == ".png") return "image/png";
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves a small letter as it
               // is, so no locale is involved.
               return (x | 0x20) == (y | 0x20) || x == y;
           });
}

// Whether a comma-separated header value holds `token` (case-insensitive), as Connection does.
bool HasToken(std::string_view value, std::string_view token) {
    // "Keep-Alive, Upgrade" is tested as "Keep-Alive" and then as "Upgrade", each with the blanks
    // around it trimmed. An empty value holds no token.
    while (!value.empty()) {
        const auto comma = value.find(',');
        if (EqualsNoCase(Trim(value.substr(0, comma)), token)) return true;
        value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    }
    return false;
}

// The lexical half of ResolveRequestPath: the path relative to the root, or nothing when it would leave it.
std::optional<std::string> RelativeRequestPath(std::string_view requestPath) {
    // The result is joined to the root or opened relative to it, so it must not begin with a
    // slash. "/" gives an empty string, which stands for the root itself, and "/a/b/" gives "a/b".
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    std::string relative;
    std::string_view rest = requestPath.substr(1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (segment.empty() && slash != std::string_view::npos) return std::nullopt;  // "//": an absolute path
        // Dots are refused rather than worked out, so even "/a/../b", which would stay inside the
        // root, gives nothing.
        if (segment == "." || segment == "..") return std::nullopt;
        // The length 2 is spelled out because NUL is one of the two characters searched for. A NUL
        // inside a name would cut it short once it is handed on as a C string.
        if (segment.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return std::nullopt;
        if (segment.empty()) continue;
        if (!relative.empty()) relative += '/';
        relative += segment;
    }
    return relative;
}

// "%41" → "A"; nothing for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Whatever is not an escape is copied unchanged, so '+' stays a plus sign.
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must be present and hexadecimal: "%4" fails the length test, and "%4g" makes
        // from_chars stop after one digit.
        if (i + 2 >= text.size() || std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Printable ASCII only, cut to a length: what a client sends never forges a log line.
std::string Printable(std::string_view text) {
    std::string out;
    // Works byte by byte, so a two-byte UTF-8 character becomes two question marks.
    for (char c : text.substr(0, MAX_LOGGED_TARGET)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > MAX_LOGGED_TARGET) out += "...";
    return out;
}

// Accepts decimal digits with nothing around them. A sign, a blank or a value that does not fit 64
// bits gives nothing, never a clamped number.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// How many cores this process may run on (taskset counts), the default worker count.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // Reached when the affinity call fails. hardware_concurrency may return 0 when the count is
    // unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string AddressText(const sockaddr_storage& address) {
    // The text is also the key of the per-address count, so clients of a family other than IPv4
    // and IPv6 would all be counted under "?".
    char text[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

std::string_view StatusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

}  // namespace

// `root` must be canonical, because Inside compares it component by component. `refused` starts as
// true and is cleared once the target is known to lie inside the root, so an empty result with
// `refused` false means the file is missing or not a regular one.
std::optional<fs::path> ResolveRequestPath(const fs::path& root, std::string_view requestPath, bool* refused) {
    if (refused) *refused = true;
    const auto relative = RelativeRequestPath(requestPath);
    if (!relative) return std::nullopt;
    std::error_code ec;
    // Follows the links in the part of the path that exists and tolerates a missing rest, so a
    // file that does not exist gets past this step and is reported as missing, not as refused.
    const fs::path target = fs::weakly_canonical(root / *relative, ec);
    if (ec || !Inside(root, target)) return std::nullopt;  // a link out of the folder
    if (refused) *refused = false;
    if (!fs::is_regular_file(target, ec)) return std::nullopt;
    return target;
}

// Uses the same layout as Shared::Tag: 16 hex digits of hash, a dash and the size in hex, all
// inside double quotes that belong to the tag. For 4096 bytes the part after the dash is 1000.
std::string EntityTag(std::string_view bytes) {
    const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
    return fmt::format("\"{:016x}-{:x}\"", engine::Fnv1a64(data), bytes.size());
}

// Compares weakly: the W/ prefix is dropped before the comparison, so W/"x" matches "x". `tag`
// must include its quotes. For the header W/"a", "b" the items tried are "a" and then "b".
bool MatchesIfNoneMatch(std::string_view header, std::string_view tag) {
    while (!header.empty()) {
        const auto comma = header.find(',');
        std::string_view item = Trim(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
        if (item == "*") return true;
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == tag) return true;
    }
    return false;
}

// Has three outcomes: an untouched request means the header is ignored and the whole file is sent,
// `unsatisfiable` leads to a 416, and otherwise `range` holds inclusive first and last positions.
// With a size of 1000, "bytes=200-" gives 200 to 999, "bytes=0-4999" is cut to 0 to 999, and
// "bytes=1000-" is unsatisfiable.
RangeRequest ParseRange(std::string_view header, std::uint64_t size) {
    RangeRequest request;
    header = Trim(header);
    if (header.size() < 6 || !EqualsNoCase(header.substr(0, 6), "bytes=")) return request;
    const std::string_view spec = Trim(header.substr(6));
    // Many ranges in one request are how a small request asks for a huge answer; like common servers,
    // such a request gets the whole file once.
    if (spec.find(',') != std::string_view::npos) return request;
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos) return request;
    const std::string_view from = Trim(spec.substr(0, dash)), to = Trim(spec.substr(dash + 1));
    if (from.empty()) {  // "-n": the last n bytes
        const auto suffix = ParseNumber(to);
        if (!suffix) return request;
        request.whole = false;
        // Zero bytes, or the tail of an empty file, has no first and last position, and size - 1
        // would wrap around for an empty file.
        if (*suffix == 0 || size == 0) return request.unsatisfiable = true, request;
        // The minimum keeps the subtraction from wrapping: of 1000 bytes "-300" gives 700 to 999,
        // and "-5000" gives 0 to 999.
        request.range = {size - std::min(*suffix, size), size - 1};
        return request;
    }
    const auto first = ParseNumber(from);
    // An open end becomes the largest value and is cut to the last byte below. A number too big
    // for 64 bits cannot be parsed, so such a header is ignored.
    const auto last = to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : ParseNumber(to);
    if (!first || !last || *last < *first) return request;  // unreadable: the header is ignored
    request.whole = false;
    // This test also catches an empty file, so size - 1 on the next line cannot wrap.
    if (*first >= size) return request.unsatisfiable = true, request;
    request.range = {*first, std::min(*last, size - 1)};
    return request;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Identifies a file by device and inode rather than by path, so several links to one file share a
// cache entry.
struct FileKey {
    dev_t device;
    ino_t inode;
    bool operator<(const FileKey& other) const { return std::tie(device, inode) < std::tie(other.device, other.inode); }
};

// A tag together with the size and modification time it was computed for; when either differs, the
// tag is computed anew.
struct FileVersion {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::string tag;
};

// State of one client, owned by a single worker, so its fields need no lock. While `writing` is
// false the worker collects a request head in `input`; while it is true it sends `output` and then
// `fileLeft` bytes of `file`. The two phases do not overlap, so one deadline serves both.
struct Connection {
    int fd = -1;
    std::string address;
    std::string input;            // bytes of the next request head (and any pipelined after it)
    std::string output;           // the answer's head (and a short body)
    std::size_t outputSent = 0;
    int file = -1;                // the body, sent by sendfile
    off_t fileOffset = 0;
    std::uint64_t fileLeft = 0;
    // While reading, this limits the whole head, and arriving bytes do not push it back, so a
    // client that trickles its request still runs out of time. While writing, progress renews it.
    Clock::time_point deadline;
    Clock::time_point opened;
    bool writing = false;
    bool waitingToWrite = false;  // registered for EPOLLOUT rather than EPOLLIN
    bool closeAfter = false;
    bool peerDone = false;       // the client sent all it will send
    int served = 0;
};

}  // namespace

// Bind fills `options`, `log`, `root` and `rootFd` before workers use them, and they are read
// without a lock from then on; the counters and flags are atomic, and the other fields are guarded
// by the mutex heading their group. Threads made by Launch hold a shared_ptr to this struct, so it
// outlives them even if the server drops its own.
struct ContentServer::Shared {
    ServerOptions options;
    // Called by several workers and, for request lines, without `logMutex`, so the function must
    // cope with calls from more than one thread at a time.
    LogLine log;
    fs::path root;  // canonical
    int rootFd = -1;
    std::atomic<bool> stopping{false};
    std::atomic<bool> beneathWorks{true};  // openat2 with RESOLVE_BENEATH; off where the kernel lacks it
    std::atomic<int> open{0};

    std::mutex addressMutex;
    // Holds the number of open connections per address; Release erases an entry that falls to
    // zero, so departed clients leave nothing behind.
    std::unordered_map<std::string, int> perAddress;

    std::mutex tagMutex;
    std::map<FileKey, FileVersion> tags;

    std::mutex logMutex;
    Clock::time_point logWindow;
    int linesInWindow = 0;
    int linesLeftOut = 0;

    ~Shared() {
        if (rootFd >= 0) ::close(rootFd);
    }

    // Limits the lines per window of one second, across all workers. Of 25 errors in one window 20
    // are logged and 5 counted, and the first line of a later window carries "(and 5 more errors
    // not logged)".
    void Error(const std::string& line) {
        std::lock_guard lock(logMutex);
        const auto now = Clock::now();
        if (now - logWindow >= std::chrono::seconds(1)) {
            logWindow = now;
            linesInWindow = 0;
        }
        if (++linesInWindow > MAX_ERROR_LINES_PER_SECOND) {
            ++linesLeftOut;
            return;
        }
        if (linesLeftOut > 0) {
            log(fmt::format("{} (and {} more errors not logged)", line, linesLeftOut));
            linesLeftOut = 0;
        } else {
            log(line);
        }
    }

    // Takes a place for a connection from `address`; false (and why) past a cap.
    bool Admit(const std::string& address, std::string* why) {
        // Takes the place first and gives it back on refusal, so two workers cannot both take the
        // last one. With a limit of 2 the earlier values 0 and 1 are admitted and 2 is refused.
        if (open.fetch_add(1) >= options.maxConnections) {
            open.fetch_sub(1);
            *why = fmt::format("{} connections are open", options.maxConnections);
            return false;
        }
        std::lock_guard lock(addressMutex);
        int& count = perAddress[address];
        // The place in `open` was already taken above, so a refusal here must return it as well.
        if (count >= options.maxPerAddress) {
            open.fetch_sub(1);
            *why = fmt::format("{} connections are open from that address", count);
            return false;
        }
        ++count;
        return true;
    }

    // Must run exactly once for each successful Admit, with the same address text; otherwise the
    // counts drift and places are lost or handed out twice.
    void Release(const std::string& address) {
        open.fetch_sub(1);
        std::lock_guard lock(addressMutex);
        const auto it = perAddress.find(address);
        if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
    }

    // The file's tag, from the cache while its size and modification time stay the same; read once otherwise.
    std::optional<std::string> Tag(int file, const struct stat& info) {
        const FileKey key{info.st_dev, info.st_ino};
        const std::int64_t modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        const auto size = static_cast<std::uint64_t>(info.st_size);
        {
            // The lock covers the lookup alone and is dropped before any file is read.
            std::lock_guard lock(tagMutex);
            const auto it = tags.find(key);
            if (it != tags.end() && it->second.size == size && it->second.modifiedNs == modifiedNs) return it->second.tag;
        }
        // Hashes in pieces of 256 KiB without the lock, so other workers can go on looking up
        // tags. Two workers may hash the same new file at once; the later one just overwrites the
        // entry.
        std::vector<std::byte> piece(256 * 1024);
        // Starts from the hash of no bytes and passes the running value into each further call.
        // pread takes an explicit position, so the descriptor's own offset does not move.
        std::uint64_t hash = engine::Fnv1a64({}), read = 0;
        while (read < size) {
            const ssize_t n = ::pread(file, piece.data(), piece.size(), static_cast<off_t>(read));
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before the size that fstat reported, so no tag is made and
            // nothing is cached.
            if (n <= 0) return std::nullopt;
            hash = engine::Fnv1a64(std::span(piece.data(), static_cast<std::size_t>(n)), hash);
            read += static_cast<std::uint64_t>(n);
        }
        std::string tag = fmt::format("\"{:016x}-{:x}\"", hash, size);
        std::lock_guard lock(tagMutex);
        tags[key] = {size, modifiedNs, tag};
        return tag;
    }

    // Opens a request's file under the root; -1 with `status` 403 or 404 (or 500) when it cannot be served.
    int OpenFile(const std::string& requestPath, struct stat* info, int* status) {
        *status = 403;
        const auto relative = RelativeRequestPath(requestPath);
        if (!relative) return -1;
        int file = -1;
        const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;  // a FIFO must not block the loop
        if (beneathWorks) {
            open_how how{};
            how.flags = static_cast<std::uint64_t>(flags);
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
            // `rootFd` anchors the lookup, and the kernel itself refuses with EXDEV a path that
            // climbs out through a link. An empty path opens the folder, which the regular-file
            // test below turns into a 404.
            file = static_cast<int>(::syscall(SYS_openat2, rootFd, relative->empty() ? "." : relative->c_str(), &how, sizeof how));
            // The flag is common to all workers and is not raised again, so one such failure moves
            // them all to resolving the path first.
            if (file < 0 && (errno == ENOSYS || errno == EPERM)) beneathWorks = false;
        }
        // Without openat2, and for an absolute link (which openat2 refuses even when it stays inside),
        // the path is resolved in full first.
        if (file < 0 && (!beneathWorks || errno == EXDEV)) {
            bool refused = false;
            // Tells the two EXDEV cases apart: a link that ends outside the root comes back as
            // refused and gives 403, while one that ends inside is opened by its resolved path.
            const auto target = ResolveRequestPath(root, requestPath, &refused);
            if (!target) {
                *status = refused ? 403 : 404;
                return -1;
            }
            file = ::open(target->c_str(), flags);
        }
        // errno still comes from whichever open was tried last. A link loop counts as not found;
        // other failures, such as missing permission, give 500 and are logged with their reason.
        if (file < 0) {
            *status = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 404 : 500;
            if (*status == 500) Error(fmt::format("cannot open \"{}\": {}", Printable(requestPath), std::strerror(errno)));
            return -1;
        }
        if (::fstat(file, info) != 0 || !S_ISREG(info->st_mode)) {  // folders are not listed
            ::close(file);
            *status = 404;
            return -1;
        }
        *status = 200;
        // The caller owns the descriptor from here and must close it or hand it to a Connection.
        return file;
    }
};

namespace {

// The Date header's value, made once a second per thread.
const std::string& HttpDate() {
    // Each thread keeps its own copy, so no lock is needed, and the returned reference stays valid
    // until the same thread calls again in a later second.
    thread_local std::time_t made = 0;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != made) {
        made = now;
        std::tm utc{};
        gmtime_r(&now, &utc);
        char buffer[64];
        std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        text = buffer;
    }
    return text;
}

// One event loop on one thread. Every worker watches the same listening socket, but a connection
// stays with the worker that accepted it until it closes, so the connection table and the epoll
// set need no lock.
class Worker {
public:
    Worker(ContentServer::Shared& shared, int listenFd, int wakeFd) : shared(shared), listenFd(listenFd), wakeFd(wakeFd) {}

    void Run() {
        epoll = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll < 0) {
            shared.Error(fmt::format("cannot start a worker: {}", std::strerror(errno)));
            return;
        }
        epoll_event event{};
        // The listening socket is in the epoll set of each worker; EPOLLEXCLUSIVE avoids waking
        // all of them for a single new connection.
        event.events = EPOLLIN | EPOLLEXCLUSIVE;
        event.data.ptr = &listenMark;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, listenFd, &event);
        // Workers do not read the wake-up descriptor, so after Stop writes to it, it stays
        // readable and can rouse each of them. Stop takes the value back after joining.
        event.events = EPOLLIN;
        event.data.ptr = &wakeMark;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, wakeFd, &event);

        epoll_event events[128];
        auto nextSweep = Clock::now() + SWEEP_INTERVAL;
        while (!shared.stopping) {
            // The timeout makes the loop turn even without traffic, which Sweep and the stop flag
            // rely on.
            const int n = ::epoll_wait(epoll, events, 128, static_cast<int>(SWEEP_INTERVAL.count()));
            for (int i = 0; i < n && !shared.stopping; ++i) {
                void* mark = events[i].data.ptr;
                if (mark == &listenMark) Accept();
                else if (mark != &wakeMark) Serve(*static_cast<Connection*>(mark), events[i].events);
            }
            Reap();
            // Checked after each batch as well as after a timeout, so a busy worker, whose
            // epoll_wait seldom times out, still closes late connections.
            const auto now = Clock::now();
            if (now >= nextSweep) {
                Sweep(now);
                nextSweep = now + SWEEP_INTERVAL;
            }
        }
        while (!connections.empty()) Close(*connections.begin()->second);
        Reap();
        ::close(epoll);
    }

private:
    ContentServer::Shared& shared;
    int listenFd, wakeFd, epoll = -1;
    // Only the addresses of these two matter: they mark the two descriptors that have no
    // Connection, so they can be told apart from Connection pointers in event data.
    char listenMark = 0, wakeMark = 0;
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    std::vector<std::unique_ptr<Connection>> closed;  // closed during a batch of events, freed after it (a later event may name one)

    const ServerOptions& options() const { return shared.options; }

    void Accept() {
        // Takes at most 64 connections in a row, so that a burst does not starve those already
        // open. The socket is watched level-triggered, so clients still queued are reported again.
        for (int i = 0; i < 64; ++i) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // Running out of descriptors or memory is worth a line. EAGAIN, the ordinary end
                // of the queue or another worker having been faster, ends the round silently.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    shared.Error(fmt::format("cannot accept a connection: {}", std::strerror(errno)));
                return;
            }
            std::string text = AddressText(address), why;
            if (!shared.Admit(text, &why)) {
                // Sent in one attempt without waiting, since this client has no Connection that
                // could resume a partial send. Content-Length 5 counts "busy" and its newline.
                static constexpr std::string_view busy =
                    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nRetry-After: 1\r\n"
                    "Connection: close\r\n\r\nbusy\n";
                (void)!::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                ::shutdown(fd, SHUT_WR);
                ::close(fd);
                shared.Error(fmt::format("{} refused: {}", text, why));
                continue;
            }
            // Turns off the delay for small packets, so a short answer is not held back until
            // earlier data is acknowledged. MSG_MORE in Write does the joining of head and body
            // instead.
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto connection = std::make_unique<Connection>();
            connection->fd = fd;
            connection->address = std::move(text);
            connection->opened = Clock::now();
            connection->deadline = connection->opened + options().headDeadline;
            epoll_event event{};
            event.events = EPOLLIN;
            // The raw pointer stays valid when the unique_ptr moves into the table, because the
            // Connection itself does not move.
            event.data.ptr = connection.get();
            // Not in the table yet, so Close cannot clean up here; the admitted place and the
            // descriptor are given back by hand.
            if (::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
                shared.Release(connection->address);
                ::close(fd);
                continue;
            }
            connections.emplace(fd, std::move(connection));
        }
    }

    void Serve(Connection& c, std::uint32_t events) {
        // Closed earlier in this batch; the object is still there until Reap, with its descriptor
        // set to -1.
        if (c.fd < 0) return;
        // While an answer is under way no input is read, so a client that pipelines many requests
        // has to wait until it takes its answers. An error or hang-up also goes to Write, where
        // the next send fails and closes the connection.
        if (c.writing) {
            if (events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) Write(c);
            return;
        }
        Read(c);
    }

    void Read(Connection& c) {
        char buffer[16384];
        for (;;) {
            // Reads up to 8193 bytes, one more than the limit, so that Answer can tell a head that
            // is too long from one that merely fills the limit. With 8000 bytes held, room is 193.
            // Whatever stays in the socket is reported again by epoll.
            const std::size_t room = MAX_HEAD_BYTES + 1 > c.input.size() ? MAX_HEAD_BYTES + 1 - c.input.size() : 0;
            if (room == 0) break;
            const ssize_t n = ::recv(c.fd, buffer, std::min(room, sizeof buffer), 0);
            if (n > 0) {
                c.input.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (n < 0) return Close(c);  // the connection broke
            c.peerDone = true;           // a request before the close is still answered
            break;
        }
        // The connection may be closed when this returns, so nothing may use it afterwards.
        Answer(c);
    }

    // Answers the complete request head at the front of the input, if there is one.
    void Answer(Connection& c) {
        const auto end = c.input.find("\r\n\r\n");
        if (end == std::string::npos) {
            // More than 8192 bytes without a blank line cannot become an acceptable head, so the
            // answer is 431 and the connection ends.
            if (c.input.size() > MAX_HEAD_BYTES) {
                shared.Error(fmt::format("{} sent a request head over {} bytes", c.address, MAX_HEAD_BYTES));
                return Respond(c, 431, "too large\n", true);
            }
            // The rest of the head can no longer arrive.
            if (c.peerDone) Close(c);
            return;
        }
        // Copied out because Handle works on views of it, and `input` changes at once through the
        // erase and again if a pipelined request is answered before Handle returns.
        const std::string head = c.input.substr(0, end);
        c.input.erase(0, end + 4);
        Handle(c, head);
    }

    void Handle(Connection& c, std::string_view head) {
        const auto lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        std::string_view headers = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
        // The first and last spaces split the line, so "GET /a b HTTP/1.1" has the target "/a b".
        // A line with a single space has equal positions and is refused.
        const auto space1 = line.find(' '), space2 = line.rfind(' ');
        if (space1 == std::string_view::npos || space2 == space1) return BadRequest(c, line, "a request line that cannot be read");
        const std::string_view method = line.substr(0, space1), target = line.substr(space1 + 1, space2 - space1 - 1),
                               version = line.substr(space2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") {
            // "HTTP/2.0" is a version that is understood but not spoken and gets 505; a last word
            // without "HTTP/" means the line is no request line at all.
            if (version.substr(0, 5) != "HTTP/") return BadRequest(c, line, "a request line that cannot be read");
            return Respond(c, 505, "version not supported\n", true);
        }
        // HTTP/1.1 keeps the connection unless told otherwise, HTTP/1.0 closes it unless asked to
        // keep it. The Connection header below can turn either default around, and within one
        // value "close" wins.
        bool keepAlive = version == "HTTP/1.1";
        std::string_view range, ifNoneMatch, ifRange;
        bool hasRange = false, hasIfNoneMatch = false, hasIfRange = false;
        while (!headers.empty()) {
            const auto next = headers.find("\r\n");
            const std::string_view field = headers.substr(0, next);
            headers = next == std::string_view::npos ? std::string_view{} : headers.substr(next + 2);
            const auto colon = field.find(':');
            // A leading blank would mark a continuation of the previous header, a form that is
            // refused rather than joined.
            if (colon == std::string_view::npos || colon == 0 || field.front() == ' ' || field.front() == '\t')
                return BadRequest(c, line, "a header line that cannot be read");
            const std::string_view name = field.substr(0, colon), value = Trim(field.substr(colon + 1));
            if (EqualsNoCase(name, "Connection")) {
                if (HasToken(value, "close")) keepAlive = false;
                else if (HasToken(value, "keep-alive")) keepAlive = true;
            } else if (EqualsNoCase(name, "Range")) {
                range = value, hasRange = true;
            } else if (EqualsNoCase(name, "If-None-Match")) {
                ifNoneMatch = value, hasIfNoneMatch = true;
            } else if (EqualsNoCase(name, "If-Range")) {
                ifRange = value, hasIfRange = true;
            } else if (EqualsNoCase(name, "Transfer-Encoding") || (EqualsNoCase(name, "Content-Length") && value != "0")) {
                // A body to a GET is never needed here; reading past it would be a way to smuggle requests.
                return BadRequest(c, line, "a request with a body");
            }
        }
        // Counts before comparing, so with a limit of 100 the hundredth answer is the one that
        // announces the close.
        if (++c.served >= options().requestsPerConnection || c.peerDone) keepAlive = false;
        const bool isHead = method == "HEAD";
        if (method != "GET" && !isHead) return Respond(c, 405, "GET or HEAD only\n", true, "Allow: GET, HEAD\r\n", method, target);

        // The query is cut off before decoding, so an escaped question mark stays part of the
        // name: "/a%3Fb" asks for the file "a?b".
        std::string_view pathPart = target.substr(0, target.find_first_of("?#"));
        if (pathPart.substr(0, 7) == "http://") {  // absolute form: the path after the authority
            const auto slash = pathPart.find('/', 7);
            pathPart = slash == std::string_view::npos ? "/" : pathPart.substr(slash);
        }
        // Decoding must come before the path checks in OpenFile, so that "/%2e%2e/x" is seen there
        // as "/../x" and refused.
        const auto path = PercentDecode(pathPart);
        if (!path) return BadRequest(c, line, "a broken %-escape");

        struct stat info{};
        int status = 0;
        const int file = shared.OpenFile(*path, &info, &status);
        if (file < 0) {
            if (status == 403) shared.Error(fmt::format("{} refused \"{}\": it leaves the folder", c.address, Printable(target)));
            return Respond(c, status, status == 403 ? "refused\n" : status == 404 ? "not found\n" : "cannot read\n", !keepAlive, "",
                           method, target);
        }
        // Needed before the answer is chosen, because both If-None-Match and If-Range are compared
        // with it. The first request for a file version reads the whole file here; later ones use
        // the cache.
        const auto tag = shared.Tag(file, info);
        if (!tag) {
            ::close(file);
            shared.Error(fmt::format("cannot read \"{}\": {}", Printable(target), std::strerror(errno)));
            return Respond(c, 500, "cannot read\n", !keepAlive, "", method, target);
        }
        const auto size = static_cast<std::uint64_t>(info.st_size);
        std::string extra = fmt::format("ETag: {}\r\nCache-Control: no-cache\r\nAccept-Ranges: bytes\r\n", *tag);
        // Decided before the range is looked at: a client that already holds this version gets 304
        // even if it also sent Range.
        if (hasIfNoneMatch && MatchesIfNoneMatch(ifNoneMatch, *tag)) {
            ::close(file);
            return Respond(c, 304, "", !keepAlive, extra, method, target);
        }
        RangeRequest wanted;
        // If-Range asks for the part only if the file is unchanged. It must equal the tag exactly,
        // so a weak tag or a date leaves `wanted` untouched and the whole file is sent.
        if (hasRange && !(hasIfRange && ifRange != *tag)) wanted = ParseRange(range, size);
        if (wanted.unsatisfiable) {
            ::close(file);
            return Respond(c, 416, "", !keepAlive, extra + fmt::format("Content-Range: bytes */{}\r\n", size), method, target);
        }
        const ByteRange part = wanted.whole ? ByteRange{0, size} : wanted.range;
        // For the whole file the length comes from `size` and not from `part`, which makes an
        // empty file come out as 0. For a range both ends count: 200 to 999 is 800 bytes.
        const std::uint64_t length = wanted.whole ? size : part.last - part.first + 1;
        if (!wanted.whole) extra += fmt::format("Content-Range: bytes {}-{}/{}\r\n", part.first, part.last, size);
        // The type follows the requested name, not the name of a link's target. HEAD gets the same
        // head as GET, including the length of the body it does not receive.
        c.output = fmt::format("HTTP/1.1 {} {}\r\nDate: {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}Connection: {}\r\n\r\n",
                               wanted.whole ? 200 : 206, wanted.whole ? "OK" : "Partial Content", HttpDate(), ContentType(*path), length,
                               extra, keepAlive ? "keep-alive" : "close");
        if (isHead || length == 0) {
            ::close(file);
        } else {
            // The connection owns the descriptor from here; Finish or Close will close it.
            c.file = file;
            c.fileOffset = static_cast<off_t>(part.first);
            c.fileLeft = length;
        }
        // Written before sending, so the byte count is what the answer promises, not what the
        // client has taken.
        LogRequest(c, method, target, wanted.whole ? 200 : 206, isHead ? 0 : length);
        Send(c, !keepAlive);
    }

    // Ends the connection as well, because after a head that cannot be read there is no telling
    // where the next request begins.
    void BadRequest(Connection& c, std::string_view line, std::string_view what) {
        shared.Error(fmt::format("{} sent {}: \"{}\"", c.address, what, Printable(line)));
        Respond(c, 400, "bad request\n", true);
    }

    // Answers with a short text held entirely in `output`. For HEAD the length still describes the
    // body, but the body is left out. `extra` must consist of complete header lines, each with its
    // line end.
    void Respond(Connection& c, int status, std::string_view body, bool close, std::string_view extra = "", std::string_view method = "-",
                 std::string_view target = "-") {
        c.output = fmt::format("HTTP/1.1 {} {}\r\nDate: {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\n{}Connection: {}\r\n\r\n{}",
                               status, StatusText(status), HttpDate(), body.size(), extra, close ? "close" : "keep-alive",
                               method == "HEAD" ? "" : body);
        LogRequest(c, method, target, status, method == "HEAD" ? 0 : body.size());
        Send(c, close);
    }

    void LogRequest(const Connection& c, std::string_view method, std::string_view target, int status, std::uint64_t bytes) {
        if (options().logRequests)
            shared.log(fmt::format("{} \"{} {}\" {} {}", c.address, Printable(method), Printable(target), status, bytes));
    }

    // Begins an answer already placed in `output` and, for a file, in `file`, `fileOffset` and
    // `fileLeft`. It tries to write at once, since a short answer usually fits the socket buffer
    // and needs no further event. The connection may be closed on return.
    void Send(Connection& c, bool close) {
        c.writing = true;
        c.closeAfter = close;
        c.outputSent = 0;
        c.deadline = Clock::now() + options().sendStall;
        Write(c);
    }

    // Picks up where the last call stopped, first with the head and then with the file, because
    // `outputSent`, `fileOffset` and `fileLeft` live in the connection. It ends in WaitToWrite,
    // Close or Finish.
    void Write(Connection& c) {
        bool progressed = false;
        while (c.outputSent < c.output.size()) {
            // Tells the kernel that more follows, so the head can share a packet with the first
            // bytes of the file.
            const int more = c.fileLeft > 0 ? MSG_MORE : 0;
            const ssize_t n = ::send(c.fd, c.output.data() + c.outputSent, c.output.size() - c.outputSent, MSG_NOSIGNAL | more);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WaitToWrite(c, progressed);
            if (n <= 0) return Close(c);
            c.outputSent += static_cast<std::size_t>(n);
            progressed = true;
        }
        while (c.fileLeft > 0) {
            // sendfile moves `fileOffset` forward itself, so only `fileLeft` is adjusted below.
            const ssize_t n = ::sendfile(c.fd, c.file, &c.fileOffset, std::min(c.fileLeft, SENDFILE_PIECE));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WaitToWrite(c, progressed);
            if (n <= 0) {
                // A client that went away is ordinary and not logged.
                if (n < 0 && errno != EPIPE && errno != ECONNRESET)
                    shared.Error(fmt::format("cannot send a file to {}: {}", c.address, std::strerror(errno)));
                return Close(c);  // 0: the file shrank under us; the client sees a short answer
            }
            c.fileLeft -= static_cast<std::uint64_t>(n);
            progressed = true;
        }
        Finish(c);
    }

    void WaitToWrite(Connection& c, bool progressed) {
        // Renewed only if this call moved some bytes, so a client that takes nothing keeps its old
        // deadline and is closed by Sweep.
        if (progressed) c.deadline = Clock::now() + options().sendStall;
        if (!c.waitingToWrite) Interest(c, EPOLLOUT);
    }

    void Interest(Connection& c, std::uint32_t what) {
        epoll_event event{};
        // Replaces the old interest, so a connection waits either for input or for room to write,
        // not for both. EPOLLERR and EPOLLHUP are reported in either case.
        event.events = what;
        event.data.ptr = &c;
        ::epoll_ctl(epoll, EPOLL_CTL_MOD, c.fd, &event);
        c.waitingToWrite = what == EPOLLOUT;
    }

    // Runs when the answer has been handed to the socket in full, and brings the connection back
    // to the reading state unless it is to close.
    void Finish(Connection& c) {
        if (c.file >= 0) ::close(c.file);
        c.file = -1;
        c.output.clear();
        c.writing = false;
        if (c.closeAfter) {
            ::shutdown(c.fd, SHUT_WR);  // let the answer go out before the socket closes
            return Close(c);
        }
        // Must come before Answer, which may start another answer and ask for EPOLLOUT again.
        if (c.waitingToWrite) Interest(c, EPOLLIN);
        c.deadline = Clock::now() + options().headDeadline;
        // This request is already in memory, so epoll would not announce it. The calls nest, one
        // answer inside another, but only as deep as the requests in `input`, which Read holds to
        // 8193 bytes.
        if (!c.input.empty()) Answer(c);  // a pipelined request
    }

    // Can be called twice, as the second call finds `fd` at -1. The object moves to `closed`
    // instead of being freed, because callers further up the stack still hold a reference to it.
    void Close(Connection& c) {
        if (c.fd < 0) return;
        if (c.file >= 0) ::close(c.file);
        c.file = -1;
        ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
        // Out of the table before the descriptor is closed: an accept may get the same number at once.
        const auto it = connections.find(c.fd);
        if (it != connections.end()) {
            closed.push_back(std::move(it->second));
            connections.erase(it);
        }
        ::close(c.fd);
        c.fd = -1;
        shared.Release(c.address);
    }

    // Frees the closed connections, so it may run only where no Connection reference is still in
    // use: after a batch, after a sweep or when the loop ends.
    void Reap() { closed.clear(); }

    void Sweep(Clock::time_point now) {
        // Collected first, because Close erases from `connections` and would upset a loop over
        // that table. The pointers remain good until Reap.
        std::vector<Connection*> late;
        for (auto& [fd, connection] : connections)
            if (now >= connection->deadline) late.push_back(connection.get());
        for (Connection* connection : late) {
            Connection& c = *connection;
            if (c.writing) {
                shared.Error(fmt::format("{} took nothing of its answer for {} ms; closed", c.address, options().sendStall.count()));
            } else if (!c.input.empty() || c.served == 0) {
                shared.Error(fmt::format("{} sent no complete request head within {} ms; closed", c.address, options().headDeadline.count()));
            }
            Close(c);  // else an idle keep-alive connection, closed quietly
        }
        Reap();
    }
};

}  // namespace

ContentServer::ContentServer(ServerOptions o, LogLine logLine) : options(std::move(o)), log(std::move(logLine)) {
    // Without a log function, lines go to standard output and are flushed one by one, so they
    // appear at once even when the output is a pipe.
    if (!log) log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
}

// Stop comes first, because the threads it joins still use both descriptors.
ContentServer::~ContentServer() {
    Stop();
    if (listenFd >= 0) ::close(listenFd);
    if (wakeFd >= 0) ::close(wakeFd);
}

// Uses the port actually bound, so it is meaningful only after a successful Bind. An IPv6 host
// goes in brackets, which keep its colons apart from the one before the port.
std::string ContentServer::Url(std::string_view path) const {
    const bool v6 = options.host.find(':') != std::string::npos;
    return fmt::format("http://{}{}{}:{}{}", v6 ? "[" : "", options.host, v6 ? "]" : "", boundPort, path);
}

int ContentServer::OpenConnections() const { return shared ? shared->open.load() : 0; }

// Must succeed before Start or Run has any effect. Each call builds a fresh Shared, so counts and
// cached tags start empty.
bool ContentServer::Bind(std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        // Dropping `shared` closes the folder's descriptor and makes Launch and Stop return
        // without doing anything.
        shared.reset();
        return false;
    };
    shared = std::make_shared<Shared>();
    shared->options = options;
    shared->log = log;
    std::error_code ec;
    shared->root = fs::canonical(options.root, ec);
    if (ec || !fs::is_directory(shared->root)) return fail(fmt::format("{} is not a folder", options.root.string()));
    shared->rootFd = ::open(shared->root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (shared->rootFd < 0) return fail(fmt::format("cannot open {}: {}", options.root.string(), std::strerror(errno)));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(options.port);
    if (::getaddrinfo(options.host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return fail(fmt::format("cannot listen on {}:{}: unknown host", options.host, options.port));
    int fd = -1;
    // Takes the first address that can be bound and listened on, so a host name with several
    // addresses is served on just one of them.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Lets a restarted server bind again while connections of the previous run linger in
        // TIME_WAIT.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) return fail(fmt::format("cannot listen on {}:{}", options.host, options.port));
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    // Asked from the socket rather than copied from the options, since port 0 lets the system
    // choose one.
    boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    // A repeated Bind replaces the listening socket only once the new one works.
    if (listenFd >= 0) ::close(listenFd);
    listenFd = fd;
    if (wakeFd < 0) wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return true;
}

// Returns the number of workers, or 0 without starting anything when Bind has not succeeded or
// threads are still held from an earlier launch.
int ContentServer::Launch(bool here) {
    if (!shared || !threads.empty()) return 0;
    shared->stopping = false;
    // Zero or less selects the default, the usable cores but no more than 8.
    const int workers = options.workers > 0 ? options.workers : std::min(UsableCores(), 8);
    // With `here` set the count begins at 1, leaving one place to the caller: of 8 workers, 7 get
    // a thread and Run is the eighth.
    for (int i = here ? 1 : 0; i < workers; ++i)
        threads.emplace_back([shared = shared, listen = listenFd, wake = wakeFd] { Worker(*shared, listen, wake).Run(); });
    return workers;
}

void ContentServer::Run() {
    // One worker runs on this thread, so a Stop from another thread joins only the rest.
    if (Launch(true) > 0) Worker(*shared, listenFd, wakeFd).Run();
}

// Returns at once, with every worker on a thread of its own.
void ContentServer::Start() { Launch(false); }

void ContentServer::Stop() {
    if (!shared) return;
    // Raised before the wake-up, so a worker roused by it finds the flag set and leaves its loop.
    // One that misses the wake-up sees the flag when epoll_wait times out, after about 100 ms.
    shared->stopping = true;
    const std::uint64_t one = 1;
    if (wakeFd >= 0) (void)!::write(wakeFd, &one, sizeof one);
    for (auto& thread : threads)
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    threads.clear();
    // A later Start serves again: the wake-up is taken back.
    std::uint64_t taken = 0;
    // Reading an eventfd sets its counter back to 0 however many writes came before, and
    // EFD_NONBLOCK makes the read return at once when there is nothing to take.
    if (wakeFd >= 0) (void)!::read(wakeFd, &taken, sizeof taken);
}

}  // namespace contentserver
