#pragma once
// Bundles kept on the device, keyed by address and version: one folder per address holding the
// bundle of the version last stored and a check file (version, size, checksum, address).
// Copies of a cache share its folder and its lock, so a worker that keeps a copy may outlive the
// object it was given.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleCache {
public:
    // Defaults to "bundles" in the temporary cache folder.
    BundleCache();
    static std::filesystem::path DefaultFolder();
    explicit BundleCache(std::filesystem::path folder);

    // The path of the bundle file stored for this address and version, checked without reading it
    // into memory (its checksum is read in pieces). A missing entry gives nullopt with an empty
    // `problem`; a damaged one (checksum, size or address mismatch) is removed and `problem` says why.
    std::optional<std::filesystem::path> Verify(std::string_view url, std::uint32_t version, std::string* problem = nullptr);
    // Replaces whatever the address held (other versions included).
    bool Store(std::string_view url, std::uint32_t version, std::span<const std::byte> data, std::string* error = nullptr);
    // The same for a bundle already written and flushed to `temp` (in this cache's folder), of
    // `size` bytes with Fnv1a64 `checksum`: it is renamed into place, never copied. On failure
    // `temp` is left for the caller.
    bool StoreFile(std::string_view url, std::uint32_t version, const std::filesystem::path& temp, std::uint64_t size,
                   std::uint64_t checksum, std::string* error = nullptr);
    bool Contains(std::string_view url, std::uint32_t version) const;
    void Drop(std::string_view url);

    std::filesystem::path BundlePath(std::string_view url) const;
    const std::filesystem::path& folder() const { return shared->root; }

private:
    struct Shared {
        std::filesystem::path root;
        std::mutex mutex;  // one writer or reader of the folder at a time, across copies
    };
    std::shared_ptr<Shared> shared;

    std::filesystem::path EntryFolder(std::string_view url) const;
};

std::uint64_t Fnv1a64(std::span<const std::byte> data, std::uint64_t seed = 14695981039346656037ull);

}  // namespace engine
