#pragma once
// A sprite (or a plain colour when it has none) filling the element's rectangle: stretched, sliced
// with fixed corners (nine pieces, for rounded panels of any size), or partly filled (progress bars).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    Image(const Image& other) = default;
    ENGINE_CLONEABLE(Image)

    SpritePtr sprite;
    Type type = Type::Simple;
    // Sliced: the sprite's fixed edges in texels (left, bottom, right, top), drawn at one canvas unit
    // per texel × pixelsPerUnitMultiplier.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnitMultiplier = 1;
    // Filled: the share shown, from the left (horizontal) or the bottom (vertical).
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillReversed = false;  // from the right or the top instead

    // The sprite's size in texels (a plain-colour image has none).
    Vector2 NativeSize() const;
    // Sizes the element to its sprite.
    void SetNativeSize();

    void Draw(OverlayDrawList& list) override;
    void Describe(Json& out) const override;

private:
    void DrawSliced(OverlayDrawList& list, Rect r, Color tint) const;
};

}  // namespace engine
