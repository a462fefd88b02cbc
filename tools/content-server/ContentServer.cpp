/*
 * Serves the files under one folder over HTTP, for GET requests. Bind must come first: it fixes
 * the root folder, creates the server, installs the handlers and takes the port. Then either Run
 * listens on the calling thread or Start listens on a thread of its own, which Stop ends and
 * joins. Each request path is resolved to a regular file under the root, read whole, and hashed
 * into an entity tag, so a client that already holds the same bytes gets a 304 without a body.
 */
#include "ContentServer.h"

#include "engine/net/BundleCache.h"

#include <httplib.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <span>

namespace contentserver {
namespace fs = std::filesystem;

namespace {

// Compares whole path components rather than characters, so /srv/database does not count as inside
// /srv/data. Both paths must already be canonical, since links and ".." are not resolved here. The
// root itself counts as inside.
bool Inside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin(), c = candidate.begin();
    for (; r != root.end(); ++r, ++c)
        if (c == candidate.end() || *r != *c) return false;
    return true;
}

std::string_view ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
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

}  // namespace

std::optional<fs::path> ResolveRequestPath(const fs::path& root, std::string_view requestPath, bool* refused) {
    // Starts as refused, so each early return below means a forbidden path. It is cleared only
    // once the target is known to lie under the root, after which a null result means there is no
    // such regular file. The handler turns the two cases into 403 and 404.
    if (refused) *refused = true;
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    fs::path relative;
    std::string_view rest = requestPath.substr(1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Appending an absolute path with /= would replace what came before it, root included. In
        // "//etc/x" the first segment is empty with a slash after it, so the request stops here.
        if (segment.empty() && slash != std::string_view::npos) return std::nullopt;  // "//": an absolute path
        if (segment == "." || segment == "..") return std::nullopt;
        for (char c : segment)
            if (c == '\\' || c == '\0') return std::nullopt;
        if (!segment.empty()) relative /= fs::path(std::string(segment));
    }
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and accepts a missing
    // tail, so an absent file gets past this step and ends as not found rather than refused.
    const fs::path target = fs::weakly_canonical(root / relative, ec);
    if (ec || !Inside(root, target)) return std::nullopt;  // a link out of the folder
    if (refused) *refused = false;
    if (!fs::is_regular_file(target, ec)) return std::nullopt;
    return target;
}

// The tag depends only on the content: 16 hex digits of hash, a dash and the length in hex, with
// the quotes as part of the tag. A 255-byte file's tag ends in -ff.
std::string EntityTag(std::string_view bytes) {
    const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
    return fmt::format("\"{:016x}-{:x}\"", engine::Fnv1a64(data), bytes.size());
}

// Walks a comma-separated list, so `"a-1", W/"b-2"` matches the tag `"b-2"`. Dropping W/ gives the
// weak comparison that If-None-Match calls for. Splitting at commas works because tags from
// EntityTag contain none.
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

ContentServer::ContentServer(ServerOptions o, LogLine logLine) : options(std::move(o)), log(std::move(logLine)) {
    // The request logger calls log without checking it, so an empty one is replaced here. The
    // flush makes each line appear at once even when stdout is a pipe.
    if (!log) log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
}

ContentServer::~ContentServer() { Stop(); }

std::string ContentServer::Url(std::string_view path) const {
    const bool v6 = options.host.find(':') != std::string::npos;
    return fmt::format("http://{}{}{}:{}{}", v6 ? "[" : "", options.host, v6 ? "]" : "", boundPort, path);
}

bool ContentServer::Bind(std::string* error) {
    std::error_code ec;
    // The root is made canonical because Inside compares it with canonical targets; a root reached
    // through a link would otherwise match none of them.
    root = fs::canonical(options.root, ec);
    if (ec || !fs::is_directory(root)) {
        if (error) *error = fmt::format("{} is not a folder", options.root.string());
        return false;
    }
    server = std::make_unique<httplib::Server>();
    Install();
    // Port 0 lets the system pick a free port, and boundPort then holds the real one for Url.
    // Failure of either call ends up as -1.
    boundPort = options.port == 0 ? server->bind_to_any_port(options.host) : (server->bind_to_port(options.host, options.port) ? options.port : -1);
    if (boundPort <= 0) {
        if (error) *error = fmt::format("cannot listen on {}:{}", options.host, options.port);
        // Dropping the server makes a later Run or Start do nothing.
        server.reset();
        boundPort = 0;
        return false;
    }
    return true;
}

void ContentServer::Install() {
    server->set_keep_alive_max_count(1);  // one request per connection, so Stop never waits on an idle one
    server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        bool refused = false;
        const auto file = ResolveRequestPath(root, req.path, &refused);
        if (!file) {
            res.status = refused ? 403 : 404;
            res.set_content(refused ? "refused\n" : "not found\n", "text/plain");
            return;
        }
        // One read of the whole file: a character at a time took most of a request for the 20 MB bundle.
        std::ifstream in(*file, std::ios::binary | std::ios::ate);
        // The stream opens at its end, so tellg gives the size, and -1 stands for a file that
        // can't be opened. An empty file has size 0 and is served as an empty body.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
        if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), size)) {
            res.status = 500;
            res.set_content("cannot read\n", "text/plain");
            return;
        }
        const std::string tag = EntityTag(bytes);
        res.set_header("ETag", tag);
        // no-cache lets a client keep its copy but makes it ask again before each use, which is
        // what brings the If-None-Match header below.
        res.set_header("Cache-Control", "no-cache");
        if (req.has_header("If-None-Match") && MatchesIfNoneMatch(req.get_header_value("If-None-Match"), tag)) {
            res.status = 304;
            return;
        }
        res.set_content(std::move(bytes), std::string(ContentType(*file)));
    });
    server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log(fmt::format("{} \"{} {}\" {} {}", req.remote_addr, req.method, req.target, res.status, res.body.size()));
    });
}

void ContentServer::Run() {
    if (server) server->listen_after_bind();
}

void ContentServer::Start() {
    // Assigning to a std::thread that is still joinable would terminate the program, so a second
    // Start returns early.
    if (!server || thread.joinable()) return;
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The listening loop must be told to stop before the join, or the join would wait forever. Calling
// it again, as the destructor may, is harmless because the thread is no longer joinable.
void ContentServer::Stop() {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
}

}  // namespace contentserver
