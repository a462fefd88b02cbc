#pragma once
// The brush size slider, one of the tool menu's components: the slider sets the brush size
// (Constant::PAINTBRASHSIZE, whole pixels) and, while held, a preview circle shows it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class BrushSize final : public engine::Behaviour {
public:
    BrushSize() = default;
    BrushSize(const BrushSize& other) = default;
    ENGINE_CLONEABLE(BrushSize)

    engine::Ref<engine::GameObject> brashSizeref;  // the preview
    engine::Ref<engine::Slider> brushSizeSlider;

    // The slider moved: the brush takes its value, the preview its size.
    void Changed();
    void ShowPreview(bool visible);
    void ShowSlider(bool visible);
};

}  // namespace game
