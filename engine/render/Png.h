#pragma once
// PNG files to and from textures, over the engine's PNG codec (engine/io/Image.h).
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

// Decodes any PNG colour type to RGBA8. Null on failure (bad data, larger than 8192 × 8192).
TexturePtr TextureFromPng(std::span<const std::byte> data, std::string* error = nullptr);

TexturePtr LoadPngFile(const std::filesystem::path& path, std::string* error = nullptr);
// The same, with only the header read now: the pixels are decoded when the texture is first drawn
// or read (Texture2D::FromPngWhenNeeded), reduced by `reduceStep` (ReduceImage) when above 1.
TexturePtr LoadPngFileWhenNeeded(const std::filesystem::path& path, std::string* error = nullptr, int reduceStep = 1);
// Written safely (temporary file, then rename).
bool SavePngFile(const std::filesystem::path& path, const Texture2D& texture, std::string* error = nullptr,
                 const PngOptions& options = {});

}  // namespace engine
