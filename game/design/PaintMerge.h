#pragma once
// Flattening a painted top layer onto the base layer below it, pixel by pixel, by the top pixel's
// alpha: mostly opaque paint (more than a half) replaces the base, made opaque; faint paint (above 0
// up to a half) is mixed half and half with the base, made opaque; untouched pixels keep the base.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

namespace game {

// A rectangle of pixels, rows from the bottom, upper bounds exclusive; empty when either span is.
struct PixelRect {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int Width() const { return xMax - xMin; }
    int Height() const { return yMax - yMin; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    std::size_t Area() const { return empty() ? 0 : static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()); }
    PixelRect Union(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
    }
    PixelRect Clipped(const PixelRect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    }
    bool operator==(const PixelRect&) const = default;
};

// Merges `top` into `base` in place: two distinct buffers of the same pixels in the same order
// (only their common length is merged).
void MergePaint(std::span<engine::Color32> base, std::span<const engine::Color32> top);

// The merge of two layer pictures as a new uploaded texture; null (logged) when a picture is
// missing or their sizes differ. With `painted`, the top picture is transparent outside that
// rectangle and only the rectangle is merged; the rest is the base's.
engine::TexturePtr MergePaintLayers(const engine::Sprite& base, const engine::Sprite& top, std::optional<PixelRect> painted = std::nullopt);

}  // namespace game
