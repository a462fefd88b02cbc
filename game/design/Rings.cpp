#include "game/design/Rings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/SoundManager.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/ItemCounts.h"
#include "game/design/LiveDesign.h"
#include "game/design/Pointer.h"

namespace game {
namespace {

void ShowDeleteZone(bool visible) { live::ShowRingDeleteZone(visible); }

}  // namespace

void Rings::Start() {
    live::SelectRing(gameObject());
}

void Rings::OnMouseDown() {
    held = !PointerOverUI();
    if (!held) return;
    offset = PointerWorldPosition() - transform()->position();
    pressedAt = transform()->localPosition();
    live::SelectRing(gameObject());
    ShowDeleteZone(true);
}

void Rings::OnMouseDrag() {
    if (!held) return;
    const engine::Vector3 p = PointerWorldPosition() - offset;
    transform()->SetPosition({p.x, p.y, 0});
}

void Rings::OnMouseUp() {
    if (!held) return;
    held = false;
    ShowDeleteZone(false);
    RecordItemMoved(*gameObject(), pressedAt);
}

void Rings::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only the ring being dragged goes: the zone shows while a ring is held and must not take
    // another ring that happens to lie under it.
    if (!other || !other->CompareTag(DELETE_TAG) || !held || IsBeingDestroyed()) return;
    if (live::ToolMenu()) {
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::special);
        live::SetRingSliderPanelActive(false);
        ShowDeleteZone(false);
    }
    held = false;
    // Kept aside for undo (the ring count follows it), or gone for good without a history.
    if (RemoveItemAsStep(*gameObject(), pressedAt, DesignItemType::PATTERN, -1, true)) return;
    if (ItemCounts* counts = live::ToolMenuPart<ItemCounts>()) counts->AddRings(-1);
    engine::Destroy(gameObject());
}

}  // namespace game
