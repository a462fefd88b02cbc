/*
 * Photographs the finished design in several poses and can then replay its making as a film inside
 * the first picture. Open remembers how the hand rests and starts a coroutine on the scene; that
 * moves the hand in front of the pose camera, and each shot is rendered, read back and set as a
 * pose's sprite. Close undoes the moves and frees the scene for taps. The hand is shared by all of
 * these, so isClickOnNailDisable keeps a second capture out and filmPlaying holds off Close and
 * another film.
 */
#include "game/design/HandCapture.h"

#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/core/AdManager.h"
#include "game/core/DesignSeam.h"
#include "game/core/GalleryFolder.h"
#include "game/core/LocalClock.h"
#include "game/core/PictureWriter.h"
#include "game/core/SoundManager.h"
#include "game/design/ClickOnNail.h"
#include "game/design/FilmSaver.h"
#include "game/design/Gems.h"
#include "game/design/Rings.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/ItemCounts.h"
#include "game/design/MenuItemSelector.h"
#include "game/effects/TapAnimationOnHand.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace game {
namespace {

using engine::Vector3;
using engine::WaitForSeconds;

constexpr float FLASH_SECONDS = 0.35f, FLASH_ALPHA = 0.92f;
// The capture waits 0.3 s after starting a slide in, so the hand has just arrived when the flash
// goes off. A longer slide needs longer waits, or the hand is photographed on its way.
constexpr float MOVE_SECONDS = 0.3f;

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

// The flash: the whole screen turns white at once and fades back to the scene.
void PulseFlash(engine::GameObject* flash) {
    if (!flash) return;
    auto* picture = flash->GetComponent<engine::Image>();
    if (!picture) return;
    // A fade left from the shot before would work against this one and could switch the flash off
    // too early.
    engine::tween::Kill(picture);
    flash->SetActive(true);
    engine::Color white = picture->color;
    white.a = FLASH_ALPHA;
    picture->SetColor(white);
    // A Ref, not the raw pointer, because the object may be destroyed before the fade ends.
    engine::Ref<engine::GameObject> target(flash);
    engine::tween::Fade(picture, 0, FLASH_SECONDS).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

}  // namespace

// Films are encoded on a worker of their own, so waiting for the picture writer alone would leave
// them unfinished.
void HandCapture::FlushPictures() {
    PictureWriter::Default().Flush();
    FilmSaver::Flush();
}

void HandCapture::Open(HandItemSelector& scene) {
    if (scene.isClickOnNailDisable) return;  // a capture is already running or its share screen is up
    if (AdManager* ads = AdManager::instance.get()) {
        ads->HideBanner();
        // Asked for now, so it has the length of the capture to load; TakeScreenShort shows it at
        // its end.
        ads->RequestInterstitial();
    }
    // Set before the coroutine starts, so a second press is turned away at the top; Close clears
    // it.
    scene.isClickOnNailDisable = true;
    if (TapAnimationOnHand* hints = TapAnimationOnHand::instance.get()) hints->Stop();
    scene.SetRingSliderPanelActive(false);
    if (scene.handPanel) scene.handPanel->SetActive(false);
    if (scene.hand) {
        // Local values, taken before any slide. Close gives all three back to a body with posed
        // hands, but only the scale to one without.
        handRestPosition = scene.hand->transform()->localPosition();
        handRestRotation = scene.hand->transform()->localRotation();
        handRestScale = scene.hand->transform()->localScale();
    }
    if (scene.photoMode)
        scene.StartCoroutine(scene.TakeScreenShortOfRealHand());
    else
        scene.StartCoroutine(scene.TakeScreenShort());
}

void HandCapture::Flash() {
    PlayCameraSound();
    PulseFlash(cameraFlash.get());
}

// Takes three shots of the drawn hand and up to two of posed hands. The camera stays put and the
// hand moves: it is set at a starting place, slides in, flashes, waits and is rendered. The share
// screen opens only after the last shot. The scene is used after every wait, so it has to outlive
// the routine.
engine::Routine HandCapture::TakeScreenShort(HandItemSelector& scene) {
    if (!scene.hand) {
        engine::LogError("The capture has no hand to photograph");
        co_return;
    }
    const HandItemSelector::DesignBody& body = scene.Body();
    engine::Transform* h = scene.hand->transform();
    // The jump to -13, the height it also leaves to after the shot, makes the slide start from the
    // same place wherever the hand was.
    SetY(h, -13);
    engine::tween::MoveY(h, body.firstShotY, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose1) pose1->sprite = ToSprite2D(scene, false);
    // World values, read while the hand still stands in the pose just taken; FilmRoutine puts it
    // back exactly here, so that the film lines up with this picture.
    firstShotPosition = h->position();
    firstShotRotation = h->rotation();
    firstShotScale = h->localScale();
    hasFirstShot = true;
    // A new photo may show a new design, so the next showing of the film is saved again.
    filmSaved = false;
    co_await WaitForSeconds(0.2f);

    engine::tween::MoveY(h, -13, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    // Turns add up: 30 degrees here and 60 before the third shot leave the hand 90 degrees from
    // its first pose.
    TurnZ(h, 30);
    h->SetPosition({6, -11, 0});
    h->SetLocalScale(Vector3{1, 1, 1} * body.secondShotScale);
    engine::tween::Move(h, body.secondShotAt, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose2) pose2->sprite = ToSprite2D(scene, false);
    co_await WaitForSeconds(0.5f);

    engine::tween::Move(h, {6, -11, 0}, MOVE_SECONDS);
    h->SetLocalScale({0.8f, 0.8f, 0.8f});
    co_await WaitForSeconds(0.4f);
    TurnZ(h, 60);
    h->SetPosition({10, -1, 0});
    engine::tween::MoveX(h, body.thirdShotX, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose3) pose3->sprite = ToSprite2D(scene, false);
    engine::tween::MoveX(h, body.thirdExitX, 0.5f);

    // Rings and tattoos are worn by the drawn hand only, so the posed hands are left out.
    const ItemCounts* counts = live::ToolMenuPart<ItemCounts>();
    // Without an ItemCounts part the hand counts as bare, and the posed hands are still shot.
    const bool handIsDressed = counts && counts->HandIsDressed();
    if (body.posedHands && !handIsDressed && handWithStyle && handWithStyle2) {
        co_await ShootPosedHand(scene, *handWithStyle2, scene.Placer().nailsOnHandWithStyle2, -2.3f, pose4);
        // This slide out is not waited for here: the next ShootPosedHand waits 0.3 s before its
        // own hand moves, which is just the time this one needs to leave.
        engine::tween::MoveY(handWithStyle2->transform(), -12, MOVE_SECONDS);
        co_await ShootPosedHand(scene, *handWithStyle, scene.Placer().nailsOnHandWithStyle, -1.2f, pose5);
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

// The scene and the hand are references used after waits, so both must live until the routine
// ends; the pose is a copy kept in the coroutine itself.
engine::Routine HandCapture::ShootPosedHand(HandItemSelector& scene, engine::GameObject& posedHand, const Placements& placements,
                                            float y, engine::Ref<engine::SpriteRenderer> pose) {
    posedHand.SetActive(true);
    // Adds new copies on every call, so DestroyNailCopies has to run between captures or the nails
    // pile up.
    PlaceNailCopies(scene, posedHand, placements);
    co_await WaitForSeconds(0.3f);
    engine::tween::MoveY(posedHand.transform(), y, MOVE_SECONDS);
    co_await WaitForSeconds(0.3f);
    Flash();
    co_await WaitForSeconds(0.3f);
    if (pose) pose->sprite = ToSprite2D(scene, false);
    co_await WaitForSeconds(0.5f);
}

// The photo needs no posing, so there is one shot and the hand is never moved. No first-shot place
// is stored either, so this capture alone does not make PlayFilm possible.
engine::Routine HandCapture::TakeScreenShortOfRealHand(HandItemSelector& scene) {
    PulseFlash(cameraFlash.get());
    co_await WaitForSeconds(0.3f);
    PlayCameraSound();
    if (pose1) pose1->sprite = ToSprite2D(scene, false);
    co_await WaitForSeconds(0.3f);
    // Hidden only after the picture is taken, so it can still be in it; Close shows it again.
    if (MenuItemSelector* menu = live::ToolMenu())
        if (menu->cameraHand) menu->cameraHand->SetActive(false);
    if (screenshortPannel) screenshortPannel->SetActive(true);
}

void HandCapture::PlaceNailCopies(HandItemSelector& scene, engine::GameObject& posedHand, const Placements& placements) {
    const auto& nails = scene.allFingerNail;
    // Placement i belongs to nail i, and the shorter list ends the loop. A missing nail leaves its
    // placement unused without shifting the rest: with nail 2 null, nail 3 still takes placement
    // 3.
    for (size_t i = 0; i < placements.size() && i < nails.size(); ++i) {
        if (!nails[i]) continue;
        // As a child of the posed hand the copy slides along with it, and the placement is in that
        // hand's own units.
        engine::GameObject* copy = engine::Instantiate(nails[i]->gameObject(), posedHand.transform());
        // A still picture of the nail: nothing on it answers a tap.
        for (auto* click : copy->GetComponentsInChildren<ClickOnNail>(true)) engine::Destroy(click);
        for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>(true)) engine::Destroy(collider);
        const NailPlacement& place = placements[i];
        copy->transform()->SetLocalPosition(place.position);
        copy->transform()->SetLocalEulerAngles({0, 0, place.rotationDegrees});
        copy->transform()->SetLocalScale({place.scale.x, place.scale.y, 1});
    }
}

void HandCapture::DestroyNailCopies() {
    // handWithStyle keeps its own child 0; everything after it, and all of handWithStyle2, are copies.
    if (handWithStyle)
        for (int i = 1; i < handWithStyle->transform()->childCount(); ++i)
            engine::Destroy(handWithStyle->transform()->GetChild(i)->gameObject());
    if (handWithStyle2)
        for (int i = 0; i < handWithStyle2->transform()->childCount(); ++i)
            engine::Destroy(handWithStyle2->transform()->GetChild(i)->gameObject());
}

// Renders the camera into its texture and reads the pixels back into a new picture. With no camera
// set, it reads whatever the texture already holds. Returns null when there is no texture or the
// read fails.
engine::TexturePtr HandCapture::ReadRenderTexture(HandItemSelector& scene, bool isShareScreen) {
    const engine::RenderTexturePtr& source = isShareScreen ? shareScreenRenderTexture : renderTexture;
    if (!source) {
        engine::LogError("No render texture to take a picture from");
        return nullptr;
    }
    engine::Camera* camera = (isShareScreen ? shareScreenCamera : poseCamera).get();
    // The share camera looks at one page, so it has to be aimed at the page now open before it
    // renders.
    if (camera && isShareScreen && screenshortPannel)
        if (auto* pages = screenshortPannel->GetComponent<SharePages>()) pages->AimAtCurrentPage(*camera);
    if (camera) {
        // The pose picture holds the hand alone; the page it lands on brings the background.
        engine::SpritePtr background;
        // The sprite is taken out for the one Render call and put back straight after, with no
        // wait between, so the scene itself is not drawn without its background.
        if (!isShareScreen && scene.bgImage) background = std::exchange(scene.bgImage->sprite, nullptr);
        camera->Render();
        if (background) scene.bgImage->sprite = std::move(background);
    }
    auto picture = engine::Texture2D::Create(source->width(), source->height());
    picture->name = isShareScreen ? "shareScreen" : "pose";
    engine::RenderTexture* previous = engine::RenderTexture::active;
    // ReadPixels reads from the active render texture, so the source is made active for the call.
    // The previous one is put back before the result is tested, so a failed read leaves no wrong
    // target behind.
    engine::RenderTexture::active = source.get();
    const bool read = picture->ReadPixels({0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())}, 0, 0);
    engine::RenderTexture::active = previous;
    if (!read) return nullptr;
    return picture;
}

engine::SpritePtr HandCapture::ToSprite2D(HandItemSelector& scene, bool isShareScreen) {
    engine::TexturePtr picture = ReadRenderTexture(scene, isShareScreen);
    // Null passes on to the caller: a capture shot then empties its pose, while the film keeps the
    // frame before.
    if (!picture) return nullptr;
    picture->Apply();
    return engine::Sprite::Create(picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
                                  {1, 1});
}

// Reaches the hands while they are inactive too, so the tone is already right when a capture
// switches them on.
void HandCapture::TintPosedHands(engine::Color tone) {
    for (const auto* posed : {&handWithStyle, &handWithStyle2})
        if (*posed)
            if (auto* renderer = (*posed)->GetComponent<engine::SpriteRenderer>()) renderer->color = tone;
}

// Needs the place stored by TakeScreenShort, since without it there is no pose to film in. The
// flag is set before the routine starts, so a second press does nothing.
void HandCapture::PlayFilm(HandItemSelector& scene) {
    if (filmPlaying || !scene.hand || !pose1 || !hasFirstShot) return;
    filmPlaying = true;
    scene.StartCoroutine(FilmRoutine(scene));
}

namespace {

// The picture of `nail` for the hand's nail that shows `shown` now: the same place on the same
// size of picture, so the film's frames sit exactly where the design does.
engine::SpritePtr FilmNailSprite(engine::TexturePtr& texture, const KeptNail& nail, const engine::Sprite& shown) {
    const engine::Texture2D* model = shown.texture.get();
    if (!model) return nullptr;
    const int w = model->width(), h = model->height();
    // One texture per finger is reused from frame to frame and made anew only when the model's
    // size differs, for instance from 256 by 256 to 512 by 512.
    if (!texture || texture->width() != w || texture->height() != h) {
        texture = engine::Texture2D::Create(w, h);
        texture->name = "filmNail";
        texture->filterMode = model->filterMode;
        texture->wrapMode = model->wrapMode;
    }
    // Kept pixels fit only a texture of their own size. In any other case the whole texture is
    // filled with default pixels, so nothing of the frame before stays visible.
    if (nail.width == w && nail.height == h)
        texture->SetPixels32(nail.pixels);
    else
        texture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)));
    texture->Apply();
    return engine::Sprite::Create(texture, shown.rect, shown.pivot, shown.pixelsPerUnit);
}

}  // namespace

// Shows a frame by changing the live hand itself: nail pictures, decorations and rings. Nothing is
// created but the pictures, so the caller must bring the real design back afterwards, as
// FilmRoutine does.
void HandCapture::ShowFilmFrame(HandItemSelector& scene, const FilmFrame& frame) {
    MenuItemSelector* menu = live::ToolMenu();
    for (const auto& nail : scene.allFingerNail) {
        auto* click = nail ? nail->GetComponent<ClickOnNail>() : nullptr;
        // The finger number indexes the frame's nails, the film textures and the menu's sprites,
        // so one outside 0 to NAIL_COUNT - 1 is skipped before any of them is read.
        if (!click || click->fingerId < 0 || click->fingerId >= KeptDesign::NAIL_COUNT || !click->nailPolish) continue;
        const auto f = static_cast<std::size_t>(click->fingerId);
        const engine::SpriteRenderer* base = menu ? menu->oldSprite[f].get() : nullptr;
        // The model comes from the menu's sprite, because the one on nailPolish is replaced by
        // this very line.
        if (base && base->sprite) click->nailPolish->sprite = FilmNailSprite(filmNails[f], frame.nails[f], *base->sprite);
        // The decorations placed by this frame, where they stood then; the later ones not yet.
        std::vector<const KeptItem*> placed;
        for (const KeptItem& item : frame.items)
            if (item.place == click->fingerId) placed.push_back(&item);
        if (!click->holder) continue;
        std::size_t j = 0;
        // The hand's own copies are matched to the frame's items by order. With five copies and
        // two items placed so far, the first two show at their places of that time and the other
        // three are hidden.
        for (Gems* copy : click->holder->GetComponentsInChildren<Gems>(true)) {
            // A Gems nested deeper is not a decoration of its own here; counting it would shift
            // every later match by one.
            if (copy->transform()->parent() != click->holder->transform()) continue;
            const bool shows = j < placed.size();
            copy->gameObject()->SetActive(shows);
            if (shows) copy->transform()->SetLocalPosition(placed[j]->position);
            ++j;
        }
    }
    std::size_t rings = 0;
    for (const KeptItem& item : frame.items) rings += item.place == KeptItem::ON_HAND;
    // The rings on the hand when the film began, in the order they were put on.
    std::size_t r = 0;
    // The count moves on only for rings that still exist. With three rings and one in the frame,
    // the first shows (0 < 1) and the other two are hidden.
    for (const auto& ring : filmRings)
        if (ring) ring->SetActive(r++ < rings);
}

// Puts the hand into the first shot's pose, shows and photographs one frame after another into
// pose1, then restores the hand. The place it had on entry is kept in locals, apart from the
// resting place that Close uses.
engine::Routine HandCapture::FilmRoutine(HandItemSelector& scene) {
    engine::Ref<HandItemSelector> alive(&scene);
    engine::Transform* h = scene.hand->transform();
    const Vector3 position = h->position(), scale = h->localScale();
    const engine::Quaternion rotation = h->rotation();
    // A slide still running from the capture would pull the hand out of the pose during the film.
    engine::tween::Kill(h);
    h->SetPosition(firstShotPosition);
    h->SetRotation(firstShotRotation);
    h->SetLocalScale(firstShotScale);
    if (snap) snap->GoToPage(0, false);
    filmRings.clear();
    // Collected before the first frame hides any of them, and used at the end to show them all
    // again.
    for (Rings* ring : scene.hand->GetComponentsInChildren<Rings>()) filmRings.emplace_back(ring->gameObject());
    filmFrames.clear();
    FilmPlayer player(FilmRecorder::Live().film(), filmFrameCount);
    // The first showing after a photo goes to the gallery too.
    std::optional<FilmSaver> saver;
    // The frame time is in whole milliseconds, so 12 frames per second would give 83. The saver's
    // default also halves the picture's size.
    if (!filmSaved) saver.emplace(1000 / FILM_FPS);
    for (int k = 0; k < player.FrameCount(); ++k) {
        ShowFilmFrame(scene, player.Frame(k));
        engine::SpritePtr shot = ToSprite2D(scene, false);
        // A failed shot is left out: pose1 keeps its last picture and the saved film is one frame
        // shorter.
        if (shot) {
            pose1->sprite = shot;
            if (keepFilmFrames) filmFrames.push_back(shot->texture);
            if (saver) saver->Add(*shot->texture);
        }
        co_await WaitForSeconds(1.0f / FILM_FPS);
        // The scene may have been destroyed during the wait; the hand is then gone with it, so
        // nothing more is touched.
        if (!alive) co_return;
    }
    // The hand shows the design itself again and goes back where it was.
    live::RefreshHandNails();
    for (const auto& ring : filmRings)
        if (ring) ring->SetActive(true);
    filmRings.clear();
    h->SetPosition(position);
    h->SetRotation(rotation);
    h->SetLocalScale(scale);
    // Cleared only once the hand is back, because from here on Close may move it.
    filmPlaying = false;
    if (saver) {
        // Marks the film as handed over, not as written; the outcome is only logged by the worker.
        filmSaved = true;
        // The film is named like a gallery picture and differs only in its extension.
        std::filesystem::path path = GalleryFolderPath() + GalleryPictureName(LocalClock::Get().Now());
        path.replace_extension(GALLERY_FILM_EXTENSION);
        // The saver ends with this routine, but the queued job holds the frames and finishes
        // without it.
        saver->Finish(path);
    }
}

// Refused during a film, because FilmRoutine would afterwards move the hand back to its place on
// the share screen. Otherwise the way back depends on what the capture moved: nothing in photo
// mode, the body alone, or the hand together with the posed hands and their nail copies.
void HandCapture::Close(HandItemSelector& scene) {
    if (filmPlaying) return;
    if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
    scene.isClickOnNailDisable = false;
    MenuItemSelector* menu = live::ToolMenu();
    if (scene.photoMode) {
        if (menu && menu->cameraHand) menu->cameraHand->SetActive(true);
    } else if (!scene.Body().posedHands) {
        // No posed copies here; the body stands upright at its closing place at its own size again.
        if (scene.hand) {
            // A slide still running would carry the hand away again from the place set next.
            engine::tween::Kill(scene.hand->transform());
            scene.hand->transform()->SetPosition(scene.Body().closedAt);
            scene.hand->transform()->SetLocalRotation(engine::Quaternion::identity());
            scene.hand->transform()->SetLocalScale(handRestScale);
        }
    } else {
        if (scene.hand) {
            engine::tween::Kill(scene.hand->transform());
            scene.hand->transform()->SetLocalPosition(handRestPosition);
            scene.hand->transform()->SetLocalRotation(handRestRotation);
            scene.hand->transform()->SetLocalScale(handRestScale);
        }
        // The same height that it slides out to after its shot, so the next capture has it rise
        // from there.
        if (handWithStyle) handWithStyle->transform()->SetPosition({0.36f, -11.46f, 0});
        DestroyNailCopies();
    }
    if (snap) snap->GoToPage(0, false);
    if (scene.Body().posedHands) {
        if (handWithStyle) handWithStyle->SetActive(false);
        if (handWithStyle2) handWithStyle2->SetActive(false);
    }
    if (scene.handPanel) scene.handPanel->SetActive(true);
    if (screenshortPannel) screenshortPannel->SetActive(false);
    if (saveImageBtn) saveImageBtn->SetInteractable(true);
}

}  // namespace game
