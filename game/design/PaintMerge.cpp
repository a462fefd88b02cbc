#include "game/design/PaintMerge.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace game {
namespace {

// Top-layer alphas from this one up are "more than a half" (128 / 255 > 0.5 > 127 / 255).
constexpr uint32_t OPAQUE_ALPHA = 128;
constexpr uint32_t ALPHA_MASK = 0xFFu << (8 * offsetof(engine::Color32, a));

// Pixels seen as 32-bit words (alpha in the top byte) by the merge's first pass.
typedef uint32_t __attribute__((may_alias)) PixelWord;

// Mostly opaque paint replaces the base, made opaque; untouched pixels keep the base. True when
// faint pixels were seen (left as the base has them). Branch-free, so it vectorises.
inline uint32_t SelectPixel(uint32_t base, uint32_t top, uint32_t& faint) {
    const uint32_t a = top >> 24;
    faint |= static_cast<uint32_t>(a - 1 < OPAQUE_ALPHA - 1);
    const uint32_t replace = 0u - static_cast<uint32_t>(a >= OPAQUE_ALPHA);
    return ((top | ALPHA_MASK) & replace) | (base & ~replace);
}

// Built also for the wider vectors of x86-64-v3 where the compiler can pick a version at load time;
// elsewhere (other machines, the browser build) the portable loop only.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && defined(__has_attribute)
#if __has_attribute(target_clones) && ((defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12) || (defined(__clang__) && __clang_major__ >= 14))
#define PAINT_MERGE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
#endif
#ifndef PAINT_MERGE_CLONES
#define PAINT_MERGE_CLONES
#endif

PAINT_MERGE_CLONES bool SelectInPlace(PixelWord* __restrict out, const PixelWord* __restrict top, size_t count) {
    uint32_t faint = 0;
    for (size_t i = 0; i < count; ++i) out[i] = SelectPixel(out[i], top[i], faint);
    return faint != 0;
}

// The half-and-half mix of two 8-bit channels, [base << 8 | top], as the float colours round it.
const std::array<uint8_t, 65536>& HalfMixTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (int o = 0; o < 256; ++o)
            for (int c = 0; c < 256; ++c) {
                const engine::Color mixed = (engine::Color32{uint8_t(o), 0, 0, 0}.ToColor() + engine::Color32{uint8_t(c), 0, 0, 0}.ToColor()) * 0.5f;
                t[static_cast<size_t>(o << 8 | c)] = engine::Color32::From(mixed).r;
            }
        return t;
    }();
    return table;
}

// Faint paint, alpha above 0 up to a half: mixed half and half with the base, made opaque.
void MixFaint(engine::Color32* out, const engine::Color32* top, size_t count) {
    const std::array<uint8_t, 65536>& mix = HalfMixTable();
    for (size_t i = 0; i < count; ++i) {
        const engine::Color32 c = top[i];
        if (static_cast<uint32_t>(c.a) - 1 >= OPAQUE_ALPHA - 1) continue;
        const engine::Color32 o = out[i];
        out[i] = {mix[o.r << 8 | c.r], mix[o.g << 8 | c.g], mix[o.b << 8 | c.b], 255};
    }
}

PixelWord* Words(engine::Color32* p) { return reinterpret_cast<PixelWord*>(p); }
const PixelWord* Words(const engine::Color32* p) { return reinterpret_cast<const PixelWord*>(p); }

}  // namespace

static_assert(sizeof(engine::Color32) == sizeof(uint32_t) && std::endian::native == std::endian::little &&
              offsetof(engine::Color32, a) == 3);

void MergePaint(std::span<engine::Color32> base, std::span<const engine::Color32> top) {
    const size_t count = std::min(base.size(), top.size());
    if (SelectInPlace(Words(base.data()), Words(top.data()), count)) MixFaint(base.data(), top.data(), count);
}

engine::TexturePtr MergePaintLayers(const engine::Sprite& base, const engine::Sprite& top, std::optional<PixelRect> painted) {
    if (!base.texture || !top.texture) return nullptr;
    const engine::Texture2D& basePicture = *base.texture;
    const engine::Texture2D& topPicture = *top.texture;
    const int w = basePicture.width(), h = basePicture.height();
    if (w != topPicture.width() || h != topPicture.height()) {
        engine::LogError("Paint layers of different sizes cannot be merged");
        return nullptr;
    }
    const PixelRect all{0, 0, w, h};
    const PixelRect area = painted ? painted->Clipped(all) : all;
    const std::span<const engine::Color32> from = basePicture.GetPixels32(), paint = topPicture.GetPixels32();
    // The base copied whole (one block copy, faster than clearing a new picture first), then the
    // painted rows merged over it in place.
    engine::TexturePtr merged = engine::Texture2D::Create(w, h, from);
    if (!area.empty()) {
        const std::span<engine::Color32> out = merged->PixelData();
        const size_t width = static_cast<size_t>(w), left = static_cast<size_t>(area.xMin), run = static_cast<size_t>(area.xMax - area.xMin);
        const size_t rows = static_cast<size_t>(area.yMax - area.yMin), first = static_cast<size_t>(area.yMin) * width;
        if (run == width) {  // whole rows: one block
            MergePaint(out.subspan(first, rows * width), paint.subspan(first, rows * width));
        } else {
            for (size_t y = 0; y < rows; ++y) MergePaint(out.subspan(first + y * width + left, run), paint.subspan(first + y * width + left, run));
        }
    }
    merged->filterMode = engine::FilterMode::Bilinear;
    merged->wrapMode = engine::WrapMode::Clamp;
    merged->Apply();
    return merged;
}

}  // namespace game
