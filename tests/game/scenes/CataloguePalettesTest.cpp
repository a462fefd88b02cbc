// The palettes of the built "GamePlay" scene against the shop catalogue: each family's palette has
// one button per item of the family, shows the family's pictures, and marks exactly its locked items.
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/DataHelper.h"
#include "game/core/ShopCatalog.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaletteLocks.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/core/GameFixture.h"

#include <set>
#include <string>

namespace game::testing {
namespace {

class CataloguePalettesTest : public GameTest {};

// The resource names of the pictures `button` and its children show.
std::set<std::string> PicturesOn(engine::GameObject& button) {
    std::set<std::string> names;
    for (engine::Image* image : button.GetComponentsInChildren<engine::Image>(true)) {
        if (!image->sprite) continue;
        names.insert(image->sprite->name);
        if (image->sprite->texture) names.insert(image->sprite->texture->name);
    }
    return names;
}

TEST_F(CataloguePalettesTest, EachPaletteHoldsItsFamilysItemsPicturesAndLockMarks) {
    DataHelper::Save(GameData{});
    scenes::BuildGamePlay();
    Step(2);
    MenuItemSelector* menu = MenuItemSelector::instance.get();
    ASSERT_TRUE(menu);
    const PaletteLocks& locks = *menu->GetComponent<PaletteLocks>();
    struct Case { ShopItemType family; const char* handler; };
    for (auto [type, handler] : {Case{ShopItemType::Ring, "RingButtonClick"}, {ShopItemType::Tatto, "TattoBtnClick"},
                                 {ShopItemType::Dimond, "CreateDimonds"}, {ShopItemType::Nailpaper, "SelectNailPaper"},
                                 {ShopItemType::Pattern, "CreateSticker"}}) {
        const ShopFamily& family = FamilyOf(type);
        const std::string prefix = std::string(handler) + "#";
        const PaletteLocks::Marks& marks = locks.MarksOf(type);
        ASSERT_EQ(marks.size(), static_cast<size_t>(family.count)) << handler;
        for (size_t k = 0; k < marks.size(); ++k) {
            ASSERT_TRUE(marks[k]) << handler << " mark " << k;
            EXPECT_EQ(marks[k]->transform()->parent()->gameObject()->name, prefix + std::to_string(family.firstNumber + int(k)))
                << "mark " << k << " sits on the item it locks";
        }
        // The palette's strip holds the mark's button and every other item's; shown, as when its
        // tab opens, so that a palette that fills its icons when it starts has done so.
        engine::Transform* strip = marks.front()->transform()->parent()->parent();
        for (engine::Transform* t = strip; t; t = t->parent()) t->gameObject()->SetActive(true);
        Step();
        std::set<int> items;
        for (int c = 0; c < strip->childCount(); ++c) {
            engine::GameObject& button = *strip->GetChild(c)->gameObject();
            if (button.name.rfind(prefix, 0) != 0) continue;
            const int item = std::stoi(button.name.substr(prefix.size()));
            items.insert(item);
            if (item < 0 || (type == ShopItemType::Tatto && item == 0)) continue;  // no pattern; the bare hand
            EXPECT_TRUE(PicturesOn(button).contains(family.Picture(item))) << button.name << " shows " << family.Picture(item);
        }
        std::set<int> expected;
        if (type == ShopItemType::Pattern) expected.insert(-1);  // the button that takes the pattern off
        for (int i = 0; i < family.paletteSize(); ++i) expected.insert(i);
        EXPECT_EQ(items, expected) << handler;
    }
}

}  // namespace
}  // namespace game::testing
