#pragma once
// Decoded pictures handed out by the network and bundle services: RGBA8, rows from the bottom,
// the layout textures keep on the CPU.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, bottom row first

    std::uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* Pixel(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Pictures larger than this on either side are refused before anything is allocated for them.
constexpr int MAX_IMAGE_SIDE = 8192;

std::optional<PixelImage> DecodePngImage(std::span<const std::byte> png, std::string* error = nullptr);
std::vector<std::byte> EncodePng(const PixelImage& image, std::string* error = nullptr);

}  // namespace engine
