#pragma once
// The padlocks of the tool menu's palettes, one of the tool menu's components: a mark on the
// button of each locked item of a catalogue family (ShopCatalog.h), and a cover over each palette
// of the character's own items (colour stickers, gems) until the character's pack is bought.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ShopCatalog.h"

#include <array>
#include <vector>

namespace game {

class PaletteLocks final : public engine::Behaviour {
public:
    PaletteLocks() = default;
    PaletteLocks(const PaletteLocks& other) = default;
    ENGINE_CLONEABLE(PaletteLocks)

    using Marks = std::vector<engine::Ref<engine::GameObject>>;

    // The covers over the character's palettes; null where the scene locks neither.
    engine::Ref<engine::GameObject> colorStickerLock, gemsLock;

    // Keeps `mark` as the mark of the next locked item of `family`: mark i belongs to item
    // i + the family's first locked number.
    void AddMark(ShopItemType family, engine::GameObject* mark);
    const Marks& MarksOf(ShopItemType family) const { return marks[static_cast<size_t>(family)]; }
    // The padlock shown on item `index` of `family` (for the character's items, the cover over the
    // open palette); null when it has none.
    engine::GameObject* LockOf(ShopItemType family, int index) const;
    // Hides the mark of every bought item; a mark is never shown again here.
    void HideBoughtMarks();
    // Each cover shows while the character's pack is not bought.
    void ShowPackCovers();

private:
    std::array<Marks, SHOP_CATALOG.size()> marks;
};

}  // namespace game
