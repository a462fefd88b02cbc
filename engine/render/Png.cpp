#include "engine/render/Png.h"

#include "engine/io/Files.h"

#include <spng.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace engine {
namespace {

constexpr uint32_t MAX_SIDE = 8192;

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::vector<std::byte> EncodePng(std::span<const Color32> pixels, int width, int height, const PngOptions& options,
                                 std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        Fail(error, "PNG encode: pixel count does not match the size");
        return {};
    }
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        Fail(error, "PNG encode: out of memory");
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::clamp(options.compressionLevel, 0, 9));
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, options.filterRows ? SPNG_FILTER_CHOICE_ALL : SPNG_DISABLE_FILTERING);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);

    int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(Color32);
    for (int y = height - 1; rc == 0 && y >= 0; --y) {
        rc = spng_encode_row(ctx.get(), pixels.data() + static_cast<size_t>(y) * width, rowBytes);
    }
    if (rc != 0 && rc != SPNG_EOI) {
        Fail(error, std::string("PNG encode: ") + spng_strerror(rc));
        return {};
    }
    size_t length = 0;
    int bufferError = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &bufferError);
    if (!buffer) {
        Fail(error, std::string("PNG encode: ") + spng_strerror(bufferError));
        return {};
    }
    const auto* bytes = static_cast<const std::byte*>(buffer);
    std::vector<std::byte> out(bytes, bytes + length);
    std::free(buffer);
    return out;
}

TexturePtr DecodePng(std::span<const std::byte> data, std::string* error) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) {
        Fail(error, "PNG decode: out of memory");
        return nullptr;
    }
    spng_set_image_limits(ctx.get(), MAX_SIDE, MAX_SIDE);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_png_buffer(ctx.get(), data.data(), data.size());
    spng_ihdr ihdr{};
    int rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc != 0) {
        Fail(error, std::string("PNG decode: ") + spng_strerror(rc));
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    const int height = texture->height();
    const size_t rowBytes = static_cast<size_t>(texture->width()) * sizeof(Color32);
    rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_PROGRESSIVE | SPNG_DECODE_TRNS);
    Color32* pixels = texture->PixelData().data();
    while (rc == 0) {
        spng_row_info row{};
        rc = spng_get_row_info(ctx.get(), &row);
        if (rc != 0) break;
        // Interlaced images deliver rows in pass order; the row number says where each one goes.
        Color32* target = pixels + static_cast<size_t>(height - 1 - static_cast<int>(row.row_num)) * texture->width();
        rc = spng_decode_row(ctx.get(), target, rowBytes);
    }
    if (rc != SPNG_EOI) {
        Fail(error, std::string("PNG decode: ") + spng_strerror(rc));
        return nullptr;
    }
    return texture;
}

TexturePtr LoadPngFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open " + path.string());
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    TexturePtr texture = DecodePng(std::as_bytes(std::span(bytes)), &reason);
    if (!texture) {
        Fail(error, path.string() + ": " + reason);
        return nullptr;
    }
    texture->name = path.stem().string();
    return texture;
}

bool SavePngFile(const std::filesystem::path& path, const Texture2D& texture, std::string* error, const PngOptions& options) {
    std::vector<std::byte> png = EncodePng(texture, options, error);
    if (png.empty()) return false;
    return WriteFileAtomic(path, std::span<const std::byte>(png), error);
}

}  // namespace engine
