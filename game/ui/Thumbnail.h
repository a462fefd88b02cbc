#pragma once
// Small copies of generated pictures for palette buttons, read past the resource cache so the
// full-size picture is not kept for a button. They are only drawn: their CPU copy goes once uploaded.
#include "engine/render/Sprite.h"

#include <string_view>

namespace game {

// The picture at resource `path`, each `step` × `step` block of pixels averaged into one; null
// when the picture does not exist.
engine::SpritePtr LoadThumbnail(std::string_view path, int step);
// `full` reduced the same way; null stays null.
engine::SpritePtr Thumbnail(const engine::TexturePtr& full, int step);

}  // namespace game
