/*
 * Finds the game's folders and reads and writes whole files, with writes arranged so that a
 * failure before the final rename leaves the old content in place. Folder lookups take an override
 * if one is set, otherwise a default, and try to create the folder. Reads accept only regular
 * files up to a size limit. A write fills a hidden temporary file beside the target, flushes it
 * and renames it over the target. The process id in the temporary name later lets the clean-up
 * tell leftovers from files that another running process may still be writing.
 */
#include "engine/io/Files.h"

#include "engine/io/Storage.h"
#include "engine/io/UserFolders.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <mutex>

namespace engine {
namespace {

// An empty string means no override, so setting an empty path brings the default back. The mutex
// guards all four strings.
struct FolderOverrides {
    std::mutex mutex;
    std::string persistent, cache, streaming, assets;
};

// Created on first use, so it also works when called during the start-up of other static objects.
FolderOverrides& Overrides() {
    static FolderOverrides overrides;
    return overrides;
}

// The platform's default, chosen once: the choice looks at which folders exist, and the first use
// creates the one chosen.
std::string DefaultFolder(FolderChoice (*choose)(const UserEnvironment&)) {
    const FolderChoice choice = choose(UserEnvironment::Current());
    if (!choice.path.empty()) return choice.path;
    std::error_code ignored;
    // If the system names no temporary folder either, the path before the slash is empty and the
    // result is "nivetta" under the current directory.
    return (std::filesystem::temp_directory_path(ignored) / "nivetta").string();
}

// A failure to create the folder is not reported; it shows when a file in it is opened. Trailing
// slashes go because callers append "/" themselves: "/a/b//" becomes "/a/b", while "/" stays.
std::string Ensure(std::string path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// `field` selects the override. The lock lasts until the string has been copied, so a setter on
// another thread cannot change it halfway. Creation is tried at each call, so a folder deleted
// meanwhile comes back.
std::string Pick(std::string FolderOverrides::*field, const std::string& fallback) {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    return Ensure((o.*field).empty() ? fallback : o.*field);
}

void Set(std::string FolderOverrides::*field, std::string value) {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.*field = std::move(value);
}

// A switch for one failure: the write that sees it also clears it.
std::atomic<bool> failBeforeRename{false};
// Keeps temporary names apart within this process, also when several threads write at once.
std::atomic<unsigned> tempCounter{0};

#ifndef NIVETTA_DEFAULT_ASSET_DIR
#define NIVETTA_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef NIVETTA_DEFAULT_CONTENT_DIR
#define NIVETTA_DEFAULT_CONTENT_DIR "content"
#endif

}  // namespace

std::string Folders::persistentDataPath() {
    // The default is worked out at the first call, even when an override is set, and kept from
    // then on. The lambda fits ChooseDataFolder to the one-argument pointer that DefaultFolder
    // takes.
    static const std::string fallback = DefaultFolder([](const UserEnvironment& env) { return ChooseDataFolder(env, ""); });
    return Pick(&FolderOverrides::persistent, fallback);
}
std::string Folders::temporaryCachePath() {
    static const std::string fallback = DefaultFolder(ChooseCacheFolder);
    return Pick(&FolderOverrides::cache, fallback);
}
std::string Folders::streamingAssetsPath() { return Pick(&FolderOverrides::streaming, NIVETTA_DEFAULT_CONTENT_DIR); }
std::string Folders::assetsPath() { return Pick(&FolderOverrides::assets, NIVETTA_DEFAULT_ASSET_DIR); }

namespace {

std::string FirstThatExists(std::string_view resource, std::initializer_list<const char*> extensions) {
    const std::string base = Folders::assetsPath() + "/" + std::string(resource);
    for (const char* extension : extensions) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + extension, ec)) return base + extension;
    }
    return base + *extensions.begin();
}

}  // namespace

std::string Folders::assetPicture(std::string_view resource) { return FirstThatExists(resource, {".webp", ".png"}); }
std::string Folders::assetSound(std::string_view resource) { return FirstThatExists(resource, {".ogg", ".wav"}); }

void Folders::SetPersistentDataPath(std::string path) { Set(&FolderOverrides::persistent, std::move(path)); }
void Folders::SetTemporaryCachePath(std::string path) { Set(&FolderOverrides::cache, std::move(path)); }
void Folders::SetStreamingAssetsPath(std::string path) { Set(&FolderOverrides::streaming, std::move(path)); }
void Folders::SetAssetsPath(std::string path) { Set(&FolderOverrides::assets, std::move(path)); }

void Folders::ResetOverrides() {
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.persistent.clear();
    o.cache.clear();
    o.streaming.clear();
    o.assets.clear();
}

// On success the caller owns the descriptor and must close it; on failure the result is -1.
int OpenRegularFile(const std::filesystem::path& path, std::uint64_t* size, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    std::string why;
    // Asks the open descriptor rather than the path, so the answer holds for the very file that
    // will be read. The reason is stored before the close, which may change errno.
    if (::fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) why = "not a regular file";
    if (!why.empty()) {
        ::close(fd);
        if (error) *error = "cannot read " + path.string() + ": " + why;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size) *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

namespace {

// Reads at most `maxBytes` of a regular file into `out` (a std::string or a byte vector).
template <typename Buffer>
bool ReadLimited(const std::filesystem::path& path, std::size_t maxBytes, Buffer& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot read " + path.string() + ": " + why;
        return false;
    };
    std::uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size, error);
    if (fd < 0) return false;
    // Refused before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        ::close(fd);
        return fail(fmt::format("the file is {} bytes, more than the {} allowed", size, maxBytes));
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    for (;;) {
        // One byte beyond the size seen, so a file that grew since is noticed.
        if (done == out.size()) {
            // With 1000 bytes allowed and a 100 byte file, the buffer fills at 100 and grows to
            // min(1001, 4196) = 1001; the next read returns 0 and ends the loop. Had the file
            // grown past the limit, byte 1001 would be read and the check after the loop would
            // refuse it. A file that reports 0 bytes is read the same way.
            if (out.size() >= maxBytes + 1) break;
            out.resize(std::min<std::size_t>(maxBytes + 1, out.size() + 4096));
        }
        const ssize_t got = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            // The message is built before the close, which could overwrite errno.
            const bool ok = fail(std::strerror(errno));
            ::close(fd);
            return ok;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (done > maxBytes) return fail(fmt::format("the file grew past the {} bytes allowed while it was read", maxBytes));
    // Cuts off the unused part of the buffer, also when the file became shorter during the read.
    out.resize(done);
    return true;
}

// Must accept what TemporaryPathBeside builds: ".save.json.tmp-1234-7" gives pid 1234. Searching
// from the end lets the file's own name contain ".tmp-", and a mark at position 0 is refused
// because no name precedes it.
bool IsTemporaryName(const std::string& name, pid_t& pid) {
    // ".<name>.tmp-<pid>-<counter>"
    if (name.size() < 2 || name[0] != '.') return false;
    const auto mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return false;
    const auto dash = name.find('-', mark + 5);
    if (dash == std::string::npos || dash == mark + 5 || dash + 1 == name.size()) return false;
    auto digits = [&](std::size_t from, std::size_t to) {
        // Ten digits at most fit a long long, so the stoll below cannot throw; the checks above
        // rule out empty numbers.
        return to - from <= 10 && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from), name.begin() + static_cast<std::ptrdiff_t>(to),
                                              [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(mark + 5, dash) || !digits(dash + 1, name.size())) return false;
    pid = static_cast<pid_t>(std::stoll(name.substr(mark + 5, dash - mark - 5)));
    return true;
}

// Signal 0 sends nothing and only tests whether the process exists; EPERM means it does but
// belongs to another user. Ids of 0 and below would address process groups, so they are excluded.
bool ProcessRunning(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Makes a rename in `folder` durable; file systems that cannot sync a folder are left as they are.
void SyncFolder(const std::filesystem::path& folder) {
    // The parent of a bare file name is an empty path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Returns the bytes as they are, without converting line ends or checking the encoding.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes) {
    std::string text;
    if (!ReadLimited(path, maxBytes, text, error)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::byte>> ReadBinaryFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    std::vector<std::byte> bytes;
    if (!ReadLimited(path, maxBytes, bytes, error)) return std::nullopt;
    return bytes;
}

std::optional<std::string> SetFileAside(const std::filesystem::path& path, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path.string() + ".damaged-" + stamp;
    std::error_code ec;
    // Two damaged files in the same second keep both.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = path.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    // A rename would silently replace an existing file, hence the search for a free name. That
    // search looks at links themselves, so a link whose target is gone also counts as taken.
    std::filesystem::rename(path, name, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    return name;
}

// `depth` is the number of subfolder levels to enter; 0 stays in this folder. A folder that cannot
// be listed ends the loop without an error.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, int depth) {
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code typeError;
        // Links are passed over so that the sweep does not wander into folders elsewhere.
        if (entry.is_symlink(typeError)) continue;
        if (entry.is_directory(typeError)) {
            if (depth > 0) removed += RemoveStaleTemporaryFiles(entry.path(), depth - 1);
            continue;
        }
        pid_t pid = 0;
        if (!entry.is_regular_file(typeError) || !IsTemporaryName(entry.path().filename().string(), pid)) continue;
        // Files with this process's own id are removed too, since an earlier process may have had
        // the same id. Call this only while the process has no temporary file of its own in use
        // there.
        if (pid != ::getpid() && ProcessRunning(pid)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::byte> data, std::string* error) {
    // Reads errno, so it has to run before any close or unlink that might change it.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    // An error here is left to the open below, which then fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    // The same folder means the same file system, which rename needs in order to replace the
    // target in one step.
    const std::string temp = TemporaryPathBeside(path).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create temporary file for");

    const char* bytes = reinterpret_cast<const char*>(data.data());
    size_t left = data.size();
    // A write may take only part of the data, so the loop goes on from where it stopped. Empty
    // data skips it and produces an empty file.
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const bool ok = fail("cannot write");
            ::close(fd);
            ::unlink(temp.c_str());
            return ok;
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the target's
    // name on incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const bool ok = fail("cannot flush");
        ::unlink(temp.c_str());
        return ok;
    }
    if (failBeforeRename.exchange(false)) {
        // No system call failed here, so errno is set by hand for the message.
        errno = EIO;
        const bool ok = fail("simulated failure before rename of");
        ::unlink(temp.c_str());
        return ok;
    }
    // Commit fills in `error` itself but leaves the temporary file to its caller, so it is removed
    // here.
    if (!CommitTemporaryFile(temp, path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// "saves/a.json" becomes "saves/.a.json.tmp-1234-0" in process 1234. IsTemporaryName parses this
// form, so change both together.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    // The temporary name is hidden (leading dot), so folder listings such as the gallery's never
    // show a picture that is still being written.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".tmp-";
    hidden += std::to_string(::getpid());
    hidden += '-';
    hidden += std::to_string(tempCounter++);
    return path.parent_path() / hidden;
}

bool CommitTemporaryFile(const std::filesystem::path& temp, const std::filesystem::path& path, std::string* error) {
    // Readers of `path` see either the whole old file or the whole new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot rename temporary file over " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    SyncFolder(path.parent_path());
    PersistStorage();
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
    // Only the characters of the view are written, with no terminating zero.
    return WriteFileAtomic(path, std::as_bytes(std::span(data.data(), data.size())), error);
}

namespace testing {
// Stays armed until a write gets as far as the rename; one that fails earlier does not use it up.
void FailNextAtomicWriteBeforeRename() { failBeforeRename = true; }
}  // namespace testing

}  // namespace engine
