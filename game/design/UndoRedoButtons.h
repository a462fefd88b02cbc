#pragma once
// The undo and redo buttons of a design scene: each frame they follow the live design's history.
// With nothing to undo (or redo) a button is greyed, ignores taps and shows its arrow with a stop
// bar for a head, so the state reads from the shape as well as the colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace game {

class UndoRedoButtons : public engine::Behaviour {
public:
    UndoRedoButtons() = default;
    UndoRedoButtons(const UndoRedoButtons& other) = default;
    ENGINE_CLONEABLE(UndoRedoButtons)

    engine::Ref<engine::Button> undoButton, redoButton;
    engine::SpritePtr undoOn, undoOff, redoOn, redoOff;

    void Update() override;

    // Bound to the buttons: one step back or forward, and the hand's nails show the result.
    static void Undo();
    static void Redo();
};

}  // namespace game
