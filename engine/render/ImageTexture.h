#pragma once
// Textures and sprites from decoded pictures (web requests, content bundles, the camera).
#include "engine/io/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Null for an empty picture.
TexturePtr TextureFromImage(const PixelImage& image, std::string name = {});
// A sprite over the whole picture, pivot in the centre, 100 pixels per unit.
std::shared_ptr<Sprite> SpriteFromImage(const PixelImage& image, std::string name = {});
// The same from picture data (PNG or WebP), decoded straight into the texture, which keeps the file (TextureFromPicture):
// no second full-size copy, and safe on a worker thread. Null, with the reason, for bad data.
std::shared_ptr<Sprite> SpriteFromPng(std::span<const std::byte> png, std::string name = {}, std::string* error = nullptr);
// The same with only the header read now: the pixels are decoded when the texture is first drawn
// or read (Texture2D::FromFileWhenNeeded), so a shelf of sprites costs their PNG bytes until shown.
std::shared_ptr<Sprite> SpriteFromPngWhenNeeded(std::vector<std::byte> png, std::string name = {}, std::string* error = nullptr);
// Copies a same-sized picture into an existing texture (a live camera feed) and uploads it.
bool CopyImageInto(const PixelImage& image, Texture2D& texture);

}  // namespace engine
