/*
 * Runs the hand photo from live preview to placed nails. While `stop` is false, Update copies new
 * camera frames into `snap` and shows them through `sp`; TakePhoto freezes that picture and
 * RedoPhoto resumes it. NextButtonClick stops the camera and makes the first call to
 * NailAdjustComplete, which each further call moves on by one finger until the full view returns.
 * `flip` is shared by the outline, the nails and the zoom positions, so they agree on the hand's
 * orientation.
 */
#include "game/design/TakePhotoFromCamera.h"

#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/effects/TapAnimationOnHand.h"

#include <algorithm>
#include <cstring>

namespace game {
namespace {

constexpr engine::Vector3 OUTLINE_SCALE{0.7f, 0.8f, 1};

void SetShown(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

// Switches the slider's parent, so whatever else is grouped with the slider goes with it.
void SetRotationGroupShown(HandItemSelector& scene, bool value) {
    if (scene.Sliders().rotationSliderofNail)
        if (engine::Transform* group = scene.Sliders().rotationSliderofNail->transform()->parent()) group->gameObject()->SetActive(value);
}

}  // namespace

engine::CameraSettings TakePhotoFromCamera::ChosenCamera() {
    engine::CameraSettings settings = GameServices::Get().settings().camera;
    // A picture file already named in the settings is kept; only an empty name gets the sample.
    if (settings.imageFile.empty()) settings.imageFile = engine::Folders::assetPicture(SAMPLE_PHOTO);
    return settings;
}

void TakePhotoFromCamera::Start() {
    _CamTex = std::make_unique<engine::DeviceCamera>(ChosenCamera());
    // No camera leaves the preview empty; the main menu asked for access before this scene.
    if (_CamTex->Start() && _CamTex->width() > 0 && _CamTex->height() > 0)
        snap = engine::Texture2D::Create(_CamTex->width(), _CamTex->height());
    // `flip` begins false, so this first call makes it true and brings outline and nails into line
    // with it.
    FlipImage();
    for (const auto* go : {&redo, &next, &backGroundButton, &handColorButton, &ringButton, &henaButton}) SetShown(*go, false);
    if (HandItemSelector* scene = live::SceneController()) SetShown(scene->handPanel, false);
}

void TakePhotoFromCamera::Update() {
    if (!stop) TakeSnapshot();
}

void TakePhotoFromCamera::OnDestroy() {
    if (_CamTex) _CamTex->Stop();
}

void TakePhotoFromCamera::CopyFrame(const engine::PixelImage& frame, engine::Texture2D& into) {
    std::span<engine::Color32> pixels = into.PixelData();
    // The smaller of the two sizes is copied, so neither buffer is overrun.
    const size_t bytes = std::min(frame.pixels.size(), pixels.size() * sizeof(engine::Color32));
    std::memcpy(pixels.data(), frame.pixels.data(), bytes);
}

void TakePhotoFromCamera::TakeSnapshot() {
    if (!_CamTex || !snap || !_CamTex->Update()) return;
    const engine::PixelImage& frame = _CamTex->pixels();
    if (frame.width != snap->width() || frame.height != snap->height()) return;  // the device changed its size
    CopyFrame(frame, *snap);
    snap->Apply();
    // Pixels per unit follow the frame's height: 720 pixels / 4.8 gives 150, so a 1280 x 720 frame
    // is 4.8 units high and about 8.5 wide.
    if (sp)
        sp->sprite = engine::Sprite::Create(snap, {0, 0, static_cast<float>(snap->width()), static_cast<float>(snap->height())},
                                            {0.5f, 0.5f}, static_cast<float>(snap->height()) / PREVIEW_UNITS_HIGH);
}

void TakePhotoFromCamera::TakePhoto() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCameraSound();
    SetShown(redo, true);
    SetShown(next, true);
    SetShown(camerabtn, false);
    SetShown(flipbtn, false);
    stop = true;
    // Paused rather than stopped, since RedoPhoto may start it again; `snap` keeps the last copied
    // frame as the photo.
    if (_CamTex) _CamTex->Pause();
}

void TakePhotoFromCamera::RedoPhoto() {
    if (_CamTex) _CamTex->Start();
    stop = false;
    SetShown(redo, false);
    SetShown(next, false);
    SetShown(camerabtn, true);
    SetShown(flipbtn, true);
}

void TakePhotoFromCamera::FlipImage() {
    flip = !flip;
    if (MenuItemSelector* menu = live::ToolMenu())
        if (menu->handRef) menu->handRef->transform()->SetLocalScale({flip ? OUTLINE_SCALE.x : -OUTLINE_SCALE.x, OUTLINE_SCALE.y, 1});
    if (HandItemSelector* scene = live::SceneController()) scene->ChangeRealHandNailPositionOnFlip(flip);
}

void TakePhotoFromCamera::NextButtonClick() {
    if (MenuItemSelector* menu = live::ToolMenu()) {
        SetShown(menu->handRef, false);
        SetShown(menu->cameraPannel, false);
    }
    if (_CamTex) _CamTex->Stop();
    NailAdjustComplete();
}

// Step 1 gives (0.7, 3) when `flip` is true and (-1, 2.2) when it is false; a step outside 0–4
// gives the origin.
engine::Vector2 TakePhotoFromCamera::CameraPositionFor(int step, bool flip) {
    static constexpr engine::Vector2 MIRRORED[NAIL_STEPS] = {{-2, 0}, {-1, 2.2f}, {0, 2.7f}, {0.65f, 2.71f}, {1.7f, 1.32f}};
    static constexpr engine::Vector2 UPRIGHT[NAIL_STEPS] = {{1.8f, 0.7f}, {0.7f, 3}, {-0.2f, 3.43f}, {-1.21f, 3.33f}, {-2, 2}};
    if (step < 0 || step >= NAIL_STEPS) return {};
    return (flip ? UPRIGHT : MIRRORED)[step];
}

// Calls one to five show fingers 0 to 4, each raising nailAdjustCount after use. The sixth finds
// it at 5, skips the guided part and finishes.
void TakePhotoFromCamera::NailAdjustComplete() {
    HandItemSelector* scene = live::SceneController();
    engine::Camera* view = engine::Camera::main();
    // Set on the finishing call too, where FULL_SIZE replaces it further down.
    if (view) view->orthographicSize = ZOOMED_SIZE;
    if (nailAdjustCount < NAIL_STEPS) {
        if (scene && static_cast<size_t>(nailAdjustCount) < scene->Placer().allFingerNailOfRealHand.size()) {
            scene->ActiveSpecificRealHandNail(true, nailAdjustCount);
            if (engine::SpriteRenderer* nail = scene->Placer().allFingerNailOfRealHand[static_cast<size_t>(nailAdjustCount)].get())
                scene->SelectNailByTapping(nail->gameObject());
        }
        const engine::Vector2 at = CameraPositionFor(nailAdjustCount, flip);
        if (view) view->transform()->SetLocalPosition({at.x, at.y, -10});
        ++nailAdjustCount;
        return;
    }
    if (scene) {
        SetShown(scene->handPanel, true);
        SetRotationGroupShown(*scene, false);
        scene->Placer().AllNailsPlaced();
        scene->ActiveDeactiveRealHandNail(true);
    }
    if (view) {
        view->transform()->SetLocalPosition({0, 0, -10});
        view->orthographicSize = FULL_SIZE;
    }
    if (MenuItemSelector* menu = live::ToolMenu())
        if (menu->cameraHand)
            if (auto* hints = menu->cameraHand->GetComponent<TapAnimationOnHand>()) hints->SetEnabled(true);
    // Back to zero, so a later run begins at the first finger again.
    nailAdjustCount = 0;
}

}  // namespace game
