#pragma once
// Builds a content bundle in memory from named PNG files (the bundle tool and tests use it).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct BundleAsset {
    std::string name;               // the sprite name, e.g. "4"
    std::vector<std::byte> png;     // stored as it is: PNG data is already compressed
};

// Assets keep the given order in the manifest. Names must be unique and non-empty.
std::optional<std::vector<std::byte>> BuildBundle(const std::vector<BundleAsset>& assets, std::string* error = nullptr);

}  // namespace engine
