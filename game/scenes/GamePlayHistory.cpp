// The undo and redo buttons of every design scene, at the top of both levels beside the corner button.
#include "engine/render/Resources.h"
#include "game/design/UndoRedoButtons.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"

namespace game::scenes::gameplay {

void BuildHistoryButtons(const GamePlayContext& ctx) {
    constexpr float GAP = 20;
    const engine::Vector2 undoAt{CORNER_BUTTON_POSITION.x + CORNER_BUTTON_SIZE.x + GAP, CORNER_BUTTON_POSITION.y};
    const engine::Vector2 redoAt{undoAt.x + CORNER_BUTTON_SIZE.x + GAP, undoAt.y};
    for (engine::Transform* panel : {ctx.handPanel, ctx.paintPanel}) {
        if (!panel) continue;
        auto* buttons = panel->gameObject()->AddComponent<UndoRedoButtons>();
        buttons->undoButton = kit::Tappable(kit::MakeButton("Undo", panel, "UI/Button/undo", {0, 1}, undoAt, CORNER_BUTTON_SIZE,
                                                            &UndoRedoButtons::Undo));
        buttons->redoButton = kit::Tappable(kit::MakeButton("Redo", panel, "UI/Button/redo", {0, 1}, redoAt, CORNER_BUTTON_SIZE,
                                                            &UndoRedoButtons::Redo));
        buttons->undoOn = engine::Resources::LoadSprite("UI/Button/undo");
        buttons->undoOff = engine::Resources::LoadSprite("UI/Button/undo_off");
        buttons->redoOn = engine::Resources::LoadSprite("UI/Button/redo");
        buttons->redoOff = engine::Resources::LoadSprite("UI/Button/redo_off");
    }
}

}  // namespace game::scenes::gameplay
