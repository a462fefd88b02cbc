#pragma once
// Application folders and the safe way to write a file that matters.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The largest file of each kind the game reads; anything larger is refused before it is read.
constexpr std::size_t MAX_SETTINGS_FILE_BYTES = 1u << 20;  // settings and preferences
constexpr std::size_t MAX_PICTURE_FILE_BYTES = 64u << 20;
constexpr std::size_t MAX_BUNDLE_FILE_BYTES = 256u << 20;
constexpr std::size_t MAX_SOUND_FILE_BYTES = 64u << 20;
constexpr std::size_t MAX_TEXT_FILE_BYTES = 16u << 20;     // scripts, asset and content JSON, anything else

// Folder paths carry no trailing separator, so callers append "/name" as the game does.
class Folders {
public:
    static std::string persistentDataPath();  // the XDG data folder (UserFolders.h), or the override
    static std::string temporaryCachePath();  // the XDG cache folder, or the override
    static std::string streamingAssetsPath(); // shipped, read-only data
    static std::string assetsPath();          // generated pictures and sounds (resources)
    // The file of the shipped picture or sound `resource` ("BG/2/5", "Sounds/coin") under
    // assetsPath(), in whichever format it was shipped: the first of the kind's extensions that
    // exists, else the name with the first one (so an error about a missing file names it).
    static std::string assetPicture(std::string_view resource);  // .webp, .png
    static std::string assetSound(std::string_view resource);    // .ogg, .wav

    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetAssetsPath(std::string path);
    // Back to the defaults of the platform (tests use this between cases).
    static void ResetOverrides();
};

// Reads a regular file whole. A file larger than `maxBytes` (its size is checked before anything
// is allocated, and again while reading, in case it grows), a folder or an unreadable file gives
// nullopt and `error` says which and why.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error = nullptr,
                                        std::size_t maxBytes = MAX_TEXT_FILE_BYTES);
std::optional<std::vector<std::byte>> ReadBinaryFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                     std::string* error = nullptr);

// Opens a regular file for reading without ever waiting (a FIFO or device in its place is refused,
// not waited on). Gives the descriptor (the caller closes it) and its size, or -1 with `error`.
int OpenRegularFile(const std::filesystem::path& path, std::uint64_t* size = nullptr, std::string* error = nullptr);

// Renames a file that cannot be read to "<path>.damaged-<local time>" beside it, so the next start
// does not trip over it again and the file is still there to look at. Gives the new name, or
// nullopt with `error` when the rename failed.
std::optional<std::string> SetFileAside(const std::filesystem::path& path, std::string* error = nullptr);

// Removes the temporary files (".name.tmp-PID-N") that writes cut short left behind, in `folder`
// and its subfolders up to `depth` levels down. Files of a process that is still running (another
// instance writing the same folder) are left alone, except this process's own: call this before
// the process writes anything. Gives the number removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, int depth = 3);

// Writes to a hidden temporary file in the same folder (".name.tmp-…"), flushes it to disk, then
// renames it over `path` and flushes the folder, so the rename itself survives a power cut: the
// file at `path` is always either the old or the new content, and folder listings never show a
// half-written file. Creates missing folders.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::byte> data, std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// A hidden temporary name beside `path` (".name.tmp-PID-N"), unique in this process; the start's
// RemoveStaleTemporaryFiles removes one that a kill left behind.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path);
// Renames a temporary file, already written and flushed, over `path` (same folder or at least the
// same file system) and flushes the folder, as WriteFileAtomic ends. `temp` stays on failure.
bool CommitTemporaryFile(const std::filesystem::path& temp, const std::filesystem::path& path, std::string* error = nullptr);

namespace testing {
// Makes the next atomic write fail after the temporary file is written and flushed, before the rename.
void FailNextAtomicWriteBeforeRename();
}  // namespace testing

}  // namespace engine
