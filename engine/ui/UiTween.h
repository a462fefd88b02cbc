#pragma once
// Tweens of UI properties, on the same rules as every tween (engine/tween/Tween.h).
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class RectTransform;

namespace tween {

Tween AnchorPos(RectTransform* target, Vector2 end, float duration);
Tween AnchorPosX(RectTransform* target, float x, float duration);
Tween AnchorPosY(RectTransform* target, float y, float duration);
Tween SizeDelta(RectTransform* target, Vector2 end, float duration);
// Colour (with alpha) and alpha alone of an Image or Text.
Tween ColorOf(Graphic* target, Color end, float duration);
Tween Fade(Graphic* target, float alpha, float duration);

}  // namespace tween
}  // namespace engine
