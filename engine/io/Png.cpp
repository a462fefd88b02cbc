#include "engine/io/Image.h"

#include <spng.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

}  // namespace

bool DecodePngInto(std::span<const std::byte> png, const std::function<std::uint8_t*(int, int)>& allocate, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    Context ctx(spng_ctx_new(0));
    if (!ctx) return fail("PNG decoder could not be created");
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(ctx.get(), MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    spng_set_chunk_limits(ctx.get(), 1u << 20, 16u << 20);  // ancillary chunks are skipped, not kept
    if (int rc = spng_set_png_buffer(ctx.get(), png.data(), png.size()); rc) return fail(fmt::format("PNG: {}", spng_strerror(rc)));
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc) return fail(fmt::format("PNG header: {}", spng_strerror(rc)));
    const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
    std::uint8_t* pixels = allocate(width, height);
    if (!pixels) return fail("no room for the decoded picture");
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE); rc)
        return fail(fmt::format("PNG decode: {}", spng_strerror(rc)));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (;;) {
        spng_row_info row{};
        if (int rc = spng_get_row_info(ctx.get(), &row); rc) {
            if (rc == SPNG_EOI) break;
            return fail(fmt::format("PNG row: {}", spng_strerror(rc)));
        }
        // Interlaced files deliver rows in pass order; the row number says where each one goes.
        std::uint8_t* target = pixels + static_cast<std::size_t>(height - 1 - static_cast<int>(row.row_num)) * rowBytes;
        int rc = spng_decode_row(ctx.get(), target, rowBytes);
        if (rc == SPNG_EOI) break;
        if (rc) return fail(fmt::format("PNG row {}: {}", row.row_num, spng_strerror(rc)));
    }
    return true;
}

std::optional<PixelImage> DecodePng(std::span<const std::byte> png, std::string* error) {
    PixelImage image;
    const bool ok = DecodePngInto(png, [&](int w, int h) {
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
        return image.pixels.data();
    }, error);
    if (!ok) return std::nullopt;
    return image;
}

std::vector<std::byte> EncodePng(std::span<const std::uint8_t> rgba, int width, int height, const PngOptions& options, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::vector<std::byte>{};
    };
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return fail("PNG encode: pixel count does not match the size");
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return fail("PNG encoder could not be created");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::clamp(options.compressionLevel, 0, 9));
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, options.filterRows ? SPNG_FILTER_CHOICE_ALL : SPNG_DISABLE_FILTERING);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    if (int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE); rc)
        return fail(fmt::format("PNG encode: {}", spng_strerror(rc)));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = height - 1; y >= 0; --y) {
        int rc = spng_encode_row(ctx.get(), rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        if (rc && rc != SPNG_EOI) return fail(fmt::format("PNG encode row: {}", spng_strerror(rc)));
    }
    std::size_t size = 0;
    int rc = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    if (!buffer) return fail(fmt::format("PNG encode: {}", spng_strerror(rc)));
    std::vector<std::byte> out(static_cast<std::byte*>(buffer), static_cast<std::byte*>(buffer) + size);
    std::free(buffer);
    return out;
}

std::vector<std::byte> EncodePng(const PixelImage& image, const PngOptions& options, std::string* error) {
    return EncodePng(image.pixels, image.width, image.height, options, error);
}

}  // namespace engine
