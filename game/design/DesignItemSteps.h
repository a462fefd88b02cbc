#pragma once
// Placed decorations and rings as undo steps: placing, moving, removing and the slider edits of
// scale, turn and colour. An item taken off by undo (or removed by the player while a history is
// live) is kept aside, inactive and out of its holder, so that redo (or undo) can put that same
// object back; the allowance of its kind follows it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Constant.h"

namespace game {

// What the design sliders change on an item.
struct ItemLook {
    engine::Vector3 localScale;
    engine::Quaternion localRotation;
    engine::Color color;
    bool operator==(const ItemLook&) const = default;
};
ItemLook LookOf(engine::GameObject& item);

// `item` has just been placed in its holder (counted against finger `finger`'s allowance of `kind`;
// a kind without an allowance, or finger −1, counts nothing; a `ring` counts in the tool menu's rings).
void RecordItemPlaced(engine::GameObject& item, DesignItemType kind, int finger, bool ring = false);
// Takes `item` off its holder as a step, where it was at `localPosition` before the player moved
// it; false when no design history is live (the caller then destroys it as before).
bool RemoveItemAsStep(engine::GameObject& item, engine::Vector3 localPosition, DesignItemType kind, int finger, bool ring = false);
// `item` was moved from `from` to its place now (local positions).
void RecordItemMoved(engine::GameObject& item, engine::Vector3 from);
// `item`'s look changed from `before` to what it is now.
void RecordItemLook(engine::GameObject& item, const ItemLook& before);

}  // namespace game
