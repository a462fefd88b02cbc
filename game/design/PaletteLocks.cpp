/*
 * Shows and finds the padlocks of the tool menu's palettes. Marks are filed per catalogue family
 * in number order, so AddMark must be called in that order for LockOf and HideBoughtMarks to match
 * a mark to its item. The character's own items have no marks; two covers stand for them.
 */
#include "game/design/PaletteLocks.h"

#include "game/core/GameManager.h"

namespace game {
namespace {

bool CharacterPackBought() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return false;
    bool* flag = CharacterPackFlag(*manager->gameData, Constant::SELECTEDCHARACTER);
    return flag && *flag;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void PaletteLocks::AddMark(ShopItemType family, engine::GameObject* mark) { marks[static_cast<size_t>(family)].push_back(mark); }

engine::GameObject* PaletteLocks::LockOf(ShopItemType family, int index) const {
    if (family == ShopItemType::character) {
        // Only a cover active in the hierarchy counts, so one under an inactive parent is passed
        // over.
        for (const auto& lock : {gemsLock, colorStickerLock})
            if (lock && lock->activeInHierarchy()) return lock.get();
        return nullptr;
    }
    const Marks& list = MarksOf(family);
    // With firstNumber 4, item 6 has mark 2, while item 3 gives -1 and so no mark.
    const int position = index - FamilyOf(family).firstNumber;
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(position)].get();
}

void PaletteLocks::HideBoughtMarks() {
    for (const ShopFamily& family : SHOP_CATALOG) {
        const Marks& list = MarksOf(family.type);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && IsItemBought(family.type, static_cast<int>(i) + family.firstNumber)) list[i]->SetActive(false);
    }
}

void PaletteLocks::ShowPackCovers() {
    // Without a manager, game data or flag the pack counts as not bought.
    const bool locked = !CharacterPackBought();
    SetActive(colorStickerLock, locked);
    SetActive(gemsLock, locked);
}

}  // namespace game
