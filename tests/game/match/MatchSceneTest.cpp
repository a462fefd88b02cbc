// The built "MatchGamePlay" scene, played through its nails, palettes, sliders and the pointer:
// every level can be won, the tool menu offers only what the designs use, the reference hints,
// and one piece worked on its target at a time.
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataHelper.h"
#include "game/core/ShopCatalog.h"
#include "game/design/ClickOnNail.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/design/PaletteLocks.h"
#include "game/design/ToolTabs.h"
#include "game/design/UndoRedoButtons.h"
#include "game/match/MatchCheck.h"
#include "game/match/MatchDataHolder.h"
#include "game/match/MatchPlay.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/core/GameFixture.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

using match::MatchItem;

class MatchSceneTest : public GameTest {
protected:
    // The scene of `level` with no character pack bought, the hand in place.
    void Build(int level) {
        DataHelper::Save(GameData{});
        Constant::SELECTEDLEVELDATA = level;
        scenes::BuildMatchGamePlay();
        Step(2);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        play = MatchPlay::instance.get();
        ASSERT_TRUE(scene && menu && play && play->design);
        StepSeconds(1);
    }
    // A tap on nail `f` of the hand, then the finger view with its reference once the finger is up.
    void Open(int f) {
        const engine::Vector3 nail = scene->allFingerNail[static_cast<size_t>(f)]->transform()->position();
        Pointer(engine::InputEvent::Kind::PointerDown, nail);
        Pointer(engine::InputEvent::Kind::PointerUp, nail);
        StepSeconds(1.2);
    }
    static engine::GameObject* FindUnder(engine::Transform* root, const std::string& name) {
        if (root->gameObject()->name == name && root->gameObject()->activeInHierarchy()) return root->gameObject();
        for (int i = 0; i < root->childCount(); ++i)
            if (engine::GameObject* found = FindUnder(root->GetChild(i), name)) return found;
        return nullptr;
    }
    // Presses the shown button `name` (a release over it), looked up on the scene's canvas.
    void Press(const std::string& name) {
        engine::GameObject* button = FindUnder(scene->paintPanel->transform()->parent(), name);
        ASSERT_TRUE(button) << name;
        button->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
    }
    // Strokes over the top layer with the largest brush until a release finds the colour met.
    void PaintNail() {
        Constant::PAINTBRASHSIZE = 40;
        engine::Transform* drawing = menu->nailDrawingHolder[static_cast<size_t>(Constant::SELECTEDFINGERID)]->transform();
        const engine::Bounds box = drawing->GetChild(drawing->childCount() - 1)->gameObject()->GetComponent<engine::BoxCollider2D>()->bounds();
        const float step = box.size().x / match::NAIL_WIDTH * 40;
        for (float y = box.min.y + step / 2; y < box.max.y + step / 2; y += step * 1.5f) {
            Pointer(engine::InputEvent::Kind::PointerDown, {box.min.x, y, 0});
            for (float x = box.min.x; x < box.max.x + step; x += step) Pointer(engine::InputEvent::Kind::PointerMove, {x, y, 0});
            Pointer(engine::InputEvent::Kind::PointerUp, {box.max.x, y, 0});
            if (play->stage != MatchPlay::STAGE_COLOUR || play->isNailComplete) return;
        }
    }
    engine::Transform* Holder() const { return menu->stickerAndGemsHolder[static_cast<size_t>(Constant::SELECTEDFINGERID)]->transform(); }
    std::vector<Gems*> Pieces() const { return Holder()->gameObject()->GetComponentsInChildren<Gems>(true); }
    // Drags `piece` by the pointer from its centre to `local` in the nail's decoration holder.
    void DragTo(engine::GameObject* piece, engine::Vector3 local) {
        Pointer(engine::InputEvent::Kind::PointerDown, piece->transform()->position());
        Pointer(engine::InputEvent::Kind::PointerMove, Holder()->position() + local);
        Step(2);
        Pointer(engine::InputEvent::Kind::PointerUp, Holder()->position() + local);
    }
    static std::string PaletteButton(DesignItemType kind, int index) {
        switch (kind) {
            case DesignItemType::WHITESTICKER: return "CreateWhiteSticker#" + std::to_string(index);
            case DesignItemType::GEMS: return "CreateGems#" + std::to_string(index);
            default: return "CreateSticker#" + std::to_string(index);  // patterns and colour stickers: each on its own tab
        }
    }
    // Copies one reference piece as a player does: from its palette, onto its target, sized and tinted with the sliders.
    void Copy(const MatchItem& item) {
        const size_t before = Pieces().size();
        Press(PaletteButton(item.itemType, item.indexNumber));
        const std::vector<Gems*> pieces = Pieces();
        ASSERT_GT(pieces.size(), before) << "no piece placed for " << PaletteButton(item.itemType, item.indexNumber);
        engine::GameObject* piece = pieces.back()->gameObject();
        Step(20);  // popped in
        if (item.itemType != DesignItemType::PATTERN) DragTo(piece, item.position);
        Step(2);
        scene->Sliders().scaleSlider->SetValue(item.size);
        Step(2);
        if (item.colorIndex >= 0) scene->Sliders().colorSlider->SetValue(static_cast<float>(item.colorIndex));
        Step(2);
    }
    // The whole nail: its colour, then each stage's pieces in the order the stages open.
    void Solve(int f) {
        Open(f);
        const match::MatchNail& nail = play->design->nails[static_cast<size_t>(f)];
        Press(nail.solid ? "SelectColor#" + std::to_string(nail.colorIndex) : "SelectGradent#" + std::to_string(nail.colorIndex));
        PaintNail();
        Step(2);
        ASSERT_NE(play->stage, MatchPlay::STAGE_COLOUR) << "nail " << f << ": the colour was not met";
        for (DesignItemType kind : {DesignItemType::PATTERN, DesignItemType::WHITESTICKER, DesignItemType::COLORSTICKER, DesignItemType::GEMS})
            for (const MatchItem& item : nail.items) {
                if (item.itemType != kind) continue;
                if (kind == DesignItemType::PATTERN && play->stage != 3) break;  // the first pattern met ends the stage
                Copy(item);
            }
        EXPECT_TRUE(play->isNailComplete) << "nail " << f;
        StepSeconds(1.5);
        if (play->progressPanel->activeSelf()) {
            StepSeconds(0.6);  // the bar grows
            play->HandButtnClickFromNextBtn();
        }
        StepSeconds(2.2);  // the hand back and the progress counted
    }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
    MatchPlay* play = nullptr;
};

class EveryLevel : public MatchSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, CanBeWonWithWhatTheSceneOffers) {
    const int level = GetParam();
    Build(level);
    for (int f = 0; f < match::NAIL_COUNT; ++f) {
        Solve(f);
        ASSERT_EQ(play->NailMatchingProgress, f + 1) << "level " << level << " nail " << f;
    }
    EXPECT_TRUE(play->coinPop->activeSelf());
    EXPECT_TRUE(*UnlockFlag(*GameManager::instance->gameData, "hand" + std::to_string(level) + "MatchComplete"));
}

INSTANTIATE_TEST_SUITE_P(MatchLevels, EveryLevel, ::testing::Range(0, match::LEVEL_COUNT));

TEST_F(MatchSceneTest, BackKeyKeepsTheMatchBookkeepingAndAsksBeforeLeaving) {
    Build(0);
    Solve(0);
    ASSERT_EQ(play->NailMatchingProgress, 1);
    Open(1);
    play->PlayNailRefTapAnimation();
    Back();
    EXPECT_FALSE(play->isNailRefTap) << "first the reference goes back";
    EXPECT_TRUE(scene->paintPanel->activeSelf());
    Back();
    StepSeconds(2.2);
    EXPECT_FALSE(scene->paintPanel->activeSelf());
    EXPECT_EQ(play->NailMatchingProgress, 1) << "the unfinished nail is not counted";
    EXPECT_FALSE(play->isComplete[1]);
    Back();
    EXPECT_TRUE(play->leaveConfermationPopup->activeSelf()) << "one finished nail: ask before leaving";
}

TEST_F(MatchSceneTest, OffersOnlyTheMatchToolsAndNoLocks) {
    Build(14);
    engine::Transform* row = scene->paintPanel->transform()->Find("ToolBar/ToolTabs/Content");
    ASSERT_TRUE(row);
    std::vector<std::string> tabs;
    for (int i = 0; i < row->childCount(); ++i) tabs.push_back(row->GetChild(i)->gameObject()->name);
    EXPECT_EQ(tabs, (std::vector<std::string>{"ActiveSpecificItem#0", "ActiveSpecificItem#1", "ActiveSpecificItem#2", "ActiveSpecificItem#3",
                                              "ActiveSpecificItem#4", "ActiveSpecificItem#5", "ActiveSpecificItem#6"}));
    // The row holds all seven, so the last one scrolls into reach.
    auto* content = static_cast<engine::RectTransform*>(row);
    EXPECT_GE(content->sizeDelta.x, 7 * (scenes::gameplay::TAB_SIZE + scenes::gameplay::TAB_GAP));
    EXPECT_FALSE(scene->Sliders().rotationSlider);
    EXPECT_TRUE(scene->Sliders().scaleSlider && scene->Sliders().colorSlider);
    // The hand panel: backgrounds, nail shapes and skin tones; no rings or tattoos.
    EXPECT_EQ(scene->allItemHolder.size(), 3u);
    EXPECT_EQ(scene->handPanel->transform()->Find("HandBar/ActiveSpecificItem#3"), nullptr);
    EXPECT_NE(scene->handPanel->transform()->Find("HandBar/ActiveSpecificItem#2"), nullptr);
    // Without character 5's pack the gems still go on.
    Open(0);
    menu->ActiveSpecificItem(game::TAB_GEMS);
    Step();
    EXPECT_FALSE(menu->GetComponent<PaletteLocks>()->gemsLock);
    Press("CreateGems#3");
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(MatchSceneTest, ShapeTabPressedTwicePicksTwiceOpensOnceAndNeverShapes067) {
    Build(3);
    engine::Random::InitState(7);
    std::set<int> picked;
    for (int press = 0; press < 60; ++press) {
        scene->ActiveSpecificItem(HandItemSelector::TAB_NAIL_SHAPES);
        picked.insert(Constant::SELECTEDNAIL);
        EXPECT_TRUE(scene->allItemHolder[HandItemSelector::TAB_NAIL_SHAPES]->activeSelf());
        EXPECT_EQ(scene->lastIndex, HandItemSelector::TAB_NAIL_SHAPES);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3, 4, 5, 8}));
}

TEST_F(MatchSceneTest, ReferenceHintsComeIntoViewAndBackAndHoldTheBrushAndTheNails) {
    Build(0);
    const engine::Vector3 handRest = play->handRef->transform()->localPosition();
    play->PlayHandRefTapAnimation();
    StepSeconds(0.5);
    EXPECT_GT(play->handRef->transform()->localScale().x, 0.5f);
    EXPECT_TRUE(play->handRefCover->activeSelf());
    // A nail tap while the reference hand is in view does nothing.
    scene->allFingerNail[2]->GetComponent<ClickOnNail>()->OnMouseUpAsButton();
    StepSeconds(1.2);
    EXPECT_FALSE(scene->paintPanel->activeSelf());
    // The player's hand has stepped down out of the large reference's way.
    EXPECT_LT(scene->hand->transform()->position().y, HandItemSelector::OFF_SCREEN_Y + 0.1f);
    FindUnder(play->handRefCover->transform(), "PlayHandRefTapAnimation")->GetComponent<engine::Button>()->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_NEAR(scene->hand->transform()->position().y, HandItemSelector::HAND_Y, 1e-3f) << "and is back";
    EXPECT_NEAR(play->handRef->transform()->localPosition().y, handRest.y, 1e-3f);
    EXPECT_FALSE(play->handRefCover->activeSelf());

    Open(2);
    ASSERT_TRUE(scene->paintPanel->activeSelf());
    Press("PlayNailRefTapAnimation");
    StepSeconds(0.5);
    EXPECT_TRUE(play->isNailRefTap);
    EXPECT_GT(play->fingureRef->transform()->localScale().x, 1);
    // The brush leaves the nail alone while the reference finger is in view.
    engine::Transform* drawing = menu->nailDrawingHolder[2]->transform();
    for (PaintManager* layer : drawing->gameObject()->GetComponentsInChildren<PaintManager>()) EXPECT_FALSE(layer->enabled());
    Press("PlayNailRefTapAnimation");
    StepSeconds(0.5);
    EXPECT_FALSE(play->isNailRefTap);
    EXPECT_LT(play->fingureRef->transform()->localScale().x, 1);
    Press("SelectColor#13");
    PaintNail();
    EXPECT_TRUE(play->isNailComplete) << "painting goes on once the reference is back";
    // A colour-only nail goes back by itself a second later, without the progress panel.
    StepSeconds(0.9);
    EXPECT_TRUE(scene->paintPanel->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(scene->paintPanel->activeSelf());
    EXPECT_FALSE(play->progressPanel->activeSelf());
}

TEST_F(MatchSceneTest, APieceOnItsTargetBlocksEveryOtherUntilItIsMet) {
    Build(14);  // nail 0: gradient 18, two gems 3 side by side and a gem 4 below
    Solve(0);
    ASSERT_EQ(play->NailMatchingProgress, 1);
    Open(1);  // gradient 19, gems 5, 5 and 6
    Press("SelectGradent#19");
    PaintNail();
    Step(2);
    ASSERT_EQ(play->stage, game::TAB_GEMS);
    Press("CreateGems#5");
    Step(20);
    Press("CreateGems#6");
    Step(20);
    std::vector<Gems*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    engine::GameObject* first = pieces[0]->gameObject();
    engine::GameObject* other = pieces[1]->gameObject();
    DragTo(first, {-0.35f, 0.2f, 0});
    Step(2);
    // Snapped, too big: it is being sized, and nothing else moves or comes.
    EXPECT_TRUE(menu->isClickBlock);
    EXPECT_FALSE(other->GetComponent<engine::BoxCollider2D>()->enabledSelf());
    EXPECT_FALSE(other->GetComponent<Gems>()->enabled());
    Press("CreateGems#5");
    EXPECT_EQ(Pieces().size(), 2u);
    // The other gem right on its own target is not matched meanwhile.
    other->transform()->SetLocalPosition({0, -0.8f, 0});
    other->transform()->SetLocalScale(engine::Vector3::one() * 0.7f);
    Step(3);
    for (MatchDataHolder* target : Holder()->gameObject()->GetComponentsInChildren<MatchDataHolder>())
        if (target->itemIndexNumber == 6) {
            EXPECT_EQ(target->partnerInstanceId, 0);
        }
    scene->Sliders().scaleSlider->SetValue(0.6f);
    Step(2);
    // Met: the block lifts, and the other gem meets its own target.
    EXPECT_FALSE(menu->isClickBlock);
    EXPECT_FALSE(first->GetComponent<engine::BoxCollider2D>()->enabledSelf());
    Step(3);
    EXPECT_FALSE(other->GetComponent<engine::BoxCollider2D>()->enabledSelf()) << "met in its turn";
    // Leaving the unfinished nail (after seeing what differs) resets it and leaves nothing blocked;
    // its targets stay for the next try.
    play->HandButtonClick();
    ASSERT_TRUE(play->paintingLeavePop->activeSelf());
    Press("TryAgain");
    StepSeconds(2.2);
    EXPECT_FALSE(menu->isClickBlock);
    EXPECT_EQ(play->NailMatchingProgress, 1);
    EXPECT_TRUE(Pieces().empty());
    const std::vector<MatchDataHolder*> targets = Holder()->gameObject()->GetComponentsInChildren<MatchDataHolder>(true);
    EXPECT_EQ(targets.size(), 3u);
    Open(1);
    Press("SelectGradent#19");
    PaintNail();
    Step(2);
    for (MatchDataHolder* target : targets) EXPECT_TRUE(target->gameObject()->activeSelf() && target->partnerInstanceId == 0);
}

TEST_F(MatchSceneTest, NailsStartWithFifteenOfEachKindAndATapOverAControlOpensNothing) {
    Build(0);
    for (int f = 0; f < match::NAIL_COUNT; ++f)
        for (DesignItemType kind : ALLOWANCE_KINDS) EXPECT_EQ(*Constant::AllowanceCounter(kind, f), 15) << f;
    // A release over the hand panel's home button, as if the finger slid off a control onto the nail.
    engine::Transform* home = scene->handPanel->transform()->Find("GoToMainMenu");
    ASSERT_TRUE(home);
    const engine::Rect r = static_cast<engine::RectTransform*>(home)->ScreenRect();
    engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, r.center()});
    Step();
    scene->allFingerNail[1]->GetComponent<ClickOnNail>()->OnMouseUpAsButton();
    StepSeconds(1.2);
    EXPECT_FALSE(scene->paintPanel->activeSelf());
    Open(1);
    EXPECT_TRUE(scene->paintPanel->activeSelf()) << "a tap on the nail itself opens it";
}

// What is drawn over the undo and redo buttons, in the hand view and the finger view: no visible
// picture or text that comes later in the canvas may overlap them.
TEST_F(MatchSceneTest, NothingCoversUndoOrRedo) {
    Build(16);
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto check = [&](engine::Transform* panel, const char* view) {
        const std::vector<engine::Graphic*> drawn = scene->handPanel->transform()->parent()->gameObject()->GetComponentsInChildren<engine::Graphic>();
        for (const char* name : {"Undo", "Redo"}) {
            engine::Transform* button = panel->Find(name);
            ASSERT_TRUE(button) << view << " " << name;
            const engine::Rect at = static_cast<engine::RectTransform*>(button)->ScreenRect();
            bool after = false;
            for (engine::Graphic* g : drawn) {
                engine::Transform* t = g->transform();
                if (t == button) after = true;
                if (!after || t == button || t->IsChildOf(button) || g->color.a <= 0.01f) continue;
                EXPECT_FALSE(overlaps(at, static_cast<engine::RectTransform*>(t)->ScreenRect()))
                    << view << ": " << t->gameObject()->name << " is drawn over " << name;
            }
        }
    };
    check(scene->handPanel->transform(), "hand view");
    Open(0);
    check(scene->paintPanel->transform(), "finger view");
}

// The badge under the reference nail reads the number on the button that paints it, for glitters
// and gradients (numbered within their tab) as for the solid colours.
TEST_F(MatchSceneTest, TheReferenceBadgeNamesTheButtonThatPaintsIt) {
    Build(14);  // nail 0: glitter 18, the seventh glitter
    Open(0);
    EXPECT_EQ(play->colorNumber->text, "7");
    engine::GameObject* button = FindUnder(scene->paintPanel->transform(), "SelectGradent#18");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->transform()->Find("Number/Text")->gameObject()->GetComponent<engine::Text>()->text, "7");
    ASSERT_TRUE(FindUnder(scene->paintPanel->transform(), "SelectGradent#4") == nullptr) << "gradients are on their own tab";
    menu->ActiveSpecificItem(TAB_GRADIENTS);
    Step();
    EXPECT_EQ(FindUnder(scene->paintPanel->transform(), "SelectGradent#4")->transform()->Find("Number/Text")->gameObject()->GetComponent<engine::Text>()->text,
              "5");
}

// Level 7's white stickers must be tinted to 370 of the bar's 420 steps: the colour slider marks
// the place with a star and the knob settles there from near enough, so a finger meets the ±2.
TEST_F(MatchSceneTest, TheColourSliderMarksTheReferenceTintAndTheKnobSettlesOnIt) {
    Build(7);  // nail 0: colour 25 and white sticker 0 of size 0.6, tint 370
    const MatchItem sticker = play->design->nails[0].items.at(0);
    ASSERT_EQ(sticker.colorIndex, 370);
    Open(0);
    Press("SelectColor#25");
    PaintNail();
    Step(2);
    ASSERT_EQ(play->stage, game::TAB_WHITE_STICKERS);
    Press("CreateWhiteSticker#0");
    Step(20);
    DragTo(Pieces().back()->gameObject(), sticker.position);
    Step(2);
    engine::GameObject* mark = FindUnder(scene->Sliders().colorSlider->transform(), "TintMark");
    EXPECT_FALSE(mark) << "no mark while the size is worked";
    EXPECT_FALSE(scene->Sliders().colorSlider->gameObject()->activeSelf());
    scene->Sliders().scaleSlider->SetValue(sticker.size);
    Step(2);
    ASSERT_TRUE(scene->Sliders().colorSlider->gameObject()->activeSelf()) << "the size is right: the colour comes";
    mark = FindUnder(scene->Sliders().colorSlider->transform(), "TintMark");
    ASSERT_TRUE(mark);
    EXPECT_NEAR(static_cast<engine::RectTransform*>(mark->transform())->anchorMin.y, 370.0f / scene->Sliders().colorSlider->maxValue, 1e-4f);
    struct Case { float movedTo, restsAt; bool met; };
    for (const Case& c : {Case{330, 330, false}, Case{345, 345, false}, Case{394.5f, 394.5f, false}, Case{348, 370, true}}) {
        scene->Sliders().colorSlider->SetValue(c.movedTo);
        Step(2);
        EXPECT_EQ(scene->Sliders().colorSlider->value(), c.restsAt) << c.movedTo;
        EXPECT_EQ(play->isNailComplete, c.met) << c.movedTo;
    }
    EXPECT_FALSE(FindUnder(scene->Sliders().colorSlider->transform(), "TintMark")) << "met: the mark goes";
}

// Leaving a nail that is not finished first shows the reference beside the player's nail with what
// differs blinking; going on keeps everything, trying again wipes the nail as one undo step.
TEST_F(MatchSceneTest, WhatDiffersComesBeforeAWipeAndUndoBringsTheWorkBack) {
    Build(13);  // nail 0: colour 0 and gem 0
    Open(0);
    engine::Transform* drawing = menu->nailDrawingHolder[0]->transform();
    const engine::Vector3 fingerAt = scene->finger->transform()->position();
    Press("SelectColor#5");  // not the reference's colour
    PaintNail();
    ASSERT_EQ(play->stage, MatchPlay::STAGE_COLOUR);
    auto* polish = drawing->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();

    Press("HandButtonClick");
    StepSeconds(MatchPlay::PULSE_SECONDS);
    ASSERT_TRUE(play->paintingLeavePop->activeSelf());
    EXPECT_TRUE(scene->paintPanel->activeSelf()) << "still on the nail";
    EXPECT_EQ(play->differingLayerIcon->sprite, play->stageIcons[0]) << "the colour is what differs";
    EXPECT_LT(polish->color.a, 0.6f) << "the paint blinks";
    EXPECT_LT(scene->finger->transform()->position().x, -0.5f);
    EXPECT_GT(play->fingureRef->transform()->position().x, 0.5f);
    EXPECT_NEAR(play->fingureRef->transform()->position().y,
                menu->stickerAndGemsHolder[0]->transform()->position().y, 0.05f) << "side by side";
    for (PaintManager* layer : drawing->gameObject()->GetComponentsInChildren<PaintManager>()) EXPECT_FALSE(layer->enabled());

    Press("ClosePaintingLeavePop");
    EXPECT_FALSE(play->paintingLeavePop->activeSelf());
    EXPECT_EQ(polish->color.a, 1.0f);
    EXPECT_NEAR(scene->finger->transform()->position().x, fingerAt.x, 1e-3f);
    EXPECT_TRUE(drawing->GetChild(drawing->childCount() - 1)->gameObject()->GetComponent<PaintManager>()->enabled()) << "painting goes on";

    Press("HandButtonClick");
    Press("TryAgain");
    StepSeconds(2.2);
    EXPECT_FALSE(scene->paintPanel->activeSelf());
    EXPECT_EQ(drawing->childCount(), 0) << "wiped";
    engine::SpriteRenderer* onHand = scene->allFingerNail[0]->transform()->Find("nailPolish")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(onHand->sprite);

    UndoRedoButtons::Undo();
    Step();
    ASSERT_GT(drawing->childCount(), 0) << "undo brings the paint back";
    ASSERT_TRUE(menu->oldSprite[0]);
    // The nail as it was left: painted all over with colour 5.
    const std::vector<engine::Color32> colour5(match::NAIL_PIXELS, play->solidColor[5]);
    EXPECT_TRUE(match::CheckColorMatch(menu->oldSprite[0]->sprite->texture->GetPixels32(), {}, colour5).matched);
    EXPECT_EQ(onHand->sprite, menu->oldSprite[0]->sprite) << "and the hand shows it";
    const int keptLayers = drawing->childCount();
    engine::SpriteRenderer* keptBase = menu->oldSprite[0].get();
    UndoRedoButtons::Redo();
    Step();
    EXPECT_EQ(drawing->childCount(), 0);
    // Back on the wiped nail, which starts a fresh layer; undo then brings the old work back in its place.
    Open(0);
    ASSERT_GT(drawing->childCount(), 0);
    UndoRedoButtons::Undo();
    Step();
    EXPECT_EQ(drawing->childCount(), keptLayers);
    EXPECT_EQ(menu->oldSprite[0].get(), keptBase);
    EXPECT_EQ(drawing->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>(), keptBase) << "the base first";

    // The work goes on from where it was: the right colour over it meets the reference.
    Press("SelectColor#0");
    PaintNail();
    Step(2);
    EXPECT_EQ(play->stage, game::TAB_GEMS);
    // A wrong gem: the gems are what differs, on both nails.
    Press("CreateGems#3");
    Step(20);
    play->HandButtonClick();
    StepSeconds(MatchPlay::PULSE_SECONDS);
    EXPECT_EQ(play->differingLayerIcon->sprite, play->stageIcons[game::TAB_GEMS]);
    EXPECT_LT(Pieces().back()->GetComponent<engine::SpriteRenderer>()->color.a, 0.6f);
    Back();
    EXPECT_FALSE(play->paintingLeavePop->activeSelf()) << "the back key goes on painting";
    EXPECT_EQ(Pieces().back()->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
}

}  // namespace
}  // namespace game::testing
