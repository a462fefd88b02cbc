/*
 * Opens the main menu on chosen dates and save records and checks what it does by itself: which
 * pop-up comes up, how many coins are paid and what reaches the save. Visit builds a menu and
 * EndVisit removes it, while the GameManager with its data stays alive between visits, so one test
 * can follow several visits of a single run. The static visit counter GameManager::gameLoadTimes
 * outlives both, and tests that need a given visit number set it first. Results are read from the
 * data in memory and, where saving matters, from a fresh DataHelper::Load.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/ads/AdInHouse.h"
#include "game/core/DataHelper.h"
#include "game/core/LocalClock.h"
#include "game/menus/MainMenu.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class MainMenuTest : public GameTest {
protected:
    // A menu with its pop-ups as bare objects; the record as given.
    MainMenu* Visit(const GameData& record) {
        // The record is used only when no manager exists yet. On a later visit the running manager
        // keeps its own data and the argument is ignored, so a test that needs a new record must
        // destroy the manager first.
        if (!GameManager::instance) {
            DataHelper::Save(record);
            engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        }
        engine::GameObject* root = engine::GameObject::Create("MainMenu");
        // The menu stays inactive until its fields are filled in, so that its start-up code finds
        // the pop-ups and texts it works on.
        root->SetActive(false);
        auto* menu = root->AddComponent<MainMenu>();
        for (auto field : {&MainMenu::rateusPop, &MainMenu::dailyBonusPop, &MainMenu::dailyBonusDay1Complete,
                           &MainMenu::dailyBonusDay2Complete, &MainMenu::dailyBonusDay3Complete, &MainMenu::dailybonusClosebtn}) {
            engine::GameObject* go = engine::GameObject::Create("pop", root->transform());
            go->SetActive(false);
            menu->*field = go;
        }
        for (auto field : {&MainMenu::day1, &MainMenu::day2, &MainMenu::day3})
            menu->*field = engine::GameObject::Create("amount", root->transform())->AddComponent<engine::Text>();
        root->SetActive(true);
        Step(2);
        return menu;
    }
    // A frame runs after Destroy so that the old menu is gone before the next visit makes its own.
    void EndVisit(MainMenu* menu) {
        engine::Destroy(menu->gameObject());
        Step();
    }
    // Needs a live GameManager, so call it after Visit or after creating one by hand.
    GameData& Data() { return *GameManager::instance->gameData; }
};

TEST_F(MainMenuTest, DailyBonusStreaks) {
    // A paid value of 0 also means that no pop-up is expected. The last field is the counter found
    // in the save after the pop-up closes, or after the visit when none opened.
    struct Case { const char* name; std::optional<std::string> saved; int counter; LocalDateTime now; int paid; int counterAfterClose; };
    const LocalDateTime day{2024, 3, 10, 12, 0, 0};
    // Dates are day-month-year. In "third day" the save says 9 March with counter 2 and the clock
    // says 10 March, so 300 coins turn 50 into 350 and the counter ends at 2. A counter of 3 pays
    // the same and also ends at 2. Future and unreadable dates pay nothing and leave the counter
    // alone.
    for (const Case& c : {
             Case{"first ever", std::nullopt, 0, day, 100, 1},
             Case{"same day", "10-03-2024", 1, {2024, 3, 10, 23, 0, 0}, 0, 1},
             Case{"next day", "09-03-2024", 1, day, 200, 2},
             Case{"third day", "09-03-2024", 2, day, 300, 2},
             Case{"killed on day three", "09-03-2024", 3, day, 300, 2},
             Case{"missed a day", "08-03-2024", 2, day, 100, 1},
             Case{"just past midnight", "09-03-2024", 1, {2024, 3, 10, 0, 1, 0}, 200, 2},
             Case{"year boundary", "31-12-2023", 1, {2024, 1, 1, 9, 0, 0}, 200, 2},
             Case{"future date", "12-03-2024", 2, day, 0, 2},
             Case{"unreadable date", "2024-03-09", 2, day, 0, 2},
         }) {
        SCOPED_TRACE(c.name);
        GameData record;
        record.dailyBonusTime = c.saved;
        record.dailyBonusNumber = c.counter;
        record.totalCoin = 50;
        LocalClock::Get().Set(c.now);
        // Without this the manager of the previous row would survive and Visit would ignore the
        // new record.
        if (GameManager::instance) {
            engine::Destroy(GameManager::instance->gameObject());
            Step();
        }
        // The counter is static and is not reset with the manager, so each row sets it back to
        // start as a first visit.
        GameManager::gameLoadTimes = 0;
        MainMenu* menu = Visit(record);
        EXPECT_EQ(Data().totalCoin, 50 + c.paid);
        // Loaded while the pop-up is still open: the coins must be in the save even if the player
        // never closes it.
        EXPECT_EQ(DataHelper::Load().totalCoin, 50 + c.paid) << "saved at once";
        EXPECT_EQ(menu->dailyBonusPop->activeSelf(), c.paid > 0);
        if (c.paid > 0) {
            EXPECT_EQ(Data().dailyBonusTime, FormatDate(c.now));
            menu->CloseDailyBonusPop();
            StepSeconds(2.5);
            EXPECT_FALSE(menu->dailyBonusPop->activeSelf()) << "the pop-up always closes";
            // The day's amount counts down to nothing as its coins fly to the counter.
            const engine::Text* amount = (c.paid == 100 ? menu->day1 : c.paid == 200 ? menu->day2 : menu->day3).get();
            EXPECT_EQ(amount->text, "0");
        }
        EXPECT_EQ(DataHelper::Load().dailyBonusNumber, c.counterAfterClose);
        EndVisit(menu);
    }
}

TEST_F(MainMenuTest, RateUsOnEvenVisitsFromTheThirdRunUntilAnswered) {
    GameData record;
    // Starting the manager adds this run to the count, which makes it 3.
    record.timesPlayed = 2;  // this run is the third
    // The bonus is already taken on the clock's own day, so the daily pop-up stays out of the way.
    record.dailyBonusTime = "10-03-2024";
    LocalClock::Get().Set({2024, 3, 10, 12, 0, 0});
    MainMenu* menu = Visit(record);
    EXPECT_EQ(Data().timesPlayed, 3);
    EXPECT_FALSE(menu->rateusPop->activeSelf()) << "visit 1";
    EndVisit(menu);
    menu = Visit(record);
    EXPECT_TRUE(menu->rateusPop->activeSelf()) << "visit 2";
    menu->RateusCloseButtonClick();
    EndVisit(menu);
    menu = Visit(record);
    EXPECT_FALSE(menu->rateusPop->activeSelf()) << "visit 3";
    EndVisit(menu);
    menu = Visit(record);
    EXPECT_TRUE(menu->rateusPop->activeSelf()) << "visit 4: closing lets it come back";
    menu->RateusNeverButtonClick();
    EXPECT_TRUE(DataHelper::Load().isRateUsNever);
    EndVisit(menu);
    // Visit 6 is the telling one, since an odd visit such as 5 would not show the pop-up anyway.
    for (int visit = 5; visit <= 6; ++visit) {
        menu = Visit(record);
        EXPECT_FALSE(menu->rateusPop->activeSelf()) << "visit " << visit << " after never";
        EndVisit(menu);
    }
    EXPECT_EQ(Data().timesPlayed, 3) << "counted once per run";
}

// Both buttons ask for scenes that cannot be loaded here. The flags checked after each tap must be
// down again, or the failed load would leave the menu marked as busy.
TEST_F(MainMenuTest, ScenesNotInTheGameLeaveTheMenuUsable) {
    GameData record;
    record.dailyBonusTime = "10-03-2024";
    LocalClock::Get().Set({2024, 3, 10, 12, 0, 0});
    MainMenu* menu = Visit(record);
    menu->NailMatchButtonClick();
    EXPECT_FALSE(menu->isTapAnotherButton);
    menu->HandButtonClick();
    EXPECT_FALSE(menu->clickBloker);
    EXPECT_TRUE(log.Contains("scene 'GamePlay' is not part of the game"));
}

TEST_F(MainMenuTest, PromotionOnEvenVisitsWhenReadyAndUnanswered) {
    settings.adsProvider = engine::AdsProvider::Test;  // the promotion is an ad
    Reconfigure();
    GameData record;
    record.timesPlayed = 0;  // rate-us is not offered before the third run
    record.dailyBonusTime = "10-03-2024";
    record.dailyBonusNumber = 1;
    LocalClock::Get().Set({2024, 3, 10, 12, 0, 0});
    // The manager is made here and not in Visit, because the promotion has to be attached to it
    // before the first menu opens. The record must therefore be saved by hand first.
    DataHelper::Save(record);
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    managerObject->AddComponent<GameManager>();
    auto* promotion = managerObject->AddComponent<AdInHouse>();
    GameManager::instance->inhouseAds = promotion;
    promotion->gameData = GameManager::instance->gameData;
    promotion->inHouseAdsPrefab = promotion->inHouseCanvas = engine::GameObject::Create("inHouseAdsPrefab");
    promotion->inHouseAdsPrefab->SetActive(false);
    struct Case { int visit; bool ready; bool picture; bool answered; bool shown; };
    // Visit 2 shows the promotion; 4, 6 and 8 are even too but each lacks one condition: not
    // ready, no picture, already answered. Visit 10 meets them all again and proves that the
    // refusals left nothing behind.
    for (auto [visit, ready, picture, answered, shown] : {Case{1, true, true, false, false}, Case{2, true, true, false, true},
                                                         Case{3, true, true, false, false}, Case{4, false, true, false, false},
                                                         Case{6, true, false, false, false}, Case{8, true, true, true, false},
                                                         Case{10, true, true, false, true}}) {
        SCOPED_TRACE(visit);
        // One less than the wanted visit, because opening the menu counts itself: 1 becomes visit
        // 2.
        GameManager::gameLoadTimes = visit - 1;
        GameManager::instance->isInHouseAdReady = ready;
        promotion->adImage = picture ? engine::Texture2D::Create(1, 1) : nullptr;
        Data().isInHouseAdClicked = answered;
        MainMenu* menu = Visit(record);
        EXPECT_EQ(promotion->IsCanvasShown(), shown);
        EXPECT_EQ(GameManager::instance->disableClickOnScreen, shown);
        // Closed in every row, shown or not, so that the next row starts with the promotion
        // hidden.
        promotion->InHouseCanvasClose();
        promotion->inHouseAdsPrefab->SetActive(false);
        EndVisit(menu);
    }
}
