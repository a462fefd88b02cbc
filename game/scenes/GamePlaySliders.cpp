// The design sliders of the "GamePlay" scene's tool menu: scale, rotation and colour of the
// selected decoration.
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"

#include <array>

namespace game::scenes::gameplay {
namespace {

// The design sliders, one above the other on the right edge, all three below the right column's
// buttons (the copy-to-all button ends 555 units from the top); each is wider than its track so a
// finger finds it. The colour slider runs over the colour bar's columns.
constexpr float DESIGN_SLIDER_X = -100, DESIGN_SLIDER_WIDTH = 150, DESIGN_SLIDER_HEIGHT = 270, DESIGN_SLIDER_GAP = 30;
constexpr float DESIGN_SLIDER_LOWEST_Y = BAR_HEIGHT + 60 + DESIGN_SLIDER_HEIGHT / 2;
constexpr float SCALE_MIN = 0.3f, SCALE_MAX = 2.5f, ROTATION_MAX_DEGREES = 360;

// The colour bar turned upright for the vertical colour slider: bar column x becomes row x from the bottom.
engine::SpritePtr UprightColorBar(const engine::Texture2D& bar) {
    const int length = bar.width(), thickness = bar.height();
    std::vector<engine::Color32> pixels(static_cast<size_t>(length * thickness));
    for (int x = 0; x < length; ++x)
        for (int y = 0; y < thickness; ++y) pixels[static_cast<size_t>(x * thickness + y)] = bar.GetPixel32(x, y);
    return engine::Sprite::Create(engine::Texture2D::Create(thickness, length, pixels));
}

}  // namespace

void BuildDesignSliders(HandItemSelector& scene, engine::Transform* panel, bool withRotation) {
    engine::Ref<HandItemSelector> handler(&scene);
    scene.Sliders().colorBarImage = engine::Resources::LoadTexture("UI/ColorBar");
    const float colourMax = scene.Sliders().colorBarImage ? static_cast<float>(scene.Sliders().colorBarImage->width() - 1) : 0;
    struct SliderSetup { const char* name; float minValue, maxValue; void (HandItemSelector::*handler)(); engine::Ref<engine::Slider> ItemSliders::*field; };
    const std::array<SliderSetup, 3> setups{SliderSetup{"ColorChange", 0, colourMax, &HandItemSelector::ColorChange, &ItemSliders::colorSlider},
                                    {"RotationChange", 0, ROTATION_MAX_DEGREES, &HandItemSelector::RotationChange, &ItemSliders::rotationSlider},
                                    {"ScaleChange", SCALE_MIN, SCALE_MAX, &HandItemSelector::ScaleChange, &ItemSliders::scaleSlider}};
    int place = 0;
    for (const SliderSetup& setup : setups) {
        if (!withRotation && setup.field == &ItemSliders::rotationSlider) continue;
        const float y = DESIGN_SLIDER_LOWEST_Y + static_cast<float>(place++) * (DESIGN_SLIDER_HEIGHT + DESIGN_SLIDER_GAP);
        engine::Slider* slider = MakeVerticalSlider(setup.name, panel, {1, 0}, {DESIGN_SLIDER_X, y},
                                                    {DESIGN_SLIDER_WIDTH, DESIGN_SLIDER_HEIGHT}, setup.minValue, setup.maxValue,
                                                    "UI/Slider/Track", 80);
        auto method = setup.handler;
        slider->onValueChanged.AddListener(kit::Bind(handler, method));
        slider->onPointerDown.AddListener(kit::Bind(handler, &HandItemSelector::BeginItemEdit));
        slider->onPointerUp.AddListener(kit::Bind(handler, &HandItemSelector::EndItemEdit));
        // The knob travels between the slider's ends, never past them: sliders one above the
        // other never show their knobs on top of each other, whatever their values.
        if (auto* area = engine::ComponentCast<engine::RectTransform>(slider->handleRect->parent())) area->SetSizeDelta({0, -SLIDER_KNOB_SIZE});
        scene.Sliders().*(setup.field) = slider;
        slider->gameObject()->SetActive(false);
    }
    engine::Transform* colourTrack = scene.Sliders().colorSlider->transform()->GetChild(0);
    if (scene.Sliders().colorBarImage) colourTrack->gameObject()->GetComponent<engine::Image>()->SetSprite(UprightColorBar(*scene.Sliders().colorBarImage));
    static_cast<engine::RectTransform*>(colourTrack)->SetSizeDelta({60, DESIGN_SLIDER_HEIGHT});
    if (scene.Sliders().rotationSlider)
        scene.Sliders().rotationSlider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetColor(kit::LAVENDER);
    scene.Sliders().scaleSlider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetColor(kit::MINT);
    scene.Sliders().scaleSlider->SetValueWithoutNotify(1);
    // The design colour starts black: the colour knob starts at the bar's darkest end.
    scene.Sliders().colorSlider->SetValueWithoutNotify(colourMax);
}

}  // namespace game::scenes::gameplay
