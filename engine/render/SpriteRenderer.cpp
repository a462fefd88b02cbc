/*
 * Reports a sprite renderer's bounds and fields and builds its quad: EmitQuads takes the sprite's
 * local rectangle, applies the flips and hands it to the sink together with the matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteBatcher.h"

namespace engine {

bool SpriteRenderer::GetLocalBounds(Vector2& center, Vector2& size) const {
    if (!sprite) return false;
    center = sprite->localCenter();
    size = sprite->size();
    return true;
}

void SpriteRenderer::Describe(Json& out) const {
    out["sprite"] = sprite ? sprite->name : "";
    out["color"] = {color.r, color.g, color.b, color.a};
    out["sortingLayer"] = sortingLayerName();
    out["sortingOrder"] = sortingOrder;
    if (flipX) out["flipX"] = true;
    if (flipY) out["flipY"] = true;
    if (!enabled()) out["enabled"] = false;
}

void SpriteRenderer::EmitQuads(QuadSink& sink, const Matrix4x4& m) const {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    const SpriteQuad& q = sprite->quad();
    const Vector2 lo = q.lo, hi = q.hi;
    Rect uv = q.uv;
    // Flipping mirrors about the pivot, as a negative scale would.
    float x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y;
    // Swapping and then negating keeps the lower edge in x0: an extent of -1 to 3 becomes -3 to 1.
    // The picture itself is mirrored by uv, which then starts at the far edge with a negative
    // width.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    if (!(color == convertedColor)) {
        convertedColor = color;
        vertexColor = Color32::From(color);
    }
    sink.AddQuad(sprite->texture.get(), m, {x0, y0}, {x1, y1}, uv, vertexColor);
}

}  // namespace engine
