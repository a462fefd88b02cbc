#pragma once
// A sprite whose texels above `alphaCutoff` form a stencil shape. It affects renderers whose mask
// interaction is set and whose sorting position lies in its range: every position by default, or
// with a custom range, from (backLayer, backOrder) to (frontLayer, frontOrder), both ends included.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>

namespace engine {

class SpriteMask : public Behaviour {
public:
    SpriteMask() = default;
    SpriteMask(const SpriteMask& other) = default;
    ENGINE_CLONEABLE(SpriteMask)

    SpritePtr sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    void SetFrontSortingLayer(std::string_view name);
    void SetBackSortingLayer(std::string_view name);
    int frontSortingLayerIndex() const { return frontLayer; }
    int backSortingLayerIndex() const { return backLayer; }
    // The range as one call: the common case of a mask for one layer is SetRange("nail3", -32768, "nail3", 32767).
    void SetRange(std::string_view backLayerName, int backOrder, std::string_view frontLayerName, int frontOrder);

    void OnEnable() override;
    void OnDisable() override;
    bool GetLocalBounds(Vector2& center, Vector2& size) const override;
    void Describe(Json& out) const override;

private:
    int frontLayer = 0;
    int backLayer = 0;
};

}  // namespace engine
