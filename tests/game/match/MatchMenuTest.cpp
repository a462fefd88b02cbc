// The match menu's locks and page animation, the won marks, and the match controller's reward,
// flags and leave confirmation.
#include "engine/core/GameObject.h"
#include "game/core/DataHelper.h"
#include "game/core/GameManager.h"
#include "game/match/MatchMenu.h"
#include "game/match/MatchPlay.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class MatchMenuTest : public testing::GameTest {
protected:
    void StartManager(const GameData& record = {}) {
        DataHelper::Save(record);
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // A menu with a pager of seven pages.
    MatchMenu* Visit() {
        engine::GameObject* root = engine::GameObject::Create("MatchMenu");
        auto* menu = root->AddComponent<MatchMenu>();
        Step();
        return menu;
    }
};

TEST_F(MatchMenuTest, TwoQuickLevelTapsStartOnlyTheFirstAndTheDoorsLockApart) {
    StartManager();
    MatchMenu* menu = Visit();
    menu->NailMatchButtonClick(4);
    menu->NailMatchButtonClick(9);
    EXPECT_EQ(Constant::SELECTEDLEVELDATA, 4);
    // The gallery door has its own lock.
    menu->GalleryButtonClick();
    EXPECT_EQ(Constant::BackFromGallery, std::string(Constant::MATCHMENU));
    EXPECT_TRUE(menu->isTapAnotherButton);
    EXPECT_GE(Constant::SELECTEDCHARACTER, 0);
    EXPECT_LT(Constant::SELECTEDCHARACTER, MatchMenu::RANDOM_CHARACTER_COUNT);
}

TEST_F(MatchMenuTest, PageAnimationPlaysOncePerRun) {
    StartManager();
    EXPECT_FALSE(GameManager::instance->handScrollAnim);
    Visit();
    EXPECT_TRUE(GameManager::instance->handScrollAnim);
    GameManager::instance->handScrollAnim = true;
    // A second visit finds the flag set and leaves it.
    Visit();
    EXPECT_TRUE(GameManager::instance->handScrollAnim);
}

TEST_F(MatchMenuTest, WonMarksFollowTheSavedFlags) {
    GameData record;
    record.hand0MatchComplete = true;
    record.hand19MatchComplete = true;
    StartManager(record);
    const struct {
        int index;
        bool shown;
    } cases[] = {{0, true}, {1, false}, {19, true}, {20, true}, {-1, true}};  // outside 0–19: left as it is
    for (const auto& c : cases) {
        engine::GameObject* mark = engine::GameObject::Create("CheckHandMatchComplete");
        mark->SetActive(false);
        mark->AddComponent<CheckHandMatchComplete>()->index = c.index;
        mark->SetActive(true);
        Step();
        EXPECT_EQ(mark->activeSelf(), c.shown) << c.index;
    }
}

class MatchPlayTest : public testing::GameTest {
protected:
    MatchPlay* Play(int level) {
        Constant::SELECTEDLEVELDATA = level;
        engine::GameObject* root = engine::GameObject::Create("MatchPlay");
        root->SetActive(false);
        auto* play = root->AddComponent<MatchPlay>();
        play->leaveConfermationPopup = engine::GameObject::Create("leaveConfermationPopup");
        play->leaveConfermationPopup->SetActive(false);
        play->coinPop = engine::GameObject::Create("coinPop");
        play->coinPop->SetActive(false);
        root->SetActive(true);
        return play;
    }
};

TEST_F(MatchPlayTest, FiveFinishedNailsPayOnceAndRememberTheLevel) {
    DataHelper::Save(GameData{});
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const int coins = GameManager::instance->gameData->totalCoin;
    for (int level : {19, 25}) {
        MatchPlay* play = Play(level);
        play->isComplete = {true, true, true, true, false};
        play->StartCoroutine(play->CheckNailMatchingProgress());
        StepSeconds(1.2);
        EXPECT_EQ(play->NailMatchingProgress, 4);
        EXPECT_FALSE(play->coinPop->activeSelf());
        play->isComplete[4] = true;
        play->StartCoroutine(play->CheckNailMatchingProgress());
        StepSeconds(1.2);
        EXPECT_EQ(play->NailMatchingProgress, 5);
        EXPECT_TRUE(play->coinPop->activeSelf());
    }
    // Each completion pays; only a level 0–19 sets its flag, and the record on disk has both.
    EXPECT_EQ(GameManager::instance->gameData->totalCoin, coins + 2 * match::MATCH_REWARD_COINS);
    const GameData saved = DataHelper::Load();
    EXPECT_TRUE(saved.hand19MatchComplete);
    EXPECT_EQ(saved.totalCoin, coins + 2 * match::MATCH_REWARD_COINS);
}

TEST_F(MatchPlayTest, BackButtonAsksOnlyWithAnUnfinishedHand) {
    for (int finished : {0, 1, 4, 5}) {
        MatchPlay* play = Play(0);
        play->NailMatchingProgress = finished;
        play->GoToMainMenu();
        EXPECT_EQ(play->leaveConfermationPopup->activeSelf(), finished >= 1 && finished <= 4) << finished;
    }
}

}  // namespace
}  // namespace game
