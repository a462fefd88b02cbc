// All nails at once, in the built "GamePlay" scene: strokes, decorations and the copy to the other nails.
#include "engine/render/SpriteRenderer.h"
#include "game/design/AllNailsMode.h"
#include "game/design/NailPaperSheet.h"
#include "game/design/PaintPalette.h"
#include "game/scenes/StartupScenes.h"
#include "tests/game/design/NailLevelFixture.h"

#include <algorithm>

namespace game::testing {
namespace {

class AllNailsTest : public NailLevelTest {
protected:
    void StrokeThenBackToTheHand(bool on);
};

// A stroke on nail 2 with the mode `on` (turned on on the hand, before a nail is chosen), then back to the hand.
void AllNailsTest::StrokeThenBackToTheHand(bool on) {
    // Layer 0 of a nail is its base and layer 1 the one being painted. The mode is switched on
    // before a nail is chosen, so the other nails must get their layers without ever having been
    // in view.
    Build();
    if (on) Press("AllNails");
    Focus();
    menu->SelectColor(3);
    Stroke({0.3f, 0.4f}, {0.7f, 0.6f});
    const Pixels focused = Painted(*Layer(FOCUSED, 1));
    // Guards the comparisons below: if the stroke had missed the nail, empty sets would be equal
    // on every finger and the test would prove nothing.
    ASSERT_GT(focused.size(), 500u);
    const engine::Color32 colour = engine::Color32::From(menu->GetComponent<PaintPalette>()->solidColor[3]);
    for (int f = 0; f < FINGERS; ++f) {
        if (f == FOCUSED) continue;
        PaintManager* top = Layer(f, 1);
        if (!on) {
            // With the mode off another nail may have no second layer at all, or an empty one;
            // both mean that it was left alone.
            EXPECT_TRUE(!top || Painted(*top).empty()) << "finger " << f;
            continue;
        }
        ASSERT_TRUE(top) << "finger " << f;
        EXPECT_TRUE(Shown(*Layer(f, 0)).empty()) << "finger " << f << ": a base made off screen is as clear as the focused one's";
        EXPECT_EQ(Painted(*top), focused) << "finger " << f;
        EXPECT_EQ(top->penColor, colour);
    }
    // Back on the hand every nail shows the stroke, merged into its base.
    scene->HandButtonClick();
    StepSeconds(1.2);
    // One pixel of the stroke serves as the probe. The set is known not to be empty, and the same
    // x and y are read on each nail's merged picture.
    const auto [x, y] = *focused.begin();
    for (int f = 0; f < FINGERS; ++f) {
        auto* polish = engine::GameObject::Find("hand/Nail" + std::to_string(f) + "/nailPolish");
        ASSERT_TRUE(polish);
        const engine::SpritePtr& shown = polish->GetComponent<engine::SpriteRenderer>()->sprite;
        const bool painted = shown && shown->texture && shown->texture->GetPixel32(x, y) == colour;
        // With the mode on each nail must have the colour; with it off only the focused one, so a
        // stroke that spreads by mistake fails too.
        EXPECT_EQ(painted, on || f == FOCUSED) << "finger " << f;
    }
}

TEST_F(AllNailsTest, OneStrokeLandsOnEveryNailAtTheSameSpot) { StrokeThenBackToTheHand(true); }
TEST_F(AllNailsTest, WithTheModeOffAStrokeStaysOnItsNail) { StrokeThenBackToTheHand(false); }

// One stroke over all nails is one undo step: undone, no nail keeps it; redone, every nail has it again.
TEST_F(AllNailsTest, AStrokeOnEveryNailIsUndoneAndRedoneAsOneStep) {
    Build();
    Press("AllNails");
    Focus();
    menu->SelectColor(3);
    Stroke({0.3f, 0.4f}, {0.7f, 0.6f});
    const Pixels focused = Painted(*Layer(FOCUSED, 1));
    ASSERT_GT(focused.size(), 500u);
    // A single call must clear every nail, including those that were painted off screen.
    ASSERT_TRUE(menu->history.Undo());
    for (int f = 0; f < FINGERS; ++f) EXPECT_TRUE(Painted(*Layer(f, 1)).empty()) << "finger " << f;
    // Had each nail recorded its own step, four would be left here. It also shows that picking a
    // colour and pressing the toggle leave no steps behind.
    EXPECT_FALSE(menu->history.CanUndo()) << "the five nails' changes were one step";
    ASSERT_TRUE(menu->history.Redo());
    for (int f = 0; f < FINGERS; ++f) EXPECT_EQ(Painted(*Layer(f, 1)), focused) << "finger " << f;
}

TEST_F(AllNailsTest, TogglesShowTheStateByTheirPictureAndTurningOnAtTheNailGivesEveryNailTheTool) {
    Build();
    Focus();
    menu->SelectColor(5);
    Stroke({0.2f, 0.2f}, {0.4f, 0.3f});
    EXPECT_EQ(Layer(0, 0), nullptr) << "nail 0 untouched while the mode is off";
    Press("AllNails");  // the one on the nail
    ASSERT_TRUE(menu->GetComponent<AllNailsMode>()->IsOn());
    // All toggles in the list must change their picture, not just the one that was pressed.
    for (const auto& toggle : menu->GetComponent<AllNailsMode>()->toggles) EXPECT_EQ(toggle->sprite, menu->GetComponent<AllNailsMode>()->onIcon);
    // If the two icons were the same, the picture checks before and after would pass whatever the
    // state.
    EXPECT_NE(menu->GetComponent<AllNailsMode>()->onIcon, menu->GetComponent<AllNailsMode>()->offIcon);
    EXPECT_GT(Shown(*Layer(FOCUSED, 0)).size(), 100u) << "the painted layer was merged, not lost";
    for (int f = 0; f < FINGERS; ++f) {
        // The focused nail's new layer goes over its base; the others' first layer is their base.
        PaintManager* paintable = Layer(f, f == FOCUSED ? 1 : 0);
        ASSERT_TRUE(paintable) << "finger " << f;
        EXPECT_EQ(paintable->penColor, engine::Color32::From(menu->GetComponent<PaintPalette>()->solidColor[5])) << "finger " << f;
    }
    Stroke({0.5f, 0.5f}, {0.6f, 0.7f});
    const Pixels focused = Painted(*Layer(FOCUSED, 1));
    ASSERT_TRUE(Layer(0, 0));
    // The layer numbers differ on purpose: the focused nail already had a base, so its stroke is
    // on layer 1, while nail 0 had nothing and takes the stroke on layer 0.
    EXPECT_EQ(Painted(*Layer(0, 0)), focused) << "nail 0's first layer takes the stroke";
    Press("AllNails");
    EXPECT_FALSE(menu->GetComponent<AllNailsMode>()->IsOn());
    for (const auto& toggle : menu->GetComponent<AllNailsMode>()->toggles) EXPECT_EQ(toggle->sprite, menu->GetComponent<AllNailsMode>()->offIcon);
}

TEST_F(AllNailsTest, DecorationsPlacedTogetherSitAtTheSameSpotFollowMovesAndLeaveTogether) {
    Build();
    // The mode is set through the menu here, without the button; the decorations must follow it
    // just the same.
    menu->SetAllNails(true);
    Focus();
    menu->ActiveSpecificItem(6);  // gems
    Step();
    Press("CreateGems#1");
    StepSeconds(0.4);
    for (int f = 0; f < FINGERS; ++f) {
        ASSERT_EQ(Items(f).size(), 1u) << "finger " << f;
        // Local positions are compared, because the nails stand at different places in the world
        // and only the spot within each nail can agree.
        EXPECT_EQ(Items(f)[0]->transform()->localPosition(), Items(FOCUSED)[0]->transform()->localPosition());
        // Each nail has an allowance of its own per kind of decoration, so one gem on all nails
        // takes one from every counter and not five from a single one.
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, f), Constant::AllowanceLimit(DesignItemType::GEMS) - 1);
    }
    // Moved on the focused nail: the twins follow when the finger lifts; so do size and turn.
    Gems* gem = Items(FOCUSED)[0];
    const engine::Vector3 from = gem->transform()->position();
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, ScreenOf(from)});
    Step();
    // The drag is given in world units and turned into screen points by the camera, so it moves
    // the gem by the same distance whatever the zoom.
    engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, ScreenOf(from + engine::Vector3{0.4f, -0.3f, 0})});
    Step(2);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, ScreenOf(from + engine::Vector3{0.4f, -0.3f, 0})});
    Step();
    // The finger is already up when the slider moves, so the twins have to take a new size without
    // waiting for another release.
    scene->Sliders().scaleSlider->SetValue(1.7f);
    Step();
    for (int f = 0; f < FINGERS; ++f) {
        EXPECT_EQ(Items(f)[0]->transform()->localPosition(), gem->transform()->localPosition()) << "finger " << f;
        EXPECT_EQ(Items(f)[0]->transform()->localScale(), gem->transform()->localScale()) << "finger " << f;
    }
    // Without this check a drag that never took hold would pass, since gems that all stayed put
    // also agree with each other.
    EXPECT_NE(gem->transform()->position(), from);
    // Dragged off the nail: gone from every nail, each allowance given back.
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, ScreenOf(gem->transform()->position())});
    Step();
    engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, ScreenOf(gem->transform()->position() + engine::Vector3{3.5f, 0, 0})});
    Step(2);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, ScreenOf({3, 0, 0})});
    Step();
    for (int f = 0; f < FINGERS; ++f) {
        EXPECT_TRUE(Items(f).empty()) << "finger " << f;
        // The counter goes from one below the limit back to the limit itself: the gem is refunded
        // once on each nail, neither lost nor counted twice.
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, f), Constant::AllowanceLimit(DesignItemType::GEMS));
    }
}

TEST_F(AllNailsTest, CopyGivesEveryOtherNailThePaintDecorationsAndAllowancesAsPicturesOfTheirOwn) {
    Build();
    Focus();
    menu->SelectColor(2);
    Stroke({0.2f, 0.3f}, {0.8f, 0.5f});
    menu->ActiveSpecificItem(6);
    Step();
    Press("CreateGems#0");
    Press("CreateGems#2");
    menu->ActiveSpecificItem(0);  // a fresh colour layer on top, the stroke merged into the base
    Step();
    Press("CopyNailToOthers");
    // The stroke has been merged by now, so the focused base holds all the paint and is what the
    // other nails are compared with.
    const engine::SpritePtr sourceBase = Layer(FOCUSED, 0)->spriteRend->sprite;
    const auto sourcePixels = sourceBase->texture->GetPixels32();
    for (int f = 0; f < FINGERS; ++f) {
        if (f == FOCUSED) continue;
        PaintManager* base = Layer(f, 0);
        ASSERT_TRUE(base) << "finger " << f;
        const engine::SpritePtr copied = base->GetComponent<engine::SpriteRenderer>()->sprite;
        // The pixels must be equal but the texture must not be the same object; otherwise paint on
        // one nail would show up on the others.
        ASSERT_NE(copied->texture, sourceBase->texture) << "a picture of its own";
        const auto pixels = copied->texture->GetPixels32();
        // Both ends are passed for both pictures, so a difference in size fails the check and
        // cannot read past the end.
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), sourcePixels.begin(), sourcePixels.end())) << "finger " << f;
        ASSERT_TRUE(Layer(f, 1)) << "a fresh layer of the tool in hand";
        EXPECT_TRUE(Painted(*Layer(f, 1)).empty());
        EXPECT_EQ(Items(f).size(), 2u);
        // Two gems were used on the focused nail, and each copy must count them as used too, or a
        // copied nail could take more gems than the limit.
        EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, f), *Constant::AllowanceCounter(DesignItemType::GEMS, FOCUSED));
    }
    // Copying again replaces, never adds up.
    Press("CopyNailToOthers");
    EXPECT_EQ(Items(0).size(), 2u);
    // Still two children after the second copy; layers added on top of the first copy's would make
    // the number grow.
    EXPECT_EQ(menu->nailDrawingHolder[0]->transform()->childCount(), 2);
}

TEST_F(AllNailsTest, AStencilsPaintAndANailPaperReachEveryNail) {
    Build();
    menu->SetAllNails(true);
    Focus();
    menu->ActiveSpecificItem(9);
    menu->SelectStencil(0);
    // The stencil needs about a second before it can be painted through, so the stroke waits until
    // isStencilReady is confirmed.
    StepSeconds(1.05);
    ASSERT_TRUE(menu->isStencilReady);
    scene->Sliders().patternColor = {0.1f, 0.7f, 0.3f, 1};
    Constant::PAINTBRASHSIZE = 40;
    Stroke({0.3f, 0.5f}, {0.7f, 0.5f});
    const Pixels through = Painted(*Layer(FOCUSED, 1));
    // An empty result would match empty layers on the other nails, so some paint must have gone
    // through the holes first.
    ASSERT_FALSE(through.empty());
    for (int f = 0; f < FINGERS; ++f) {
        PaintManager* stencil = Layer(f, 1);
        ASSERT_TRUE(stencil) << "finger " << f;
        EXPECT_EQ(stencil->imageType, ImageType::Stencil);
        EXPECT_EQ(Painted(*stencil), through) << "finger " << f << ": only through the same holes";
    }
    menu->ActiveSpecificItem(8);  // the stencil's paint is merged on every nail
    Step();
    menu->SelectNailPaper(1);
    Step();
    // Choosing a paper only puts its picture on the sheet. ApplyNailPaper then lays it on the
    // nails, so the picture must be there before that call.
    ASSERT_TRUE(menu->GetComponent<NailPaperSheet>()->nailPaperSprite);
    menu->ApplyNailPaper();
    for (int f = 0; f < FINGERS; ++f) {
        ASSERT_TRUE(menu->oldSprite[static_cast<size_t>(f)]) << "finger " << f;
        // Each base shows its own copy of the paper, so later paint never writes into the shared one.
        const engine::SpritePtr& shown = menu->oldSprite[static_cast<size_t>(f)]->sprite;
        ASSERT_TRUE(shown && shown->texture && menu->GetComponent<NailPaperSheet>()->nailPaperSprite->texture) << "finger " << f;
        // The rectangle is compared as well as the pixels, since equal textures cut differently
        // would still look different on the nail.
        EXPECT_EQ(shown->rect, menu->GetComponent<NailPaperSheet>()->nailPaperSprite->rect) << "finger " << f;
        EXPECT_TRUE(std::ranges::equal(shown->texture->GetPixels32(), menu->GetComponent<NailPaperSheet>()->nailPaperSprite->texture->GetPixels32())) << "finger " << f;
    }
}

TEST_F(AllNailsTest, TheMatchSceneHasNoAllNailsTools) {
    scenes::BuildMatchGamePlay();
    Step(2);
    ASSERT_TRUE(MenuItemSelector::instance);
    EXPECT_EQ(engine::GameObject::Find("AllNails"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("CopyNailToOthers"), nullptr);
    // The mode's component exists in this scene even without its buttons, so it has to report off
    // by itself.
    EXPECT_FALSE(MenuItemSelector::instance->GetComponent<AllNailsMode>()->IsOn());
}


TEST_F(AllNailsTest, TheCopyToTheOtherNailsIsOneStepThatUndoAndRedoTakeWhole) {
    Build();
    // Nail 0 first gets a gem of its own, so that the copy has something to replace and undo
    // something to bring back.
    Focus(0);
    menu->ActiveSpecificItem(6);
    Step();
    Press("CreateGems#1");
    ASSERT_EQ(Items(0).size(), 1u);
    // The address is kept to tell this very gem from the copied one, as both nails will hold
    // exactly one.
    Gems* own = Items(0).front();
    scene->HandButtonClick();
    StepSeconds(1.2);
    Focus();
    menu->SelectColor(2);
    Stroke({0.2f, 0.3f}, {0.8f, 0.5f});
    menu->ActiveSpecificItem(6);
    Step();
    Press("CreateGems#0");
    menu->ActiveSpecificItem(0);
    Step();
    // Nail 0 may have no base at this point; that counts as no pixels, which lets the states
    // before, after and undone be compared directly.
    auto shownOn0 = [&] { return Layer(0, 0) ? Shown(*Layer(0, 0)) : Pixels{}; };
    const Pixels before = shownOn0();
    const std::int32_t gemsLeft = *Constant::AllowanceCounter(DesignItemType::GEMS, 0);
    // Read after all the preparation, so the one extra step below can only be the copy, whatever
    // the strokes and gems added before.
    const std::size_t steps = menu->history.UndoCount();
    Press("CopyNailToOthers");
    EXPECT_EQ(menu->history.UndoCount(), steps + 1) << "one step";
    const Pixels copied = shownOn0();
    // Makes sure the copy changed the nail; if it had not, the checks after undo and redo would
    // hold without either doing anything.
    ASSERT_NE(copied, before);
    ASSERT_EQ(Items(0).size(), 1u);
    ASSERT_NE(Items(0).front(), own);

    ASSERT_TRUE(menu->history.Undo());
    Step();
    EXPECT_EQ(Items(FOCUSED).size(), 1u) << "the focused nail keeps its gem";
    ASSERT_EQ(Items(0).size(), 1u);
    // The same object has to return, not an equal new one. The replaced gem must therefore stay
    // alive while the copy can still be undone.
    EXPECT_EQ(Items(0).front(), own) << "nail 0 has its own gem back, the copy gone";
    EXPECT_EQ(shownOn0(), before);
    // The count comes back with the gem, so undoing neither gives away an extra gem nor keeps one
    // charged.
    EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, 0), gemsLeft);

    ASSERT_TRUE(menu->history.Redo());
    Step();
    ASSERT_EQ(Items(0).size(), 1u);
    // Redo takes the nail's own gem away again, so undo and redo swap the two gems and never leave
    // both on the nail.
    EXPECT_NE(Items(0).front(), own);
    EXPECT_EQ(shownOn0(), copied);
    EXPECT_EQ(*Constant::AllowanceCounter(DesignItemType::GEMS, 0), *Constant::AllowanceCounter(DesignItemType::GEMS, FOCUSED));
}

}  // namespace
}  // namespace game::testing
