/*
 * Checks how HandItemSelector turns slider values and tab choices into nail rotation, paint colour
 * and hand position. The rotation test calls a static function with plain numbers. The other two
 * build a bare component, fill in its fields by hand, call one method and read back the state. Tab
 * changes move the hand over time, so that test steps the clock before it looks at the height.
 */
#include "game/design/HandItemSelector.h"

#include "tests/game/design/DesignFixture.h"

namespace game::testing {
namespace {

class HandItemSelectorTest : public DesignTest {};

TEST_F(HandItemSelectorTest, NailRotationSliderIsUprightAtThirty) {
    struct Case { float slider, degrees; };
    // The expected angle is 30 minus the slider value, wrapped into 0 to 360: 20 gives 10, while
    // 40 gives -10, which is 350.
    for (auto [slider, degrees] : {Case{30, 0}, {40, 350}, {20, 10}, {0, 30}, {60, 330}})
        EXPECT_FLOAT_EQ(HandItemSelector::NailRotationForSlider(slider), degrees) << slider;
}

TEST_F(HandItemSelectorTest, ColourSliderQuantisesTheBarPixelHalvesToEven) {
    auto* scene = engine::GameObject::Create("HandItemSelector")->AddComponent<HandItemSelector>();
    scene->Sliders().colorBarImage = engine::Texture2D::Create(8, 11);
    std::vector<engine::Color> row(8 * 11, engine::Color{0.5f, 0.5f, 0.5f, 1});
    // Index 10 * 8 + 3 is column 3 of row 10, the last of the 11 rows. Every other pixel is grey,
    // so sampling elsewhere fails the red and green checks.
    row[10 * 8 + 3] = {0.2f, 0.9f, 0.5f, 1};
    scene->Sliders().colorBarImage->SetPixels(row);
    engine::GameObject* slider = engine::GameObject::CreateWith(std::make_unique<engine::RectTransform>(), "ColorChange");
    scene->Sliders().colorSlider = slider->AddComponent<engine::Slider>();
    scene->Sliders().colorSlider->maxValue = 7;
    // 3.9 has to be cut down to column 3; rounding to nearest would pick column 4, a grey pixel.
    scene->Sliders().colorSlider->SetValueWithoutNotify(3.9f);
    scene->ColorChange();
    EXPECT_EQ(scene->Sliders().paintSliderValue, 3);
    EXPECT_EQ(engine::Color32::From(scene->Sliders().patternColor), engine::Color32::From({0.2f, 0.9f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(scene->Sliders().patternColor.b, 128 / 255.0f) << "127.5 rounds to the even 128";
}

TEST_F(HandItemSelectorTest, TabFourRaisesTheHandOtherTabsLowerItExceptInCameraMode) {
    struct Case { bool camera; float startY; int tab; float endY; };
    // The last two rows show that camera mode blocks only the lowering: tab 4 still raises the
    // hand, but tab 3 leaves a raised hand where it is.
    for (auto [camera, startY, tab, endY] : {Case{false, HandItemSelector::HAND_Y, 4, HandItemSelector::HAND_RAISED_Y},
                                             {false, HandItemSelector::HAND_RAISED_Y, 3, HandItemSelector::HAND_Y},
                                             {false, HandItemSelector::HAND_RAISED_Y, 0, HandItemSelector::HAND_Y},
                                             {true, HandItemSelector::HAND_Y, 4, HandItemSelector::HAND_RAISED_Y},
                                             {true, HandItemSelector::HAND_RAISED_Y, 3, HandItemSelector::HAND_RAISED_Y}}) {
        auto* scene = engine::GameObject::Create("HandItemSelector")->AddComponent<HandItemSelector>();
        scene->photoMode = camera;
        scene->hand = engine::GameObject::Create("hand");
        for (int i = 0; i < 5; ++i) scene->allItemHolder.push_back(engine::GameObject::Create("tab" + std::to_string(i)));
        StepSeconds(0.6);  // the hand's arrival at the scene start
        scene->hand->transform()->SetLocalPosition({0, startY, 0});
        scene->ActiveSpecificItem(tab);
        StepSeconds(0.3);
        EXPECT_NEAR(scene->hand->transform()->localPosition().y, endY, 1e-4) << "camera " << camera << " tab " << tab;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->allItemHolder[size_t(i)]->activeSelf(), i == tab) << tab;
        // The hand is a separate object, so it is destroyed along with the selector, and a frame
        // is stepped before the next case builds new ones.
        engine::Destroy(scene->gameObject());
        engine::Destroy(scene->hand.get());
        Step();
    }
}

}  // namespace
}  // namespace game::testing
