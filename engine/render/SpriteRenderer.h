#pragma once
// Draws a sprite at its object's transform: colour multiplies the texels, flips mirror the quad.
// Final: the batcher places its quad from these fields itself, without calling EmitQuads.
#include "engine/core/Math.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public RendererComponent {
public:
    SpriteRenderer() { sprite_ = true; }
    SpriteRenderer(const SpriteRenderer& other) = default;
    ENGINE_CLONEABLE(SpriteRenderer)

    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    bool GetLocalBounds(Vector2& center, Vector2& size) const override;
    void Describe(Json& out) const override;
    void EmitQuads(QuadSink& sink, const Matrix4x4& localToWorld) const override;

private:
    // `color` as last converted for the vertices; colours rarely change from frame to frame.
    mutable Color convertedColor = Color::white();
    mutable Color32 vertexColor{255, 255, 255, 255};
};

}  // namespace engine
