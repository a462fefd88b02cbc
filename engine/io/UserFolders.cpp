/*
 * Turns the user's environment into folder paths without changing the disk, apart from
 * CheckWritableFolder, which creates the folder and a short-lived probe file.
 * UserEnvironment::Current takes a snapshot, and the choosing functions work from that snapshot,
 * looking at the disk only to see whether a data folder exists. Problems are not thrown by this
 * code's own checks but come back as an empty path, a note or an error text for the caller to
 * report.
 */
#include "engine/io/UserFolders.h"

#include "engine/io/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* APP_FOLDER = "nivetta";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The XDG rules: a relative base folder is invalid and is ignored.
bool Usable(const std::string& base) { return !base.empty() && base.front() == '/'; }

// Trailing slashes of the base are dropped, so "/data//" and "nivetta" give "/data/nivetta".
// ChooseDataFolder compares joined paths as text and relies on this.
std::string Join(const std::string& base, const std::string& leaf) {
    std::string path = base;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path + "/" + leaf;
}

// Errors count as "no", and so does a plain file of that name.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Tries the base, then the fallback under home, then gives an empty path. Notes add up: with base
// "data" and no home, the note tells of both the ignored variable and the missing home.
FolderChoice UnderBase(const std::string& variable, const std::string& base, const std::string& home,
                       const char* fallbackUnderHome) {
    FolderChoice choice;
    if (Usable(base)) {
        choice.path = Join(base, APP_FOLDER);
        return choice;
    }
    if (!base.empty()) choice.note = variable + " is not an absolute path ('" + base + "'); ignored. ";
    if (home.empty()) {
        choice.note += "No home folder ($HOME is not set); give a folder with --data-dir";
        return choice;
    }
    choice.path = Join(Join(home, fallbackUnderHome), APP_FOLDER);
    return choice;
}

}  // namespace

UserEnvironment UserEnvironment::Current() {
    UserEnvironment env;
    env.home = Env("HOME");
    if (env.home.empty()) {
        // getpwuid returns storage that a later call may overwrite, so the folder is copied at
        // once.
        if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) env.home = account->pw_dir;
    }
    env.xdgDataHome = Env("XDG_DATA_HOME");
    env.xdgCacheHome = Env("XDG_CACHE_HOME");
    env.xdgConfigHome = Env("XDG_CONFIG_HOME");
    return env;
}

FolderChoice ChooseDataFolder(const UserEnvironment& env, const std::string& override) {
    if (!override.empty()) {
        std::error_code ec;
        // Resolved against the working directory now, so a later change of directory does not move
        // the data: "saves/../data" started in /home/u gives /home/u/data.
        const fs::path absolute = fs::absolute(override, ec);
        return {ec ? override : absolute.lexically_normal().string(), ""};
    }
    FolderChoice choice = UnderBase("XDG_DATA_HOME", env.xdgDataHome, env.home, ".local/share");
    if (Usable(env.xdgDataHome) && !env.home.empty() && !Exists(choice.path)) {
        const std::string earlier = Join(Join(env.home, ".local/share"), APP_FOLDER);
        // The paths are equal when XDG_DATA_HOME names ~/.local/share itself, and then there is
        // nothing to keep.
        if (earlier != choice.path && Exists(earlier)) {
            choice.note = "kept the data folder of an earlier run, " + earlier + " (" + choice.path +
                          " does not exist); move it there to follow XDG_DATA_HOME";
            choice.path = earlier;
        }
    }
    return choice;
}

FolderChoice ChooseCacheFolder(const UserEnvironment& env) {
    return UnderBase("XDG_CACHE_HOME", env.xdgCacheHome, env.home, ".cache");
}

std::string PicturesFolder(const UserEnvironment& env, std::string_view userDirsText) {
    std::istringstream lines{std::string(userDirsText)};
    std::string line;
    while (std::getline(lines, line)) {
        // Lines look like XDG_PICTURES_DIR="$HOME/Pictures" (only $HOME is expanded by the format).
        constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, KEY.size(), KEY) != 0) continue;
        const size_t end = line.rfind('"');
        // With only the opening quote on the line, rfind finds that one: for start 0 it is at 17
        // and KEY is 18 long, so 17 <= 17 skips the line. Without this the length below would wrap
        // around.
        if (end <= start + KEY.size() - 1) continue;
        std::string value = line.substr(start + KEY.size(), end - start - KEY.size());
        if (value.rfind("$HOME", 0) == 0) {
            if (env.home.empty()) continue;
            // 5 is the length of "$HOME": with home /home/u, "$HOME/Pictures" becomes
            // "/home/u/Pictures".
            value = env.home + value.substr(5);
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A pictures folder set to the home folder itself means "none"; a relative one is invalid.
        if (!Usable(value) || value == env.home) continue;
        // The first usable line wins; unusable ones were skipped, so a later line can still count.
        return value;
    }
    return env.home.empty() ? std::string() : Join(env.home, "Pictures");
}

std::string PicturesFolder() {
    const UserEnvironment env = UserEnvironment::Current();
    const std::string config = Usable(env.xdgConfigHome) ? env.xdgConfigHome
                               : env.home.empty()         ? std::string()
                                                          : Join(env.home, ".config");
    std::string text;
    // A file that cannot be read gives empty text, which leads to the Pictures folder under home.
    if (!config.empty()) text = ReadTextFile(Join(config, "user-dirs.dirs")).value_or("");
    return PicturesFolder(env, text);
}

bool CheckWritableFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        error = "cannot make the folder " + path + ": " + ec.message();
        return false;
    }
    // The process id keeps two running copies from using each other's probe file.
    const std::string probe = Join(path, ".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace engine
