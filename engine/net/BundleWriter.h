#pragma once
// Builds a content bundle in memory from named PNG files (the bundle tool and tests use it).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct BundleAsset {
    std::string name;               // the sprite name, e.g. "4"
    std::vector<std::byte> png;     // stored as it is: PNG data is already compressed
};

// A picture re-encoded the way bundles store it, so the game's decode is quick: no row filters
// (undoing the Paeth filter was most of a full-screen decode), RGB when every alpha is 255, zlib
// level 6. The pixels decode exactly as the given PNG's do. Null, with the reason, when `png`
// does not decode.
std::optional<std::vector<std::byte>> EncodeForBundle(std::span<const std::byte> png, std::string* error = nullptr);

// Assets keep the given order in the manifest. Names must be unique and non-empty.
std::optional<std::vector<std::byte>> BuildBundle(const std::vector<BundleAsset>& assets, std::string* error = nullptr);

}  // namespace engine
