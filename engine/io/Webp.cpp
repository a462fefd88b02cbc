/*
 * Recognises PNG and WebP by their first bytes and hands them to the matching reader, with the
 * WebP side built on libwebp. ReadFeatures checks the header before a size is returned or a buffer
 * requested, so ReadWebpSize and DecodeWebpInto refuse the same headers. Pixels go straight into
 * memory supplied by the caller's allocate function; DecodeImage supplies a PixelImage of its own.
 */
#include "engine/io/Image.h"

#include <webp/decode.h>

#include <fmt/format.h>

#include <cstring>

namespace engine {
namespace {

const char* StatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OK: return "ok";
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR: return "damaged data";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "unsupported feature";
    case VP8_STATUS_SUSPENDED: return "suspended";
    case VP8_STATUS_USER_ABORT: return "aborted";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the file ends early";
    }
    // Reached only by a value outside the cases above; with no default case, a compiler can warn
    // when the enum gains a value.
    return "unknown error";
}

// A RIFF container starts with "RIFF", four size bytes and then "WEBP", hence 12 bytes; the length
// test comes first so both comparisons stay inside the data.
bool IsWebp(std::span<const std::byte> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

// The header's features, checked against what the engine takes; false with the reason.
bool ReadFeatures(std::span<const std::byte> webp, WebPBitstreamFeatures& features, std::string* error) {
    if (!IsWebp(webp)) return FailWith(error, "not a WebP file");
    const VP8StatusCode status = WebPGetFeatures(reinterpret_cast<const std::uint8_t*>(webp.data()), webp.size(), &features);
    if (status != VP8_STATUS_OK) return FailWith(error, fmt::format("WebP header: {}", StatusText(status)));
    if (features.has_animation) return FailWith(error, "animated WebP (only still pictures are read)");
    // Checked before allocate is called, so a header alone cannot make the caller reserve an
    // oversized buffer.
    if (features.width <= 0 || features.height <= 0 || features.width > MAX_IMAGE_SIDE || features.height > MAX_IMAGE_SIDE)
        return FailWith(error, "WebP picture of no size or over the size limit");
    return true;
}

}  // namespace

std::optional<ImageSize> ReadWebpSize(std::span<const std::byte> webp, std::string* error) {
    WebPBitstreamFeatures features{};
    if (!ReadFeatures(webp, features, error)) return std::nullopt;
    return ImageSize{features.width, features.height};
}

bool DecodeWebpInto(std::span<const std::byte> webp, const std::function<std::uint8_t*(int, int)>& allocate, std::string* error) {
    WebPDecoderConfig config;
    // Must come before any field is set, since it resets the whole config; it fails when the
    // header and the linked library disagree on the ABI.
    if (!WebPInitDecoderConfig(&config)) return FailWith(error, "WebP decoder of another version");
    if (!ReadFeatures(webp, config.input, error)) return false;
    const int width = config.input.width, height = config.input.height;
    // The buffer must hold width * height * 4 bytes. It is requested before decoding, so after a
    // failed decode it may be partly filled.
    std::uint8_t* pixels = allocate(width, height);
    if (!pixels) return FailWith(error, "no room for the decoded picture");
    // Straight (not premultiplied) RGBA straight into the caller's buffer, bottom row first.
    config.output.colorspace = MODE_RGBA;
    // Makes libwebp write into the caller's pixels and leave their ownership alone.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = width * 4;
    // The cast comes first so the product is computed in size_t; a 3 by 2 picture has a stride of
    // 12 and a size of 24.
    config.output.u.RGBA.size = static_cast<std::size_t>(width) * height * 4;
    config.options.flip = 1;
    const VP8StatusCode status = WebPDecode(reinterpret_cast<const std::uint8_t*>(webp.data()), webp.size(), &config);
    // Called before the status check so success and failure both release what the decoder holds;
    // external pixels are not freed.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return FailWith(error, fmt::format("WebP decode: {}", StatusText(status)));
    return true;
}

ImageFormat SniffImageFormat(std::span<const std::byte> bytes) {
    static constexpr unsigned char PNG_SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0) return ImageFormat::Png;
    if (IsWebp(bytes)) return ImageFormat::Webp;
    return ImageFormat::Unknown;
}

bool DecodeImageInto(std::span<const std::byte> bytes, const std::function<std::uint8_t*(int, int)>& allocate, std::string* error,
                     PngChecks checks) {
    switch (SniffImageFormat(bytes)) {
    // The checks setting applies to PNG only; the WebP path takes none.
    case ImageFormat::Png: return DecodePngInto(bytes, allocate, error, checks);
    case ImageFormat::Webp: return DecodeWebpInto(bytes, allocate, error);
    case ImageFormat::Unknown: break;
    }
    return FailWith(error, "neither a PNG nor a WebP file");
}

std::optional<ImageSize> ReadImageSize(std::span<const std::byte> bytes, std::string* error) {
    switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png: return ReadPngSize(bytes, error);
    case ImageFormat::Webp: return ReadWebpSize(bytes, error);
    case ImageFormat::Unknown: break;
    }
    FailWith(error, "neither a PNG nor a WebP file");
    return std::nullopt;
}

std::optional<PixelImage> DecodeImage(std::span<const std::byte> bytes, std::string* error, PngChecks checks) {
    PixelImage image;
    // Sizes the image once its dimensions are known: 3 by 2 gives 24 bytes. The returned pointer
    // stays valid because the vector is not resized again during the decode.
    const bool ok = DecodeImageInto(bytes, [&](int w, int h) {
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
        return image.pixels.data();
    }, error, checks);
    // Drops the image along with whatever a failed decode had already written.
    if (!ok) return std::nullopt;
    return image;
}

}  // namespace engine
