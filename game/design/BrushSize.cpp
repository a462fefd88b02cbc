/*
 * Passes the slider's value to the shared brush size and the preview's scale, and shows or hides
 * either control if it exists.
 */
#include "game/design/BrushSize.h"

#include "engine/core/Transform.h"
#include "game/core/Constant.h"

#include <cmath>

namespace game {

void BrushSize::Changed() {
    if (!brushSizeSlider) return;
    const float v = brushSizeSlider->value();
    // A value of 7.8 paints with 7 while the preview scales by 7.8.
    Constant::PAINTBRASHSIZE = static_cast<int>(std::trunc(v));
    if (brashSizeref) brashSizeref->transform()->SetLocalScale({v, v, v});
}

void BrushSize::ShowPreview(bool visible) {
    if (brashSizeref) brashSizeref->SetActive(visible);
}

void BrushSize::ShowSlider(bool visible) {
    if (brushSizeSlider) brushSizeSlider->gameObject()->SetActive(visible);
}

}  // namespace game
