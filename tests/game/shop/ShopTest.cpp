/*
 * Plays shop purchases and timed character unlocks against a saved game record, stepping frames by
 * hand. Open() writes the coins through DataHelper, starts a GameManager on that record and builds
 * the page; the purchase tests then press buy, confirm, and read the record back to see what was
 * really paid and unlocked. The timer tests move LocalClock instead and look at the button and
 * text that a CharacterUnLockTimer drives. The record, the clock and the Constant fields are
 * shared state, so they are set before the objects that depend on them start.
 */
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalClock.h"
#include "game/shop/CharacterUnLockTimer.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/SceneKit.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class ShopTest : public GameTest {
protected:
    // The record is saved before the GameManager is added, because the manager's game data has to
    // start with these coins. The two frames at the end let the manager and the freshly activated
    // page start before a test touches them.
    ShopPage* Open(int coins) {
        GameData record;
        record.totalCoin = coins;
        DataHelper::Save(record);
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::Canvas* canvas = kit::MakeCanvas("Canvas");
        ShopPage* shop = BuildShopPage(canvas->transform(), {});
        shop->gameObject()->SetActive(true);
        Step(2);
        return shop;
    }
    // The live data held by the manager, as opposed to DataHelper::Load(), which reads back what
    // was saved.
    GameData& Data() { return *GameManager::instance->gameData; }
};

TEST_F(ShopTest, PurchaseEdgeCases) {
    struct Case { const char* name; int coins; const char* price; bool bought; int left; };
    for (const Case& c : {Case{"exactly the price", 100, "100", true, 0}, Case{"odd price", 200, "77", true, 123},
                          Case{"not enough", 99, "100", false, 99}}) {
        SCOPED_TRACE(c.name);
        ShopPage* shop = Open(c.coins);
        // The price is taken from the cell's text, so writing the text sets the cost of the case.
        // Slot 0 belongs to ring 4, the number passed to BuyRing().
        shop->ringPriceTxt[0]->SetText(c.price);
        shop->BuyRing(4);
        EXPECT_EQ(shop->buyConfermPop->activeSelf(), c.bought);
        EXPECT_EQ(shop->notEnoughCoin->activeSelf(), !c.bought);
        // Confirmed even when the coins fall short: 99 against a price of 100 must still leave 99
        // coins and a locked ring.
        shop->CommonBuyFunction();
        // Gives the coin text time to count down to its final value, which is compared below.
        StepSeconds(3);
        EXPECT_EQ(DataHelper::Load().totalCoin, c.left);
        EXPECT_EQ(DataHelper::Load().ring4Unlock, c.bought);
        EXPECT_EQ(shop->coinTxt->text, std::to_string(c.left)) << "the count-down ends exactly";
        engine::Transform* cell = shop->ringPriceTxt[0]->transform()->parent();
        EXPECT_EQ(cell->GetChild(2)->gameObject()->activeSelf(), c.bought) << "bought mark";
        // The odd price is the telling case: 123 coins are left, enough to pay 77 again, and a
        // second payment would leave 46.
        if (c.bought) {
            shop->BuyRing(4);
            shop->CommonBuyFunction();
            EXPECT_EQ(Data().totalCoin, c.left) << "an owned item is not paid twice";
        }
        // Clears away the manager and the page's parent before the next case calls Open() again;
        // the frame after it carries out the destruction.
        engine::Destroy(GameManager::instance->gameObject());
        engine::Destroy(shop->transform()->parent()->gameObject());
        Step();
    }
}

TEST_F(ShopTest, PendingCharacterRequestUsesTheSelectedCharacterAndMarksStayAfterReentry) {
    Constant::isShopOpenForColorOrGemsLock = true;
    Constant::ShopItemTypeIndex = 5;
    Constant::ShopItemIndex = 0;
    // Differs from ShopItemIndex on purpose: the item index of 2 expected below can come from the
    // selected character but not from the requested 0.
    Constant::SELECTEDCHARACTER = 2;
    ShopPage* shop = Open(5000);
    EXPECT_TRUE(shop->characterPack->activeSelf());
    StepSeconds(0.6);
    EXPECT_EQ(shop->itemIndex, 2);
    EXPECT_EQ(shop->_shopItemType, ShopItemType::character);
    // Back at -1, the request is used up and cannot open the same item a second time.
    EXPECT_EQ(Constant::ShopItemTypeIndex, -1);
    shop->CommonBuyFunction();
    EXPECT_TRUE(DataHelper::Load().hawaiiCharacterPack);
    // Loads the record again instead of saving a new one, so the pack just bought is kept beside
    // the pattern unlocked here.
    GameData saved = DataHelper::Load();
    saved.pattern10Unlock = true;
    DataHelper::Save(saved);
    engine::Destroy(GameManager::instance->gameObject());
    engine::Destroy(shop->transform()->parent()->gameObject());
    Step();
    GameManager::instance = nullptr;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::Canvas* canvas = kit::MakeCanvas("Canvas2");
    ShopPage* again = BuildShopPage(canvas->transform(), {});
    again->gameObject()->SetActive(true);
    Step(2);
    // The price texts begin at item 4, so pattern 10 sits in slot 6.
    engine::Transform* patternCell = again->patternPriceTxt[10 - 4]->transform()->parent();
    EXPECT_TRUE(patternCell->GetChild(2)->gameObject()->activeSelf());
    EXPECT_FALSE(patternCell->GetComponent<engine::Button>()->interactable());
    // A character's button is two levels above its price text, a pattern's one level.
    EXPECT_FALSE(again->characterPriceTxt[2]->transform()->parent()->parent()->GetComponent<engine::Button>()->interactable());
}

TEST_F(ShopTest, TimedUnlockTexts) {
    // A character opens at midnight of day D + index, whatever the hour of the first start. Index
    // 3 reads 3 days on D, 2 days on D+1, "tomorrow" on D+2, and is open at 00:00 on D+3.
    struct Case { int index; int dayOffset; int hour, minute; const char* text; bool unlocked; };
    for (const Case& c : {Case{0, 0, 12, 0, "", true}, Case{1, 0, 12, 0, "Unlock tomorrow", false}, Case{1, 1, 0, 0, "", true},
                          Case{3, 0, 12, 0, "Unlock In 3 Days", false}, Case{3, 1, 12, 0, "Unlock In 2 Days", false},
                          Case{3, 2, 12, 0, "Unlock tomorrow", false}, Case{3, 3, 0, 0, "", true}}) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " day D+" << c.dayOffset);
        // The unlock date lives in the preferences, so a date left by an earlier case with the
        // same index would decide this one.
        engine::PlayerPrefs::DeleteAll();
        LocalClock::Get().Set({2024, 2, 28, 12, 0, 0});  // the first start fixes the date on D
        auto* first = engine::GameObject::Create("timer")->AddComponent<CharacterUnLockTimer>();
        first->index = c.index;
        Step();
        // Days past the end of February simply count on: 28 + 3 is day 31, which in the leap year
        // 2024 lands on 2 March. The day number becomes minutes at 1440 a day.
        LocalClock::Get().Set(CivilFromMinutes(DaysFromCivil(2024, 2, 28 + c.dayOffset) * 1440 + c.hour * 60 + c.minute));
        engine::GameObject* root = engine::GameObject::Create("button");
        auto* button = root->AddComponent<engine::Button>();
        button->SetInteractable(false);
        // A second timer stands for a later start: it must use the date stored by the first.
        // Fixing a new one would keep index 1 locked on D+1.
        auto* timer = engine::GameObject::Create("CharacterUnLockTimer", root->transform())->AddComponent<CharacterUnLockTimer>();
        timer->index = c.index;
        timer->_btn = button;
        timer->timer = engine::GameObject::Create("timer", root->transform())->AddComponent<engine::Text>();
        Step();
        EXPECT_EQ(button->interactable(), c.unlocked);
        if (!c.unlocked) {
            EXPECT_EQ(timer->timer->text, c.text);
        }
    }
}

// A timed character whose pack is bought is open at once, also when its guard is shown again later.
TEST_F(ShopTest, ABoughtPackOpensATimedCharacter) {
    LocalClock::Get().Set({2024, 5, 1, 12, 0, 0});
    Open(0);
    engine::GameObject* root = engine::GameObject::Create("button");
    auto* button = root->AddComponent<engine::Button>();
    button->SetInteractable(false);
    engine::GameObject* guard = engine::GameObject::Create("CharacterUnLockTimer", root->transform());
    auto* timer = guard->AddComponent<CharacterUnLockTimer>();
    timer->index = 3;
    timer->_btn = button;
    Step();
    ASSERT_FALSE(button->interactable()) << "three days to wait";
    // Hiding the parent and showing it again makes the guard look at the pack once more, with the
    // clock unmoved and three days still to wait.
    root->SetActive(false);
    *CharacterPackFlag(Data(), 3) = true;  // bought in the shop meanwhile
    root->SetActive(true);
    Step();
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(guard->activeSelf());
}

TEST_F(ShopTest, FirstStartAtOneMinuteToMidnight) {
    LocalClock::Get().Set({2024, 5, 1, 23, 59, 0});
    engine::GameObject* root = engine::GameObject::Create("button");
    auto* button = root->AddComponent<engine::Button>();
    button->SetInteractable(false);
    auto* timer = engine::GameObject::Create("t", root->transform())->AddComponent<CharacterUnLockTimer>();
    timer->index = 1;
    timer->_btn = button;
    timer->timer = root->AddComponent<engine::Text>();
    Step();
    EXPECT_EQ(timer->timer->text, "Unlock tomorrow");
    // Calendar days count, not 24 hours: started on 1 May at 23:59, index 1 is due on 2 May, a
    // minute later. The date is stored day first.
    EXPECT_EQ(engine::PlayerPrefs::GetString("character1"), "02-05-2024");
}
