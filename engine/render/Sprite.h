#pragma once
// A rectangle of a texture with a pivot, placed in the world at `pixelsPerUnit` texels per unit.
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // `rect` in texture pixels (origin bottom-left); `pivot` normalised within the rect (0.5, 0.5 = centre).
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Create(TexturePtr texture);

    std::string name;
    TexturePtr texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // Size and local rectangle in world units, the pivot at the origin.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    Vector2 localMin() const { return {-pivot.x * size().x, -pivot.y * size().y}; }
    Vector2 localCenter() const { return localMin() + size() * 0.5f; }
    // Normalised texture coordinates of the rect.
    Rect uv() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
