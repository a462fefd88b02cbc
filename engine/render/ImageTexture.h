#pragma once
// Textures and sprites from decoded pictures (web requests, content bundles, the camera).
#include "engine/io/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Null for an empty picture.
TexturePtr TextureFromImage(const PixelImage& image, std::string name = {});
// A sprite over the whole picture, pivot in the centre, 100 pixels per unit.
std::shared_ptr<Sprite> SpriteFromImage(const PixelImage& image, std::string name = {});
// Copies a same-sized picture into an existing texture (a live camera feed) and uploads it.
bool CopyImageInto(const PixelImage& image, Texture2D& texture);

}  // namespace engine
