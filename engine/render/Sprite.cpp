/*
 * Builds sprites from a texture and a rectangle, the short form using the whole texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // The size divides by this value, so zero or less falls back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture) {
    // Measured before the texture is moved from below; without a texture the rect is one pixel
    // square.
    const Rect whole = texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                               : Rect{0, 0, 1, 1};
    return Create(std::move(texture), whole);
}

}  // namespace engine
