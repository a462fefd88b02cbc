#pragma once
// Built-in pictures by path without extension, under the assets folder: "BG/2/5" is
// assets/BG/2/5.png. Loaded once and shared; a missing or broken file gives null and is logged once.
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <string_view>

namespace engine {

class Resources {
public:
    static TexturePtr LoadTexture(std::string_view path);
    // The whole picture as a sprite, pivot at the centre, 100 pixels per unit.
    static SpritePtr LoadSprite(std::string_view path);
    // Forgets cached pictures (tests; a changed assets folder).
    static void UnloadAll();
};

}  // namespace engine
