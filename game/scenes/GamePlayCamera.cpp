// The camera photo mode of the "GamePlay" scene: the hand outline over the live preview, the photo
// with its five nails, the camera controls, and the sliders and done button of the nail placement.
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/GameSortingLayers.h"
#include "game/design/ClickOnNail.h"
#include "game/design/TakePhotoFromCamera.h"
#include "game/effects/TapAnimationOnHand.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"

#include <array>

namespace game::scenes::gameplay {
namespace {

using engine::Vector2;
using engine::Vector3;

// The photo is shown at scale 2.5: 12 units high, the screen's height.
constexpr float PHOTO_SCALE = 2.5f;
constexpr int PHOTO_ORDER = -50;
constexpr Vector3 PHOTO_POSE_CAMERA{0, 0.5f, -10};  // over the background, under everything on it
// Photo nails start about the size of a child's nail on the sample photo; the player fits each one.
constexpr float PHOTO_NAIL_SCALE = 0.22f, PHOTO_NAIL_MIN = 0.1f, PHOTO_NAIL_MAX = 0.6f;
constexpr std::array<float, FINGER_COUNT> PHOTO_NAIL_DEGREES{-35, -3, 3, 12, 30};
constexpr float ROTATION_SLIDER_MAX = 60;  // 30, the middle, is upright
constexpr Vector2 SHUTTER_SIZE{240, 240}, SIDE_BUTTON_SIZE{170, 170};
constexpr float CONTROLS_Y = 320, SIDE_BUTTON_X = 330;
constexpr Vector2 NAIL_SLIDER_SIZE{150, 700};
constexpr float NAIL_SLIDER_X = 100, NAIL_SLIDER_Y = 200;

void BuildPhotoHand(GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;
    MenuItemSelector& menu = *ctx.menu;
    engine::GameObject* cameraHand = engine::GameObject::Create("cameraHand");
    engine::SpriteRenderer* photo = MakeSprite("realHandImage", cameraHand->transform(), nullptr, PHOTO_ORDER);
    photo->transform()->SetLocalScale({PHOTO_SCALE, PHOTO_SCALE, 2});
    scene.Placer().realHandImage = photo->gameObject();
    auto* hints = cameraHand->AddComponent<TapAnimationOnHand>();
    for (int i = 0; i < FINGER_COUNT; ++i) {
        const Vector3 at = HandItemSelector::RealHandNailPosition(i, true);
        NailPlace place{at.x, at.y, 0, 0, PHOTO_NAIL_SCALE, PHOTO_NAIL_DEGREES[static_cast<size_t>(i)]};
        engine::SpriteRenderer* nail = MakeHandNail(scene, cameraHand->transform(), i, place, *hints);
        nail->transform()->SetLocalPosition(at);
        nail->GetComponent<ClickOnNail>()->isMoveable = true;
        scene.Placer().allFingerNailOfRealHand.push_back(nail);
    }
    // The hints start once every nail is placed.
    hints->SetEnabled(false);
    cameraHand->SetActive(false);
    menu.cameraHand = cameraHand;

    // The outline to line the hand up with; the picture's thumb is on the left, the photo's on the right.
    engine::GameObject* outline = engine::GameObject::Create("handRef");
    engine::SpriteRenderer* guide = MakeSprite("Outline", outline->transform(), engine::Resources::LoadSprite("Hand/outline"), 0);
    guide->SetSortingLayerName(HAND_FRONT_LAYER);
    guide->flipX = true;
    outline->SetActive(false);
    menu.handRef = outline;
}

void BuildCameraControls(GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;
    engine::RectTransform* panel = kit::MakeRect("cameraPannel", ctx.canvas, kit::CENTER, {}, {1080, 1920});
    panel->Stretch();
    auto* photo = panel->gameObject()->AddComponent<TakePhotoFromCamera>();
    photo->sp = scene.Placer().realHandImage->GetComponent<engine::SpriteRenderer>();
    engine::Ref<TakePhotoFromCamera> handler(photo);
    auto button = [&](const char* name, const char* sprite, float x, Vector2 size, void (TakePhotoFromCamera::*click)()) {
        return kit::Tappable(kit::MakeButton(name, panel, sprite, kit::BOTTOM, {x, CONTROLS_Y}, size, kit::Bind(handler, click)))
            ->gameObject();
    };
    photo->flipbtn = button("FlipImage", "UI/Button/mirror", -SIDE_BUTTON_X, SIDE_BUTTON_SIZE, &TakePhotoFromCamera::FlipImage);
    photo->camerabtn = button("TakePhoto", "UI/Button/camera", 0, SHUTTER_SIZE, &TakePhotoFromCamera::TakePhoto);
    photo->redo = button("RedoPhoto", "UI/Button/retake", -SIDE_BUTTON_X, SIDE_BUTTON_SIZE, &TakePhotoFromCamera::RedoPhoto);
    photo->next = button("NextButtonClick", "UI/Button/next", SIDE_BUTTON_X, SHUTTER_SIZE, &TakePhotoFromCamera::NextButtonClick);
    // The hand-level tabs that do not apply to a photo: backgrounds, skin tones, rings, tattoos.
    auto tab = [&](int i) -> engine::GameObject* {
        engine::Transform* t = ctx.handBar->Find("ActiveSpecificItem#" + N(i));
        return t ? t->gameObject() : nullptr;
    };
    photo->backGroundButton = tab(0);
    photo->handColorButton = tab(2);
    photo->ringButton = tab(3);
    photo->henaButton = tab(4);
    panel->gameObject()->SetActive(false);
    ctx.menu->cameraPannel = panel->gameObject();

    // Placing one nail: its size and turn on the left edge, done at the bottom.
    engine::Ref<HandItemSelector> scenes(&scene);
    engine::RectTransform* group = kit::MakeRect("NailAdjustPanel", ctx.canvas, kit::CENTER, {}, {1080, 1920});
    group->Stretch();
    engine::Slider* scale = MakeVerticalSlider("ScaleChangeOfNail", group, {0, 0.5f}, {NAIL_SLIDER_X, NAIL_SLIDER_Y},
                                               NAIL_SLIDER_SIZE, PHOTO_NAIL_MIN, PHOTO_NAIL_MAX, "UI/Slider/Track", 80);
    scale->SetValueWithoutNotify(PHOTO_NAIL_SCALE);
    scale->onValueChanged.AddListener(kit::Bind(scenes, &HandItemSelector::ScaleChangeOfNail));
    scale->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetColor(kit::MINT);
    engine::Slider* rotation = MakeVerticalSlider("RotationChangeOfNail", group, {1, 0.5f}, {-NAIL_SLIDER_X, NAIL_SLIDER_Y},
                                                  NAIL_SLIDER_SIZE, 0, ROTATION_SLIDER_MAX, "UI/Slider/Track", 80);
    rotation->SetValueWithoutNotify(ROTATION_SLIDER_MAX / 2);
    rotation->onValueChanged.AddListener(kit::Bind(scenes, &HandItemSelector::RotationChangeOfNail));
    rotation->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetColor(kit::LAVENDER);
    kit::Tappable(kit::MakeButton("NailAdjustComplete", group, "UI/Button/tick", kit::BOTTOM, {0, CONTROLS_Y}, SHUTTER_SIZE,
                                  kit::Bind(handler, &TakePhotoFromCamera::NailAdjustComplete)));
    scene.Sliders().scaleSliderofNail = scale;
    scene.Sliders().rotationSliderofNail = rotation;
    group->gameObject()->SetActive(false);
}

// Leaving the photo mode drops the photo: asked first, with the photo behind the question.
void BuildDropPhotoPop(GamePlayContext& ctx) {
    constexpr int CANVAS_ORDER = 20;  // over the share screen, whose gallery button asks it too
    HandItemSelector* scene = ctx.scene;
    engine::Canvas* canvas = kit::MakeCanvas("DropPhotoCanvas", CANVAS_ORDER);
    scene->Sharing().dropPhotoPop = MakeTwoChoicePopUp("dropPhotoPop", canvas->transform(), "UI/Icon/photo",
                                             {"CloseDropPhotoPop", "UI/Button/photo", kit::Bind(scene, &HandItemSelector::CloseDropPhotoPop)},
                                             {"LeavePhotoMode", "UI/Button/home", kit::Bind(scene, &HandItemSelector::LeavePhotoMode)});
}

}  // namespace

void BuildCameraPhoto(GamePlayContext& ctx) {
    BuildPhotoHand(ctx);
    BuildCameraControls(ctx);
    if (!ctx.scene->photoMode) return;
    BuildDropPhotoPop(ctx);
    // The capture's picture takes in the photo's fingertips, which stand higher than the drawn hand's.
    if (ctx.scene->Capture().poseCamera) ctx.scene->Capture().poseCamera->transform()->SetLocalPosition(PHOTO_POSE_CAMERA);
}

}  // namespace game::scenes::gameplay
