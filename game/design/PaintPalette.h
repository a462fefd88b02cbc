#pragma once
// The paint tabs' choices, one of the tool menu's components: the plain colours (the built-in
// ones, then the mixed ones on their swatches), the gradients and glitters, the eraser, the tick on
// the choice in hand, and the paint tool chosen last, which turning all nails on gives every nail.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class ColourMixer;
class MenuItemSelector;

class PaintPalette final : public engine::Behaviour {
public:
    PaintPalette() = default;
    PaintPalette(const PaintPalette& other) = default;
    ENGINE_CLONEABLE(PaintPalette)

    // Mixed colours follow the built-in ones in `solidColor`; their swatches (LIMIT of them, hidden
    // until filled) call SelectColor with those numbers. Taps on swatches fill the bowl while it is open.
    std::vector<engine::Color> solidColor;
    int builtInColourCount = -1;
    std::vector<engine::Ref<engine::Image>> mixedColourSwatches;
    engine::Ref<ColourMixer> mixer;
    // The ticks on the colour, gradient and glitter swatches and on the three erasers.
    std::vector<engine::Ref<engine::GameObject>> selectedColorIndicator;
    std::vector<engine::Ref<engine::GameObject>> selectedgradentAndGliterIndicator;
    engine::Ref<engine::GameObject> selectedEraserIndicatorOnColor, selectedEraserIndicatorOnGradent,
        selectedEraserIndicatorOnGliter;

    void SelectColor(int index);
    void SelectGradent(int index);
    void EraserSelected(int index);
    // The mixing bowl's new colour: kept with the mixed colours and chosen for painting.
    void AddMixedColour(engine::Color32 colour);
    // `mixed` (oldest first) after the built-in colours, on their swatches.
    void ShowMixedColours(const std::vector<engine::Color32>& mixed);
    // The built-in colours are those the scene gave; the mixed colours kept on the device follow.
    void ShowKeptMixedColours();
    // Opening a tab ends mixing.
    void CloseMixer();
    // The paint tool chosen last, again on every nail the mode reaches.
    void RepeatLastChoice();

private:
    enum class PaintChoice { None, Colour, Gradient, Eraser };
    PaintChoice lastPaintChoice = PaintChoice::None;
    int lastPaintIndex = 0;
    // The tool menu whose nails this palette paints (on the same object).
    MenuItemSelector& Menu() const;
    // SelectColor past the mixing bowl: the colour's tick, and a layer of it on the nails.
    void PaintWithColour(int index);
    void SelectColorOnFocusedNail(int index);
    void SelectGradentOnFocusedNail();
};

}  // namespace game
