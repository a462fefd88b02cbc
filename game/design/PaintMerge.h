#pragma once
// Flattening a painted top layer onto the base layer below it, pixel by pixel, by the top pixel's
// alpha: mostly opaque paint (more than a half) replaces the base, made opaque; faint paint (above 0
// up to a half) is mixed half and half with the base, made opaque; untouched pixels keep the base.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <span>

namespace game {

// Merges `top` into `base` in place: two distinct buffers of the same pixels in the same order
// (only their common length is merged).
void MergePaint(std::span<engine::Color32> base, std::span<const engine::Color32> top);

// The merge of two layer pictures as a new uploaded texture; null (logged) when a picture is
// missing or their sizes differ.
engine::TexturePtr MergePaintLayers(const engine::Sprite& base, const engine::Sprite& top);

}  // namespace game
