// The match menu's locks and page animation, the won marks, and the match controller's reward,
// flags and leave confirmation.
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DataHelper.h"
#include "game/core/GameManager.h"
#include "game/match/MatchDataHolder.h"
#include "game/match/MatchMenu.h"
#include "game/match/MatchPlay.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class MatchMenuTest : public testing::GameTest {
protected:
    // The record is saved before the manager is created, so that the manager starts from this
    // record and not from one left on disk.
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

// The first level tap takes the lock, so the second, for level 9, leaves the selection at 4. The
// gallery button still works after that, which shows that the level lock doesn't hold it.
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
    // The gallery picks a character at random, so the test can check only the range, from 0 up to
    // but not including the count.
    EXPECT_GE(Constant::SELECTEDCHARACTER, 0);
    EXPECT_LT(Constant::SELECTEDCHARACTER, MatchMenu::RANDOM_CHARACTER_COUNT);
}

// The flag sits on the manager, not on the menu, so it outlives a single menu and a later visit
// can see it.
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
    // Levels 0 and 19 are the two ends of the saved flags; level 1 stays unset to show a mark
    // being hidden.
    record.hand0MatchComplete = true;
    record.hand19MatchComplete = true;
    StartManager(record);
    const struct {
        int index;
        bool shown;
    } cases[] = {{0, true}, {1, false}, {19, true}, {20, true}, {-1, true}};  // outside 0–19: left as it is
    for (const auto& c : cases) {
        engine::GameObject* mark = engine::GameObject::Create("CheckHandMatchComplete");
        // The mark is inactive while the component gets its index, so its start code runs with the
        // index of this case and not with the default. An index with no flag leaves the object
        // active, as it was just set.
        mark->SetActive(false);
        mark->AddComponent<CheckHandMatchComplete>()->index = c.index;
        mark->SetActive(true);
        Step();
        EXPECT_EQ(mark->activeSelf(), c.shown) << c.index;
    }
}

class MatchPlayTest : public testing::GameTest {
protected:
    // The object stays inactive until both popups are assigned, because the component may use them
    // as soon as it starts. The popups begin hidden, so finding one active later proves that the
    // code under test opened it.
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

// Nail results are set by hand, so only the counting and the reward are tested. Four finished
// nails give a progress of 4 and no popup; the fifth gives 5, the popup and the coins.
TEST_F(MatchPlayTest, FiveFinishedNailsPayOnceAndRememberTheLevel) {
    DataHelper::Save(GameData{});
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const int coins = GameManager::instance->gameData->totalCoin;
    // Level 19 has a won flag and level 25 has none. Each pass makes its own popup, so one opened
    // for level 19 can't satisfy the check for level 25.
    for (int level : {19, 25}) {
        MatchPlay* play = Play(level);
        play->isComplete = {true, true, true, true, false};
        play->StartCoroutine(play->CheckNailMatchingProgress());
        // The count is finished by a coroutine some time after it is started, so the result is
        // read after 1.2 seconds and not straight away.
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
    // Loading again reads the disk and not the manager's memory, so this fails if the reward was
    // never saved.
    const GameData saved = DataHelper::Load();
    EXPECT_TRUE(saved.hand19MatchComplete);
    EXPECT_EQ(saved.totalCoin, coins + 2 * match::MATCH_REWARD_COINS);
}

TEST_F(MatchPlayTest, BackButtonAsksOnlyWithAnUnfinishedHand) {
    // The values lie on both sides of each limit: 0 and 5 leave without asking, 1 and 4 ask. A new
    // object for each value keeps an earlier popup out of the check.
    for (int finished : {0, 1, 4, 5}) {
        MatchPlay* play = Play(0);
        play->NailMatchingProgress = finished;
        play->GoToMainMenu();
        EXPECT_EQ(play->leaveConfermationPopup->activeSelf(), finished >= 1 && finished <= 4) << finished;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// One nail whose reference is pink with one gem: the colour stage, then the gem stage on real
// pictures, driven frame by frame.
class MatchPiecesTest : public testing::GameTest {
protected:
    // The pieces take their sprites from the real pictures, so the assets folder must be set
    // before the first one is made.
    MatchPiecesTest() { engine::Folders::SetAssetsPath(NIVETTA_ASSETS); }

    // The one entry of the test palette and also the fill of the painted layer, so the colour
    // stage is met without any brush strokes.
    static constexpr engine::Color32 PINK{255, 111, 174, 255};

    // Everything is assigned while the object is inactive and the finger is selected before it is
    // switched on. The two frames at the end let the component open nail 0 and create its target.
    MatchPlay* Play() {
        engine::GameObject* root = engine::GameObject::Create("MatchPlay");
        root->SetActive(false);
        auto* play = root->AddComponent<MatchPlay>();
        match::MatchDesign design;
        design.characterNumber = 2;
        design.nails.resize(match::NAIL_COUNT);
        // Picture 1, no tint (-1), size 0.35, at (0.1, 0.2). The other nails stay at their
        // defaults.
        design.nails[0].items.push_back({DesignItemType::GEMS, 1, -1, 0.35f, {0.1f, 0.2f, 0}});
        play->design = design;
        play->solidColor = {PINK};
        engine::GameObject* target = engine::GameObject::CreateTemplate("GemsTarget");
        target->AddComponent<MatchDataHolder>()->itemType = DesignItemType::GEMS;
        target->AddComponent<engine::SpriteRenderer>();
        // Templates are found by the item kind's enum value; this design needs the gem one alone.
        play->targetTemplates[static_cast<size_t>(DesignItemType::GEMS)] = target;
        holder = engine::GameObject::Create("stickerAndGemsHolder0");
        play->hooks.decorationHolder = [this](int f) { return f == 0 ? holder.get() : nullptr; };
        play->hooks.fingerViewOpen = [] { return true; };
        // The span only points into the fixture's vector, so that vector must not be resized while
        // the play object reads it.
        play->hooks.basePixels = [this] { return std::span<const engine::Color32>(base); };
        // Movable is mapped to the collider here, which lets the test read a locked piece from its
        // disabled collider.
        play->hooks.setPieceMovable = [](engine::GameObject* piece, bool movable) {
            piece->GetComponent<engine::BoxCollider2D>()->SetEnabled(movable);
        };
        Constant::SELECTEDFINGERID = 0;
        root->SetActive(true);
        Step(2);
        return play;
    }
    // A piece carries no index, so its sprite is all that tells picture 1 from picture 2. It is a
    // child of the holder, which puts its local position in the same space as the target's.
    engine::GameObject* Piece(int picture, engine::Vector3 at, float scale) {
        engine::GameObject* piece = engine::GameObject::Create("Gem", holder->transform());
        match::MatchItem item{DesignItemType::GEMS, picture, -1, scale, {}};
        piece->AddComponent<engine::SpriteRenderer>()->sprite = match::ItemSprite(item, 2);
        piece->AddComponent<engine::BoxCollider2D>();
        piece->transform()->SetLocalPosition(at);
        piece->transform()->SetLocalScale(engine::Vector3::one() * scale);
        return piece;
    }
    // Inactive children are included because the target is hidden until its stage opens; at(0)
    // throws if none was made.
    MatchDataHolder* Target() const { return holder->GetComponentsInChildren<MatchDataHolder>(true).at(0); }

    engine::Ref<engine::GameObject> holder;
    std::vector<engine::Color32> base = std::vector<engine::Color32>(match::NAIL_PIXELS, PINK);
};

TEST_F(MatchPiecesTest, ColourThenAGemThatSnapsAndMeetsWhenItsSizeRoundsToTheTarget) {
    MatchPlay* play = Play();
    ASSERT_EQ(play->openFinger, 0);
    EXPECT_FALSE(Target()->gameObject()->activeSelf());  // targets wait for their stage
    EXPECT_TRUE(play->CheckColorMatch().matched);
    // The design has no patterns or stickers, so the stage goes from colour straight to gems.
    EXPECT_EQ(play->stage, 6);
    EXPECT_TRUE(Target()->gameObject()->activeSelf());

    // The wrong picture, right on the target, never claims it.
    engine::GameObject* wrong = Piece(2, {0.1f, 0.2f, 0}, 0.35f);
    // Waits longer than the settling time, so it is the picture and not the wait that keeps the
    // target unclaimed. A partner id of 0 means no piece has claimed it.
    StepSeconds(MatchPlay::PIECE_SETTLE_SECONDS + 0.05);
    EXPECT_EQ(Target()->partnerInstanceId, 0);
    engine::Destroy(wrong);
    Step();

    // The right picture nearby claims it and snaps; too big, it waits for the scale slider.
    engine::GameObject* gem = Piece(1, {0.3f, 0.4f, 0}, 0.34f);
    // Popping in, its scale passes the target's size; only a settled piece counts.
    Step(2);
    // After two frames the piece isn't settled, so it claims nothing although its size, 0.34,
    // would already fit.
    EXPECT_EQ(Target()->partnerInstanceId, 0);
    gem->transform()->SetLocalScale(engine::Vector3::one() * 0.6f);
    StepSeconds(MatchPlay::PIECE_SETTLE_SECONDS);
    EXPECT_EQ(Target()->partnerInstanceId, gem->GetInstanceID());
    StepSeconds(0.3);
    // The piece was put down about 0.28 from the target and has been pulled onto it, from x 0.3 to
    // 0.1.
    EXPECT_NEAR(gem->transform()->localPosition().x, 0.1f, 1e-3f);
    // Claimed is not yet met: 0.6 doesn't round to the target's 0.3.
    EXPECT_FALSE(play->isNailComplete);
    // 0.34 and the target's 0.35 both round to 0.3.
    gem->transform()->SetLocalScale(engine::Vector3::one() * 0.34f);
    Step(2);
    // Meeting the target hides it and locks the piece. As it was the nail's last target, the nail
    // is complete as well.
    EXPECT_FALSE(Target()->gameObject()->activeSelf());
    EXPECT_FALSE(gem->GetComponent<engine::BoxCollider2D>()->enabledSelf());
    EXPECT_TRUE(play->isNailComplete);
    EXPECT_EQ(play->stage, MatchPlay::STAGE_DONE);
}

}  // namespace
}  // namespace game
