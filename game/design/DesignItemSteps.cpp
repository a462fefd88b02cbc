/*
 * Turns edits of placed items into pairs of undo and redo calls for the live DesignHistory.
 * Placing and removing share two mirrored helpers, PutOn and TakeOff, which also move the
 * allowance and ring counts; moves and look changes only set local values back. The calls hold
 * references instead of raw pointers and do nothing once the item, or the holder it should return
 * to, is gone.
 */
#include "game/design/DesignItemSteps.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/DesignHistory.h"
#include "game/design/LiveDesign.h"
#include "game/design/ItemCounts.h"

#include <cstdint>

namespace game {
namespace {

using ItemRef = engine::Ref<engine::GameObject>;
using HolderRef = engine::Ref<engine::Transform>;

// `taken` is 1 when an item goes on and -1 when it comes off: an allowance of 3 drops to 2, then
// returns to 3. Rings go the other way, up by 1 and then down.
void Count(DesignItemType kind, int finger, bool ring, int taken) {
    if (std::int32_t* allowance = Constant::AllowanceCounter(kind, finger)) *allowance -= taken;
    if (ItemCounts* counts = ring ? live::ToolMenuPart<ItemCounts>() : nullptr) counts->AddRings(taken);
}

void PutOn(const ItemRef& item, const HolderRef& holder, engine::Vector3 localPosition, DesignItemType kind, int finger, bool ring) {
    if (!item || !holder) return;
    item->transform()->SetParent(holder.get(), false);
    item->transform()->SetLocalPosition(localPosition);
    item->SetActive(true);
    Count(kind, finger, ring, 1);
}

// The parent check keeps the count right: a second call on an item already off its holder returns
// before giving the allowance back twice.
void TakeOff(const ItemRef& item, DesignItemType kind, int finger, bool ring) {
    if (!item || !item->transform()->parent()) return;
    item->SetActive(false);
    item->transform()->SetParent(nullptr, false);
    Count(kind, finger, ring, -1);
}

void SetLook(engine::GameObject& item, const ItemLook& look) {
    item.transform()->SetLocalScale(look.localScale);
    item.transform()->SetLocalRotation(look.localRotation);
    if (auto* renderer = item.GetComponent<engine::SpriteRenderer>()) renderer->color = look.color;
}

}  // namespace

ItemLook LookOf(engine::GameObject& item) {
    auto* renderer = item.GetComponent<engine::SpriteRenderer>();
    return {item.transform()->localScale(), item.transform()->localRotation(), renderer ? renderer->color : engine::Color::white()};
}

// Records only. The item already sits in its holder and is already counted, so neither call runs
// until the first undo.
void RecordItemPlaced(engine::GameObject& item, DesignItemType kind, int finger, bool ring) {
    DesignHistory* history = live::History();
    engine::Transform* holder = item.transform()->parent();
    if (!history || !holder) return;
    const ItemRef ref(&item);
    const HolderRef holderRef(holder);
    const engine::Vector3 at = item.transform()->localPosition();
    history->RecordChange([ref, kind, finger, ring] { TakeOff(ref, kind, finger, ring); },
                          [ref, holderRef, at, kind, finger, ring] { PutOn(ref, holderRef, at, kind, finger, ring); });
}

bool RemoveItemAsStep(engine::GameObject& item, engine::Vector3 localPosition, DesignItemType kind, int finger, bool ring) {
    DesignHistory* history = live::History();
    // Read before TakeOff, which clears the parent; undo needs this holder to put the item back.
    engine::Transform* holder = item.transform()->parent();
    if (!history || !holder) return false;
    const ItemRef ref(&item);
    const HolderRef holderRef(holder);
    TakeOff(ref, kind, finger, ring);
    history->RecordChange([ref, holderRef, localPosition, kind, finger, ring] { PutOn(ref, holderRef, localPosition, kind, finger, ring); },
                          [ref, kind, finger, ring] { TakeOff(ref, kind, finger, ring); });
    return true;
}

void RecordItemMoved(engine::GameObject& item, engine::Vector3 from) {
    DesignHistory* history = live::History();
    const engine::Vector3 to = item.transform()->localPosition();
    // An item dropped where it started makes no step, so undo has no empty step to go through.
    if (!history || from == to) return;
    const ItemRef ref(&item);
    history->RecordChange([ref, from] { if (ref) ref->transform()->SetLocalPosition(from); },
                          [ref, to] { if (ref) ref->transform()->SetLocalPosition(to); });
}

void RecordItemLook(engine::GameObject& item, const ItemLook& before) {
    DesignHistory* history = live::History();
    const ItemLook after = LookOf(item);
    if (!history || before == after) return;
    const ItemRef ref(&item);
    history->RecordChange([ref, before] { if (ref) SetLook(*ref, before); }, [ref, after] { if (ref) SetLook(*ref, after); });
}

}  // namespace game
