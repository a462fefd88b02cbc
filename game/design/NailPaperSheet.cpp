/*
 * Lays a chosen nail paper as a sheet over the focused nail and puts its picture on the nails'
 * base layers. Select loads the paper and creates the sheet, Apply writes the paper to each nail
 * the mode reaches, and Remove takes the sheet away, applying it first if it was tapped. All three
 * share the current sheet and its sprite, so an old sheet must be settled before a new sprite is
 * stored.
 */
#include "game/design/NailPaperSheet.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"
#include "game/design/AllNails.h"
#include "game/design/DesignHistory.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "game/design/NailPaperTopPartRemove.h"
#include "game/design/PaintManager.h"

#include <string>

namespace game {

// Relies on the menu sitting on the same object as this component; the result is dereferenced at
// once.
MenuItemSelector& NailPaperSheet::Menu() const { return *GetComponent<MenuItemSelector>(); }

void NailPaperSheet::Select(int index) {
    if (!ready) return;
    // Closed and scheduled to reopen before the early returns, so a locked or missing paper cannot
    // leave the tab blocked. Those two exits also leave the current sheet in place.
    ready = false;
    StartCoroutine(ReadyNextFrame());
    if (!IsItemUnlocked(ShopItemType::Nailpaper, index)) {
        live::OpenShopOn(ShopItemType::Nailpaper, index);
        engine::Log("nailpaper is lock");
        return;
    }
    const std::string path = FamilyOf(ShopItemType::Nailpaper).Picture(index);
    engine::SpritePtr paper = engine::Resources::LoadSprite(path);
    // An empty paper would wipe the nail when applied, so a missing picture changes nothing.
    if (!paper) {
        engine::LogError("Missing nail paper picture " + path);
        return;
    }
    // A paper already being cut goes onto the nail with its own picture before this one is chosen.
    Remove(true);
    nailPaperSprite = paper;
    Menu().DisableEnablePaintingFeature(false);
    engine::GameObject* holder = live::FocusedDecorationHolder();
    if (!holder) return;
    if (!nailPaperPrefab) {
        engine::LogError("The tool menu has no nail paper template");
        return;
    }
    engine::GameObject* sheet = engine::Instantiate(nailPaperPrefab.get(), holder->transform());
    nailPaperObjectHolder = sheet;
    if (auto* renderer = sheet->GetComponent<engine::SpriteRenderer>()) renderer->sprite = paper;
    HandItemSelector* scene = live::SceneController();
    if (!scene) return;
    // Child 0 of the sheet is the outline and child 1 the mask, both set to the chosen nail shape.
    // A negative shape becomes a huge size_t and fails the bounds tests, so the template's own
    // pictures stay.
    const auto shape = static_cast<size_t>(Constant::SELECTEDNAIL);
    engine::Transform* root = sheet->transform();
    if (root->childCount() > 0 && shape < scene->allNailOutline.size())
        if (auto* outline = root->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) outline->sprite = scene->allNailOutline[shape];
    if (root->childCount() > 1 && shape < scene->allNailImage.size())
        if (auto* mask = root->GetChild(1)->gameObject()->GetComponent<engine::SpriteMask>()) mask->sprite = scene->allNailImage[shape];
}

engine::Routine NailPaperSheet::ReadyNextFrame() {
    co_await engine::WaitForSeconds(0);
    ready = true;
}

// The focused finger is saved first because the callback sees each nail as focused in turn. With
// finger 2 focused, only the result for 2 decides whether the sheet changes to show just the part
// outside the nail's mask.
void NailPaperSheet::Apply() {
    const int focused = Constant::SELECTEDFINGERID;
    bool applied = false;
    ApplyToAllNails(Menu(), [this, focused, &applied](int finger) {
        const bool done = ApplyOnFocusedNail(finger == focused);
        if (finger == focused) applied = done;
    });
    if (applied && nailPaperObjectHolder)
        if (auto* renderer = nailPaperObjectHolder->GetComponent<engine::SpriteRenderer>())
            renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

bool NailPaperSheet::ApplyOnFocusedNail(bool focused) {
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= NailLayers::FINGER_COUNT) {
        engine::LogError("The focused nail has no base layer for the nail paper");
        return false;
    }
    // Another nail without paint yet gets its base layer for the paper.
    MenuItemSelector& menu = Menu();
    // A missing base is created only for the other nails, and only with a paper chosen, so a
    // failed apply adds no empty layer. On the originally focused nail a missing base is an error.
    if (!focused && !menu.oldSprite[static_cast<size_t>(f)] && nailPaperSprite) {
        NailLayers layers = menu.Layers();
        if (PaintManager* added = layers.AddPaintLayer()) layers.FinishAddingLayer(*added);
    }
    // Looked up after the step above, since adding a layer can fill this slot.
    engine::SpriteRenderer* base = menu.oldSprite[static_cast<size_t>(f)].get();
    if (!base || !nailPaperSprite) {
        engine::LogError(base ? "No nail paper chosen to apply" : "The focused nail has no base layer for the nail paper");
        return false;
    }
    // The base gets its own copy of the paper, so that later paint and its undo never write into the
    // paper every nail shares.
    const engine::SpritePtr before = base->sprite;
    engine::SpritePtr paper = nailPaperSprite;
    if (const engine::TexturePtr& shared = nailPaperSprite->texture) {
        auto own = engine::Texture2D::Create(shared->width(), shared->height(), shared->GetPixels32());
        paper = engine::Sprite::Create(own, nailPaperSprite->rect, nailPaperSprite->pivot, nailPaperSprite->pixelsPerUnit);
    }
    NailLayers::ShowPicture(*base, paper);
    if (DesignHistory* history = live::History()) {
        // The closures hold both sprites, so the earlier picture and the nail's own copy of the
        // paper stay available to undo and redo.
        engine::Ref<engine::SpriteRenderer> layer(base);
        auto show = [layer](const engine::SpritePtr& sprite) {
            if (layer) NailLayers::ShowPicture(*layer, sprite);
        };
        history->RecordChange([show, before] { show(before); }, [show, paper] { show(paper); });
    }
    return true;
}

// A sheet tapped 0.4 seconds ago is peeling but not applied, because applying takes a second, so
// Apply runs now. A sheet without a peel component is simply destroyed.
void NailPaperSheet::Remove(bool alsoApplied) {
    if (!nailPaperObjectHolder) return;
    auto* peel = nailPaperObjectHolder->GetComponent<NailPaperTopPartRemove>();
    const bool applied = peel && peel->isApplied();
    if (applied && !alsoApplied) return;  // its trimmings finish flying away
    if (peel && peel->isPeeling() && !applied) Apply();
    // The field is cleared before the sheet is destroyed, so the menu stops counting it as the
    // current one straight away.
    engine::GameObject* paper = nailPaperObjectHolder.get();
    nailPaperObjectHolder = nullptr;
    engine::Destroy(paper);
}

}  // namespace game
