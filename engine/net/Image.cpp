/*
 * Converts between PNG data and 8-bit RGBA pixels with libspng. Decoding and encoding both work
 * row by row, because PNG stores the top row first while PixelImage keeps the bottom row first,
 * and both flip the order so that a round trip keeps the picture upright. Failures come back as an
 * empty result with the reason in `error` when the caller gave one.
 */
#include "engine/net/Image.h"

#include <spng.h>

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Lets the early returns below free the libspng context without a cleanup step of their own.
struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

template <typename T>
std::optional<T> Failed(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<PixelImage> DecodePngImage(std::span<const std::byte> png, std::string* error) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return Failed<PixelImage>(error, "PNG decoder could not be created");
    // A CRC mismatch in a critical or an ancillary chunk fails the decode.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(ctx.get(), MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    spng_set_chunk_limits(ctx.get(), 1u << 20, 16u << 20);  // ancillary chunks are skipped, not kept
    if (int rc = spng_set_png_buffer(ctx.get(), png.data(), png.size()); rc)
        return Failed<PixelImage>(error, fmt::format("PNG: {}", spng_strerror(rc)));
    // The header is read and held to the side limits before the pixel buffer is sized from it, so
    // an oversized picture fails without that allocation.
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc)
        return Failed<PixelImage>(error, fmt::format("PNG header: {}", spng_strerror(rc)));
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc)
        return Failed<PixelImage>(error, fmt::format("PNG size: {}", spng_strerror(rc)));

    PixelImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.pixels.resize(size);
    // Progressive mode only prepares the decoder; the rows are produced in the loop.
    // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha, which would otherwise come out opaque.
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE); rc)
        return Failed<PixelImage>(error, fmt::format("PNG decode: {}", spng_strerror(rc)));
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (;;) {
        // An interlaced picture visits rows several times and out of order, so the target comes
        // from row_num and not from a counter. With height 3, row 0 goes to offset 2 * rowBytes
        // and row 2 to offset 0.
        spng_row_info row{};
        if (int rc = spng_get_row_info(ctx.get(), &row); rc) {
            if (rc == SPNG_EOI) break;
            return Failed<PixelImage>(error, fmt::format("PNG row: {}", spng_strerror(rc)));
        }
        // The file stores the top row first; the image keeps the bottom row first.
        std::uint8_t* target = image.pixels.data() + (image.height - 1 - static_cast<int>(row.row_num)) * rowBytes;
        int rc = spng_decode_row(ctx.get(), target, rowBytes);
        // The last row reports SPNG_EOI after its pixels are written, so this is the normal end
        // and not an error.
        if (rc == SPNG_EOI) break;
        if (rc) return Failed<PixelImage>(error, fmt::format("PNG row {}: {}", row.row_num, spng_strerror(rc)));
    }
    return image;
}

std::vector<std::byte> EncodePng(const PixelImage& image, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::vector<std::byte>{};
    };
    // The row loop trusts these sizes: a 2 by 3 image must hold exactly 24 bytes, or rows would be
    // read from outside the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail("image size does not match its pixels");
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return fail("PNG encoder could not be created");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    // SPNG_FMT_PNG means the rows are already in the layout the header declares, here 8-bit RGBA.
    // FINALIZE completes the file after the last row.
    if (int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE); rc)
        return fail(fmt::format("PNG encode: {}", spng_strerror(rc)));
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Starts at the last row in memory, which is the top of the picture.
    for (int y = image.height - 1; y >= 0; --y) {
        int rc = spng_encode_row(ctx.get(), image.pixels.data() + y * rowBytes, rowBytes);
        if (rc && rc != SPNG_EOI) return fail(fmt::format("PNG encode row: {}", spng_strerror(rc)));
    }
    std::size_t size = 0;
    int rc = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    if (!buffer) return fail(fmt::format("PNG encode: {}", spng_strerror(rc)));
    std::vector<std::byte> out(static_cast<std::byte*>(buffer), static_cast<std::byte*>(buffer) + size);
    // libspng hands over ownership of its malloc'd buffer, so it is freed once copied.
    std::free(buffer);
    return out;
}

}  // namespace engine
