#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::IsHitBy(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint) && RectMask::PassesClips(rt, screenPoint);
}

bool Graphic::GetScreenRect(Rect& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    out = rt->ScreenRect();
    return true;
}

void Graphic::Describe(Json& out) const {
    const Color32 c = Color32::From(color);
    out["color"] = fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

}  // namespace engine
