/*
 * Turns decoded pixels or picture files into textures, and wraps them in sprites that share the
 * texture's name. Decoded pixels are checked by Valid, then viewed as Color32; file bytes are
 * decoded at once or, with only the header read, later. A failed check or decode gives null before
 * a sprite is made, while CopyImageInto refills an existing texture and answers a mismatch with
 * false.
 */
#include "engine/render/ImageTexture.h"

#include "engine/io/Log.h"
#include "engine/render/Png.h"

#include <cstring>

namespace engine {
namespace {

// The span points into the picture's own bytes, so it must not outlive `image`.
std::span<const Color32> AsColors(const PixelImage& image) {
    static_assert(sizeof(Color32) == 4);
    return {reinterpret_cast<const Color32*>(image.pixels.data()), image.pixels.size() / 4};
}

// The width is widened first so that the product is not computed in int; a 2×3 picture must hold
// exactly 24 bytes.
bool Valid(const PixelImage& image) {
    return image.width > 0 && image.height > 0 && image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

}  // namespace

TexturePtr TextureFromImage(const PixelImage& image, std::string name) {
    if (!Valid(image)) return nullptr;
    TexturePtr texture = Texture2D::Create(image.width, image.height, AsColors(image));
    texture->name = std::move(name);
    return texture;
}

std::shared_ptr<Sprite> SpriteFromImage(const PixelImage& image, std::string name) {
    TexturePtr texture = TextureFromImage(image, name);
    if (!texture) return nullptr;
    SpritePtr sprite = Sprite::Create(texture);
    sprite->name = texture->name;
    return sprite;
}

std::shared_ptr<Sprite> SpriteFromPng(std::span<const std::byte> png, std::string name, std::string* error) {
    TexturePtr texture = TextureFromPicture(png, error);
    if (!texture) return nullptr;
    texture->name = std::move(name);
    SpritePtr sprite = Sprite::Create(texture);
    sprite->name = texture->name;
    return sprite;
}

std::shared_ptr<Sprite> SpriteFromPngWhenNeeded(std::vector<std::byte> png, std::string name, std::string* error) {
    const std::optional<ImageSize> size = ReadPngSize(png, error);
    if (!size) return nullptr;
    TexturePtr texture = Texture2D::FromFileWhenNeeded(size->width, size->height, std::move(png));
    texture->name = std::move(name);
    SpritePtr sprite = Sprite::Create(texture);
    sprite->name = texture->name;
    return sprite;
}

bool CopyImageInto(const PixelImage& image, Texture2D& texture) {
    if (!Valid(image) || image.width != texture.width() || image.height != texture.height()) {
        LogError("picture of {}×{} does not fit a texture of {}×{}", image.width, image.height, texture.width(), texture.height());
        return false;
    }
    // The checks above fix the byte count at the texture's width × height × 4.
    std::memcpy(texture.PixelData().data(), image.pixels.data(), image.pixels.size());
    texture.Apply();
    return true;
}

}  // namespace engine
