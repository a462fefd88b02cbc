#include "engine/io/Image.h"

#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <spng.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Two pixels at a time; leaves at the first block with any alpha below 255.
bool AllOpaque(std::span<const std::uint8_t> rgba) {
    constexpr std::uint64_t ALPHAS = 0xFF000000FF000000ull;  // little-endian RGBA
    std::size_t i = 0;
    for (; i + 64 <= rgba.size(); i += 64) {
        std::uint64_t all = ALPHAS;
        for (std::size_t k = 0; k < 64; k += 8) {
            std::uint64_t two;
            std::memcpy(&two, rgba.data() + i + k, 8);
            all &= two;
        }
        if ((all & ALPHAS) != ALPHAS) return false;
    }
    for (i += 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// RGBA to RGB: one four-byte store per pixel, each overwriting the last one's spare byte, so
// `rgb` has room for one byte more than the row.
void DropAlpha(const std::uint8_t* rgba, std::uint8_t* rgb, int width) {
    for (int x = 0; x < width; ++x) std::memcpy(rgb + static_cast<std::size_t>(x) * 3, rgba + static_cast<std::size_t>(x) * 4, 4);
}

std::uint32_t BigEndian32(const std::byte* p) {
    return (std::to_integer<std::uint32_t>(p[0]) << 24) | (std::to_integer<std::uint32_t>(p[1]) << 16) |
           (std::to_integer<std::uint32_t>(p[2]) << 8) | std::to_integer<std::uint32_t>(p[3]);
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

#if defined(__SSE2__)
// One pixel's channels in 16-bit lanes.
template <int bpp> __m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, bpp);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}
template <int bpp> void StorePixel(std::uint8_t* p, __m128i lanes) {
    const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    std::memcpy(p, &v, bpp);
}
inline __m128i Abs16(__m128i x) {
    const __m128i negative = _mm_cmplt_epi16(x, _mm_setzero_si128());
    return _mm_add_epi16(_mm_xor_si128(x, negative), _mm_srli_epi16(negative, 15));
}
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }

// Paeth, one pixel per step with its channels side by side (the left pixel carries from step to step).
template <int bpp> void PaethRow(std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
    __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
    for (std::size_t i = 0; i < bytes; i += bpp) {
        const __m128i up = LoadPixel<bpp>(prior + i);
        const __m128i fromLeft = _mm_sub_epi16(up, upLeft), fromUp = _mm_sub_epi16(left, upLeft);
        const __m128i pa = Abs16(fromLeft), pb = Abs16(fromUp), pc = Abs16(_mm_add_epi16(fromLeft, fromUp));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i predictor = Select(_mm_cmpeq_epi16(smallest, pa), left, Select(_mm_cmpeq_epi16(smallest, pb), up, upLeft));
        const __m128i value = _mm_and_si128(_mm_add_epi16(LoadPixel<bpp>(row + i), predictor), _mm_set1_epi16(0xFF));
        StorePixel<bpp>(row + i, value);
        left = value;
        upLeft = up;
    }
}
#else
// The predictor nearest to a + b − c; written so that the compiler picks with conditional moves.
inline std::uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : bc);
}

template <int bpp> void PaethRow(std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
    for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
    for (std::size_t i = bpp; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + Paeth(row[i - bpp], prior[i], prior[i - bpp]));
}
#endif

// Undoes one row's filter in place; `prior` is the row above, already unfiltered (zeros for the
// first row). `bpp` is bytes per pixel.
template <int bpp> bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
    switch (filter) {
    case 0: return true;
    case 1:
        for (std::size_t i = bpp; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
        for (std::size_t i = bpp; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
        return true;
    case 4: PaethRow<bpp>(row, prior, bytes); return true;
    default: return false;
    }
}

enum class FastResult { Decoded, NotThisForm, Failed };

// 8-bit RGB or RGBA, not interlaced, no transparency chunk: the chunks are walked here, the IDAT
// stream inflated whole by libdeflate and the rows unfiltered into place (bottom row first).
FastResult DecodeCommonPng(std::span<const std::byte> png, const std::function<std::uint8_t*(int, int)>& allocate,
                           PngChecks checks, std::string& error) {
    // Not a PNG with its header first, or of no size or over the limit: libspng words the refusal.
    if (!ReadPngSize(png)) return FastResult::NotThisForm;
    const std::byte* ihdr = png.data() + 8;
    const std::uint32_t w = BigEndian32(ihdr + 8), h = BigEndian32(ihdr + 12);
    const int depth = std::to_integer<int>(ihdr[16]), colour = std::to_integer<int>(ihdr[17]);
    const int compression = std::to_integer<int>(ihdr[18]), filtering = std::to_integer<int>(ihdr[19]),
              interlace = std::to_integer<int>(ihdr[20]);
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filtering != 0 || interlace != 0) return FastResult::NotThisForm;

    // Chunks: gather the IDAT stream; any transparency chunk goes the general way.
    // One IDAT chunk (the usual case) is read in place; several are joined.
    std::span<const std::uint8_t> stream;
    std::vector<std::uint8_t> joined;
    int idatChunks = 0;
    bool ended = false;
    for (std::size_t at = 8; at < png.size() && !ended;) {
        if (png.size() - at < 12) return FastResult::NotThisForm;
        const std::uint32_t length = BigEndian32(png.data() + at);
        if (length > png.size() - at - 12) return FastResult::NotThisForm;
        const std::byte* type = png.data() + at + 4;
        const std::byte* data = type + 4;
        if (checks == PngChecks::All) {
            const auto crc = static_cast<std::uint32_t>(libdeflate_crc32(0, type, length + 4));
            if (crc != BigEndian32(data + length)) return FastResult::NotThisForm;  // libspng reports which chunk
        }
        if (std::memcmp(type, "tRNS", 4) == 0) return FastResult::NotThisForm;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
            if (++idatChunks == 2) joined.assign(stream.begin(), stream.end());
            if (idatChunks == 1) stream = {bytes, length};
            else joined.insert(joined.end(), bytes, bytes + length);
        }
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + static_cast<std::size_t>(length);
    }
    if (idatChunks > 1) stream = joined;
    if (!ended || stream.size() < 6) return FastResult::NotThisForm;

    const int bpp = colour == 6 ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(bpp);
    const std::size_t filteredBytes = (rowBytes + 1) * h;
    // Sprite-sized buffers are kept per thread (a fresh one comes from the system zeroed, page by
    // page); a screen-sized picture's is let go afterwards.
    constexpr std::size_t KEPT_SCRATCH_BYTES = 4u << 20;
    static thread_local std::vector<std::uint8_t> keptScratch;
    std::vector<std::uint8_t> largeScratch;
    std::vector<std::uint8_t>& filtered = filteredBytes <= KEPT_SCRATCH_BYTES ? keptScratch : largeScratch;
    if (filtered.size() < filteredBytes) filtered.resize(filteredBytes);
    static thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return FastResult::NotThisForm;
    std::size_t produced = 0;
    libdeflate_result rc;
    if (checks == PngChecks::All) {
        rc = libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(), filtered.data(), filteredBytes, &produced);
    } else {
        // The two-byte zlib header and the Adler-32 trailer around a raw deflate stream.
        if ((stream[0] & 0x0F) != 8 || (stream[1] & 0x20) != 0 || ((stream[0] << 8) | stream[1]) % 31 != 0) return FastResult::NotThisForm;
        rc = libdeflate_deflate_decompress(decompressor.get(), stream.data() + 2, stream.size() - 6, filtered.data(), filteredBytes, &produced);
    }
    if (rc != LIBDEFLATE_SUCCESS || produced != filteredBytes) return FastResult::NotThisForm;

    std::uint8_t* pixels = allocate(static_cast<int>(w), static_cast<int>(h));
    if (!pixels) {
        error = "no room for the decoded picture";
        return FastResult::Failed;
    }
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* row = filtered.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        const bool ok = bpp == 4 ? Unfilter<4>(row[0], row + 1, prior, rowBytes) : Unfilter<3>(row[0], row + 1, prior, rowBytes);
        if (!ok) {
            error = fmt::format("PNG row {}: unknown filter {}", y, row[0]);
            return FastResult::Failed;
        }
        std::uint8_t* target = pixels + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        if (bpp == 4) {
            std::memcpy(target, row + 1, rowBytes);
        } else {
            for (std::uint32_t x = 0; x < w; ++x) {
                std::memcpy(target + x * 4, row + 1 + x * 3, 3);
                target[x * 4 + 3] = 255;
            }
        }
        prior = row + 1;
    }
    return FastResult::Decoded;
}

}  // namespace

std::optional<ImageSize> ReadPngSize(std::span<const std::byte> png, std::string* error) {
    static constexpr unsigned char SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    auto fail = [&](const char* message) -> std::optional<ImageSize> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (png.size() < 8 + 25 || std::memcmp(png.data(), SIGNATURE, 8) != 0) return fail("not a PNG file");
    const std::byte* ihdr = png.data() + 8;
    if (BigEndian32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return fail("PNG without its header chunk first");
    const std::uint32_t w = BigEndian32(ihdr + 8), h = BigEndian32(ihdr + 12);
    if (w == 0 || h == 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) return fail("PNG picture of no size or over the size limit");
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool DecodePngInto(std::span<const std::byte> png, const std::function<std::uint8_t*(int, int)>& allocate, std::string* error,
                   PngChecks checks) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::string fastError;
    switch (DecodeCommonPng(png, allocate, checks, fastError)) {
    case FastResult::Decoded: return true;
    case FastResult::Failed: return fail(std::move(fastError));
    case FastResult::NotThisForm: break;
    }
    Context ctx(spng_ctx_new(0));
    if (!ctx) return fail("PNG decoder could not be created");
    const int crcAction = checks == PngChecks::All ? SPNG_CRC_ERROR : SPNG_CRC_USE;
    spng_set_crc_action(ctx.get(), crcAction, crcAction);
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

std::optional<PixelImage> DecodePng(std::span<const std::byte> png, std::string* error, PngChecks checks) {
    if (SniffImageFormat(png) != ImageFormat::Png) {
        if (error) *error = "not a PNG file";
        return std::nullopt;
    }
    return DecodeImage(png, error, checks);
}

namespace {

// One encoding, RGB or RGBA. RGB gives up (empty, `notOpaque` set) at the first row with an alpha
// below 255, before that row is compressed.
std::vector<std::byte> Encode(std::span<const std::uint8_t> rgba, int width, int height, const PngOptions& options, bool rgb,
                              bool& notOpaque, std::string& error) {
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        error = "PNG encoder could not be created";
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, std::clamp(options.compressionLevel, 0, 9));
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, options.filterRows ? SPNG_FILTER_CHOICE_ALL : SPNG_DISABLE_FILTERING);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = rgb ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    // Row by row from the top: the rows are stored bottom first, and one whole-image call would
    // need a flipped copy of the picture first (measured slower than the rows).
    if (int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE); rc) {
        error = fmt::format("PNG encode: {}", spng_strerror(rc));
        return {};
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t rgbBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rgbRow(rgb ? rgbBytes + 1 : 0);
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        if (rgb) {
            if (!AllOpaque({row, rowBytes})) {
                notOpaque = true;
                return {};
            }
            DropAlpha(row, rgbRow.data(), width);
            row = rgbRow.data();
        }
        int rc = spng_encode_row(ctx.get(), row, rgb ? rgbBytes : rowBytes);
        if (rc && rc != SPNG_EOI) {
            error = fmt::format("PNG encode row: {}", spng_strerror(rc));
            return {};
        }
    }
    std::size_t size = 0;
    int rc = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    if (!buffer) {
        error = fmt::format("PNG encode: {}", spng_strerror(rc));
        return {};
    }
    std::vector<std::byte> out(static_cast<std::byte*>(buffer), static_cast<std::byte*>(buffer) + size);
    std::free(buffer);
    return out;
}

}  // namespace

std::vector<std::byte> EncodePng(std::span<const std::uint8_t> rgba, int width, int height, const PngOptions& options, std::string* error) {
    std::string reason;
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::vector<std::byte>{};
    };
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return fail("PNG encode: pixel count does not match the size");
    bool notOpaque = false;
    // Opaque pictures are checked row by row as they are compressed; a picture with any alpha
    // below 255 nearly always shows it in its first rows, and is then started again as RGBA.
    if (options.dropOpaqueAlpha) {
        std::vector<std::byte> png = Encode(rgba, width, height, options, true, notOpaque, reason);
        if (!notOpaque) return png.empty() ? fail(reason) : png;
    }
    std::vector<std::byte> png = Encode(rgba, width, height, options, false, notOpaque, reason);
    return png.empty() ? fail(reason) : png;
}

std::vector<std::byte> EncodePng(const PixelImage& image, const PngOptions& options, std::string* error) {
    return EncodePng(image.pixels, image.width, image.height, options, error);
}

}  // namespace engine
