#include "engine/io/Files.h"

#include "engine/io/UserFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

struct FolderOverrides {
    std::mutex mutex;
    std::string persistent, cache, streaming, assets;
};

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
    return (std::filesystem::temp_directory_path(ignored) / "nivetta").string();
}

std::string Ensure(std::string path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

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

std::atomic<bool> failBeforeRename{false};
std::atomic<unsigned> tempCounter{0};

#ifndef NIVETTA_DEFAULT_ASSET_DIR
#define NIVETTA_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef NIVETTA_DEFAULT_CONTENT_DIR
#define NIVETTA_DEFAULT_CONTENT_DIR "content"
#endif

}  // namespace

std::string Folders::persistentDataPath() {
    static const std::string fallback = DefaultFolder([](const UserEnvironment& env) { return ChooseDataFolder(env, ""); });
    return Pick(&FolderOverrides::persistent, fallback);
}
std::string Folders::temporaryCachePath() {
    static const std::string fallback = DefaultFolder(ChooseCacheFolder);
    return Pick(&FolderOverrides::cache, fallback);
}
std::string Folders::streamingAssetsPath() { return Pick(&FolderOverrides::streaming, NIVETTA_DEFAULT_CONTENT_DIR); }
std::string Folders::assetsPath() { return Pick(&FolderOverrides::assets, NIVETTA_DEFAULT_ASSET_DIR); }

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

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return std::move(buffer).str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::byte> data, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    // The temporary name is hidden (leading dot), so folder listings such as the gallery's never
    // show a picture that is still being written.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".tmp-";
    hidden += std::to_string(::getpid());
    hidden += '-';
    hidden += std::to_string(tempCounter++);
    const std::string temp = (path.parent_path() / hidden).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create temporary file for");

    const char* bytes = reinterpret_cast<const char*>(data.data());
    size_t left = data.size();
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
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const bool ok = fail("cannot flush");
        ::unlink(temp.c_str());
        return ok;
    }
    if (failBeforeRename.exchange(false)) {
        errno = EIO;
        const bool ok = fail("simulated failure before rename of");
        ::unlink(temp.c_str());
        return ok;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const bool ok = fail("cannot rename temporary file over");
        ::unlink(temp.c_str());
        return ok;
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return WriteFileAtomic(path, std::as_bytes(std::span(data.data(), data.size())), error);
}

namespace testing {
void FailNextAtomicWriteBeforeRename() { failBeforeRename = true; }
}  // namespace testing

}  // namespace engine
