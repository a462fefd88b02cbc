#pragma once
// The design sliders of the hand scene: the scale, rotation and colour of the selected decoration,
// the size and turn of a photo nail being placed and the size of a ring, the item they act on and
// the design colour the colour slider chose. Owned by the scene's controller.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Slider.h"
#include "game/core/Constant.h"
#include "game/design/DesignItemSteps.h"

#include <optional>

namespace game {

class ItemSliders {
public:
    static constexpr int COLOR_BAR_ROW = 10;

    // What the sliders act on: a decoration, a photo nail or a ring.
    engine::Ref<engine::GameObject> changableObject;
    engine::Ref<engine::Slider> rotationSlider, scaleSlider, colorSlider;
    engine::Ref<engine::Slider> rotationSliderofNail, scaleSliderofNail, scaleSliderOfRing;
    engine::TexturePtr colorBarImage;
    engine::Color patternColor{0, 0, 0, 1};
    // Set once the colour slider has been moved; until then white stickers are white.
    bool designColourChosen = false;
    int paintSliderValue = 0;

    // The sliders act on nothing until an item is selected again.
    void ClearTarget() { changableObject = nullptr; }
    // The design colour and the colour slider's value it stands for, set from outside the slider.
    void SetDesignColour(engine::Color colour, int sliderValue) {
        patternColor = colour;
        paintSliderValue = sliderValue;
    }
    // A new design starts black, with no colour chosen.
    void ResetDesignColour();
    void SelectObjectByTapping(engine::GameObject* go, DesignItemType type);
    void DisableEnableSlider(bool scale, bool rotation, bool color);
    void SelectNailByTapping(engine::GameObject* go);
    // Makes the ring the sliders' target and shows the ring slider panel set to its size.
    void SelectRingByTapping(engine::GameObject* go);
    // Shows or hides the ring slider panel (the parent of scaleSliderOfRing).
    void SetRingSliderPanelActive(bool value);
    // A finger on a design slider: what it changes on the selected item becomes one step.
    void BeginItemEdit();
    void EndItemEdit();
    void ScaleChange();
    void RotationChange();
    // The colour under the colour slider becomes the design colour and the selected item's; the
    // colour, or nullopt without a slider or bar to read it from.
    std::optional<engine::Color> ColorChange();
    void ScaleChangeOfNail();
    void RotationChangeOfNail();
    void ScaleChangeOfRing();

    // World z rotation in degrees for a nail-rotation slider value (30 is upright).
    static float NailRotationForSlider(float v) { return v <= 30 ? 30 - v : 390 - v; }

private:
    engine::Ref<engine::GameObject> editedItem;
    ItemLook editedItemLook{};
};

}  // namespace game
