#pragma once
// PNG files to and from textures (libspng). Rows are flipped on the way, since textures keep the
// bottom row first and PNG stores the top row first.
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PngOptions {
    // zlib level 0–9; level 1 without row filters encodes a full screen in a few milliseconds.
    int compressionLevel = 1;
    bool filterRows = false;
};

// Encodes RGBA8 pixels (rows from the bottom). Empty on failure, with the reason in `error`.
std::vector<std::byte> EncodePng(std::span<const Color32> pixels, int width, int height, const PngOptions& options = {},
                                 std::string* error = nullptr);
inline std::vector<std::byte> EncodePng(const Texture2D& texture, const PngOptions& options = {}, std::string* error = nullptr) {
    return EncodePng(texture.GetPixels32(), texture.width(), texture.height(), options, error);
}

// Decodes any PNG colour type to RGBA8. Null on failure (bad data, larger than 8192 × 8192).
TexturePtr DecodePng(std::span<const std::byte> data, std::string* error = nullptr);

TexturePtr LoadPngFile(const std::filesystem::path& path, std::string* error = nullptr);
// Written safely (temporary file, then rename).
bool SavePngFile(const std::filesystem::path& path, const Texture2D& texture, std::string* error = nullptr,
                 const PngOptions& options = {});

}  // namespace engine
