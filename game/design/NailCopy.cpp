/*
 * Copies the focused nail's paint, working layer, decorations and allowances onto the other nails.
 * The source's paint is flattened once into a single sprite, then ApplyToAllNails runs the
 * per-nail copy with each target nail as the focused one. Each target merges its own work first,
 * then takes the picture, a blank top layer, the decorations and finally the allowance counters.
 * Each change goes into the design history in that order, so undo unwinds it backwards.
 */
#include "game/design/NailCopy.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/SoundManager.h"
#include "game/design/AllNails.h"
#include "game/design/AllNailsMode.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/Gems.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {
namespace {

// The focused nail takes finger `source`'s design: `paint` as its base, a fresh copy of the
// source's top layer, the source's decorations.
void TakeDesignOf(MenuItemSelector& menu, int source, const engine::SpritePtr& paint) {
    // The focused finger is the destination here; the finger copied from comes only through
    // `source`.
    const int f = Constant::SELECTEDFINGERID;
    engine::GameObject* holder = menu.nailDrawingHolder[static_cast<size_t>(f)].get();
    engine::GameObject* sourceHolder = menu.nailDrawingHolder[static_cast<size_t>(source)].get();
    if (!holder || !sourceHolder) return;
    // Works on the same focused finger as `f`. The loop below ends only because RemoveLayer takes
    // a layer out of its holder at once.
    NailLayers layers = menu.Layers();
    // What the nail shows goes into its base first, so that undoing the copy shows it again.
    layers.MergeTopIntoBase();
    while (holder->transform()->childCount() > 1) NailLayers::RemoveLayer(*holder->transform()->GetChild(1)->gameObject());
    DesignHistory* history = live::History();
    PaintManager* sourceBase = NailLayers::LayerAt(sourceHolder, 0);
    // `paint` is null when the source shows no base picture; this nail's base then stays as it is,
    // and the rest is still copied.
    if (paint && paint->texture && sourceBase) {
        if (!NailLayers::LayerAt(holder, 0))
            if (PaintManager* added = layers.AddPaintLayer()) layers.FinishAddingLayer(*added);
        if (PaintManager* base = NailLayers::LayerAt(holder, 0)) {
            // A picture of its own, so that erasing on one nail later leaves the others alone.
            engine::TexturePtr own =
                engine::Texture2D::Create(paint->texture->width(), paint->texture->height(), paint->texture->GetPixels32());
            auto* renderer = base->GetComponent<engine::SpriteRenderer>();
            const engine::SpritePtr before = renderer->sprite;
            const engine::SpritePtr copied = engine::Sprite::Create(own, paint->rect, {0.5f, 0.5f}, paint->pixelsPerUnit);
            renderer->sprite = copied;
            base->holdsMergedWork = true;
            if (history) {
                // The step keeps a Ref and tests it on each undo or redo, so it does nothing once
                // the layer is gone.
                engine::Ref<engine::SpriteRenderer> layer(renderer);
                history->RecordChange([layer, before] { if (layer) NailLayers::ShowPicture(*layer, before); },
                                      [layer, copied] { if (layer) NailLayers::ShowPicture(*layer, copied); });
            }
            base->imageType = sourceBase->imageType;
            base->penColor = sourceBase->penColor;
            NailLayers::SetPaintingEnabled(*base, sourceBase->enabledSelf());
        }
    }
    // A fresh layer of the tool the source nail is painting with, so the next stroke finds one here too.
    if (PaintManager* sourceTop = NailLayers::LayerAt(sourceHolder, 1)) {
        engine::GameObject* copy = engine::Instantiate(sourceTop->gameObject(), holder->transform());
        if (auto* fresh = copy->GetComponent<PaintManager>()) {
            // The clone starts with the source layer's state, so its texture is dropped and its
            // flags cleared before it is made ready; otherwise it would pass for a layer that
            // already holds paint.
            fresh->m_Texture.reset();
            fresh->prepared = fresh->holdsMergedWork = fresh->hasPainted = fresh->Drawing = false;
            fresh->MakeReady();
            layers.FinishAddingLayer(*fresh);
        }
    }
    engine::GameObject* from = menu.stickerAndGemsHolder[static_cast<size_t>(source)].get();
    engine::GameObject* to = menu.stickerAndGemsHolder[static_cast<size_t>(f)].get();
    if (!from || !to) return;
    // Gathers the items into a list first, so that deleting them does not disturb a walk over the
    // holder's children.
    auto itemsOf = [](engine::GameObject& decorations) {
        std::vector<Gems*> items;
        for (int i = 0; i < decorations.transform()->childCount(); ++i)
            if (auto* item = decorations.transform()->GetChild(i)->gameObject()->GetComponent<Gems>()) items.push_back(item);
        return items;
    };
    // The old decorations go before the copies arrive; in the other order the copies would be
    // deleted too.
    for (Gems* item : itemsOf(*to)) item->DeleteFromNail();
    for (Gems* item : itemsOf(*from)) {
        // The number is set on the source item before cloning, so item and copy share it. Later
        // nails find it non-zero and reuse it, which ties all the copies of one item together.
        // Patterns get no number here.
        if (item->twinId == 0 && item->itemType != DesignItemType::PATTERN) item->twinId = menu.GetComponent<AllNailsMode>()->NewTwinNumber();
        engine::GameObject* copy = engine::Instantiate(item->gameObject(), to->transform());
        copy->transform()->SetLocalPosition(item->transform()->localPosition());
        copy->transform()->SetLocalRotation(item->transform()->localRotation());
        copy->transform()->SetLocalScale(item->transform()->localScale());
        // Placed as a step of its own kind: undo takes it off and gives its allowance back.
        if (std::int32_t* allowance = Constant::AllowanceCounter(item->itemType, f)) --*allowance;
        RecordItemPlaced(*copy, item->itemType, f);
    }
    // The counters end equal to the source's. For example, a counter at 5 falls to 3 after two
    // copies; if the source has 2 left, before is 3 and after is 2. Undo first restores 3, then
    // each placement undone gives one back, up to 5 again.
    std::array<std::int32_t, ALLOWANCE_KINDS.size()> before{}, after{};
    for (size_t k = 0; k < ALLOWANCE_KINDS.size(); ++k) {
        std::int32_t* counter = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], f);
        const std::int32_t* left = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], source);
        if (!counter || !left) continue;
        before[k] = *counter;
        after[k] = *counter = *left;
    }
    if (history && before != after) {
        auto set = [f](const std::array<std::int32_t, ALLOWANCE_KINDS.size()>& values) {
            for (size_t k = 0; k < ALLOWANCE_KINDS.size(); ++k)
                if (std::int32_t* counter = Constant::AllowanceCounter(ALLOWANCE_KINDS[k], f)) *counter = values[k];
        };
        history->RecordChange([set, before] { set(before); }, [set, after] { set(after); });
    }
}

}  // namespace

// The source finger is read before the loop, because inside it SELECTEDFINGERID names the nail
// being written.
void CopyNailToOthers(MenuItemSelector& menu) {
    const int source = Constant::SELECTEDFINGERID;
    if (source < 0 || source >= NailLayers::FINGER_COUNT) {
        engine::LogError("No finger is focused to copy from (SELECTEDFINGERID " + std::to_string(source) + ")");
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
    // What the nail shows: its base with the top layer's paint over it.
    engine::GameObject* holder = menu.nailDrawingHolder[static_cast<size_t>(source)].get();
    engine::SpritePtr paint;
    if (PaintManager* base = NailLayers::LayerAt(holder, 0); base && base->spriteRend && base->spriteRend->sprite) {
        paint = base->spriteRend->sprite;
        // Only a painted top layer is merged in. If the merge yields nothing, the base picture
        // alone is copied.
        PaintManager* top = NailLayers::LayerAt(holder, 1);
        if (top && top->hasPainted && top->spriteRend && top->spriteRend->sprite)
            if (engine::TexturePtr merged = MergePaintLayers(*paint, *top->spriteRend->sprite))
                paint = engine::Sprite::Create(merged, paint->rect, {0.5f, 0.5f}, paint->pixelsPerUnit);
    }
    // The callback holds `paint` and `menu` by reference, so it has to finish running before this
    // function returns.
    ApplyToAllNails(menu, [&menu, source, &paint](int) { TakeDesignOf(menu, source, paint); }, NailReach::OtherNails);
}

}  // namespace game
