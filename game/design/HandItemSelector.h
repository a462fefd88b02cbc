#pragma once
// The controller of the hand design scene: sets the scene up from the cross-scene choices,
// switches between the whole hand and the enlarged finger, and owns the three design sliders and
// the design colour chosen with the colour slider.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "engine/ui/Slider.h"
#include "game/core/Constant.h"
#include "game/design/DesignItemSteps.h"
#include "game/design/HandCapture.h"

#include <array>
#include <functional>
#include <vector>

namespace game {

class HandItemSelector : public engine::Behaviour {
public:
    HandItemSelector() = default;
    HandItemSelector(const HandItemSelector& other) = default;
    ENGINE_CLONEABLE(HandItemSelector)

    static constexpr float HAND_Y = -1.17f, HAND_RAISED_Y = 0.4f, OFF_SCREEN_Y = -12, FINGER_Y = 0.5f;
    static constexpr int BACKGROUND_COUNT = 8, NAIL_SHAPE_COUNT = 9, SKIN_TONE_COUNT = 6;
    static constexpr int TAB_BACKGROUNDS = 0, TAB_NAIL_SHAPES = 1, TAB_HAND_COLOURS = 2, TAB_RAISES_HAND = 4;
    // Default skin tone per character.
    static constexpr int COLOR_BAR_ROW = 10;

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

    std::vector<engine::Ref<engine::GameObject>> allItemHolder;
    std::vector<engine::Ref<engine::GameObject>> tikIconOnHandColor;
    std::vector<engine::Ref<engine::SpriteRenderer>> allFingerNail;
    std::vector<engine::Ref<engine::SpriteRenderer>> allFingerNailOfRealHand;
    std::vector<engine::SpritePtr> allNailImage, allNailShado, allNailOutline;
    engine::Ref<engine::SpriteRenderer> handImage, bgImage;
    std::vector<engine::Ref<engine::Image>> allBgIcon;
    std::vector<engine::Ref<engine::Image>> nailFrameColor;
    engine::Ref<engine::GameObject> handPanel, paintPanel, hand, handWithStyle, handWithStyle2, finger, realHandImage;
    static inline engine::Ref<HandItemSelector> instance;
    // Built as the photo mode: the photo of the player's own hand stands in for the drawn one.
    bool photoMode = false;
    engine::Ref<engine::GameObject> changableObject;
    engine::Ref<engine::Slider> rotationSlider, scaleSlider, colorSlider;
    engine::Ref<engine::Slider> rotationSliderofNail, scaleSliderofNail, scaleSliderOfRing;
    engine::TexturePtr colorBarImage;
    bool isClickOnNailDisable = false;
    std::vector<engine::Color> allHandColorCode;
    engine::Color patternColor{0, 0, 0, 1};
    // Set once the colour slider has been moved; until then white stickers are white.
    bool designColourChosen = false;
    int paintSliderValue = 0;
    bool NailAdjustComplete = false;
    engine::Ref<engine::GameObject> stencilIdelTool, stencilPaintingTool, stencilToolColorViewer;
    // Switches the colliders of the hand's nails on and off.
    engine::Event<bool> nailColliderEvent;
    int lastIndex = -1;
    bool playToolAnim = true;
    // The shapes the nail-shape tab picks from at random; empty: every shape.
    std::vector<int> randomNailShapes;
    int selectedBackground = 0;
    // Background, shape and skin picks are undo steps once the scene has set up its own.
    bool picksAreSteps = false;
    engine::Ref<engine::GameObject> editedItem;
    ItemLook editedItemLook{};

    // The capture and its share screen.
    engine::Ref<engine::SpriteRenderer> pose1, pose2, pose3, pose4, pose5;
    engine::Ref<engine::GameObject> cameraFlash;
    engine::RenderTexturePtr renderTexture, shareScreenRenderTexture;
    // Draw into the two textures when a picture is taken, not every frame.
    engine::Ref<engine::Camera> poseCamera, shareScreenCamera;
    engine::Ref<engine::GameObject> screenshortPannel, savePanel;
    // Shown when a picture could not be written; the capture stays on the share screen to try again.
    engine::Ref<engine::GameObject> saveFailedPop;
    // On the saved notice: the coins the first save of a finished design earned.
    engine::Ref<engine::GameObject> saveReward;
    // Asked when the back key or the gallery would leave the photo mode once a photo is taken:
    // leaving drops it. `photoLeavesFor` is the scene its leave button goes to.
    engine::Ref<engine::GameObject> dropPhotoPop;
    std::string photoLeavesFor;
    engine::Ref<engine::Pager> snap;
    engine::Ref<engine::Button> saveImageBtn;
    bool shareIsInProcess = false;
    // Where the copies of the five nails sit on each posed hand picture.
    using NailPlacement = HandCapture::NailPlacement;
    HandCapture::Placements nailsOnHandWithStyle, nailsOnHandWithStyle2;
    static constexpr float SHARE_LOCK_SECONDS = 2, SAVE_NOTICE_SECONDS = 2;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Bound to the scene's buttons and sliders.
    void ActiveSpecificItem(int index);
    void ActiveSpecificNail(int index);
    void ActiveSpecificHand(int index);
    void ActiveSpecificBG(int index);
    void HandButtonClick();
    void GoToMainMenu();
    // The back key with no pop-up open: from the nail back to the hand, from a photo just taken
    // back to the camera's preview, from the hand (or the preview) to the menu; once the photo is
    // in use (its nails being placed, or placed), the drop-photo question first.
    void LeaveByBackKey();
    void CloseDropPhotoPop();
    void LeavePhotoMode();
    // The saved notice's gallery button: the gallery, and back here from it.
    void OpenGallery();
    void ScaleChange();
    // A finger on a design slider: what it changes on the selected item becomes one step.
    void BeginItemEdit();
    void EndItemEdit();
    void RotationChange();
    void ColorChange();
    void ScaleChangeOfNail();
    void RotationChangeOfNail();
    void ScaleChangeOfRing();
    void SwipeSound();
    void NailClickStatus(bool value);
    void OpenScreenShortPannel();
    void SaveImage();
    void ShareImageBeforeSave();
    void CloseScreenShortPannel();
    // The share screen's film button: the design's film plays on the hand.
    void FilmButtonClick();
    // The failed-save pop-up's buttons: try the same page again, or close it and go on.
    void RetrySaveImage();
    void CloseSaveFailedPop();

    // Called by the nails and the tool menu.
    void NextButtonClick();
    void EnableOneNailHolder();
    void SelectObjectByTapping(engine::GameObject* go, DesignItemType type);
    void DisableEnableSlider(bool scale, bool rotation, bool color);
    void SelectNailByTapping(engine::GameObject* go);
    // Makes the ring the sliders' target and shows the ring slider panel set to its size.
    void SelectRingByTapping(engine::GameObject* go);
    // Shows or hides the ring slider panel (the parent of scaleSliderOfRing).
    void SetRingSliderPanelActive(bool value);
    void ActiveDeactiveRealHandNail(bool result);
    // All photo nails shown (`result`) faint and untappable, except nail `number` (−1: none).
    void ActiveSpecificRealHandNail(bool result, int number);
    // Lays the photo nails for the photo's orientation (`result`: the outline is not mirrored).
    void ChangeRealHandNailPositionOnFlip(bool result);
    // Where photo nail `i` lies (local, z 1) for an orientation.
    static engine::Vector3 RealHandNailPosition(int i, bool result);

    // The capture's steps, and a picture of what the pose camera (false) or the share-screen camera
    // (true) sees, pivot at its top-right corner.
    engine::Routine TakeScreenShort();
    engine::Routine TakeScreenShortOfRealHand();
    engine::SpritePtr ToSprite2D(bool isShareScreen);
    void ShareBool();
    void DisableSavePanel();
    // After a save: the notice when the picture is in the gallery, the pop-up when it is not.
    void SaveFinished(bool written);

    // World z rotation in degrees for a nail-rotation slider value (30 is upright).
    static float NailRotationForSlider(float v) { return v <= 30 ? 30 - v : 390 - v; }

    HandCapture& Capture() { return capture; }

protected:
    // Sets the scene's own `instance`; each design scene's controller has one.
    virtual void RegisterInstance();

private:
    // Shows the drop-photo question (true) when leaving for `leavesFor` would drop the photo.
    bool AskBeforeDroppingPhoto(std::string leavesFor);
    void GoToGallery();
    void RecordPick(int before, int after, void (HandItemSelector::*pick)(int));
    void ChangeBgIcon();
    void TikOnBgButton(int index);
    void ChangeDefaultHandRespectToCharacter();
    void HandSelected();
    void CameraButtonClick();
    void HideRingSliderPanel();
    friend class HandCapture;
    HandCapture capture;
};

}  // namespace game
