#pragma once
// What the hand wears beside its nails, counted for the tool menu: the rings on the hand and
// whether a tattoo other than the bare hand is on. The capture and its share screen leave out the
// posed hands when either is worn. One of the tool menu's components.
#include "engine/core/Component.h"

namespace game {

class ItemCounts final : public engine::Behaviour {
public:
    ItemCounts() = default;
    ItemCounts(const ItemCounts& other) = default;
    ENGINE_CLONEABLE(ItemCounts)

    int Rings() const { return rings; }
    // A ring put on (+1) or taken off (−1), by a tap, an undo or a redo.
    void AddRings(int delta) { rings += delta; }
    // A kept design brought back.
    void SetRings(int count) { rings = count; }
    bool TattooWorn() const { return tattooWorn; }
    void SetTattooWorn(bool worn) { tattooWorn = worn; }
    bool HandIsDressed() const { return tattooWorn || rings != 0; }

private:
    int rings = 0;
    bool tattooWorn = false;
};

}  // namespace game
