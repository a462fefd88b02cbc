// The capture of a finished hand: the photo sequence through the poses, the share screen it opens,
// and saving or sharing the page the share screen shows.
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/core/SoundManager.h"
#include "game/design/ClickOnNail.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/effects/TapAnimationOnHand.h"
#include "game/menus/LocalClock.h"
#include "game/pictures/GalleryFolder.h"
#include "game/pictures/PictureWriter.h"
#include "game/pictures/ScreenShortPanel.h"
#include "game/pictures/ShareManager.h"

#include <string>
#include <utility>

namespace game {
namespace {

using engine::Vector3;
using engine::WaitForSeconds;

// Must stay below the 0.3 s wait between a flash and its picture: at 0.2 s the flash is back at
// zero scale about 0.1 s before the picture is read. A longer flash would still be growing at that
// moment.
constexpr float FLASH_SECONDS = 0.2f;
constexpr Vector3 FLASH_SCALE{8, 8, 8};
// The waits after the moves are written out as 0.3f, so a longer move time needs longer waits too,
// or the hand is photographed while still moving.
constexpr float MOVE_SECONDS = 0.3f;
constexpr const char* SHARED_PICTURE = "sharedimg.png";

void PlayCameraSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCameraSound();
}

void SetY(engine::Transform* t, float y) {
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}

// Turns `t` by `degrees` about z on top of its rotation.
void TurnZ(engine::Transform* t, float degrees) { t->Rotate({0, 0, degrees}); }

// The flash grows over the scene, then is gone at once.
void PulseFlash(engine::GameObject* flash) {
    if (!flash) return;
    // The tween ends later, so the callback holds a Ref and tests it again in case the flash
    // object is gone by then. Resetting the scale to zero also gives the next pulse its starting
    // size.
    engine::Ref<engine::GameObject> target(flash);
    engine::tween::Scale(flash->transform(), FLASH_SCALE, FLASH_SECONDS).OnComplete([target] {
        if (target) target->transform()->localScale = Vector3::zero();
    });
}

}  // namespace

void HandItemSelector::OnApplicationPause(bool paused) {
    // A paused app may be ended without notice: pictures asked for are on disk before it sleeps.
    if (paused) PictureWriter::Default().Flush();
}

void HandItemSelector::OnApplicationQuit() { PictureWriter::Default().Flush(); }

void HandItemSelector::StopTapHint() {
    if (TapAnimationOnHand* hints = TapAnimationOnHand::instance.get()) hints->Stop();
}

void HandItemSelector::OpenScreenShortPannel() {
    if (isClickOnNailDisable) return;  // a capture is already running or its share screen is up
    if (AdManager* ads = AdManager::instance.get()) {
        ads->HideBanner();
        ads->RequestInterstitial();
    }
    // Acts as the capture's lock: it stays set through the photo sequence and the share screen
    // until CloseScreenShortPannel clears it.
    isClickOnNailDisable = true;
    StopTapHint();
    HideRingSliderPanel();
    if (handPanel) handPanel->SetActive(false);
    // The sequence moves, turns and shrinks this same hand, so its resting pose is kept here for
    // CloseScreenShortPannel to put back. It must be read before the coroutine starts, since that
    // begins by dropping the hand to y -13.
    if (hand) {
        handRestPosition = hand->transform()->localPosition;
        handRestRotation = hand->transform()->localRotation;
        handRestScale = hand->transform()->localScale;
    }
    if (Constant::isCameraSelected)
        StartCoroutine(TakeScreenShortOfRealHand());
    else
        StartCoroutine(TakeScreenShort());
}

void HandItemSelector::Flash() {
    PlayCameraSound();
    PulseFlash(cameraFlash.get());
}

engine::Routine HandItemSelector::TakeScreenShort() {
    if (!hand) {
        engine::LogError("The capture has no hand to photograph");
        co_return;
    }
    engine::Transform* h = hand->transform();
    // The hand jumps below the scene and rises from there; x and z stay as they were, so the first
    // picture shows it upright in its own column.
    SetY(h, -13);
    engine::tween::MoveY(h, -2, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    // Gives the flash time to finish before the pose camera renders.
    co_await WaitForSeconds(0.3f);
    if (pose1) pose1->sprite = ToSprite2D(false);
    co_await WaitForSeconds(0.2f);

    engine::tween::MoveY(h, -13, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    // Turns add up: 30 degrees here and 60 more before the third picture leave the hand 90 degrees
    // from its resting rotation. The turn waits until the hand has gone down to -13.
    TurnZ(h, 30);
    h->SetPosition({6, -11, 0});
    h->localScale = {0.76f, 0.76f, 0.76f};
    engine::tween::Move(h, {-0.33f, -0.84f, 0}, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose2) pose2->sprite = ToSprite2D(false);
    co_await WaitForSeconds(0.5f);

    engine::tween::Move(h, {6, -11, 0}, MOVE_SECONDS);
    h->localScale = {0.8f, 0.8f, 0.8f};
    // Slightly longer than the 0.3 s move, so the hand has reached the corner before it is turned
    // and placed at the right for the third picture.
    co_await WaitForSeconds(0.4f);
    TurnZ(h, 60);
    h->SetPosition({10, -1, 0});
    engine::tween::MoveX(h, 2.8f, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose3) pose3->sprite = ToSprite2D(false);
    // This exit takes 0.5 s and is not awaited. The posed hand's flash comes 0.6 s later, after
    // the drawn hand has gone; without posed hands the share screen opens after 0.3 s, with the
    // slide still running.
    engine::tween::MoveX(h, 10, 0.5f);

    // Rings and tattoos are worn by the drawn hand only, so the posed hands are left out.
    const MenuItemSelector* menu = MenuItemSelector::instance.get();
    // A tattoo or a single ring is enough to skip the posed hands; with no menu present the hand
    // counts as undressed.
    const bool handIsDressed = menu && (menu->isTattoActive || menu->numberOfRingCreated != 0);
    if (!handIsDressed && handWithStyle && handWithStyle2) {
        co_await ShootPosedHand(*handWithStyle2, nailsOnHandWithStyle2, -2.3f, pose4);
        engine::tween::MoveY(handWithStyle2->transform(), -12, MOVE_SECONDS);
        co_await ShootPosedHand(*handWithStyle, nailsOnHandWithStyle, -1.2f, pose5);
        // Ends at the height CloseScreenShortPannel also sets, so the next capture raises this
        // hand from the same place.
        engine::tween::MoveY(handWithStyle->transform(), -11.46f, MOVE_SECONDS);
        co_await WaitForSeconds(0.3f);
    } else {
        co_await WaitForSeconds(0.3f);
    }

    if (screenshortPannel) screenshortPannel->SetActive(true);
    if (AdManager* ads = AdManager::instance.get()) {
        ads->Showinterstitial();
        ads->ShowBanner();
    }
}

// Brings one posed hand in, photographs it into `pose` and leaves it standing at world height `y`;
// the caller sends it away. The result is awaited, so the two posed hands take turns.
engine::Routine HandItemSelector::ShootPosedHand(engine::GameObject& posedHand, const std::array<NailPlacement, 5>& placements,
                                                 float y, engine::Ref<engine::SpriteRenderer> pose) {
    posedHand.SetActive(true);
    PlaceNailCopies(posedHand, placements);
    // For the second posed hand, this wait covers the 0.3 s in which the first one leaves.
    co_await WaitForSeconds(0.3f);
    engine::tween::MoveY(posedHand.transform(), y, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose) pose->sprite = ToSprite2D(false);
    co_await WaitForSeconds(0.5f);
}

engine::Routine HandItemSelector::TakeScreenShortOfRealHand() {
    PulseFlash(cameraFlash.get());
    co_await WaitForSeconds(0.3f);
    PlayCameraSound();
    if (pose1) pose1->sprite = ToSprite2D(false);
    co_await WaitForSeconds(0.3f);
    // The camera hand is hidden after the picture has been read, not before;
    // CloseScreenShortPannel shows it again.
    if (MenuItemSelector* menu = MenuItemSelector::instance.get())
        if (menu->cameraHand) menu->cameraHand->SetActive(false);
    if (screenshortPannel) screenshortPannel->SetActive(true);
}

// Nail i takes placement i, stopping at the shorter of the two lists; a missing nail leaves its
// place empty. The copies are children of the posed hand, so they travel with it, and they stay
// until DestroyNailCopies.
void HandItemSelector::PlaceNailCopies(engine::GameObject& posedHand, const std::array<NailPlacement, 5>& placements) {
    for (size_t i = 0; i < placements.size() && i < allFingerNail.size(); ++i) {
        if (!allFingerNail[i]) continue;
        engine::GameObject* copy = engine::Instantiate(allFingerNail[i]->gameObject(), posedHand.transform());
        // A still picture of the nail: nothing on it answers a tap.
        for (auto* click : copy->GetComponentsInChildren<ClickOnNail>(true)) engine::Destroy(click);
        for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>(true)) engine::Destroy(collider);
        const NailPlacement& place = placements[i];
        copy->transform()->localPosition = place.position;
        copy->transform()->SetLocalEulerAngles({0, 0, place.rotationDegrees});
        copy->transform()->localScale = {place.scale.x, place.scale.y, 1};
    }
}

// Both loops walk forward by index, which relies on Destroy leaving the child list unchanged until
// they end. Immediate removal would shift the later children down and skip every second one.
void HandItemSelector::DestroyNailCopies() {
    // handWithStyle keeps its own child 0; everything after it, and all of handWithStyle2, are copies.
    if (handWithStyle)
        for (int i = 1; i < handWithStyle->transform()->childCount(); ++i)
            engine::Destroy(handWithStyle->transform()->GetChild(i)->gameObject());
    if (handWithStyle2)
        for (int i = 0; i < handWithStyle2->transform()->childCount(); ++i)
            engine::Destroy(handWithStyle2->transform()->GetChild(i)->gameObject());
}

// Renders the chosen camera once, then copies its texture's pixels into a new picture of the same
// size. Returns null when there is no texture or the read fails, so callers must test the result.
// With no camera set, it reads what the texture already holds.
engine::TexturePtr HandItemSelector::ReadRenderTexture(bool isShareScreen) {
    const engine::RenderTexturePtr& source = isShareScreen ? shareScreenRenderTexture : renderTexture;
    if (!source) {
        engine::LogError("No render texture to take a picture from");
        return nullptr;
    }
    engine::Camera* camera = (isShareScreen ? shareScreenCamera : poseCamera).get();
    // Aiming has to come before Render, so that the picture shows the page the share screen is on.
    if (camera && isShareScreen && screenshortPannel)
        if (auto* panel = screenshortPannel->GetComponent<ScreenShortPanel>()) panel->AimAtCurrentPage(*camera);
    if (camera) {
        // The pose picture holds the hand alone; the page it lands on brings the background.
        engine::SpritePtr background;
        // The background sprite is taken out for this one render and put back right after it, with
        // no wait between. If there was none, nothing is put back.
        if (!isShareScreen && bgImage) background = std::exchange(bgImage->sprite, nullptr);
        camera->Render();
        if (background) bgImage->sprite = std::move(background);
    }
    auto picture = engine::Texture2D::Create(source->width(), source->height());
    picture->name = isShareScreen ? "shareScreen" : "pose";
    // ReadPixels reads from the active render texture, so the source is made active for the call.
    // The previous one is restored before the result is tested, so a failed read leaves it
    // restored too.
    engine::RenderTexture* previous = engine::RenderTexture::active;
    engine::RenderTexture::active = source.get();
    const bool read = picture->ReadPixels({0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())}, 0, 0);
    engine::RenderTexture::active = previous;
    if (!read) return nullptr;
    return picture;
}

engine::SpritePtr HandItemSelector::ToSprite2D(bool isShareScreen) {
    engine::TexturePtr picture = ReadRenderTexture(isShareScreen);
    if (!picture) return nullptr;
    // Needed here because the picture is about to be drawn as a sprite; saving and sharing hand
    // the texture straight to the writer without it.
    picture->Apply();
    return engine::Sprite::Create(picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
                                  {1, 1});
}

void HandItemSelector::SaveImage() {
    const std::string folder = GalleryFolderPath();
    const std::string path = folder + GalleryPictureName(LocalClock::Get().Now());
    // The page is read at once, before the write is queued, so swiping on afterwards does not
    // change what is saved.
    engine::TexturePtr picture = ReadRenderTexture(true);
    if (!picture) {
        engine::LogError("Nothing to save: the share screen could not be read");
        SaveFinished(false);
        return;
    }
    // A folder that cannot be made shows as a failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The notice waits for the file: a full disk or a read-only folder must not look like a save.
    engine::Ref<HandItemSelector> self(this);
    PictureWriter::Default().Write(path, std::move(picture), [self, path](bool written) {
        if (written) engine::Log("Saved the design to {}", path);
        if (self) self->SaveFinished(written);
    });
}

void HandItemSelector::SaveFinished(bool written) {
    if (!written) {
        // Hides a notice still showing from an earlier save, so success and failure are not on
        // screen together.
        if (savePanel) savePanel->SetActive(false);
        if (saveFailedPop) saveFailedPop->SetActive(true);
        return;
    }
    if (savePanel) savePanel->SetActive(true);
    Invoke([this] { DisableSavePanel(); }, SAVE_NOTICE_SECONDS);
}

void HandItemSelector::RetrySaveImage() {
    // The pop-up must close first: SaveImage can fail at once when the page cannot be read, and
    // that opens the pop-up again. In the other order the new failure would be hidden.
    if (saveFailedPop) saveFailedPop->SetActive(false);
    SaveImage();
}

void HandItemSelector::CloseSaveFailedPop() {
    if (saveFailedPop) saveFailedPop->SetActive(false);
}

void HandItemSelector::ShareImageBeforeSave() {
    if (shareIsInProcess) return;  // the share sheet is on its way
    shareIsInProcess = true;
    // The lock is released by time, not by the outcome, so a failed read or write frees it as
    // well. Until then a second share and closing the share screen are both ignored.
    Invoke([this] { ShareBool(); }, SHARE_LOCK_SECONDS);
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogEvent("User_share_sharescreen");
    engine::TexturePtr picture = ReadRenderTexture(true);
    if (!picture) {
        engine::LogError("Nothing to share: the share screen could not be read");
        return;
    }
    const std::string path = engine::Folders::temporaryCachePath() + "/" + SHARED_PICTURE;
    // The share sheet gets the path only once the file is complete.
    PictureWriter::Default().Write(path, std::move(picture), [path](bool written) {
        if (!written) return;
        if (ShareManager* share = ShareManager::instance.get()) share->ShareImage(path);
    });
}

void HandItemSelector::ShareBool() { shareIsInProcess = false; }

void HandItemSelector::DisableSavePanel() {
    if (savePanel) savePanel->SetActive(false);
}

void HandItemSelector::CloseScreenShortPannel() {
    if (shareIsInProcess) return;
    if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
    isClickOnNailDisable = false;
    MenuItemSelector* menu = MenuItemSelector::instance.get();
    if (Constant::isCameraSelected) {
        if (menu && menu->cameraHand) menu->cameraHand->SetActive(true);
    } else {
        if (hand) {
            // The last slide out may still be running when the share screen is closed, and would
            // pull the hand away from the pose restored below.
            engine::tween::Kill(hand->transform());
            hand->transform()->localPosition = handRestPosition;
            hand->transform()->localRotation = handRestRotation;
            hand->transform()->localScale = handRestScale;
        }
        if (handWithStyle) handWithStyle->transform()->SetPosition({0.36f, -11.46f, 0});
        DestroyNailCopies();
    }
    // Goes back to the first page without animation while the panel is still active, so the next
    // capture opens on its first picture.
    if (snap) snap->GoToPage(0, false);
    if (handWithStyle) handWithStyle->SetActive(false);
    if (handWithStyle2) handWithStyle2->SetActive(false);
    if (handPanel) handPanel->SetActive(true);
    if (screenshortPannel) screenshortPannel->SetActive(false);
    if (saveImageBtn) saveImageBtn->SetInteractable(true);
}

}  // namespace game
