/*
 * Drives the tool menu on one finger and checks the layers it keeps there: a base holding the
 * merged work and at most one layer on top that takes the brush. Choosing a colour or gradient
 * merges a painted top layer into the base, or drops an unpainted one, and then adds a fresh one.
 * The eraser merges too, but then works on the base itself. Painting goes through pointer events,
 * so a new layer needs a frame to start before it is touched. Further tests cover the merge
 * arithmetic, the brush slider and the lock marks.
 */
#include "game/design/MenuItemSelector.h"

#include "engine/physics/Collider2D.h"
#include "game/core/DataHelper.h"
#include "game/design/BrushSize.h"
#include "game/design/HandItemSelector.h"
#include "game/design/PaintPalette.h"
#include "game/design/PaletteLocks.h"
#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

using engine::Color32;

// The tool menu with a 64 × 64 painter template over 2 × 2 units and five finger holders; finger 1 focused.
class MenuItemSelectorTest : public DesignTest {
protected:
    MenuItemSelectorTest() {
        engine::GameObject* go = engine::GameObject::Create("paintPanel");
        // Inactive while it is wired, so the menu wakes at SetActive(true), when its palette,
        // template and holders are in place.
        go->SetActive(false);
        menu = go->AddComponent<MenuItemSelector>();
        menu->GetComponent<PaintPalette>()->solidColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {0.5f, 0.25f, 1, 1}};
        engine::GameObject* painter = engine::GameObject::CreateTemplate("Painter");
        auto texture = engine::Texture2D::Create(64, 64);
        texture->Fill({255, 255, 255, 255});
        // 64 pixels at 32 per unit make 2 units, centred by the pivot, so world (0, 0) falls on
        // pixel (32, 32), which BaseCentre reads.
        painter->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 32);
        painter->AddComponent<PaintManager>();
        menu->painterPrefab = painter;
        for (size_t i = 0; i < 5; ++i) {
            menu->nailDrawingHolder[i] = engine::GameObject::Create("nailDrawingHolder" + std::to_string(i));
            menu->stickerAndGemsHolder[i] = engine::GameObject::Create("stickerAndGemsHolder" + std::to_string(i));
        }
        go->SetActive(true);
        Constant::SELECTEDFINGERID = 1;
    }

    engine::Transform* Holder() const { return menu->nailDrawingHolder[1]->transform(); }
    PaintManager* Layer(int child) const { return Holder()->GetChild(child)->gameObject()->GetComponent<PaintManager>(); }
    // Paints the top layer (or the base when alone) with a touch at the centre of the nail.
    void PaintCentre() {
        Down({0, 0});
        Step();
        Up({0, 0});
        Step();
    }
    Color32 BaseCentre() const {
        return menu->oldSprite[1]->sprite->texture->GetPixel32(32, 32);
    }

    MenuItemSelector* menu = nullptr;
};

TEST_F(MenuItemSelectorTest, FirstChoiceMakesTheBaseLayerWhichTakesTheBrush) {
    menu->ActiveSpecificItem(0);
    ASSERT_EQ(Holder()->childCount(), 1);
    EXPECT_EQ(menu->oldSprite[1].get(), Holder()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>());
    Step();
    PaintCentre();
    EXPECT_EQ(BaseCentre(), (Color32{255, 0, 0, 255}));
}

TEST_F(MenuItemSelectorTest, ChoicesMergePaintedLayersAndDiscardUnpaintedOnes) {
    menu->ActiveSpecificItem(0);
    Step();
    // Index 3 is yellow in the palette set up by the fixture, the colour BaseCentre must show
    // after the merge.
    menu->SelectColor(3);
    EXPECT_EQ(Holder()->childCount(), 2);
    EXPECT_FALSE(Layer(0)->enabled()) << "only the top layer takes the brush";
    EXPECT_FALSE(Layer(0)->GetComponent<engine::BoxCollider2D>()->enabled());
    Step();
    PaintCentre();
    // The sprite itself is compared below: a merge gives the base a new one, while dropping an
    // unpainted layer leaves it alone.
    const auto baseSprite = menu->oldSprite[1]->sprite;
    menu->SelectColor(5);
    ASSERT_EQ(Holder()->childCount(), 2) << "base plus one top layer";
    EXPECT_NE(menu->oldSprite[1]->sprite, baseSprite);
    EXPECT_EQ(BaseCentre(), (Color32{255, 255, 0, 255})) << "colour 3 merged at the choice of colour 5";
    const auto mergedSprite = menu->oldSprite[1]->sprite;
    menu->SelectGradent(2);
    ASSERT_EQ(Holder()->childCount(), 2);
    EXPECT_EQ(menu->oldSprite[1]->sprite, mergedSprite) << "the unpainted colour-5 layer is dropped without a merge";
    EXPECT_EQ(Layer(1)->imageType, ImageType::gradientImage);
    EXPECT_GT(Layer(1)->GetComponent<engine::SpriteRenderer>()->sortingOrder, Layer(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder);
}

TEST_F(MenuItemSelectorTest, EraserMergesTheTopLayerFirstThenErasesTheBase) {
    menu->ActiveSpecificItem(0);
    Step();
    menu->SelectColor(2);
    Step();
    PaintCentre();
    menu->EraserSelected(0);
    ASSERT_EQ(Holder()->childCount(), 1);
    EXPECT_TRUE(Layer(0)->enabled());
    EXPECT_EQ(Layer(0)->imageType, ImageType::Eraser);
    // Entry 32 * 64 + 32 = 2080 is the centre pixel, counted row by row. The base must reload its
    // colours from the merged picture, or erasing would work on colours from before the merge.
    EXPECT_EQ(Layer(0)->m_Colors[32 * 64 + 32], (Color32{0, 0, 255, 255})) << "rebuilt from the merged picture";
    Step();
    PaintCentre();
    EXPECT_EQ(BaseCentre(), (Color32{0, 0, 255, 0})) << "transparent again, colour kept";
    menu->SelectColor(1);
    EXPECT_EQ(Layer(0)->imageType, ImageType::colorImage) << "a later layer turns the base back into paint";
}

TEST_F(MenuItemSelectorTest, MergedWorkSurvivesABaseThatNeverStartedBeforeItWasCovered) {
    menu->ActiveSpecificItem(0);
    menu->SelectColor(4);  // same frame: the base is disabled before its first Start
    Step();
    PaintCentre();
    menu->GetReadyForMergeTexture(true);
    Step();
    EXPECT_EQ(BaseCentre(), (Color32{0, 255, 255, 255}));
}

TEST_F(MenuItemSelectorTest, TwoChoicesInOneFrameStillKeepTwoLayers) {
    menu->ActiveSpecificItem(0);
    Step();
    menu->SelectColor(1);
    // No Step separates these choices, so a replaced layer has to leave its holder at once; if it
    // waited for the end of the frame, the count would be 4.
    menu->SelectColor(2);
    menu->SelectColor(3);
    EXPECT_EQ(Holder()->childCount(), 2);
}

TEST_F(MenuItemSelectorTest, PenColourIsEightBitHalvesToEven) {
    menu->ActiveSpecificItem(0);
    // Colour 6 is (0.5, 0.25, 1): 0.5 * 255 = 127.5 rounds to the even 128, and 63.75 to 64.
    menu->SelectColor(6);
    EXPECT_EQ(Layer(1)->penColor, (Color32{128, 64, 255, 255}));
}

TEST_F(MenuItemSelectorTest, MergeReplacesMixesOrKeepsByTopAlpha) {
    auto make = [](Color32 c) {
        auto t = engine::Texture2D::Create(1, 1);
        t->Fill(c);
        return engine::Sprite::Create(t);
    };
    struct Case { Color32 base, top, expected; };
    // Top alpha 128 and 153 replace the base outright; 127 and 102 average the two, as (10 + 200)
    // / 2 = 105, and both ways end up opaque. At alpha 0 the base pixel is kept whole, its own
    // alpha 40 included.
    for (auto [base, top, expected] : {Case{{10, 20, 30, 40}, {200, 100, 50, 128}, {200, 100, 50, 255}},
                                       {{10, 20, 30, 40}, {200, 100, 50, 153}, {200, 100, 50, 255}},
                                       {{10, 20, 30, 40}, {200, 100, 52, 127}, {105, 60, 41, 255}},
                                       {{10, 20, 30, 40}, {200, 100, 52, 102}, {105, 60, 41, 255}},
                                       {{10, 20, 30, 40}, {200, 100, 50, 0}, {10, 20, 30, 40}}}) {
        auto merged = MenuItemSelector::MergeTexture(*make(base), *make(top));
        EXPECT_EQ(merged->GetPixel32(0, 0), expected) << "top alpha " << int(top.a);
    }
}

TEST_F(MenuItemSelectorTest, MissingGradientPictureChangesNothing) {
    menu->ActiveSpecificItem(0);
    // The failed load must leave the base alone and the shared template with its sprite, since
    // later layers are made from that template.
    menu->SelectGradent(99);
    EXPECT_TRUE(log.ContainsError("Gradientandgliter/99"));
    EXPECT_EQ(Holder()->childCount(), 1);
    EXPECT_NE(menu->painterPrefab->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
}

TEST_F(MenuItemSelectorTest, BrushSliderSetsTheSizeAndItsPreview) {
    engine::GameObject* slider = engine::GameObject::CreateWith(std::make_unique<engine::RectTransform>(), "PaintBrashSize");
    menu->GetComponent<BrushSize>()->brushSizeSlider = slider->AddComponent<engine::Slider>();
    menu->GetComponent<BrushSize>()->brushSizeSlider->minValue = 6;
    menu->GetComponent<BrushSize>()->brushSizeSlider->maxValue = 40;
    menu->GetComponent<BrushSize>()->brashSizeref = engine::GameObject::Create("brashSizeref");
    // Set without notifying, so the handler is run by the direct call below. 17.8 is cut to a
    // brush size of 17, while the preview scales by the full value.
    menu->GetComponent<BrushSize>()->brushSizeSlider->SetValueWithoutNotify(17.8f);
    menu->PaintBrashSize();
    EXPECT_EQ(Constant::PAINTBRASHSIZE, 17);
    EXPECT_FLOAT_EQ(menu->GetComponent<BrushSize>()->brashSizeref->transform()->localScale().x, 17.8f);
    menu->MouseUpOnPaintBrash();
    EXPECT_FALSE(menu->GetComponent<BrushSize>()->brashSizeref->activeSelf());
}

// The menu wakes with the saved record loaded: a set flag hides its mark, the others stay.
TEST_F(DesignTest, SavedUnlockFlagsHideTheirRingAndTattooMarks) {
    GameData record;
    record.ring10Unlock = true;
    record.tatto26Unlock = true;
    DataHelper::Save(record);
    // Created after the save, so that it can load the record before the menu wakes.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* go = engine::GameObject::Create("paintPanel");
    go->SetActive(false);
    auto* locks = go->AddComponent<MenuItemSelector>()->GetComponent<PaletteLocks>();
    // The marks are added while the panel is inactive, so they are there when it wakes and hides
    // the unlocked ones.
    for (int i = 0; i < 34; ++i) locks->AddMark(ShopItemType::Ring, engine::GameObject::Create("Lock", go->transform()));
    for (int i = 0; i < 22; ++i) locks->AddMark(ShopItemType::Tatto, engine::GameObject::Create("Lock", go->transform()));
    go->SetActive(true);
    const PaletteLocks::Marks& rings = locks->MarksOf(ShopItemType::Ring);
    const PaletteLocks::Marks& tattoos = locks->MarksOf(ShopItemType::Tatto);
    // ring10Unlock belongs to mark 6 and tatto26Unlock to mark 21: the number in a flag is not its
    // index in the list.
    for (int i = 0; i < 34; ++i) EXPECT_EQ(rings[size_t(i)]->activeSelf(), i != 6) << "ring mark " << i;
    for (int i = 0; i < 22; ++i) EXPECT_EQ(tattoos[size_t(i)]->activeSelf(), i != 21) << "tattoo mark " << i;
}

}  // namespace
}  // namespace game::testing
