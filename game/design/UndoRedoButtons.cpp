/*
 * Polls the live design's history each frame to set both buttons, and passes their taps back to
 * that history.
 */
#include "game/design/UndoRedoButtons.h"

#include "engine/ui/Image.h"
#include "game/design/DesignHistory.h"
#include "game/design/LiveDesign.h"

namespace game {
namespace {

void Show(engine::Button* button, bool can, const engine::SpritePtr& on, const engine::SpritePtr& off) {
    if (!button) return;
    // Runs every frame, so the button and its picture are touched only when something differs.
    if (button->interactable() != can) button->SetInteractable(can);
    if (auto* image = button->GetComponent<engine::Image>()) {
        const engine::SpritePtr& wanted = can ? on : off;
        // With no picture set for a state, the button keeps the one it has.
        if (wanted && image->sprite != wanted) image->SetSprite(wanted);
    }
}

}  // namespace

void UndoRedoButtons::Update() {
    const DesignHistory* history = live::History();
    Show(undoButton.get(), history && history->CanUndo(), undoOn, undoOff);
    Show(redoButton.get(), history && history->CanRedo(), redoOn, redoOff);
}

void UndoRedoButtons::Undo() {
    // The nails are refreshed only when the history reports that a step was taken.
    if (DesignHistory* history = live::History(); history && history->Undo()) live::RefreshHandNails();
}

void UndoRedoButtons::Redo() {
    if (DesignHistory* history = live::History(); history && history->Redo()) live::RefreshHandNails();
}

}  // namespace game
