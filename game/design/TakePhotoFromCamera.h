#pragma once
// The camera photo of the player's own hand: the live preview with the hand outline, shutter,
// retake and mirror, then one guided step per finger that zooms in while the player lays that
// finger's nail on the photo. The photo lives in memory only; nothing of it is written to disk
// unless the player saves or shares a finished picture.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/io/Image.h"
#include "engine/platform/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace game {

class TakePhotoFromCamera : public engine::Behaviour {
public:
    TakePhotoFromCamera() = default;
    // A copy gets its own camera when it starts.
    TakePhotoFromCamera(const TakePhotoFromCamera& other)
        : Behaviour(other), sp(other.sp), next(other.next), redo(other.redo), backGroundButton(other.backGroundButton),
          handColorButton(other.handColorButton), ringButton(other.ringButton), henaButton(other.henaButton),
          camerabtn(other.camerabtn), flipbtn(other.flipbtn) {}
    ENGINE_CLONEABLE(TakePhotoFromCamera)

    static constexpr const char* SAMPLE_PHOTO = "Camera/sample-hand";  // a picture resource
    // Any frame is shown this many units high before the photo's own scale (2.5): 12 units, the
    // screen's height, whatever the camera's resolution.
    static constexpr float PREVIEW_UNITS_HIGH = 4.8f;
    static constexpr float ZOOMED_SIZE = 1.5f, FULL_SIZE = 6;
    static constexpr int NAIL_STEPS = 5;

    std::unique_ptr<engine::DeviceCamera> _CamTex;
    engine::Ref<engine::SpriteRenderer> sp;
    engine::TexturePtr snap;
    bool stop = false;
    bool flip = false;
    int nailAdjustCount = 0;
    engine::Ref<engine::GameObject> next, redo;
    engine::Ref<engine::GameObject> backGroundButton, handColorButton, ringButton, henaButton;
    engine::Ref<engine::GameObject> camerabtn, flipbtn;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the panel's buttons.
    void TakePhoto();
    void RedoPhoto();
    void NextButtonClick();
    void FlipImage();
    void NailAdjustComplete();

    // Shows the camera's newest frame, when there is one.
    void TakeSnapshot();
    // The preview's work per frame: the frame's pixels into `into`, which has the frame's size.
    static void CopyFrame(const engine::PixelImage& frame, engine::Texture2D& into);
    // Where the main camera looks at the finger of nail step `step` (0–4) for an orientation.
    static engine::Vector2 CameraPositionFor(int step, bool flip);
    // The camera the player's settings name; without a device or a picture of their own, the
    // sample photo stands in.
    static engine::CameraSettings ChosenCamera();
};

}  // namespace game
