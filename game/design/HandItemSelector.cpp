#include "game/design/HandItemSelector.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/design/LiveDesign.h"
#include "game/design/Magnifier.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/SceneLists.h"
#include "game/design/TakePhotoFromCamera.h"

#include <optional>
#include <string>

namespace game {
namespace {

using scene_lists::At;
using scene_lists::ChildComponent;
using scene_lists::SpriteAt;

constexpr float ENTER_SECONDS = 0.5f, TAB_MOVE_SECONDS = 0.2f;
constexpr float TOOL_BUMP_SECONDS = 0.1f;
constexpr engine::Vector3 TOOL_BUMP_SCALE{0.65f, 0.65f, 1}, TOOL_REST_SCALE{0.6f, 0.6f, 1};

void PlayHandComing() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayHandCommingSound();
}

}  // namespace

const HandItemSelector::DesignBody HandItemSelector::HAND_BODY{
    .restY = HAND_Y,
    .raisedY = HAND_RAISED_Y,
    .leaveY = OFF_SCREEN_Y,
    .defaultSkinTone = {0, 0, 5, 1, 2, 2, 1, 2, 1},
    .posedHands = true,
    .firstShotY = -2,
    .secondShotAt = {-0.35f, -2.3f, 0},
    .secondShotScale = 0.66f,
    .thirdShotX = 2.8f,
    .thirdExitX = 10,
    .closedAt = {},
};

void HandItemSelector::RegisterInstance() {
    if (!instance) instance = this;
}

void HandItemSelector::Awake() {
    RegisterInstance();
    live::InstallSceneLookup();
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGameplayBackgroundMusic();
    Constant::PAINTBRASHSIZE = 12;
    if (!photoMode && hand) hand->SetActive(true);
    looks.ShowBackgroundIcons();
    ActiveSpecificBG(0);
}

void HandItemSelector::Start() {
    if (AdManager* ads = AdManager::instance.get()) ads->Showinterstitial();
    ActiveSpecificNail(1);
    looks.PickDefaultSkinTone(*this);
    sliders.ResetDesignColour();
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    PlayHandComing();
    if (photoMode)
        CameraButtonClick();
    else
        HandSelected();
    looks.picksAreSteps = true;
}

void HandItemSelector::CameraButtonClick() {
    MenuItemSelector* menu = live::ToolMenu();
    if (!menu || !menu->cameraPannel) {
        engine::LogError("This scene has no camera photo panel; designing the drawn hand");
        HandSelected();
        return;
    }
    if (menu->handRef) menu->handRef->SetActive(true);
    if (menu->cameraHand) menu->cameraHand->SetActive(true);
    menu->cameraPannel->SetActive(true);
}

void HandItemSelector::HandSelected() {
    if (hand) {
        hand->SetActive(true);
        engine::tween::MoveY(hand->transform(), Body().restY, ENTER_SECONDS);
    }
    if (handPanel) handPanel->SetActive(true);
}

void HandItemSelector::ActiveSpecificItem(int index) {
    // A fresh random pick on every tap, also when the tab is already open.
    looks.PickAtRandom(*this, index);
    if (index == lastIndex) return;
    lastIndex = index;
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    if (engine::GameObject* tab = At(allItemHolder, index)) tab->SetActive(true);
    SetRingSliderPanelActive(false);
    if (!hand) return;
    if (index == TAB_RAISES_HAND)
        engine::tween::MoveY(hand->transform(), Body().raisedY, TAB_MOVE_SECONDS);
    else if (!photoMode)
        engine::tween::MoveY(hand->transform(), Body().restY, TAB_MOVE_SECONDS);
}

void HandItemSelector::EnableOneNailHolder() {
    MenuItemSelector* menu = live::ToolMenu();
    if (!menu) return;
    for (int i = 0; i < MenuItemSelector::FINGER_COUNT; ++i) {
        if (menu->nailDrawingHolder[static_cast<size_t>(i)]) menu->nailDrawingHolder[static_cast<size_t>(i)]->SetActive(false);
        if (menu->stickerAndGemsHolder[static_cast<size_t>(i)]) menu->stickerAndGemsHolder[static_cast<size_t>(i)]->SetActive(false);
    }
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= MenuItemSelector::FINGER_COUNT) return;
    if (menu->nailDrawingHolder[static_cast<size_t>(f)]) menu->nailDrawingHolder[static_cast<size_t>(f)]->SetActive(true);
    if (menu->stickerAndGemsHolder[static_cast<size_t>(f)]) menu->stickerAndGemsHolder[static_cast<size_t>(f)]->SetActive(true);
}

void HandItemSelector::NextButtonClick() {
    SetRingSliderPanelActive(false);
    EnableOneNailHolder();
    if (MenuItemSelector* menu = live::ToolMenu())
        if (menu->cameraHand) menu->cameraHand->SetActive(false);
    if (!finger) return;
    finger->SetActive(true);
    if (auto* skin = ChildComponent<engine::SpriteRenderer>(*finger, 0))
        if (Constant::SELECTEDHAND >= 0 && static_cast<size_t>(Constant::SELECTEDHAND) < looks.allHandColorCode.size())
            skin->color = looks.allHandColorCode[static_cast<size_t>(Constant::SELECTEDHAND)];
    const engine::SpritePtr shape = SpriteAt(allNailImage, Constant::SELECTEDNAIL);
    if (auto* nail = ChildComponent<engine::SpriteRenderer>(*finger, 1)) nail->sprite = shape;
    if (auto* mask = ChildComponent<engine::SpriteMask>(*finger, 2)) mask->sprite = shape;
    if (auto* shadow = ChildComponent<engine::SpriteRenderer>(*finger, 3)) shadow->sprite = SpriteAt(allNailShado, Constant::SELECTEDNAIL);
}

void HandItemSelector::HandButtonClick() {
    MenuItemSelector* menu = live::ToolMenu();
    if (menu && !menu->isStencilReady) return;
    if (menu && menu->stencilObjectHolder) {
        engine::LogError("remove stencil");
        engine::Destroy(menu->stencilObjectHolder.get());
    }
    if (menu) menu->RemoveNailPaper(true);
    // The finger leaves at its own size.
    if (Magnifier* magnifier = Magnifier::instance.get()) magnifier->Reset();
    if (stencilIdelTool) stencilIdelTool->SetActive(false);
    if (stencilPaintingTool) stencilPaintingTool->SetActive(false);
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    if (menu) menu->GetReadyForMergeTexture(true);
    if (paintPanel) paintPanel->SetActive(false);
    placer.PutPhotoBack();
    if (!finger) return;
    engine::Ref<HandItemSelector> self(this);
    engine::tween::MoveY(finger->transform(), OFF_SCREEN_Y, ENTER_SECONDS).OnComplete([self] {
        if (!self) return;
        MenuItemSelector* tools = live::ToolMenu();
        if (self->photoMode) {
            if (tools && tools->cameraHand) tools->cameraHand->SetActive(true);
            self->ActiveDeactiveRealHandNail(true);
        } else if (self->hand) {
            self->hand->SetActive(true);
        }
        if (self->finger) self->finger->SetActive(false);
        PlayHandComing();
        if (!self->hand) return;
        engine::tween::MoveY(self->hand->transform(), self->Body().restY, ENTER_SECONDS).OnComplete([self] {
            if (!self) return;
            if (self->handPanel) self->handPanel->SetActive(true);
            self->nailColliderEvent.Invoke(true);
        });
    });
}

void HandItemSelector::GoToMainMenu() {
    if (AdManager* ads = AdManager::instance.get()) ads->HideBanner();
    if (GameManager* manager = GameManager::instance.get()) manager->LoadScene(Constant::MAINMENU);
}

void HandItemSelector::LeaveByBackKey() {
    if (paintPanel && paintPanel->activeSelf()) {
        HandButtonClick();
        return;
    }
    if (MenuItemSelector* menu = live::ToolMenu(); menu && menu->cameraPannel && menu->cameraPannel->activeSelf())
        if (auto* photo = menu->cameraPannel->GetComponent<TakePhotoFromCamera>(); photo && photo->stop) {
            photo->RedoPhoto();  // as the retake button
            return;
        }
    if (share.AskBeforeDroppingPhoto(std::string(Constant::MAINMENU))) return;
    GoToMainMenu();
}

void HandItemSelector::LeavePhotoMode() {
    share.CloseDropPhotoPop();
    if (share.photoLeavesFor == Constant::GALLERY)
        GoToGallery();
    else
        GoToMainMenu();
}

void HandItemSelector::OpenGallery() {
    if (share.AskBeforeDroppingPhoto(std::string(Constant::GALLERY))) return;
    GoToGallery();
}

void HandItemSelector::GoToGallery() {
    if (AdManager* ads = AdManager::instance.get()) ads->HideBanner();
    Constant::BackFromGallery = engine::SceneManager::GetActiveScene().name;
    if (GameManager* manager = GameManager::instance.get()) manager->LoadScene(Constant::GALLERY);
}

void HandItemSelector::ColorChange() {
    const std::optional<engine::Color> c = sliders.ColorChange();
    if (!c) return;
    if (stencilToolColorViewer)
        if (auto* renderer = stencilToolColorViewer->GetComponent<engine::SpriteRenderer>()) renderer->color = *c;
    if (playToolAnim && stencilIdelTool) {
        playToolAnim = false;
        engine::Ref<HandItemSelector> self(this);
        engine::Ref<engine::GameObject> tool(stencilIdelTool);
        engine::tween::Scale(stencilIdelTool->transform(), TOOL_BUMP_SCALE, TOOL_BUMP_SECONDS).OnComplete([self, tool] {
            if (!tool) {
                if (self) self->playToolAnim = true;
                return;
            }
            engine::tween::Scale(tool->transform(), TOOL_REST_SCALE, TOOL_BUMP_SECONDS).OnComplete([self] {
                if (self) self->playToolAnim = true;
            });
        });
    }
}

void HandItemSelector::SwipeSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySwipeSound();
}

void HandItemSelector::CloseScreenShortPannel() {
    if (!share.ShareInProcess()) capture.Close(*this);
}

void HandItemSelector::RetrySaveImage() {
    share.CloseSaveFailedPop();
    SaveImage();
}

// A paused app may be ended without notice: pictures asked for are on disk before it sleeps.
void HandItemSelector::OnApplicationPause(bool paused) {
    if (paused) HandCapture::FlushPictures();
}
void HandItemSelector::OnApplicationQuit() { HandCapture::FlushPictures(); }

}  // namespace game
