#pragma once
// A content bundle: a zip archive of PNG sprites by name with a manifest ("manifest.json":
// {"format": 1, "assetCount": N, "assets": ["4", "5", ...]}, each asset stored as "<name>.png").
#include "engine/net/BackgroundWorker.h"
#include "engine/io/Image.h"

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

struct zip;
struct zip_source;

namespace engine {

constexpr std::string_view BUNDLE_MANIFEST = "manifest.json";
constexpr int BUNDLE_FORMAT = 1;

// What a downloaded bundle may hold. Ours hold at most 72 pictures of at most 1080 × 1920, about
// 150 million pixels in all (the backgrounds); the limits leave room for a few times more.
constexpr std::size_t MAX_BUNDLE_ASSETS = 512;
constexpr int MAX_DOWNLOADED_PICTURE_SIDE = 2048;
constexpr std::uint64_t MAX_BUNDLE_PIXELS = 256ull << 20;
// Asset names are numbers ("4", "71"); a name is printable ASCII without quotes or slashes.
constexpr std::size_t MAX_ASSET_NAME_BYTES = 64;

class SpriteLoadRequest {
public:
    const std::string& name() const { return spriteName; }
    bool isDone() const { return done; }
    // The decoded sprite, or null when the name is missing or the picture is damaged (see error).
    const PixelImage* image() const { return picture ? &*picture : nullptr; }
    std::optional<PixelImage> TakeImage() { return std::move(picture); }
    const std::string& error() const { return problem; }

private:
    friend class ContentBundle;
    std::string spriteName;
    bool done = false;
    std::optional<PixelImage> picture;
    std::string problem;
};

class ContentBundle : public std::enable_shared_from_this<ContentBundle> {
public:
    struct OpenResult {
        std::shared_ptr<ContentBundle> bundle;
        std::string error;
    };
    // Checks the archive and its manifest: every listed asset present, names unique, count right,
    // and, from each picture's header, the limits above. Nothing is decoded.
    static OpenResult OpenFromMemory(std::vector<std::byte> data);
    // The same from a file, which stays open (not read whole) until the bundle is unloaded: it may
    // be renamed or removed meanwhile.
    static OpenResult OpenFromFile(const std::filesystem::path& path);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    int AssetCount() const { return static_cast<int>(assetNames.size()); }
    const std::vector<std::string>& AssetNames() const { return assetNames; }
    bool Contains(std::string_view name) const;
    bool isLoaded() const;

    // The sprite's PNG data as stored; LoadSprite decodes it.
    std::optional<std::vector<std::byte>> ReadPng(std::string_view name, std::string* error = nullptr) const;
    std::optional<PixelImage> LoadSprite(std::string_view name, std::string* error = nullptr) const;
    // The sprite's width and height from its header (checked at opening).
    std::optional<ImageSize> SpriteSize(std::string_view name) const;
    // Decodes on `worker`; the request is done on the main thread of that worker.
    std::shared_ptr<SpriteLoadRequest> LoadSpriteAsync(std::string name, BackgroundWorker& worker = BackgroundWorker::Default());
    // Releases the archive. Sprites already loaded are the caller's and stay.
    void Unload();
    // The whole archive as opened from memory; empty for one opened from a file and once unloaded.
    // Not to be called while Unload may run.
    std::span<const std::byte> Data() const { return bytes; }

private:
    ContentBundle() = default;
    static OpenResult Open(std::shared_ptr<ContentBundle> bundle, zip_source* source);

    mutable std::mutex mutex;  // libzip handles are not safe across threads
    std::vector<std::byte> bytes;
    zip* archive = nullptr;
    std::vector<std::string> assetNames;
    std::vector<ImageSize> assetSizes;  // beside assetNames
};

}  // namespace engine
