#pragma once
// Decoded pictures on the CPU: RGBA8, rows from the bottom (the layout textures keep), the one PNG
// codec of the engine (libspng, libdeflate for the common forms) and the WebP decoder (libwebp).
// Rows are flipped on the way: both formats store the top row first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// For the picture readers and writers: stores `text` as the reason when the caller asked for one,
// and answers false.
inline bool FailWith(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, bottom row first

    std::uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* Pixel(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Pictures larger than this on either side are refused before anything is allocated for them.
constexpr int MAX_IMAGE_SIDE = 8192;

struct PngOptions {
    // zlib level 0–9; level 1 without row filters encodes a full screen quickly.
    int compressionLevel = 1;
    bool filterRows = false;
    // A picture whose every alpha is 255 (a screen) is written as RGB: it decodes to the same
    // pixels, and a quarter less data goes through the compressor.
    bool dropOpaqueAlpha = true;
};

// Which checksums inside a PNG are checked. A file read from a zip entry whose CRC the zip reader
// has already checked over the same bytes skips the PNG's own (chunk CRCs, the zlib Adler-32).
enum class PngChecks { All, CoveredByContainer };

// Decodes any PNG colour type to RGBA8 into the buffer `allocate(width, height)` returns
// (width × height × 4 bytes), after the header has been checked against MAX_IMAGE_SIDE.
// 8-bit RGB and RGBA without interlacing (what the engine writes) inflate through libdeflate;
// every other form goes through libspng.
bool DecodePngInto(std::span<const std::byte> png, const std::function<std::uint8_t*(int, int)>& allocate,
                   std::string* error = nullptr, PngChecks checks = PngChecks::All);
struct ImageSize {
    int width = 0;
    int height = 0;
};
// The width and height in a PNG's header, read without decoding anything; none when the data does not
// start as a PNG or a side is 0 or over MAX_IMAGE_SIDE (the reason in `error`).
std::optional<ImageSize> ReadPngSize(std::span<const std::byte> png, std::string* error = nullptr);
std::optional<PixelImage> DecodePng(std::span<const std::byte> png, std::string* error = nullptr, PngChecks checks = PngChecks::All);
// Encodes RGBA8 pixels, bottom row first. Empty on failure, with the reason in `error`.
std::vector<std::byte> EncodePng(std::span<const std::uint8_t> rgba, int width, int height, const PngOptions& options = {},
                                 std::string* error = nullptr);
std::vector<std::byte> EncodePng(const PixelImage& image, const PngOptions& options = {}, std::string* error = nullptr);

// WebP, lossy or lossless, with or without alpha (still pictures only), to straight RGBA8; its size
// from the header alone, with the same limits as a PNG's.
bool DecodeWebpInto(std::span<const std::byte> webp, const std::function<std::uint8_t*(int, int)>& allocate,
                    std::string* error = nullptr);
std::optional<ImageSize> ReadWebpSize(std::span<const std::byte> webp, std::string* error = nullptr);

// A picture file in any format the engine reads, told by its first bytes (never by its name).
enum class ImageFormat { Png, Webp, Unknown };
ImageFormat SniffImageFormat(std::span<const std::byte> bytes);
// `checks` applies to PNG; a WebP's own checks are always made.
bool DecodeImageInto(std::span<const std::byte> bytes, const std::function<std::uint8_t*(int, int)>& allocate,
                     std::string* error = nullptr, PngChecks checks = PngChecks::All);
std::optional<ImageSize> ReadImageSize(std::span<const std::byte> bytes, std::string* error = nullptr);
std::optional<PixelImage> DecodeImage(std::span<const std::byte> bytes, std::string* error = nullptr,
                                      PngChecks checks = PngChecks::All);

// A smaller copy: each `step` × `step` block of RGBA8 pixels (rows from the bottom) averaged into
// one, colour weighted by alpha so transparent pixels leave no dark fringe. Blocks cut off at the
// right or top edge are dropped, except that the copy is never narrower or lower than one pixel.
PixelImage ReduceImage(std::span<const std::uint8_t> rgba, int width, int height, int step);

}  // namespace engine
