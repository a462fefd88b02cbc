#pragma once
// Application folders and the safe way to write a file that matters.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Folder paths carry no trailing separator, so callers append "/name" as the game does.
class Folders {
public:
    static std::string persistentDataPath();  // the XDG data folder (UserFolders.h), or the override
    static std::string temporaryCachePath();  // the XDG cache folder, or the override
    static std::string streamingAssetsPath(); // shipped, read-only data
    static std::string assetsPath();          // generated pictures and sounds (resources)

    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetAssetsPath(std::string path);
    // Back to the defaults of the platform (tests use this between cases).
    static void ResetOverrides();
};

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error = nullptr);

// Writes to a hidden temporary file in the same folder (".name.tmp-…"), flushes it to disk, then
// renames it over `path`: the file at `path` is always either the old or the new content, and
// folder listings never show a half-written file. Creates missing folders.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::byte> data, std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

namespace testing {
// Makes the next atomic write fail after the temporary file is written and flushed, before the rename.
void FailNextAtomicWriteBeforeRename();
}  // namespace testing

}  // namespace engine
