/*
 * Finds pictures by path and keeps them in one cache that lasts as long as the program. LoadSprite
 * goes through LoadTexture, so a cached sprite and the cached texture of the same path share one
 * Texture2D. A failure is kept as null only once shipped_parts::AllHere() is true; before that,
 * the next call tries again.
 */
#include "engine/render/Resources.h"

#include "engine/core/ShippedParts.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"

#include <map>
#include <string>

namespace engine {
namespace {

struct Cache {
    // std::less<> lets find() take a string_view without building a std::string for each lookup.
    std::map<std::string, TexturePtr, std::less<>> textures;  // null entries: known missing
    std::map<std::string, SpritePtr, std::less<>> sprites;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

TexturePtr Resources::LoadTexture(std::string_view path) {
    Cache& cache = TheCache();
    if (auto it = cache.textures.find(path); it != cache.textures.end()) return it->second;
    std::string error;
    TexturePtr texture;
    // Two dots anywhere are refused, so "a..b" fails as well as "../x".
    if (path.empty() || path.find("..") != std::string_view::npos) {
        error = "not a resource path";
    } else {
        // Decoded on first draw or read: a scene's hidden panels hold only their files' bytes.
        texture = LoadPictureFileWhenNeeded(Folders::assetPicture(path), &error);
    }
    if (texture) {
        texture->name = std::string(path);
    } else if (!shipped_parts::AllHere()) {
        // It may still be on its way: asked again, it is looked for again.
        LogWarning("resource '{}' not here yet: {}", path, error);
        return texture;
    } else {
        LogWarning("resource '{}' not found: {}", path, error);
    }
    cache.textures.emplace(std::string(path), texture);
    return texture;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    Cache& cache = TheCache();
    if (auto it = cache.sprites.find(path); it != cache.sprites.end()) return it->second;
    SpritePtr sprite;
    if (TexturePtr texture = LoadTexture(path)) {
        sprite = Sprite::Create(texture);
        sprite->name = std::string(path);
    } else if (!shipped_parts::AllHere()) {
        return sprite;
    }
    cache.sprites.emplace(std::string(path), sprite);
    return sprite;
}

void Resources::UnloadAll() {
    // Drops only the cache's own references: a picture held elsewhere lives on, and loading its
    // path again makes a second object.
    TheCache().textures.clear();
    TheCache().sprites.clear();
}

}  // namespace engine
