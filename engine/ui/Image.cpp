/*
 * Turns an image's sprite, tint and element rectangle into textured rectangles on the overlay draw
 * list. Draw reads the rectangle that the last layout pass recorded, so the tree has to be synced
 * before it runs. It then takes one of three routes: the whole rectangle, nine pieces with fixed
 * corners, or a rectangle cut down together with its texture area. Without a sprite, each route
 * ends in plain colour.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// Written out because the public fields are references: a defaulted copy would bind them to the
// original's values instead of the copy's own. A new private field has to be added to this list by
// hand.
Image::Image(const Image& other)
    : Graphic(other), sprite_(other.sprite_), type_(other.type_), borderLeft_(other.borderLeft_), borderBottom_(other.borderBottom_),
      borderRight_(other.borderRight_), borderTop_(other.borderTop_), pixelsPerUnitMultiplier_(other.pixelsPerUnitMultiplier_),
      fillMethod_(other.fillMethod_), fillAmount_(other.fillAmount_), fillReversed_(other.fillReversed_) {}

Vector2 Image::NativeSize() const { return sprite ? Vector2{sprite->rect.width, sprite->rect.height} : Vector2{}; }

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && sprite) {
        // With both anchors at one point the parent's size drops out, so sizeDelta alone is the
        // element's size.
        rt->SetAnchorMax(rt->anchorMin);
        rt->SetSizeDelta(NativeSize());
    }
}

void Image::Draw(OverlayDrawList& list) {
    const Color tint = drawnColor();
    if (tint.a <= 0) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->passRect();
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    switch (type) {
    case Type::Simple:
        DrawLocalRect(list, r, texture, uv, tint);
        break;
    case Type::Sliced:
        DrawSliced(list, r, tint);
        break;
    case Type::Filled: {
        const float amount = Mathf::Clamp01(fillAmount);
        if (fillMethod == FillMethod::Horizontal) {
            const float cut = r.width * (1 - amount), uvCut = uv.width * (1 - amount);
            // Rectangle and texture area lose the same share, so the picture is uncovered rather
            // than squeezed. At width 200 and amount 0.25 the cut is 150; reversed, the left edge
            // moves by 150 and the right-hand 50 remain.
            if (fillReversed) r.x += cut, uv.x += uvCut;
            r.width -= cut;
            uv.width -= uvCut;
        } else {
            const float cut = r.height * (1 - amount), uvCut = uv.height * (1 - amount);
            if (fillReversed) r.y += cut, uv.y += uvCut;
            r.height -= cut;
            uv.height -= uvCut;
        }
        DrawLocalRect(list, r, texture, uv, tint);
        break;
    }
    }
}

void Image::DrawSliced(OverlayDrawList& list, Rect r, Color tint) const {
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    if (!texture) {
        DrawLocalRect(list, r, nullptr, {0, 0, 1, 1}, tint);
        return;
    }
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const Rect s = sprite->rect;
    // The lower limit keeps the divisions below finite when the multiplier is zero or negative.
    const float k = std::max(pixelsPerUnitMultiplier, 1e-3f);
    // Edges shrink together when the element is smaller than its corners.
    float left = borderLeft / k, right = borderRight / k, bottom = borderBottom / k, top = borderTop / k;
    // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each, leaving a middle column of
    // no width.
    if (left + right > r.width && left + right > 0) {
        const float f = r.width / (left + right);
        left *= f, right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f, top *= f;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The texture is still cut at the full borders when the drawn edges have shrunk, so corners
    // get smaller but are not cropped.
    const float us[4] = {s.x / tw, (s.x + borderLeft) / tw, (s.x + s.width - borderRight) / tw, (s.x + s.width) / tw};
    const float vs[4] = {s.y / th, (s.y + borderBottom) / th, (s.y + s.height - borderTop) / th, (s.y + s.height) / th};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            DrawLocalRect(list, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, texture,
                          {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, tint);
}

void Image::Describe(Json& out) const {
    Graphic::Describe(out);
    out["sprite"] = sprite ? sprite->name : "";
    if (type == Type::Filled) out["fillAmount"] = fillAmount;
}

}  // namespace engine
