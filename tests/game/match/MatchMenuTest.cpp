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
#include "game/core/ShopCatalog.h"
#include "game/scenes/StartupScenes.h"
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

TEST_F(MatchMenuTest, OpensAtThePageOfTheFirstLevelNotWonYet) {
    struct Case { std::vector<int> won; int page; };
    for (const Case& c : {Case{{}, 0}, Case{{0, 1, 2, 3, 4}, 1}, Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 6},
                          Case{{0, 1, 2, 4}, 1}}) {
        GameData record;
        for (int level : c.won) *UnlockFlag(record, "hand" + std::to_string(level) + "MatchComplete") = true;
        StartManager(record);
        for (bool firstVisit : {true, false}) {
            GameManager::instance->handScrollAnim = !firstVisit;
            scenes::BuildMatchMenu();
            StepSeconds(MatchMenu::PAGE_COUNT * MatchMenu::PAGE_ANIMATION_STEP_SECONDS + 0.5);
            EXPECT_EQ(MatchMenu::instance->snap->CurrentPage(), c.page) << c.won.size() << " won, first visit " << firstVisit;
            engine::Destroy(MatchMenu::instance->gameObject());
            Step();
        }
        engine::Destroy(GameManager::instance->gameObject());
        Step();
    }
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

    // Nail 0's reference: pink with `items` (by default one gem 1 of size 0.35).
    MatchPlay* Play(std::vector<match::MatchItem> items = {{DesignItemType::GEMS, 1, -1, 0.35f, {0.1f, 0.2f, 0}}}) {
        engine::GameObject* root = engine::GameObject::Create("MatchPlay");
        root->SetActive(false);
        auto* play = root->AddComponent<MatchPlay>();
        match::MatchDesign design;
        design.characterNumber = 2;
        design.nails.resize(match::NAIL_COUNT);
        design.nails[0].items = std::move(items);
        play->design = design;
        play->solidColor = {PINK};
        for (DesignItemType kind : {DesignItemType::PATTERN, DesignItemType::GEMS, DesignItemType::COLORSTICKER, DesignItemType::WHITESTICKER}) {
            engine::GameObject* target = engine::GameObject::CreateTemplate("Target");
            target->AddComponent<MatchDataHolder>()->itemType = kind;
            if (kind == DesignItemType::PATTERN)
                engine::GameObject::Create("Picture", target->transform())->AddComponent<engine::SpriteRenderer>();
            else
                target->AddComponent<engine::SpriteRenderer>();
            play->targetTemplates[static_cast<size_t>(kind)] = target;
        }
        holder = engine::GameObject::Create("stickerAndGemsHolder0");
        play->hooks.decorationHolder = [this](int f) { return f == 0 ? holder.get() : nullptr; };
        play->hooks.fingerViewOpen = [] { return true; };
        play->hooks.basePixels = [this] { return std::span<const engine::Color32>(base); };
        play->hooks.setPieceMovable = [](engine::GameObject* piece, bool movable) {
            piece->GetComponent<engine::BoxCollider2D>()->SetEnabled(movable);
        };
        // A piece's palette number is in its name ("Gem#3"); the design colour is a plain value here.
        play->hooks.pieceNumber = [](const engine::GameObject* piece) { return std::stoi(piece->name.substr(piece->name.find('#') + 1)); };
        play->hooks.paintSliderValue = [this] { return sliderValue; };
        play->hooks.resetDesignColour = [this] {
            sliderValue = MatchPlay::RESET_SLIDER_VALUE;
            ++resets;
        };
        Constant::SELECTEDFINGERID = 0;
        root->SetActive(true);
        Step(2);
        return play;
    }
    // A placed piece of palette number `picture`; a pattern's picture (which the size is read from) is its first child.
    engine::GameObject* Piece(int picture, engine::Vector3 at, float scale, DesignItemType kind = DesignItemType::GEMS) {
        engine::GameObject* piece = engine::GameObject::Create("Piece#" + std::to_string(picture), holder->transform());
        match::MatchItem item{kind, picture, -1, scale, {}};
        engine::GameObject* shown = piece;
        if (kind == DesignItemType::PATTERN) shown = engine::GameObject::Create("Picture", piece->transform());
        shown->AddComponent<engine::SpriteRenderer>()->sprite = match::ItemSprite(item, 2);
        piece->AddComponent<engine::BoxCollider2D>();
        piece->transform()->SetLocalPosition(at);
        shown->transform()->SetLocalScale(engine::Vector3::one() * scale);
        return piece;
    }
    MatchDataHolder* Target() const { return holder->GetComponentsInChildren<MatchDataHolder>(true).at(0); }

    engine::Ref<engine::GameObject> holder;
    int sliderValue = 0, resets = 0;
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

// One reference piece and one placed piece on it: whether the piece holds the target (same palette
// number) and whether it meets it (size to a tenth; patterns and white stickers also a slider value
// within two of the reference's colour index, white stickers starting from the reset value 10).
TEST_F(MatchPiecesTest, PictureNumberSizeAndTintDecideEachPiece) {
    constexpr int UNTOUCHED = -1;
    struct Case {
        const char* what;
        DesignItemType kind;
        int targetNumber, targetColour;
        float targetSize;
        int pieceNumber;
        float pieceScale;
        int slider;  // moved to after the tint stage began; UNTOUCHED leaves it
        bool holds, meets;
    };
    using enum DesignItemType;
    const Case cases[] = {
        {"gem, its number and size", GEMS, 1, -1, 0.35f, 1, 0.34f, UNTOUCHED, true, true},
        {"gem, another number", GEMS, 1, -1, 0.35f, 2, 0.35f, UNTOUCHED, false, false},
        {"gem, a size off by a tenth", GEMS, 1, -1, 0.35f, 1, 0.24f, UNTOUCHED, true, false},
        {"colour sticker, another number", COLORSTICKER, 4, -1, 0.6f, 3, 0.6f, UNTOUCHED, false, false},
        {"white sticker 10, met as its size matches", WHITESTICKER, 2, 10, 0.5f, 2, 0.5f, UNTOUCHED, true, true},
        {"white sticker 8", WHITESTICKER, 2, 8, 0.5f, 2, 0.5f, UNTOUCHED, true, true},
        {"white sticker 12", WHITESTICKER, 2, 12, 0.5f, 2, 0.5f, UNTOUCHED, true, true},
        {"white sticker 7", WHITESTICKER, 2, 7, 0.5f, 2, 0.5f, UNTOUCHED, true, false},
        {"white sticker 13", WHITESTICKER, 2, 13, 0.5f, 2, 0.5f, UNTOUCHED, true, false},
        {"white sticker 330, slider 332", WHITESTICKER, 2, 330, 0.5f, 2, 0.5f, 332, true, true},
        {"white sticker 330, slider 333", WHITESTICKER, 2, 330, 0.5f, 2, 0.5f, 333, true, false},
        {"white sticker, another number", WHITESTICKER, 2, 10, 0.5f, 5, 0.5f, UNTOUCHED, false, false},
        {"pattern 200, slider 198", PATTERN, 1, 200, 1.0f, 1, 1.0f, 198, true, true},
        {"pattern 200, slider 197", PATTERN, 1, 200, 1.0f, 1, 1.0f, 197, true, false},
        {"pattern, another number", PATTERN, 1, 200, 1.0f, 0, 1.0f, 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector3 at{0.1f, 0.2f, 0};
        MatchPlay* play = Play({{c.kind, c.targetNumber, c.targetColour, c.targetSize, c.kind == PATTERN ? engine::Vector3{} : at}});
        sliderValue = 0;
        resets = 0;
        ASSERT_TRUE(play->CheckColorMatch().matched);
        engine::GameObject* piece = Piece(c.pieceNumber, at, c.pieceScale, c.kind);
        StepSeconds(MatchPlay::PIECE_SETTLE_SECONDS + 0.05);
        if (c.slider != UNTOUCHED) sliderValue = c.slider;
        Step(2);
        EXPECT_EQ(Target()->partnerInstanceId == piece->GetInstanceID(), c.holds);
        EXPECT_EQ(!Target()->gameObject()->activeSelf(), c.meets);
        EXPECT_EQ(play->isNailComplete, c.meets);
        // A white sticker's tint starts from 10 (the design colour black); a met pattern leaves it there.
        EXPECT_EQ(resets, (c.kind == WHITESTICKER && c.holds) + (c.kind == PATTERN && c.meets)) << "resets";
        engine::Destroy(play->gameObject());
        engine::Destroy(holder.get());
        Step();
    }
}

}  // namespace
}  // namespace game
