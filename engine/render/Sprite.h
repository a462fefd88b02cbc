#pragma once
// A rectangle of a texture with a pivot, placed in the world at `pixelsPerUnit` texels per unit.
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A sprite's rectangle in its local space (world units, pivot at the origin) and its texture
// coordinates: what a quad needs.
struct SpriteQuad {
    Vector2 lo, hi;
    Rect uv;
};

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
    Rect uv() const {
        if (!texture) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    // localMin()…localMin() + size() and uv(), worked out again only after a field they depend on
    // changed: thousands of renderers share one sprite, and this spares each its divisions.
    const SpriteQuad& quad() const {
        const QuadInputs now{rect, pivot, pixelsPerUnit, texture.get(), texture ? texture->width() : 0, texture ? texture->height() : 0};
        if (!(now == quadInputs)) {
            quadInputs = now;
            cachedQuad = {localMin(), localMin() + size(), uv()};
            quadVersion_ = ++lastQuadVersion;
        }
        return cachedQuad;
    }
    // Changes whenever quad() changes, and is never the same for two sprites: a copy of the quad
    // made at one version is still right while the version is.
    uint64_t quadVersion() const {
        quad();
        return quadVersion_;
    }

private:
    struct QuadInputs {
        Rect rect{0, 0, -1, -1};
        Vector2 pivot;
        float pixelsPerUnit = 0;
        const Texture2D* texture = nullptr;
        int width = 0, height = 0;
        bool operator==(const QuadInputs&) const = default;
    };
    mutable QuadInputs quadInputs;
    mutable SpriteQuad cachedQuad;
    mutable uint64_t quadVersion_ = 0;
    static inline uint64_t lastQuadVersion = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
