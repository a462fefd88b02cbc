#pragma once
// What every world renderer (sprites, particles) shares: a place in the draw order, a mask
// interaction, and the quads it adds to a camera's batch.
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {

class QuadSink;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Aligned to cache lines, as is Transform: the batcher reads a few fields of every renderer every
// frame, and this keeps them in two lines.
class alignas(64) RendererComponent : public Behaviour {
public:
    RendererComponent();
    RendererComponent(const RendererComponent& other);

    // Within a sorting layer, higher orders draw in front (−32768 … 32767).
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    const std::string& sortingLayerName() const { return layerName; }
    int sortingLayerIndex() const { return layerIndex; }
    void SetSortingLayerName(std::string_view name);
    uint64_t creationIndex() const { return creation; }

    void OnEnable() override;
    void OnDisable() override;
    bool GetSortingKey(SortingKey& key) const override;

    // Adds this renderer's quads in world space (the batcher passes the object's world matrix, which it
    // also used for sorting); the sink already holds the mask state.
    virtual void EmitQuads(QuadSink& sink, const Matrix4x4& localToWorld) const = 0;
    // True for sprite renderers: the batcher keeps their quads between frames while their fields
    // and transform stay the same; other renderers emit theirs every frame.
    bool drawsSprite() const { return sprite_; }

protected:
    bool sprite_ = false;

private:
    friend class RenderWorld;
    // Beside the public fields the batcher reads every frame, so one cache line holds them.
    int layerIndex = 0;
    int renderSlot = -1;  // index in RenderWorld::renderers while registered
    uint64_t creation = 0;
    std::string layerName = "Default";
};

}  // namespace engine
