// The hooks of the "MatchGamePlay" scene: how the match reads the player's nails and pieces, and
// what it does to the scene (tabs, sliders, the finger, the hand, a wiped nail kept for undo).
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/core/Constant.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/match/MatchCheck.h"
#include "game/match/MatchDataHolder.h"
#include "game/match/MatchPlay.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/MatchGamePlayParts.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace game::scenes::matchplay {

using namespace gameplay;
using engine::Vector3;

// Fills `play.hooks` with lambdas through which the match reads and changes the design scene
// without holding its objects itself. The scene and menu are captured as `engine::Ref` handles and
// tested on use, since the hooks run long after this call. Hooks about one nail take a finger
// index or read `Constant::SELECTEDFINGERID` when called, and do nothing or give an empty answer
// when it is out of range. What must outlast a single call sits in shared pointers: the finger's
// resting place, the paused brush layers, and a wiped nail's contents, which the undo history also
// holds.
void SetHooks(MatchPlay& play, HandItemSelector* sceneRaw, MenuItemSelector* menuRaw, engine::GameObject* tintMark) {
    engine::Ref<HandItemSelector> scene(sceneRaw);
    engine::Ref<MenuItemSelector> menu(menuRaw);
    // `index` is the child's place in the finger's drawing holder, 0 for the base and 1 for the
    // top layer. An empty span means there is nothing to read, whatever the reason; otherwise the
    // span is a view that does not own the pixels.
    auto layerPixels = [menu](int index) -> std::span<const engine::Color32> {
        const int f = Constant::SELECTEDFINGERID;
        if (!menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return {};
        engine::GameObject* drawing = menu->nailDrawingHolder[static_cast<size_t>(f)].get();
        // With one layer, index 0 is readable and index 1 stops here. With three layers index 1
        // passes this test but is refused by the next, while the base stays readable.
        if (!drawing || drawing->transform()->childCount() <= index) return {};
        // The top layer counts only while it is the one being painted (base and top, no third).
        if (index == 1 && drawing->transform()->childCount() != 2) return {};
        auto* renderer = drawing->transform()->GetChild(index)->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (!renderer || !renderer->sprite || !renderer->sprite->texture) return {};
        return renderer->sprite->texture->GetPixels32();
    };
    MatchPlay::Hooks& h = play.hooks;
    h.fingerViewOpen = [scene] { return scene && scene->paintPanel && scene->paintPanel->activeSelf(); };
    h.handViewShown = [scene] { return scene && scene->handPanel && scene->handPanel->activeSelf(); };
    h.decorationHolder = [menu](int f) -> engine::GameObject* {
        return menu && f >= 0 && f < MenuItemSelector::FINGER_COUNT ? menu->stickerAndGemsHolder[static_cast<size_t>(f)].get() : nullptr;
    };
    h.basePixels = [layerPixels] { return layerPixels(0); };
    h.topPixels = [layerPixels] { return layerPixels(1); };
    // Works on the selected finger. The early return leaves the undo history alone; past it the
    // history is cleared even if no layer could be written.
    h.replaceBasePixels = [menu](std::span<const engine::Color32> pixels) {
        const int f = Constant::SELECTEDFINGERID;
        if (!menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return;
        engine::Transform* drawing = menu->nailDrawingHolder[static_cast<size_t>(f)]->transform();
        for (int i = 0; i < drawing->childCount(); ++i) {
            auto* renderer = drawing->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (!renderer || !renderer->sprite || !renderer->sprite->texture) continue;
            engine::Texture2D& texture = *renderer->sprite->texture;
            // Compares total pixel counts, so `SetPixels32` gets exactly as many pixels as the
            // texture holds. A layer of another size is left as it is.
            if (texture.width() * texture.height() != static_cast<int>(pixels.size())) continue;
            // The base shows exactly the reference; paint over it is cleared so nothing covers it.
            if (i == 0)
                texture.SetPixels32(pixels);
            else
                texture.Fill(engine::Color32{});
            texture.Apply();
        }
        // A met colour stage is final: its paint is no longer undone under the decorations' stages.
        menu->history.Clear();
    };
    h.openTab = [menu](int tab) {
        if (menu) menu->ActiveSpecificItem(tab);
    };
    // A solid first layer needs no tab change. Otherwise `glitter` picks between the two tabs, so
    // false for both flags opens the gradients.
    h.selectFirstLayer = [menu](bool solid, bool glitter) {
        if (menu && !solid) menu->ActiveSpecificItem(glitter ? TAB_GLITTERS : TAB_GRADIENTS);
    };
    h.returnToHand = [scene] {
        if (scene) scene->HandButtonClick();
    };
    // Wiping a nail is one undo step: its layers and pieces wait, hidden, in a holder of their own,
    // and undo puts them back as they were.
    h.resetNail = [menu, scene](int f) {
        if (!menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return;
        // Held as handles because the undo step below can run much later, when the holders may be
        // gone.
        const engine::Ref<engine::GameObject> drawing(menu->nailDrawingHolder[static_cast<size_t>(f)].get());
        const engine::Ref<engine::GameObject> pieces(menu->stickerAndGemsHolder[static_cast<size_t>(f)].get());
        engine::GameObject* kept = engine::GameObject::Create("WipedNail" + N(f));
        kept->SetActive(false);
        // Shared by the wipe and its undo, so both move the same objects however often the player
        // goes back and forth.
        struct Wiped {
            engine::Ref<engine::GameObject> keptHolder;
            std::vector<engine::Ref<engine::GameObject>> layers, pieces;
            engine::Ref<engine::SpriteRenderer> base;
        };
        auto wiped = std::make_shared<Wiped>();
        wiped->keptHolder = kept;
        wiped->base = menu->oldSprite[static_cast<size_t>(f)];
        // Both lists are gathered before anything moves: reparenting during these loops would
        // change the child count and indices under them.
        for (int i = 0; i < drawing->transform()->childCount(); ++i) wiped->layers.emplace_back(drawing->transform()->GetChild(i)->gameObject());
        // Children with a `MatchDataHolder` are the match's own targets, as `MakeTargetTemplate`
        // builds them, not the player's pieces. They stay on the nail.
        for (int i = 0; i < pieces->transform()->childCount(); ++i)
            if (engine::GameObject* piece = pieces->transform()->GetChild(i)->gameObject(); !piece->GetComponent<MatchDataHolder>())
                wiped->pieces.emplace_back(piece);
        // The polish shown on the hand view's small nail. It stays null if that nail or its child
        // is not found, and the wipe then skips it.
        engine::Ref<engine::SpriteRenderer> polish;
        if (scene && static_cast<size_t>(f) < scene->allFingerNail.size())
            if (engine::Transform* shown = scene->allFingerNail[static_cast<size_t>(f)]->transform()->Find("nailPolish"))
                polish = shown->gameObject()->GetComponent<engine::SpriteRenderer>();
        engine::Ref<MenuItemSelector> tools(menu.get());
        auto wipe = [wiped, tools, polish, f] {
            for (auto* list : {&wiped->layers, &wiped->pieces})
                for (const auto& go : *list)
                    if (go && wiped->keptHolder) go->transform()->SetParent(wiped->keptHolder->transform(), false);
            // The menu must not go on pointing at a base layer that now lies in the hidden holder;
            // `bringBack` restores this pointer.
            if (tools) tools->oldSprite[static_cast<size_t>(f)] = nullptr;
            if (polish) polish->sprite = nullptr;
        };
        auto bringBack = [wiped, tools, drawing, pieces, f] {
            if (!drawing || !wiped->keptHolder) return;
            // Layers begun since the wipe hold nothing by now (their strokes were undone first): they go.
            for (int i = drawing->transform()->childCount() - 1; i >= 0; --i) {
                // The loop runs backwards because each move takes a child out and shifts those
                // after it.
                engine::GameObject* later = drawing->transform()->GetChild(i)->gameObject();
                // Moved out before being destroyed, so it has left the drawing holder whenever the
                // destruction takes effect. Left there, it could stay child 0 and be read as the
                // base.
                later->transform()->SetParent(wiped->keptHolder->transform(), false);
                engine::Destroy(later);
            }
            // Put back in their recorded order into an emptied holder, so the old base is child 0
            // again and the old top child 1, as `layerPixels` expects.
            for (const auto& go : wiped->layers)
                if (go) go->transform()->SetParent(drawing->transform(), false);
            for (const auto& go : wiped->pieces)
                if (go && pieces) {
                    go->transform()->SetParent(pieces->transform(), false);
                    // Movable again, to be matched afresh.
                    if (auto* item = go->GetComponent<Gems>()) item->SetEnabled(true);
                    // Undoes both halves of what `setPieceMovable` switches off when a piece is
                    // fixed in place.
                    if (auto* box = go->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
                }
            if (tools) tools->oldSprite[static_cast<size_t>(f)] = wiped->base;
        };
        wipe();
        // The wipe has just run, and the same closure is recorded as the step's redo. The last
        // argument is the pixel memory the step keeps alive: two layers count as twice
        // `NAIL_PIXELS * sizeof(Color32)`, and pieces are not counted.
        menu->history.RecordChange(bringBack, wipe, static_cast<std::size_t>(game::match::NAIL_PIXELS) * sizeof(engine::Color32) * wiped->layers.size());
    };
    // A nail counts as touched if a layer has paint or merged work, or if a single piece without a
    // `MatchDataHolder` lies on it. The match's own targets therefore never make a bare nail look
    // used.
    h.nailTouched = [menu](int f) {
        if (!menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return false;
        for (PaintManager* layer : menu->nailDrawingHolder[static_cast<size_t>(f)]->GetComponentsInChildren<PaintManager>(true))
            if (layer->hasPainted || layer->holdsMergedWork) return true;
        engine::Transform* pieces = menu->stickerAndGemsHolder[static_cast<size_t>(f)]->transform();
        for (int i = 0; i < pieces->childCount(); ++i)
            if (!pieces->GetChild(i)->gameObject()->GetComponent<MatchDataHolder>()) return true;
        return false;
    };
    // Renderers come in child order, base first. Children without a renderer are skipped, and the
    // pointers are good only while those layers exist.
    h.paintLayers = [menu](int f) {
        std::vector<engine::SpriteRenderer*> layers;
        if (!menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return layers;
        engine::Transform* drawing = menu->nailDrawingHolder[static_cast<size_t>(f)]->transform();
        for (int i = 0; i < drawing->childCount(); ++i)
            if (auto* renderer = drawing->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()) layers.push_back(renderer);
        return layers;
    };
    // The player's finger, moved aside for the comparison; where it stood, to go back there.
    auto restingFinger = std::make_shared<std::optional<std::pair<Vector3, Vector3>>>();
    h.compareNails = [scene, menu, restingFinger](bool sideBySide) {
        const int f = Constant::SELECTEDFINGERID;
        if (!scene || !scene->finger || !menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT) return;
        engine::Transform* finger = scene->finger->transform();
        // A move still running would go on pulling the finger away from the place set below.
        engine::tween::Kill(finger);
        if (!sideBySide) {
            // The finger snaps back without a tween. The saved place is then dropped, so the next
            // comparison records a fresh one.
            if (*restingFinger) {
                finger->SetPosition((*restingFinger)->first);
                finger->SetLocalScale((*restingFinger)->second);
            }
            restingFinger->reset();
            return;
        }
        // Saved only on the first call. A repeated call while the finger is aside would otherwise
        // record the moved place as its resting one.
        if (!*restingFinger) *restingFinger = std::pair{finger->position(), finger->localScale()};
        const Vector3 nail = menu->stickerAndGemsHolder[static_cast<size_t>(f)]->transform()->position();
        const Vector3 offset = nail - finger->position();
        // The finger scales about its own origin, so the nail's offset shrinks with it and is
        // subtracted at the new scale. With the finger at (0, -2) and the nail at (0.5, 1), the
        // offset is (0.5, 3) and the finger goes to (-1.95, -1.4); the shrunken offset (0.4, 2.4)
        // then puts the nail at (-1.55, 1), its old height.
        engine::tween::Move(finger, Vector3{-COMPARE_X, nail.y, 0} - offset * COMPARE_SCALE, HINT_SECONDS);
        // Based on the resting scale, not the current one, so a second call gives 0.8 again and
        // not 0.64.
        engine::tween::Scale(finger, (*restingFinger)->second * COMPARE_SCALE, HINT_SECONDS);
    };
    // One way only: passing false does nothing. A negative `f` becomes a huge number in the cast
    // and fails the bound check too.
    h.lockNail = [scene](int f, bool locked) {
        if (!locked || !scene || static_cast<size_t>(f) >= scene->allFingerNail.size()) return;
        if (auto* box = scene->allFingerNail[static_cast<size_t>(f)]->gameObject()->GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(false);
    };
    h.setSkinTone = [scene](int tone) {
        if (scene) scene->ActiveSpecificHand(tone);
    };
    h.pieceKind = [](const engine::GameObject* piece) -> std::optional<DesignItemType> {
        if (const Gems* item = piece->GetComponent<Gems>()) return item->itemType;
        return std::nullopt;
    };
    // -1 stands for a piece without `Gems`. `piece` itself must not be null here, nor in
    // `pieceKind`.
    h.pieceNumber = [](const engine::GameObject* piece) {
        const Gems* item = piece->GetComponent<Gems>();
        return item ? item->itemIndexNumber : -1;
    };
    h.paintSliderValue = [scene] { return scene ? scene->Sliders().paintSliderValue : 0; };
    h.resetDesignColour = [scene] {
        if (!scene) return;
        // The knob and the selected piece show the reset place; the colour new patterns get is black.
        if (scene->Sliders().colorSlider) scene->Sliders().colorSlider->SetValueWithoutNotify(static_cast<float>(MatchPlay::RESET_SLIDER_VALUE));
        scene->ColorChange();
        // Comes after `ColorChange`, so that call cannot replace the black set here.
        scene->Sliders().SetDesignColour({0, 0, 0, 1}, MatchPlay::RESET_SLIDER_VALUE);
    };
    h.showSliders = [scene](bool scale, bool colour) {
        if (scene) scene->DisableEnableSlider(scale, false, colour);
    };
    // A negative index means there is no tint to point at, and hides the star.
    h.showTintMark = [mark = engine::Ref<engine::GameObject>(tintMark), scene](int colorIndex) {
        if (!mark) return;
        mark->SetActive(colorIndex >= 0);
        if (colorIndex < 0 || !scene || !scene->Sliders().colorSlider) return;
        const engine::Slider& slider = *scene->Sliders().colorSlider;
        // The tint's place as a fraction of the slider's range, which must not be empty: on a
        // range of 0 to 200, index 50 gives 0.25, a quarter of the way up.
        const float t = (static_cast<float>(colorIndex) - slider.minValue) / (slider.maxValue - slider.minValue);
        auto* at = static_cast<engine::RectTransform*>(mark->transform());
        // Equal anchors pin the star to one point of the track, and its own offset keeps it beside
        // the track at that height.
        at->SetAnchorMin({0.5f, t});
        at->SetAnchorMax({0.5f, t});
    };
    h.setPieceMovable = [](engine::GameObject* piece, bool movable) {
        if (auto* item = piece->GetComponent<Gems>()) item->SetEnabled(movable);
        if (auto* box = piece->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(movable);
    };
    h.selectPiece = [scene](engine::GameObject* piece, DesignItemType kind) {
        if (scene) scene->SelectObjectByTapping(piece, kind);
    };
    h.blockNewPieces = [menu](bool blocked) {
        if (menu) menu->isClickBlock = blocked;
    };
    // The layers the brush was on when painting paused, switched on again when it goes on.
    auto paused = std::make_shared<std::vector<engine::Ref<PaintManager>>>();
    // Each call first switches the remembered layers back on. Pausing twice in a row therefore
    // records them afresh instead of losing them, and resuming works even if another finger has
    // been selected since.
    h.pausePainting = [menu, paused](bool pause) {
        for (const engine::Ref<PaintManager>& layer : *paused)
            if (layer) layer->SetEnabled(true);
        paused->clear();
        const int f = Constant::SELECTEDFINGERID;
        if (!pause || !menu || f < 0 || f >= MenuItemSelector::FINGER_COUNT || !menu->nailDrawingHolder[static_cast<size_t>(f)]) return;
        for (PaintManager* layer : menu->nailDrawingHolder[static_cast<size_t>(f)]->GetComponentsInChildren<PaintManager>())
            if (layer->enabled()) {
                layer->SetEnabled(false);
                paused->emplace_back(layer);
            }
    };
    h.blockNailTaps = [scene](bool blocked) {
        if (scene) scene->isClickOnNailDisable = blocked;
    };
    // The large reference hand takes the stage alone: the player's hand steps down out of its way.
    h.makeRoomForReferenceHand = [scene](bool inView) {
        if (!scene || !scene->hand) return;
        // Ends the previous move, so quick taps in and out do not leave two tweens pulling the
        // hand different ways.
        engine::tween::Kill(scene->hand->transform());
        // Takes `HINT_SECONDS`, like the reference's own clips in `AddReferenceHint`, so both
        // hands travel for the same time.
        engine::tween::MoveY(scene->hand->transform(), inView ? scene->Body().leaveY : scene->Body().restY, HINT_SECONDS);
    };
}

}  // namespace game::scenes::matchplay
