/*
 * Shared base code of the visible elements: the pointer test, the screen rectangle and the drawing
 * of one textured rectangle. Hit tests and drawing both use the transform's pass values, so a
 * layout must come first.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"


namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

bool Graphic::IsHitBy(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    // The element's own rectangle is tested before the enclosing clips, so a part scrolled out of
    // a mask can't be hit.
    return rt && rt->PassContains(screenPoint) && RectMask::PassesClips(rt, screenPoint);
}

bool Graphic::GetScreenRect(Rect& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    out = rt->ScreenRect();
    return true;
}

void Graphic::Describe(Json& out) const {
    out["color"] = {color.r, color.g, color.b, color.a};
}

void Graphic::DrawLocalRect(OverlayDrawList& list, Rect local, const Texture2D* texture, Rect uv, Color tint) const {
    const RectTransform* rt = rectTransform();
    if (!rt || local.width <= 0 || local.height <= 0) return;
    const Matrix4x4& m = rt->passToScreen();
    ScreenQuad q;
    const Vector2 corners[4] = {{local.x, local.y}, {local.x + local.width, local.y},
                                {local.x + local.width, local.y + local.height}, {local.x, local.y + local.height}};
    // Each corner goes through the matrix on its own, so a rotated element gives a rotated quad
    // rather than its bounding box.
    for (size_t i = 0; i < 4; ++i) q.corners[i] = Vector2(m.MultiplyPoint(corners[i]));
    q.uv = uv;
    q.color = tint;
    q.texture = texture;
    list.Draw(q);
}

}  // namespace engine
