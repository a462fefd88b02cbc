/*
 * Builds each UI tween from a getter, a setter and an end value, handing over the target as the
 * first argument. The rect tweens follow every new value with SyncTree on the same target; the
 * colour tweens go through SetColor alone.
 */
#include "engine/ui/UiTween.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

Tween AnchorPos(RectTransform* t, Vector2 end, float duration) {
    return Vector2To(t, [t] { return t->anchoredPosition; }, [t](Vector2 v) { t->SetAnchoredPosition(v); t->SyncTree(); }, end, duration);
}

// The setter reads y afresh at each step, so an X tween and a Y tween can run together on one
// target.
Tween AnchorPosX(RectTransform* t, float x, float duration) {
    return Float(t, [t] { return t->anchoredPosition.x; }, [t](float v) { t->SetAnchoredPosition({v, t->anchoredPosition.y}); t->SyncTree(); }, x, duration);
}

Tween AnchorPosY(RectTransform* t, float y, float duration) {
    return Float(t, [t] { return t->anchoredPosition.y; }, [t](float v) { t->SetAnchoredPosition({t->anchoredPosition.x, v}); t->SyncTree(); }, y, duration);
}

Tween SizeDelta(RectTransform* t, Vector2 end, float duration) {
    return Vector2To(t, [t] { return t->sizeDelta; }, [t](Vector2 v) { t->SetSizeDelta(v); t->SyncTree(); }, end, duration);
}

Tween ColorOf(Graphic* g, Color end, float duration) {
    return ColorTo(g, [g] { return g->color; }, [g](Color c) { g->SetColor(c); }, end, duration);
}

// Red, green and blue are taken as they are at each step; ColorOf writes alpha too, so both at
// once on one graphic contend for it.
Tween Fade(Graphic* g, float alpha, float duration) {
    return Float(g, [g] { return g->color.a; }, [g](float a) { g->SetColor({g->color.r, g->color.g, g->color.b, a}); }, alpha, duration);
}

}  // namespace engine::tween
