// The undo and redo buttons of every design scene, at the top of both levels beside the corner
// button, and the keeping of the design with its "go on or new" question.
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "game/design/DesignKeeper.h"
#include "game/design/UndoRedoButtons.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"

#include <array>

namespace game::scenes::gameplay {

void BuildHistoryButtons(const GamePlayContext& ctx) {
    struct Place { engine::Transform* panel; engine::Vector2 anchor, undoAt, redoAt, size; };
    constexpr float GAP = 20;
    // On the hand, beside the home button; on the nail, in the top right corner, clear of the
    // enlarged nail (its paint layer spans canvas x 366–714) and of the design sliders below.
    constexpr engine::Vector2 NAIL_SIZE{150, 150};
    const engine::Vector2 handUndo{CORNER_BUTTON_POSITION.x + CORNER_BUTTON_SIZE.x + GAP, CORNER_BUTTON_POSITION.y};
    const std::array<Place, 2> places{
        Place{ctx.handPanel, {0, 1}, handUndo, {handUndo.x + CORNER_BUTTON_SIZE.x + GAP, handUndo.y}, CORNER_BUTTON_SIZE},
        Place{ctx.paintPanel, {1, 1}, {-NAIL_SIZE.x * 1.5f - GAP - 20, -90}, {-NAIL_SIZE.x / 2 - 20, -90}, NAIL_SIZE}};
    for (const Place& place : places) {
        engine::Transform* panel = place.panel;
        if (!panel) continue;
        auto* buttons = panel->gameObject()->AddComponent<UndoRedoButtons>();
        buttons->undoButton = kit::Tappable(kit::MakeButton("Undo", panel, "UI/Button/undo", place.anchor, place.undoAt, place.size,
                                                            &UndoRedoButtons::Undo));
        buttons->redoButton = kit::Tappable(kit::MakeButton("Redo", panel, "UI/Button/redo", place.anchor, place.redoAt, place.size,
                                                            &UndoRedoButtons::Redo));
        buttons->undoOn = engine::Resources::LoadSprite("UI/Button/undo");
        buttons->undoOff = engine::Resources::LoadSprite("UI/Button/undo_off");
        buttons->redoOn = engine::Resources::LoadSprite("UI/Button/redo");
        buttons->redoOff = engine::Resources::LoadSprite("UI/Button/redo_off");
    }
}

namespace {

// The kept design's file name, without its extension: one per design scene, one per match level,
// the photo mode's apart from the drawn hand's. Saved designs are found by it: it never changes.
std::string KeptDesignKey(bool photoMode) {
    std::string key = engine::SceneManager::GetActiveScene().name;
    if (key == Constant::MATCHGAMEPLAY) {
        key += '-';
        key += std::to_string(Constant::SELECTEDLEVELDATA);
    }
    if (photoMode) key += "-photo";
    return key;
}

}  // namespace

DesignKeeper* BuildKeeper(const GamePlayContext& ctx) {
    auto* keeper = engine::GameObject::Create("DesignKeeper")->AddComponent<DesignKeeper>();
    keeper->fileKey = KeptDesignKey(ctx.scene->photoMode);
    // The back key keeps the design: a slip never throws work away.
    engine::GameObject* popup = MakeTwoChoicePopUp("KeptDesign", ctx.canvas, "UI/Icon/goon",
                                                   {"GoOn", "UI/Button/goon", kit::Bind(keeper, &DesignKeeper::GoOn)},
                                                   {"NewDesign", "UI/Button/newdesign", kit::Bind(keeper, &DesignKeeper::NewDesign)});
    keeper->offer = popup;
    keeper->templates = ctx.itemTemplates;
    return keeper;
}

}  // namespace game::scenes::gameplay
