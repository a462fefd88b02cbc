// Stencils and nail papers in the built "GamePlay" scene: laying, painting through and peeling a
// stencil sheet; laying, cutting and applying a nail paper; and how the tabs and the hand button
// treat both.
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "game/core/DataHelper.h"
#include "game/core/SoundManager.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/NailPaperTopPartRemove.h"
#include "game/design/PaletteLocks.h"
#include "game/design/StencilsTopPartRemover.h"
#include "game/design/ToolTabBar.h"
#include "game/scenes/GamePlayScene.h"
#include "game/ui/PressFeedback.h"
#include "tests/game/design/DesignFixture.h"

#include <algorithm>

namespace game::testing {
namespace {

using engine::Color32;

// FINGER indexes the per-nail holders, CHARACTER picks the folder in "Stencils/2/", and NAIL_SHAPE
// indexes the outline and mask pictures and ends the name of the cutting clip.
constexpr int FINGER = 2, CHARACTER = 2, NAIL_SHAPE = 3;

// The scene built for character 2 with nail 2 focused at the nail level, the colour tab open and its
// first colour painted in the middle of the nail.
class StencilAndNailPaperTest : public DesignTest {
protected:
    // The record and the character are set before the scene is built, so that the locks and the
    // character's stencils come from them. The two instance pointers are read only after the
    // build, as they belong to the new scene.
    void Build(const GameData& record = {}) {
        DataHelper::Save(record);
        Constant::SELECTEDCHARACTER = CHARACTER;
        scenes::BuildGamePlay();
        Step(2);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        ASSERT_TRUE(scene && menu && menu->stencilPrefab && menu->GetComponent<NailPaperSheet>()->nailPaperPrefab);
        // What a tap on nail 2 leads to.
        scene->ActiveSpecificNail(NAIL_SHAPE);
        // No real tap happens here, so the finger id is set by hand before NextButtonClick() moves
        // on to the nail.
        Constant::SELECTEDFINGERID = FINGER;
        scene->NextButtonClick();
        // The end state of the move to the nail is set directly: the hand is hidden and the finger
        // put at FINGER_Y. Tests then start from a fixed position without waiting.
        scene->hand->SetActive(false);
        scene->handPanel->SetActive(false);
        scene->finger->transform()->SetLocalPosition({scene->finger->transform()->localPosition().x, HandItemSelector::FINGER_Y, scene->finger->transform()->localPosition().z});
        scene->paintPanel->SetActive(true);
        menu->ActiveSpecificItem(0);
        Step();
        Paint(NailCentre());
    }

    engine::Vector2 NailCentre() const {
        const engine::Vector3 p = menu->nailDrawingHolder[FINGER]->transform()->position();
        return {p.x, p.y};
    }
    // Looks the tab up on the sheet lying there now, so a stencil must have been laid before this
    // is called.
    engine::Vector2 TabCentre() const {
        const engine::Transform* tab = menu->stencilObjectHolder->transform()->Find("PeelTab");
        return {tab->position().x, tab->position().y};
    }
    // Press and release each get a frame of their own, so the scene sees a touch that begins and
    // later ends.
    void Paint(engine::Vector2 at) {
        Down(at);
        Step();
        Up(at);
        Step();
    }
    engine::Transform* Layers() const { return menu->nailDrawingHolder[FINGER]->transform(); }
    engine::Transform* Decorations() const { return menu->stickerAndGemsHolder[FINGER]->transform(); }
    // The last child is the uppermost layer. It is looked up on each call because a merge removes
    // the stencil's layer and leaves the base as the last child, so a kept pointer could outlive
    // its layer.
    PaintManager* Top() const { return Layers()->GetChild(Layers()->childCount() - 1)->gameObject()->GetComponent<PaintManager>(); }
    // A merge gives the base a new sprite, so tests keep the old pointer and compare it to tell
    // whether a merge has happened.
    engine::SpritePtr BaseSprite() const { return menu->oldSprite[FINGER]->sprite; }
    // The base shows the paper's picture in a copy of its own, so paint on it never reaches the shared paper.
    bool BaseShows(const engine::SpritePtr& paper) const {
        const engine::SpritePtr base = BaseSprite();
        if (!base || !paper || base->texture == paper->texture) return false;
        const auto shown = base->texture->GetPixels32();
        const auto wanted = paper->texture->GetPixels32();
        // Both ends are passed, so pictures of different sizes count as different instead of being
        // read past the shorter one.
        return std::equal(shown.begin(), shown.end(), wanted.begin(), wanted.end());
    }
    engine::SpritePtr SheetPicture() const {
        return menu->stencilObjectHolder->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    // A wide touch in the middle of the nail with the design colour `colour`.
    void PaintWith(engine::Color colour) {
        // Colour and brush size are set before the touch that uses them. PAINTBRASHSIZE is shared
        // state and stays at 40 for later strokes of the test.
        scene->Sliders().patternColor = colour;
        Constant::PAINTBRASHSIZE = 40;
        Paint(NailCentre());
    }
    // Opens the stencil tab and lays stencil `index`, waiting until the tabs answer again.
    void LayStencil(int index) {
        // The stencil tab is opened before a stencil is chosen. A first sheet is ready within 1.05
        // s; replacing one takes about twice as long, so this wait suits only a nail without a
        // sheet.
        menu->ActiveSpecificItem(9);
        menu->SelectStencil(index);
        StepSeconds(1.05);
        ASSERT_TRUE(menu->isStencilReady);
    }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
};

TEST_F(StencilAndNailPaperTest, CharacterStencilIsLaidAndPaintedThroughItsHolesOnly) {
    Build();
    LayStencil(7);
    ASSERT_TRUE(menu->stencilObjectHolder);
    EXPECT_EQ(menu->stencilObjectHolder->transform()->parent(), Decorations());
    // Button 7 leads to picture 2 in the character's own folder, while button 3 leads to
    // "Stencils/common/3" in a later test. The number in the path is thus not always the button's
    // number.
    const engine::SpritePtr picture = engine::Resources::LoadSprite("Stencils/2/2");
    ASSERT_TRUE(picture);
    EXPECT_EQ(SheetPicture(), picture) << "button 7 of character 2 is its own stencil 2";
    // Two layers are the base and the stencil's own. Paint through the sheet goes to the upper one
    // until the sheet is taken away.
    ASSERT_EQ(Layers()->childCount(), 2);
    PaintManager* stencil = Top();
    EXPECT_EQ(stencil->imageType, ImageType::Stencil);
    EXPECT_TRUE(scene->stencilIdelTool->activeSelf());
    EXPECT_TRUE(scene->Sliders().colorSlider->gameObject()->activeSelf());
    EXPECT_FALSE(scene->Sliders().scaleSlider->gameObject()->activeSelf());

    const engine::Color colour{0.2f, 0.4f, 0.8f, 1};
    const Color32 pen = Color32::From(colour);
    PaintWith(colour);
    const auto holes = picture->texture->GetPixels32();
    int opaque = 0, open = 0, edge = 0;
    // The layer and the sheet's picture are compared index by index, so both must have the same
    // size and pixel order.
    for (size_t i = 0; i < holes.size(); ++i) {
        const Color32 painted = stencil->m_Colors[i];
        if (painted.a == 0) continue;  // outside the brush, or blocked by the sheet
        ASSERT_NE(holes[i].a, 255) << "paint under the sheet at pixel " << i;
        // Paint gets the alpha the sheet leaves over: a sheet pixel of alpha 0 gives paint of 255,
        // one of alpha 100 gives 155. Colour stays that of the pen.
        EXPECT_EQ(painted, (Color32{pen.r, pen.g, pen.b, uint8_t(255 - holes[i].a)})) << "pixel " << i;
        (holes[i].a == 0 ? open : edge)++;
    }
    // Solid pixels are counted over the whole sheet, because the loop above skips blocked ones.
    // Without solid, open and soft pixels all present, the checks in that loop could pass without
    // testing anything.
    for (const Color32 h : holes) opaque += h.a == 255;
    EXPECT_GT(open, 0);
    EXPECT_GT(edge, 0) << "the holes' soft edges give partly transparent paint";
    EXPECT_GT(opaque, 0);
}

TEST_F(StencilAndNailPaperTest, SameStencilTwiceLaysItOnceAndOnlyClicks) {
    Build();
    LayStencil(7);
    const engine::GameObject* sheet = menu->stencilObjectHolder.get();
    SoundManager* sound = SoundManager::instance.get();
    ASSERT_TRUE(sound);
    // The source is stopped first, so that isPlaying() below can only come from the second choice.
    sound->asForButtons->Stop();
    menu->SelectStencil(7);
    EXPECT_TRUE(sound->asForButtons->isPlaying());
    EXPECT_EQ(sound->asForButtons->clip, sound->buttonSound2);
    EXPECT_TRUE(menu->isStencilReady);
    // Waits longer than laying a sheet takes, so a second sheet or layer would have appeared by
    // the time the children are counted.
    StepSeconds(1.1);
    EXPECT_EQ(menu->stencilObjectHolder.get(), sheet);
    EXPECT_EQ(Decorations()->childCount(), 1);
    EXPECT_EQ(Layers()->childCount(), 2);
}

TEST_F(StencilAndNailPaperTest, AnotherStencilPeelsTheFirstAndTheTabsWaitAboutTwoSeconds) {
    Build();
    LayStencil(7);
    PaintWith({0, 1, 0, 1});
    const engine::SpritePtr before = BaseSprite();
    // The Ref turns false once its object is destroyed, which lets the test ask about the first
    // sheet after the holder has moved on to the next one.
    engine::Ref<engine::GameObject> first(menu->stencilObjectHolder.get());

    menu->SelectStencil(3);
    EXPECT_TRUE(log.Contains("remove called"));
    EXPECT_NE(BaseSprite(), before) << "the paint through the first sheet is merged at once";
    EXPECT_EQ(Layers()->childCount(), 1);
    // At 1.9 s the new sheet is still being laid, and 0.2 s later it is ready, so the wait ends
    // between 1.9 and 2.1 s. Both taps in between must have no effect.
    StepSeconds(1.9);
    menu->ActiveSpecificItem(0);
    scene->HandButtonClick();
    EXPECT_FALSE(menu->GetComponent<ToolTabBar>()->Content(0)->activeSelf()) << "tabs wait while the stencil is laid";
    EXPECT_TRUE(scene->paintPanel->activeSelf()) << "so does the hand button";
    EXPECT_FALSE(first) << "the first sheet is gone after its peel";
    ASSERT_TRUE(menu->stencilObjectHolder);
    EXPECT_EQ(SheetPicture(), engine::Resources::LoadSprite("Stencils/common/3"));
    StepSeconds(0.2);
    EXPECT_TRUE(menu->isStencilReady);
    // The same call that was ignored above now works, which shows that readiness alone made the
    // difference.
    menu->ActiveSpecificItem(0);
    EXPECT_TRUE(menu->GetComponent<ToolTabBar>()->Content(0)->activeSelf());
    ASSERT_EQ(Layers()->childCount(), 2) << "the sheet's merge keeps the colour tab's fresh layer";
    // Peeling by the pull tab leaves the top layer disabled. Here the top layer is the new one of
    // the colour tab, and it must still take paint after the sheet is merged.
    EXPECT_TRUE(Top()->enabled());
}

TEST_F(StencilAndNailPaperTest, TappingThePullTabPeelsTheSheetAndItsPaintStaysOnTheNail) {
    Build();
    LayStencil(3);
    PaintWith({1, 0, 0, 1});
    EXPECT_TRUE(menu->stencilObjectHolder) << "a stroke on the nail paints, it does not peel";
    engine::Ref<engine::GameObject> sheet(menu->stencilObjectHolder.get());
    // Copied before the peel, because the merge removes this layer and its pixels with it.
    const auto stencilPaint = Top()->m_Colors;

    // The touch lands on the pull tab instead of the nail's middle, where the earlier stroke
    // painted without peeling.
    Down(TabCentre());
    Step();
    Up(TabCentre());
    Step();
    ASSERT_TRUE(sheet);
    // The sheet still exists while its clip plays, yet its paint is already in the base. The merge
    // belongs to the start of the peel, not to its end.
    EXPECT_TRUE(sheet->GetComponent<StencilsTopPartRemover>()->isRemoving());
    EXPECT_EQ(sheet->GetComponent<engine::Animator>()->currentClipName(), "peel");
    EXPECT_EQ(Layers()->childCount(), 1) << "the stencil layer is merged into the base";
    EXPECT_FALSE(Top()->enabled()) << "and painting stops";
    const auto base = BaseSprite()->texture->GetPixels32();
    // Only paint of alpha 128 and more replaces the base, here with opaque red. Weaker paint is
    // mixed with what lies below, so its result depends on the base and is left out.
    for (size_t i = 0; i < base.size(); ++i)
        if (stencilPaint[i].a > 127) {
            ASSERT_EQ(base[i], (Color32{255, 0, 0, 255})) << "pixel " << i;
        }
    StepSeconds(1.0);
    EXPECT_FALSE(sheet);
}

TEST_F(StencilAndNailPaperTest, LockedOrMissingNailPaperPlacesNothingAndALockedOneOpensTheShop) {
    Build();
    menu->ActiveSpecificItem(8);
    // The marks begin at paper 4, so paper 12 has mark 8. Papers 1 and 2, used in other tests,
    // come before the first mark and can be laid without being bought.
    EXPECT_TRUE(menu->GetComponent<PaletteLocks>()->MarksOf(ShopItemType::Nailpaper)[12 - 4]->activeSelf());
    menu->SelectNailPaper(12);
    // The shop opens after the locked button's nudge, so the test waits for the nudge and a small
    // margin.
    StepSeconds(LOCKED_NUDGE_SECONDS + 0.05);
    EXPECT_TRUE(menu->shopPannel->activeSelf());
    EXPECT_EQ(Constant::ShopItemTypeIndex, static_cast<int>(ShopItemType::Nailpaper));
    // The shop is given the paper's own number, 12, not its place 8 among the marks.
    EXPECT_EQ(Constant::ShopItemIndex, 12);
    EXPECT_TRUE(log.Contains("nailpaper is lock"));
    EXPECT_FALSE(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder);
    EXPECT_EQ(Decorations()->childCount(), 0);

    // A free paper without a picture would wipe the nail once cut, so it is not laid either.
    menu->shopPannel->SetActive(false);
    Step();
    menu->SelectNailPaper(99);
    // Number 99 gets past the lock and fails at loading. The log must name the picture, and no
    // paper may be left in the holder.
    EXPECT_TRUE(log.ContainsError("NailPaper/99"));
    EXPECT_FALSE(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder);
}

TEST_F(StencilAndNailPaperTest, UnlockedPaperIsLaidOnceAFrameCutOnATapAndReplacesThePaintedWork) {
    GameData record;
    record.nailpaper12Unlock = true;
    Build(record);
    menu->ActiveSpecificItem(8);
    EXPECT_FALSE(menu->GetComponent<PaletteLocks>()->MarksOf(ShopItemType::Nailpaper)[12 - 4]->activeSelf()) << "a bought paper shows no lock";
    // Kept to show later that the base stays the very same sprite until the cut paper is applied.
    const engine::SpritePtr painted = BaseSprite();
    menu->SelectNailPaper(12);
    menu->SelectNailPaper(2);  // same frame: dropped
    ASSERT_TRUE(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder);
    engine::Ref<engine::GameObject> paper(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder.get());
    const engine::SpritePtr picture = engine::Resources::LoadSprite("NailPaper/12");
    EXPECT_EQ(paper->GetComponent<engine::SpriteRenderer>()->sprite, picture);
    EXPECT_EQ(paper->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite,
              scene->allNailOutline[NAIL_SHAPE]);
    // Child 0 of the paper carries the outline and child 1 the mask. Both must take the focused
    // nail's shape, and their order matters to this lookup.
    EXPECT_EQ(paper->transform()->GetChild(1)->gameObject()->GetComponent<engine::SpriteMask>()->sprite,
              scene->allNailImage[NAIL_SHAPE]);
    EXPECT_EQ(Decorations()->childCount(), 1);
    Step();

    // The tap goes to the same point as the one that cuts below, so the open shop is the only
    // thing that keeps the paper whole.
    menu->shopPannel->SetActive(true);
    Down(NailCentre());
    Step();
    Up(NailCentre());
    Step();
    EXPECT_FALSE(paper->GetComponent<NailPaperTopPartRemove>()->isPeeling()) << "a tap on the shop is not for the paper";
    menu->shopPannel->SetActive(false);
    Step();
    Down(NailCentre());
    Step();
    Up(NailCentre());
    EXPECT_EQ(SoundManager::instance->asForAnySFX->clip, SoundManager::instance->knifeSound);
    // The clip is chosen by nail shape, so shape 3 plays "cut3".
    EXPECT_EQ(paper->GetComponent<engine::Animator>()->currentClipName(), "cut" + std::to_string(NAIL_SHAPE));
    // The checks at 0.9 s and 1.1 s after the tap enclose the moment at which the paper is
    // applied.
    StepSeconds(0.9);
    EXPECT_EQ(BaseSprite(), painted) << "not yet on the nail";
    StepSeconds(0.2);
    EXPECT_TRUE(BaseShows(picture)) << "on the nail after 1 s, the painted work gone";
    // Once the base shows the paper, the loose sheet is drawn outside the nail's mask only. What
    // remains visible of it is the trimmings, which then move away without uncovering or hiding
    // the nail.
    EXPECT_EQ(paper->GetComponent<engine::SpriteRenderer>()->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
    StepSeconds(0.5);
    EXPECT_GT(paper->transform()->localPosition().y, 1.0f) << "the trimmings fly up";
    // About 1.6 s after the tap the paper is already applied, so opening a tab must not remove it
    // early; the last wait passes the 2 s mark.
    menu->ActiveSpecificItem(0);
    EXPECT_TRUE(paper) << "an applied paper's trimmings finish their flight";
    StepSeconds(0.5);
    EXPECT_FALSE(paper) << "gone 2 s after the tap";
    EXPECT_TRUE(BaseShows(picture));
}

TEST_F(StencilAndNailPaperTest, OpeningATabOrLeavingTheNailTakesThePaperAwayUnlessItWasTapped) {
    Build();
    const engine::SpritePtr painted = BaseSprite();
    menu->ActiveSpecificItem(8);
    menu->SelectNailPaper(1);
    engine::Ref<engine::GameObject> untapped(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder.get());
    menu->ActiveSpecificItem(0);
    // The untapped paper is checked after a frame has passed, and the base must still be the
    // sprite from before.
    Step();
    EXPECT_FALSE(untapped);
    EXPECT_EQ(BaseSprite(), painted) << "an untapped paper is not applied";

    // Leaving the nail right after the tap still puts the paper on it.
    menu->ActiveSpecificItem(8);
    Step();
    menu->SelectNailPaper(2);
    engine::Ref<engine::GameObject> tapped(menu->GetComponent<NailPaperSheet>()->nailPaperObjectHolder.get());
    // Called directly in place of a tap. Leaving 0.3 s later falls before the 1 s mark, so the
    // paper is not yet on the nail and the hand button has to finish the job.
    tapped->GetComponent<NailPaperTopPartRemove>()->Remove();
    StepSeconds(0.3);
    scene->HandButtonClick();
    Step();
    EXPECT_FALSE(tapped);
    // Pixels are compared instead of sprites, because the base holds its own copy of the paper's
    // picture.
    const auto paper = engine::Resources::LoadSprite("NailPaper/2")->texture->GetPixels32();
    EXPECT_TRUE(std::ranges::equal(BaseSprite()->texture->GetPixels32(), paper)) << "on the nail at once";
    // Time for the way back to the hand, whose copy of the nail is a separate sprite and is
    // checked on its own.
    StepSeconds(1.2);
    const engine::SpritePtr onHand =
        scene->allFingerNail[FINGER]->transform()->Find("nailPolish")->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_TRUE(onHand);
    EXPECT_TRUE(std::ranges::equal(onHand->texture->GetPixels32(), paper)) << "the hand shows it";
}

TEST_F(StencilAndNailPaperTest, HandButtonWaitsForTheStencilThenDropsTheSheetAndKeepsItsPaint) {
    Build();
    menu->ActiveSpecificItem(9);
    menu->SelectStencil(0);
    // Comes in the same frame as the choice, before the sheet can be ready, so the paint panel
    // must stay open.
    scene->HandButtonClick();
    EXPECT_TRUE(scene->paintPanel->activeSelf()) << "ignored while the stencil is laid";
    StepSeconds(1.05);
    PaintWith({1, 1, 0, 1});
    engine::Ref<engine::GameObject> sheet(menu->stencilObjectHolder.get());
    const engine::SpritePtr before = BaseSprite();
    scene->HandButtonClick();
    // This message is written at error level on the ordinary way out, so finding it here is the
    // expected result, not a sign of failure.
    EXPECT_TRUE(log.ContainsError("remove stencil"));
    EXPECT_FALSE(scene->stencilIdelTool->activeSelf());
    // No frame is stepped after the click, so the merge has to happen inside HandButtonClick()
    // itself.
    EXPECT_NE(BaseSprite(), before) << "the paint through the sheet is merged";
    StepSeconds(1.2);
    EXPECT_FALSE(sheet);
    // The sheet hangs among the nail's stickers and gems, so it would show up on the hand if it
    // were still there when they are copied.
    EXPECT_EQ(scene->allFingerNail[FINGER]->transform()->Find("gemsAndStickerParent")->childCount(), 0)
        << "no sheet in the hand's copy of the nail";
}

}  // namespace
}  // namespace game::testing
