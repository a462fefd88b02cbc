#pragma once
// The building blocks the UI kits share (the engine's test card, the desktop ad stand-ins, the
// game's scene kit): an element and a text on it. Their colours come from engine/ui/Palette.h.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// An object with a RectTransform under `parent` (a root when null).
RectTransform* MakeUiElement(std::string name, Transform* parent);
// A text on `go`, `size` canvas units high; `raycastTarget` false lets taps through to what is below.
Text* AddUiText(GameObject* go, std::string text, float size, Color color, bool raycastTarget);

}  // namespace engine
