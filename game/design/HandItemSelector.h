#pragma once
// The controller of the hand design scene: sets the scene up from what it was built with, switches
// between the whole hand and the enlarged finger, and wires the scene's components together: the
// hand panel's picks (HandLooks), the design sliders (ItemSliders), the nails off the drawn hand
// (NailPlacer), the capture (HandCapture) and what the share screen does with its page
// (CaptureShare). The scene's buttons and sliders call the handlers here, named as their objects.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/design/CaptureShare.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/HandCapture.h"
#include "game/design/HandLooks.h"
#include "game/design/ItemSliders.h"
#include "game/design/NailPlacer.h"

#include <array>
#include <vector>

namespace game {

class HandItemSelector : public engine::Behaviour {
public:
    HandItemSelector() = default;
    HandItemSelector(const HandItemSelector& other) = default;
    ENGINE_CLONEABLE(HandItemSelector)

    static constexpr float HAND_Y = -1.17f, HAND_RAISED_Y = 0.4f, OFF_SCREEN_Y = -12, FINGER_Y = 0.5f;
    static constexpr int BACKGROUND_COUNT = HandLooks::BACKGROUND_COUNT, NAIL_SHAPE_COUNT = HandLooks::NAIL_SHAPE_COUNT,
                         SKIN_TONE_COUNT = HandLooks::SKIN_TONE_COUNT;
    static constexpr int TAB_BACKGROUNDS = 0, TAB_NAIL_SHAPES = 1, TAB_HAND_COLOURS = 2, TAB_RAISES_HAND = 4;
    static constexpr int COLOR_BAR_ROW = ItemSliders::COLOR_BAR_ROW;
    static constexpr float SHARE_LOCK_SECONDS = CaptureShare::SHARE_LOCK_SECONDS, SAVE_NOTICE_SECONDS = CaptureShare::SAVE_NOTICE_SECONDS;

    // What differs between the design scenes this controller runs: where the drawn body (the hand,
    // or the foot) stands and how the capture photographs it. Heights are world y.
    struct DesignBody {
        float restY, raisedY, leaveY;
        // Default skin tone per character; -1 keeps the tone the scene was built with.
        std::array<int, 9> defaultSkinTone;
        // The two posed hands of the capture exist (and wear the skin tone); without them the
        // capture takes three pictures and closing it stands the body upright at `closedAt`.
        bool posedHands;
        float firstShotY;
        engine::Vector3 secondShotAt;
        float secondShotScale;  // small enough that the turned body fits the picture whole
        float thirdShotX, thirdExitX;
        engine::Vector3 closedAt;
    };
    static const DesignBody HAND_BODY;
    virtual const DesignBody& Body() const { return HAND_BODY; }

    static inline engine::Ref<HandItemSelector> instance;
    // The drawn hand (or foot), its nails and the pictures they take; the enlarged finger.
    engine::Ref<engine::GameObject> hand, finger;
    engine::Ref<engine::SpriteRenderer> handImage, bgImage;
    std::vector<engine::Ref<engine::SpriteRenderer>> allFingerNail;
    std::vector<engine::SpritePtr> allNailImage, allNailShado, allNailOutline;
    engine::Ref<engine::GameObject> handPanel, paintPanel;
    // The hand panel's tab contents, by tab.
    std::vector<engine::Ref<engine::GameObject>> allItemHolder;
    int lastIndex = -1;
    // Built as the photo mode: the photo of the player's own hand stands in for the drawn one.
    bool photoMode = false;
    // Taps on the hand's nails are ignored (a capture runs, or the scene holds them).
    bool isClickOnNailDisable = false;
    // Switches the colliders of the hand's nails on and off.
    engine::Event<bool> nailColliderEvent;
    // The stencil tool, which shows the design colour and bumps when it changes.
    engine::Ref<engine::GameObject> stencilIdelTool, stencilPaintingTool, stencilToolColorViewer;
    bool playToolAnim = true;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Bound to the scene's buttons and sliders.
    void ActiveSpecificItem(int index);
    void ActiveSpecificNail(int index) { looks.PickNailShape(*this, index); }
    void ActiveSpecificHand(int index) { looks.PickSkinTone(*this, index); }
    void ActiveSpecificBG(int index) { looks.PickBackground(*this, index); }
    void HandButtonClick();
    void GoToMainMenu();
    // The back key with no pop-up open: from the nail back to the hand, from a photo just taken
    // back to the camera's preview, from the hand (or the preview) to the menu; once the photo is
    // in use (its nails being placed, or placed), the drop-photo question first.
    void LeaveByBackKey();
    void CloseDropPhotoPop() { share.CloseDropPhotoPop(); }
    void LeavePhotoMode();
    // The saved notice's gallery button: the gallery, and back here from it.
    void OpenGallery();
    void ScaleChange() { sliders.ScaleChange(); }
    // A finger on a design slider: what it changes on the selected item becomes one step.
    void BeginItemEdit() { sliders.BeginItemEdit(); }
    void EndItemEdit() { sliders.EndItemEdit(); }
    void RotationChange() { sliders.RotationChange(); }
    void ColorChange();
    void ScaleChangeOfNail() { sliders.ScaleChangeOfNail(); }
    void RotationChangeOfNail() { sliders.RotationChangeOfNail(); }
    void ScaleChangeOfRing() { sliders.ScaleChangeOfRing(); }
    void SwipeSound();
    void NailClickStatus(bool value) { nailColliderEvent.Invoke(value); }
    void OpenScreenShortPannel() { capture.Open(*this); }
    void SaveImage() { share.Save(*this, capture.ReadSharePage(*this)); }
    void ShareImageBeforeSave() { share.Share(*this, capture.ReadSharePage(*this)); }
    void CloseScreenShortPannel();
    // The share screen's film button: the design's film plays on the hand.
    void FilmButtonClick() { capture.PlayFilm(*this); }
    // The failed-save pop-up's buttons: try the same page again, or close it and go on.
    void RetrySaveImage();
    void CloseSaveFailedPop() { share.CloseSaveFailedPop(); }

    // Called by the nails and the tool menu.
    void NextButtonClick();
    void EnableOneNailHolder();
    void SelectObjectByTapping(engine::GameObject* go, DesignItemType type) { sliders.SelectObjectByTapping(go, type); }
    void DisableEnableSlider(bool scale, bool rotation, bool color) { sliders.DisableEnableSlider(scale, rotation, color); }
    void SelectNailByTapping(engine::GameObject* go) { sliders.SelectNailByTapping(go); }
    // Makes the ring the sliders' target and shows the ring slider panel set to its size.
    void SelectRingByTapping(engine::GameObject* go) { sliders.SelectRingByTapping(go); }
    // Shows or hides the ring slider panel (the parent of scaleSliderOfRing).
    void SetRingSliderPanelActive(bool value) { sliders.SetRingSliderPanelActive(value); }
    void ActiveDeactiveRealHandNail(bool result) { placer.ActiveDeactiveRealHandNail(result); }
    // All photo nails shown (`result`) faint and untappable, except nail `number` (−1: none).
    void ActiveSpecificRealHandNail(bool result, int number) { placer.ActiveSpecificRealHandNail(result, number); }
    // Lays the photo nails for the photo's orientation (`result`: the outline is not mirrored).
    void ChangeRealHandNailPositionOnFlip(bool result) { placer.ChangeRealHandNailPositionOnFlip(result); }
    static engine::Vector3 RealHandNailPosition(int i, bool result) { return NailPlacer::RealHandNailPosition(i, result); }

    // The capture's steps, and a picture of what the pose camera (false) or the share-screen camera
    // (true) sees, pivot at its top-right corner.
    engine::Routine TakeScreenShort() { return capture.TakeScreenShort(*this); }
    engine::Routine TakeScreenShortOfRealHand() { return capture.TakeScreenShortOfRealHand(*this); }
    engine::SpritePtr ToSprite2D(bool isShareScreen) { return capture.ToSprite2D(*this, isShareScreen); }
    void ShareBool() { share.ShareBool(); }
    void DisableSavePanel() { share.DisableSavePanel(); }
    // After a save: the notice when the picture is in the gallery, the pop-up when it is not.
    void SaveFinished(bool written) { share.SaveFinished(*this, written); }

    // World z rotation in degrees for a nail-rotation slider value (30 is upright).
    static float NailRotationForSlider(float v) { return ItemSliders::NailRotationForSlider(v); }

    // The scene's components, for the builder that wires their objects and for the seam.
    HandCapture& Capture() { return capture; }
    CaptureShare& Sharing() { return share; }
    ItemSliders& Sliders() { return sliders; }
    const ItemSliders& Sliders() const { return sliders; }
    NailPlacer& Placer() { return placer; }
    HandLooks& Looks() { return looks; }

protected:
    // Sets the scene's own `instance`; each design scene's controller has one.
    virtual void RegisterInstance();

private:
    void GoToGallery();
    void HandSelected();
    void CameraButtonClick();

    HandLooks looks;
    ItemSliders sliders;
    NailPlacer placer;
    HandCapture capture;
    CaptureShare share;
};

}  // namespace game
