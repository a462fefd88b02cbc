#pragma once
// Picture files to textures (PNG or WebP, told by their bytes) and textures to PNG, over the
// engine's codecs (engine/io/Image.h).
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Encodes RGBA8 pixels (rows from the bottom). Empty on failure, with the reason in `error`.
std::vector<std::byte> EncodePng(std::span<const Color32> pixels, int width, int height, const PngOptions& options = {},
                                 std::string* error = nullptr);
std::vector<std::byte> EncodePng(const Texture2D& texture, const PngOptions& options = {}, std::string* error = nullptr);

// Decodes a PNG (any colour type) or a still WebP to RGBA8. Null on failure (bad data, larger than 8192 × 8192).
TexturePtr TextureFromPicture(std::span<const std::byte> data, std::string* error = nullptr);

TexturePtr LoadPictureFile(const std::filesystem::path& path, std::string* error = nullptr);
// The same, with only the header read now: the pixels are decoded when the texture is first drawn
// or read (Texture2D::FromFileWhenNeeded), reduced by `reduceStep` (ReduceImage) when above 1.
TexturePtr LoadPictureFileWhenNeeded(const std::filesystem::path& path, std::string* error = nullptr, int reduceStep = 1);
// Written safely (temporary file, then rename).
bool SavePngFile(const std::filesystem::path& path, const Texture2D& texture, std::string* error = nullptr,
                 const PngOptions& options = {});

}  // namespace engine
