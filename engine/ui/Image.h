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
    Image(const Image& other);
    ENGINE_CLONEABLE(Image)

    const SpritePtr& sprite = sprite_;
    const Type& type = type_;
    // Sliced: the sprite's fixed edges in texels (left, bottom, right, top), drawn at one canvas unit
    // per texel × pixelsPerUnitMultiplier.
    const float& borderLeft = borderLeft_;
    const float& borderBottom = borderBottom_;
    const float& borderRight = borderRight_;
    const float& borderTop = borderTop_;
    const float& pixelsPerUnitMultiplier = pixelsPerUnitMultiplier_;
    // Filled: the share shown, from the left (horizontal) or the bottom (vertical).
    const FillMethod& fillMethod = fillMethod_;
    const float& fillAmount = fillAmount_;
    const bool& fillReversed = fillReversed_;  // from the right or the top instead

    void SetSprite(SpritePtr s) { Write(sprite_, std::move(s)); }
    void SetType(Type t) { Write(type_, t); }
    void SetBorders(float left, float bottom, float right, float top) {
        Write(borderLeft_, left), Write(borderBottom_, bottom), Write(borderRight_, right), Write(borderTop_, top);
    }
    void SetPixelsPerUnitMultiplier(float k) { Write(pixelsPerUnitMultiplier_, k); }
    void SetFillMethod(FillMethod m) { Write(fillMethod_, m); }
    void SetFillAmount(float amount) { Write(fillAmount_, amount); }
    void SetFillReversed(bool reversed) { Write(fillReversed_, reversed); }

    // The sprite's size in texels (a plain-colour image has none).
    Vector2 NativeSize() const;
    // Sizes the element to its sprite.
    void SetNativeSize();

    void Draw(OverlayDrawList& list) override;
    void Describe(Json& out) const override;

private:
    void DrawSliced(OverlayDrawList& list, Rect r, Color tint) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    float borderLeft_ = 0, borderBottom_ = 0, borderRight_ = 0, borderTop_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillReversed_ = false;
};

}  // namespace engine
