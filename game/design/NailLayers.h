#pragma once
// The stacks of paint layers of the five nails. Each finger's drawing holder keeps a base layer
// (child 0) that receives merges and at most one top layer being painted (child 1); a new layer
// goes on top and the previous top, if painted, is merged into the base and taken away. Works on
// the tool menu's fields in place, so it is made where it is used.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"

#include <array>

namespace game {

class PaintManager;

class NailLayers {
public:
    static constexpr int FINGER_COUNT = game::FINGER_COUNT;
    using Holders = std::array<engine::Ref<engine::GameObject>, FINGER_COUNT>;
    using Bases = std::array<engine::Ref<engine::SpriteRenderer>, FINGER_COUNT>;

    // `holders` and `bases` by finger, `nextOrder` the sorting order of the next layer (never
    // shrinks), `painter` the template every layer is copied from.
    NailLayers(const Holders& holders, Bases& bases, int& nextOrder, const engine::Ref<engine::GameObject>& painter)
        : holders(holders), bases(bases), nextOrder(nextOrder), painter(painter) {}

    // The focused finger's drawing holder; null (with an error) when no finger is focused.
    engine::GameObject* FocusedHolder() const;
    // Layer `child` of `holder` (0 is the base); null when there is none.
    static PaintManager* LayerAt(engine::GameObject* holder, int child);

    // A copy of the painter template on top of the focused finger's stack; null (logged) without a
    // focused finger or a template. FinishAddingLayer completes it.
    PaintManager* AddPaintLayer();
    // Finishes adding `added` to the focused finger's stack: its place in the draw order, the base
    // layer, and the merge of the previous top layer.
    void FinishAddingLayer(PaintManager& added);
    // Flattens `topLayer`'s picture onto the focused finger's base layer.
    void MergeIntoBase(engine::GameObject& topLayer);
    // Merges the focused finger's top layer into its base (when painted) and takes it away.
    void MergeTopIntoBase();

    // Gives finger `finger`, which has no layers yet, a base layer showing `picture` (the painter's
    // size); false (nothing changed) when the finger has layers or the sizes differ.
    bool RestoreBase(int finger, engine::TexturePtr picture);

    // Takes a layer out of its holder at once, so that counting children later in the same frame
    // already sees the stack without it; the object itself goes at the end of the frame.
    static void RemoveLayer(engine::GameObject& layer);
    // `layer` shows `sprite` as work to keep; a layer painting now paints on it from here on.
    static void ShowPicture(engine::SpriteRenderer& layer, engine::SpritePtr sprite);
    // Painting on `layer` (and its collider) on or off.
    static void SetPaintingEnabled(PaintManager& layer, bool value);

private:
    const Holders& holders;
    Bases& bases;
    int& nextOrder;
    const engine::Ref<engine::GameObject>& painter;
};

}  // namespace game
