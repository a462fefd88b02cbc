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

// Mostly opaque paint replaces the base, made opaque; untouched pixels keep the base; one
// branch-free pass the compiler can vectorise. True when faint pixels were seen (left as they were).
bool ReplaceWithOpaquePaint(PixelWord* __restrict out, const PixelWord* __restrict in, size_t count) {
    uint32_t faint = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t t = in[i];
        const uint32_t a = t >> 24;
        faint |= static_cast<uint32_t>(a - 1 < OPAQUE_ALPHA - 1);
        const uint32_t replace = 0u - static_cast<uint32_t>(a >= OPAQUE_ALPHA);
        out[i] = ((t | ALPHA_MASK) & replace) | (out[i] & ~replace);
    }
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

}  // namespace

void MergePaint(std::span<engine::Color32> base, std::span<const engine::Color32> top) {
    static_assert(sizeof(engine::Color32) == sizeof(uint32_t) && std::endian::native == std::endian::little &&
                  offsetof(engine::Color32, a) == 3);
    engine::Color32* out = base.data();
    const engine::Color32* in = top.data();
    const size_t count = std::min(base.size(), top.size());
    const bool faint = ReplaceWithOpaquePaint(reinterpret_cast<PixelWord*>(out), reinterpret_cast<const PixelWord*>(in), count);
    if (!faint) return;
    // Faint paint, alpha above 0 up to a half: mixed half and half, made opaque.
    const std::array<uint8_t, 65536>& mix = HalfMixTable();
    for (size_t i = 0; i < count; ++i) {
        const engine::Color32 c = in[i];
        if (static_cast<uint32_t>(c.a) - 1 >= OPAQUE_ALPHA - 1) continue;
        const engine::Color32 o = out[i];
        out[i] = {mix[o.r << 8 | c.r], mix[o.g << 8 | c.g], mix[o.b << 8 | c.b], 255};
    }
}

engine::TexturePtr MergePaintLayers(const engine::Sprite& base, const engine::Sprite& top) {
    if (!base.texture || !top.texture) return nullptr;
    const engine::Texture2D& basePicture = *base.texture;
    const engine::Texture2D& topPicture = *top.texture;
    if (basePicture.width() != topPicture.width() || basePicture.height() != topPicture.height()) {
        engine::LogError("Paint layers of different sizes cannot be merged");
        return nullptr;
    }
    auto merged = engine::Texture2D::Create(basePicture.width(), basePicture.height(), basePicture.GetPixels32());
    merged->filterMode = engine::FilterMode::Bilinear;
    merged->wrapMode = engine::WrapMode::Clamp;
    MergePaint(merged->PixelData(), topPicture.GetPixels32());
    merged->Apply();
    return merged;
}

}  // namespace game
