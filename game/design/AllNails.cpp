/*
 * Repeats a design action across the nails by moving the focused finger, running the action and
 * moving the focus back. ApplyToAllNails does the looping; painting, matching twins and removing
 * twins hand it a lambda, while ending a stroke walks the layers itself. They share the focused
 * finger, the mode's served finger and the menu's undo history. A stroke is a run of
 * PaintStrokeOnAllNails calls closed by FinishStrokeOnAllNails, which finds the layers to finish
 * by their Drawing flag.
 */
#include "game/design/AllNails.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/design/AllNailsMode.h"
#include "game/design/Gems.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "game/design/PaintManager.h"

#include <vector>

namespace game {
namespace {

// Puts the focus back however a step ends.
struct FocusRestorer {
    AllNailsMode& mode;
    int focused;
    ~FocusRestorer() {
        Constant::SELECTEDFINGERID = focused;
        mode.Serve(-1);
    }
};

// Only the menu may be null; a menu must carry an AllNailsMode component.
bool AllNailsOn(const MenuItemSelector* menu) { return menu && menu->GetComponent<AllNailsMode>()->IsOn(); }

// The decoration a placed item's picture belongs to.
Gems* ItemOf(engine::GameObject& go) {
    // Searches the object and then its direct parent, no higher, so a picture has to be an
    // immediate child of its decoration.
    if (auto* item = go.GetComponent<Gems>()) return item;
    engine::Transform* parent = go.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<Gems>() : nullptr;
}

// The twins of `item` in the decoration holder of `finger`.
std::vector<Gems*> TwinsOn(MenuItemSelector& menu, int finger, const Gems& item) {
    std::vector<Gems*> out;
    if (finger < 0 || finger >= FINGER_COUNT) return out;
    engine::GameObject* holder = menu.stickerAndGemsHolder[static_cast<size_t>(finger)].get();
    // Skipping the item's own holder keeps an item from being its own twin.
    if (!holder || holder == item.transform()->parent()->gameObject()) return out;
    const bool pattern = item.itemType == DesignItemType::PATTERN;
    // Zero means no twin; without this check every unnumbered item of the same type would match,
    // since 0 equals 0.
    if (!pattern && item.twinId == 0) return out;
    for (int i = 0; i < holder->transform()->childCount(); ++i) {
        auto* other = holder->transform()->GetChild(i)->gameObject()->GetComponent<Gems>();
        if (!other || other->itemType != item.itemType) continue;
        if (pattern || other->twinId == item.twinId) out.push_back(other);
    }
    return out;
}

void CopyPose(engine::GameObject& from, engine::GameObject& to) {
    engine::Transform* a = from.transform();
    engine::Transform* b = to.transform();
    // Local values put the copy at the same place relative to its own nail, wherever that nail
    // lies.
    b->SetLocalPosition(a->localPosition());
    b->SetLocalRotation(a->localRotation());
    b->SetLocalScale(a->localScale());
    auto* source = from.GetComponent<engine::SpriteRenderer>();
    auto* target = to.GetComponent<engine::SpriteRenderer>();
    if (source && target) target->color = source->color;
}

// The layer a stroke paints on a nail: the topmost one with painting on.
PaintManager* PaintableLayer(engine::GameObject* holder) {
    if (!holder) return nullptr;
    // Later children lie on top, so the walk goes from the last one down.
    for (int i = holder->transform()->childCount() - 1; i >= 0; --i)
        if (PaintManager* layer = NailLayers::LayerAt(holder, i); layer && layer->enabledSelf()) return layer;
    return nullptr;
}

}  // namespace

void ApplyToAllNails(MenuItemSelector& menu, const std::function<void(int finger)>& step, NailReach reach) {
    const int focused = Constant::SELECTEDFINGERID;
    // Without a focused finger the step runs once as on a single nail, and says what is missing.
    if (focused < 0 || focused >= FINGER_COUNT) {
        if (reach == NailReach::AllWhenOn) step(focused);
        return;
    }
    AllNailsMode& mode = *menu.GetComponent<AllNailsMode>();
    // A nested call must not loop again: with five nails the step would run 5 × 5 times, and the
    // inner restorer would clear the served finger too early. The focused finger is already the
    // served one here.
    if (mode.ServedFinger() >= 0) {
        step(focused);
        return;
    }
    const bool others = reach == NailReach::OtherNails || mode.IsOn();
    // Declared before oneStep, so it is destroyed after it: the undo step closes first, then the
    // focus returns.
    FocusRestorer restore{mode, focused};
    // What the step changes on every nail is undone and redone as one.
    struct OneStep {
        DesignHistory& history;
        explicit OneStep(DesignHistory& h) : history(h) { history.BeginStep(); }
        ~OneStep() { history.EndStep(); }
    } oneStep{menu.history};
    if (others)
        for (int finger = 0; finger < FINGER_COUNT; ++finger) {
            if (finger == focused) continue;
            mode.Serve(finger);
            Constant::SELECTEDFINGERID = finger;
            step(finger);
        }
    if (reach == NailReach::OtherNails) return;
    mode.Serve(focused);
    Constant::SELECTEDFINGERID = focused;
    step(focused);
}

void PaintStrokeOnAllNails(PaintManager& painted, engine::Vector2 point, const engine::Bounds& bounds) {
    MenuItemSelector* menu = live::ToolMenu();
    const engine::Vector2 size = bounds.size();
    // A collider without width or height would make the division below meaningless, so the stroke
    // then stays on the painted layer.
    if (!AllNailsOn(menu) || !(size.x > 0 && size.y > 0)) {
        painted.BrushStep(point, bounds);
        return;
    }
    // Where on its layer the pointer is, 0 … 1 across and up; every nail's layer spans its own nail.
    const engine::Vector2 at{(point.x - bounds.min.x) / size.x, (point.y - bounds.min.y) / size.y};
    const bool startsStroke = !painted.Drawing;
    const int focused = Constant::SELECTEDFINGERID;
    ApplyToAllNails(*menu, [&](int finger) {
        if (finger == focused) {
            painted.BrushStep(point, bounds);
            return;
        }
        PaintManager* layer = PaintableLayer(menu->nailDrawingHolder[static_cast<size_t>(finger)].get());
        if (!layer) return;
        layer->MakeReady();
        if (!layer->m_Texture) return;
        // A flag left over from an earlier stroke must not make this one look like its
        // continuation.
        if (startsStroke) layer->Drawing = false;
        layer->erSize = painted.erSize;
        // In the layer's own pixels: a span of width × height units makes one unit one pixel.
        const float w = static_cast<float>(layer->m_Texture->width()), h = static_cast<float>(layer->m_Texture->height());
        layer->BrushStep({at.x * w, at.y * h}, engine::Bounds{{0, 0}, {w, h}});
        // Marks the layer as part of the stroke, so that FinishStrokeOnAllNails picks it up.
        layer->Drawing = true;
        layer->hasPainted = true;
    });
}

void FinishStrokeOnAllNails(PaintManager& painted) {
    MenuItemSelector* menu = live::ToolMenu();
    if (!AllNailsOn(menu)) {
        painted.FinishStroke();
        return;
    }
    menu->history.BeginStep();
    for (const auto& holder : menu->nailDrawingHolder) {
        PaintManager* layer = PaintableLayer(holder.get());
        // Layers the stroke never reached have nothing to finish, and the painted one is finished
        // after the loop.
        if (!layer || layer == &painted || !layer->Drawing) continue;
        layer->FinishStroke();
        layer->Drawing = false;
    }
    painted.FinishStroke();
    menu->history.EndStep();
}

void MatchTwins(engine::GameObject& go) {
    MenuItemSelector* menu = live::ToolMenu();
    Gems* item = ItemOf(go);
    if (!AllNailsOn(menu) || !item || !item->transform()->parent()) return;
    // True when the object is a picture under the decoration rather than the decoration itself;
    // the decoration's own pose is copied in both cases.
    const bool picture = &go != item->gameObject();
    ApplyToAllNails(*menu, [&](int finger) {
        // On the item's own nail the list is empty, so nothing is copied onto itself.
        for (Gems* twin : TwinsOn(*menu, finger, *item)) {
            CopyPose(*item->gameObject(), *twin->gameObject());
            // A pattern's picture carries its own size and colour.
            if (picture && twin->transform()->childCount() > go.transform()->GetSiblingIndex())
                CopyPose(go, *twin->transform()->GetChild(go.transform()->GetSiblingIndex())->gameObject());
        }
    });
}

// Call it while the item still hangs in its holder, since without a parent it returns at once. The
// item itself is left to the caller.
void RemoveTwins(Gems& item) {
    MenuItemSelector* menu = live::ToolMenu();
    if (!AllNailsOn(menu) || !item.transform()->parent()) return;
    ApplyToAllNails(*menu, [&](int finger) {
        // TwinsOn collects the whole list first, so deleting a twin cannot disturb the walk over
        // the holder's children.
        for (Gems* twin : TwinsOn(*menu, finger, item)) twin->DeleteFromNail();
    });
}

}  // namespace game
