/*
 * Shows the saved pictures as a scrolling set of cards, and one of them at full size in a preview
 * that can be shared or deleted. LoadImages makes a slot and a card for each file, and Update
 * starts thumbnail decodes just for cards near the screen, dropping far ones when too many are
 * held. Files are read on a background worker and the results handed back on the main thread.
 * Slots and cards share one index, which running decodes and the preview also hold, so entries are
 * hidden and not erased. A request number tells the current preview from outdated ones.
 */
#include "game/pictures/Gallery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/io/AnimatedWebp.h"
#include "engine/io/Log.h"
#include "engine/net/BackgroundWorker.h"
#include "engine/net/StoredFiles.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GalleryFolder.h"
#include "game/core/PictureWriter.h"
#include "game/core/ShareManager.h"
#include "game/pictures/SelectGalleryImage.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// The largest size of the sprite's proportions that fits `box`.
engine::Vector2 FitInside(const engine::SpritePtr& sprite, engine::Vector2 box) {
    // An empty rectangle would divide by zero below, so the box itself is returned.
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return box;
    // The smaller ratio makes both sides fit: 1080 × 1920 in a 500 × 500 box gives min(0.463,
    // 0.260), so about 281 × 500.
    const float scale = std::min(box.x / sprite->rect.width, box.y / sprite->rect.height);
    return {sprite->rect.width * scale, sprite->rect.height * scale};
}

void ShowPicture(engine::Image& image, const engine::SpritePtr& sprite, engine::Vector2 box) {
    image.SetSprite(sprite);
    // Without a picture the element stays clear rather than a plain white block.
    image.SetColor(sprite ? engine::Color::white() : engine::Color{1, 1, 1, 0});
    // A zero box leaves the element's size alone; the thumbnails use this to keep the size of
    // their card.
    if (box.x > 0 && box.y > 0) static_cast<engine::RectTransform*>(image.transform())->SetSizeDelta(FitInside(sprite, box));
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

// Shared between the gallery and the jobs it gave the worker; a job that starts after the scene
// has gone reads nothing.
struct Gallery::Decodes {
    // Atomic because the main thread sets it while the worker may be reading it.
    std::atomic<bool> cancelled{false};
};

// Reads and decodes `path` on the worker (reduced to fit maxWidth × maxHeight when above 0) with
// the file held readable meanwhile; `arrived` runs on the main thread unless the scene has gone.
void Gallery::ReadInBackground(const std::shared_ptr<Decodes>& shared, const std::string& path, int maxWidth, int maxHeight,
                               std::function<void(GalleryPicture&)> arrived) {
    // Each hold must be matched by one release: either at once when the scene has already gone, or
    // in the completion step, which releases before it looks at the flag.
    engine::HoldStoredFile(path, [shared, path, maxWidth, maxHeight, arrived = std::move(arrived)]() mutable {
        if (shared->cancelled) {
            engine::ReleaseStoredFile(path);
            return;
        }
        // Both steps share ownership of the result: the worker fills it, and the completion step
        // reads it afterwards.
        auto result = std::make_shared<GalleryPicture>();
        engine::BackgroundWorker::Default().Run(
            [shared, result, path, maxWidth, maxHeight] {
                // When cancelled here the result stays empty, but the completion step still runs
                // and frees the file.
                if (!shared->cancelled) *result = ReadGalleryPicture(path, maxWidth, maxHeight);
            },
            [shared, result, path, arrived = std::move(arrived)] {
                engine::ReleaseStoredFile(path);
                if (!shared->cancelled) arrived(*result);
            });
    });
}

void Gallery::Awake() {
    if (!instance) instance = this;
    decodes = std::make_shared<Decodes>();
}

void Gallery::Start() {
    StartCoroutine(LoadImages());
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventSceneName("Gallery", std::string("Gallery"));
}

void Gallery::OnDestroy() {
    // Jobs already handed out are not waited for; they see the flag and drop their results.
    if (decodes) decodes->cancelled = true;
}

engine::Routine Gallery::LoadImages() {
    int counter = 0;
    const std::string folder = GalleryFolderPath();
    std::error_code ec;
    // The error-code form reports a failure without throwing. Listing is tried even then, and an
    // empty list shows the empty text.
    fs::create_directories(folder, ec);
    if (ec) engine::LogError("Gallery: the folder {} could not be created: {}", folder, ec.message());
    std::string listError;
    const std::vector<std::string> files = ListGalleryFiles(folder, &listError);
    if (!listError.empty()) engine::LogError("Gallery: the folder {} could not be read: {}", folder, listError);
    if (files.empty() && emptyText) emptyText->SetActive(true);

    slots.clear();
    // Filled in file order, before the cards, so slot i, card i and imageIndex i mean the same
    // picture.
    for (const std::string& path : files) slots.push_back({path, PictureState::Waiting, nullptr});
    // Leaving here keeps the slots without cards; Update's size check then keeps it from indexing
    // cards that don't exist.
    if (!files.empty() && (!galleryImagePrefab || !screenshotContainer)) {
        engine::LogError("Gallery: no thumbnail template or container to show {} pictures", files.size());
        co_return;
    }
    // Every card at once; Update fills the ones on and near the screen as they come into view.
    for (std::size_t i = 0; i < files.size(); ++i) {
        engine::GameObject* thumbnail = engine::Instantiate(galleryImagePrefab.get(), screenshotContainer.get());
        thumbnail->name = fmt::format("SelectImage#{}", counter);
        thumbnail->SetActive(true);
        if (auto* select = thumbnail->GetComponent<SelectGalleryImage>()) {
            select->imageIndex = counter;
            select->imagePath = files[i];
            if (select->filmMark) select->filmMark->SetActive(IsGalleryFilm(files[i]));
        }
        allImage.emplace_back(thumbnail);
        // Neighbouring cards lean opposite ways: even numbers by plus TILT_DEGREES, odd ones by
        // minus.
        thumbnail->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, counter % 2 == 0 ? TILT_DEGREES : -TILT_DEGREES));
        ++counter;
    }
}

void Gallery::Update() {
    if (slots.empty() || allImage.size() < slots.size()) return;
    // The viewport (the container's parent), stretched by the nearby margin above and below.
    engine::Rect view{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    if (screenshotContainer && screenshotContainer->parent())
        if (auto* parent = dynamic_cast<engine::RectTransform*>(screenshotContainer->parent())) view = parent->ScreenRect();
    // Nothing moved and nothing arrived since the last pass: the same cards are near, nothing new to start.
    const engine::Rect content = screenshotContainer ? static_cast<engine::RectTransform*>(screenshotContainer.get())->ScreenRect() : engine::Rect{};
    // A pass is skipped only when the last one found no near card waiting. While any is still
    // waiting, passes go on each frame so that a freed decode place is used. An arrival also
    // forces a pass, since it may push the kept count over its limit.
    if (nearFilled && content == lastContent && view == lastView && arrivedCount == lastArrived) return;
    lastContent = content;
    lastView = view;
    lastArrived = arrivedCount;
    const float margin = view.height * NEAR_SCREEN_VIEWPORTS;
    // With a view from 0 to 1000 and a factor of 1, the band runs from -1000 to 2000, and a card
    // that merely overlaps it counts as near.
    const float low = view.y - margin, high = view.y + view.height + margin;
    // The pass number serves as a clock: a card's lastNear equals it only if the card was near in
    // this very pass.
    ++pass;
    bool filled = true;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Deleted cards are inactive; skipping them lets their lastNear fall behind, so their
        // thumbnails can be let go.
        if (!allImage[i] || !allImage[i]->activeSelf()) continue;
        const engine::Rect card = static_cast<engine::RectTransform*>(allImage[i]->transform())->ScreenRect();
        if (card.y > high || card.y + card.height < low) continue;
        Slot& slot = slots[i];
        slot.lastNear = pass;
        if (slot.state != PictureState::Waiting) continue;
        // Cleared for a card already decoding too, so passes continue until its picture has
        // arrived.
        filled = false;
        if (!slot.decoding && decodesRunning < MAX_DECODES_AT_ONCE) StartThumbnailDecode(i, slot.path);
    }
    nearFilled = filled;
    // Comes after the loop, because the choice of what to drop relies on lastNear being up to
    // date.
    if (keptCount > MAX_THUMBNAILS_KEPT) LetFarThumbnailsGo();
}

// The thumbnails away from the screen longest let their pictures go until MAX_THUMBNAILS_KEPT are left.
void Gallery::LetFarThumbnailsGo() {
    // Cards near in this pass are left out, so the kept count may stay above the limit while that
    // many are near. Placeholders are not Shown and are neither counted nor dropped.
    std::vector<std::size_t> far;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].state == PictureState::Shown && slots[i].lastNear != pass) far.push_back(i);
    // The oldest pass number comes first: cards last near in passes 4, 9 and 7 are let go in the
    // order 4, 7, 9.
    std::sort(far.begin(), far.end(), [&](std::size_t a, std::size_t b) { return slots[a].lastNear < slots[b].lastNear; });
    for (std::size_t i : far) {
        if (keptCount <= MAX_THUMBNAILS_KEPT) break;
        slots[i].sprite.reset();
        // Back to Waiting, so Update decodes the picture again when the card comes near.
        slots[i].state = PictureState::Waiting;
        --keptCount;
        if (auto* select = allImage[i] ? allImage[i]->GetComponent<SelectGalleryImage>() : nullptr; select && select->image)
            ShowPicture(*select->image, nullptr, {});
    }
}

void Gallery::StartThumbnailDecode(std::size_t index, const std::string& path) {
    // Marked before the read starts, so the next pass doesn't request the same file twice while
    // the card is still Waiting.
    slots[index].decoding = true;
    ++decodesRunning;
    // The result names its slot by index, which stays valid because slots are not removed while
    // decodes run.
    engine::Ref<Gallery> self(this);
    ReadInBackground(decodes, path, THUMBNAIL_MAX_WIDTH, THUMBNAIL_MAX_HEIGHT, [self, index](GalleryPicture& picture) {
        if (self) self->ThumbnailArrived(index, std::move(picture));
    });
}

void Gallery::ThumbnailArrived(std::size_t index, GalleryPicture picture) {
    if (index >= slots.size()) return;
    Slot& slot = slots[index];
    slot.decoding = false;
    --decodesRunning;
    ++arrivedCount;
    if (picture.image) slot.sprite = engine::SpriteFromImage(*picture.image);
    // Decided before the placeholder is put in below; otherwise a failed picture would pass for
    // Shown. Unusable is final: Update starts decodes only for Waiting slots, so a broken file is
    // read and logged once.
    slot.state = slot.sprite ? PictureState::Shown : PictureState::Unusable;
    if (slot.sprite) ++keptCount;
    if (!slot.sprite) {
        slot.sprite = noPictureSprite;
        engine::LogError("Gallery: {} {}", FileName(slot.path), picture.error.empty() ? "holds an empty picture" : picture.error);
    }
    ApplyThumbnail(index);
}

void Gallery::ApplyThumbnail(std::size_t index) {
    // A Waiting slot has no sprite to show, so its card is left as it is.
    if (index >= allImage.size() || !allImage[index] || slots[index].state == PictureState::Waiting) return;
    auto* select = allImage[index]->GetComponent<SelectGalleryImage>();
    if (select && select->image) ShowPicture(*select->image, slots[index].sprite, {});
}

void Gallery::ShowSelectedImage(engine::SpritePtr image, const std::string& imagePath, std::int32_t index) {
    if (showGalleryImagePreviewPannel) showGalleryImagePreviewPannel->SetActive(true);
    // The sprite passed in fills the preview at once, until the full-size read replaces it.
    SetPreviewSprite(image);
    deletedImagePath = imagePath;
    imageIndex = index;
    // The index is checked for its range before use; one outside the slots counts as usable and
    // the file is tried.
    const bool unusable = index >= 0 && static_cast<std::size_t>(index) < slots.size() &&
                          slots[static_cast<std::size_t>(index)].state == PictureState::Unusable;
    // The thumbnail keeps a reduced copy; the preview reads the whole picture again.
    if (!unusable) StartPreviewDecode();
}

void Gallery::StartPreviewDecode() {
    // Opening a picture, closing the preview and deleting all raise the number. If request 3
    // finishes when the number is already 4, its result is dropped and can't cover the newer
    // picture.
    const std::uint64_t request = ++previewRequest;
    engine::Ref<Gallery> self(this);
    // Zero for both limits asks for the picture unreduced.
    ReadInBackground(decodes, deletedImagePath, 0, 0, [self, request](GalleryPicture& picture) {
        if (!self || self->previewRequest != request || !self->IsPreviewOpen()) return;
        if (picture.image) {
            self->SetPreviewSprite(engine::SpriteFromImage(*picture.image));
            // The still picture is already on show by now, so the film takes over from it.
            if (!picture.film.empty()) self->StartCoroutine(self->PlayPreviewFilm(std::move(picture.film), request));
            return;
        }
        // The thumbnail's copy stays on show.
        engine::LogError("Gallery: {} {}", FileName(self->deletedImagePath), picture.error);
    });
}

engine::Routine Gallery::PlayPreviewFilm(std::vector<std::byte> film, std::uint64_t request) {
    // One frame decoded at a time into one picture: the preview holds the file and a frame.
    engine::AnimatedWebpReader reader(std::move(film));
    if (!reader.ok()) co_return;
    engine::PixelImage frame;
    engine::TexturePtr picture;
    int ms = 0;
    // Checked again after each wait, before another frame is decoded, so closing the preview or
    // opening another picture ends the film.
    while (previewRequest == request && IsPreviewOpen() && reader.Next(frame, ms)) {
        // The texture is reused from frame to frame and made anew only when the size changes,
        // which keeps its pixel buffer matched to the bytes copied below.
        if (!picture || picture->width() != frame.width || picture->height() != frame.height) {
            picture = engine::Texture2D::Create(frame.width, frame.height);
            picture->name = "galleryFilm";
            SetPreviewSprite(engine::Sprite::Create(picture, {0, 0, float(frame.width), float(frame.height)}));
        }
        std::memcpy(picture->PixelData().data(), frame.pixels.data(), frame.pixels.size());
        picture->Apply();
        ++filmFramesShown;
        // A frame marked 0 ms still waits 1 ms, so the loop always yields; 40 ms becomes 0.04 s.
        co_await engine::WaitForSeconds(std::max(ms, 1) / 1000.0f);
    }
}

void Gallery::SetPreviewSprite(const engine::SpritePtr& sprite) {
    if (showGalleryImagePreview) ShowPicture(*showGalleryImagePreview, sprite, previewBox);
}

bool Gallery::IsPreviewOpen() const { return showGalleryImagePreviewPannel && showGalleryImagePreviewPannel->activeSelf(); }

// ShowPicture overwrites the element's size, so the scene's box has to be remembered. Otherwise a
// 1:2 picture would turn a 400 × 400 box into 200 × 400, and a 2:1 picture after it would come out
// at 200 × 100 and not 400 × 200.
void Gallery::ConfermationPop() {
    if (deleteconfermPicture && showGalleryImagePreview) {
        const engine::Vector2 box = static_cast<engine::RectTransform*>(deleteconfermPicture->transform())->sizeDelta;
        // Sized once from the scene's box, then fitted to each picture inside the same square.
        if (confermBox.x <= 0) confermBox = box;
        ShowPicture(*deleteconfermPicture, showGalleryImagePreview->sprite, confermBox);
    }
    if (deleteconferm) deleteconferm->SetActive(true);
}

void Gallery::CloseConfermationPop() {
    if (deleteconferm) deleteconferm->SetActive(false);
}

void Gallery::DeleteSelectedImage() {
    // A file that is no longer there counts as gone, so its card is hidden as well.
    bool gone = true;
    std::error_code ec;
    if (!deletedImagePath.empty() && fs::exists(deletedImagePath, ec)) {
        if (!fs::remove(deletedImagePath, ec) || ec) {
            gone = false;
            engine::LogError("Gallery: {} could not be deleted: {}", FileName(deletedImagePath), ec.message());
        }
    }
    // A picture still on disk keeps its thumbnail, so the gallery never shows it as deleted.
    if (gone && imageIndex >= 0 && static_cast<std::size_t>(imageIndex) < allImage.size() && allImage[static_cast<std::size_t>(imageIndex)])
        allImage[static_cast<std::size_t>(imageIndex)]->SetActive(false);
    nearFilled = false;  // the cards after it move up: look again which are near
    // Drops a full-size read still under way and stops a running film.
    ++previewRequest;
    SetPreviewSprite(nullptr);  // the full-size picture goes with the preview
    if (deleteconfermPicture) deleteconfermPicture->SetSprite(nullptr);
    if (showGalleryImagePreviewPannel) showGalleryImagePreviewPannel->SetActive(false);
    if (deleteconferm) deleteconferm->SetActive(false);
    ShowEmptyWhenNothingLeft();
}

void Gallery::ShowEmptyWhenNothingLeft() {
    // Deleted cards stay in the list but inactive, so the list's size can't tell whether the
    // gallery is empty.
    const bool anyShown = std::any_of(allImage.begin(), allImage.end(), [](const auto& t) { return t && t->activeSelf(); });
    if (!anyShown && emptyText) emptyText->SetActive(true);
}

void Gallery::ShareImage() {
    // One share per lock: the share manager would drop a second one anyway.
    if (shareIsInProcess) return;
    shareIsInProcess = true;
    engine::Ref<Gallery> self(this);
    // The lock ends by time alone, whatever the share does. It also holds the preview open, as
    // BackFromGalleryImageShowPannel refuses to close it meanwhile.
    Invoke([self] { if (self) self->ShareBool(); }, SHARE_LOCK_SECONDS);
    if (ShareManager::instance)
        ShareManager::instance->ShareImage(deletedImagePath);
    else
        engine::LogError("Gallery: no share manager to share {}", FileName(deletedImagePath));
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent("User_share_gallery");
}

void Gallery::ShareBool() { shareIsInProcess = false; }

void Gallery::BackFromGalleryImageShowPannel() {
    if (shareIsInProcess) return;
    // Raised before the preview closes, so a late decode or film frame can't fill it again.
    ++previewRequest;
    SetPreviewSprite(nullptr);
    if (showGalleryImagePreviewPannel) showGalleryImagePreviewPannel->SetActive(false);
}

void Gallery::BackButtonClick() {
    if (!Constant::BackFromGallery) engine::LogError("Gallery: no scene to go back to; going to {}", Constant::MAINMENU);
    // With no recorded scene the main menu is the way out, so the player isn't stuck here.
    const std::string scene = Constant::BackFromGallery.value_or(std::string(Constant::MAINMENU));
    if (GameManager::instance)
        GameManager::instance->LoadScene(scene);
    else
        engine::LogError("Gallery: no game manager to load {}", scene);
}

}  // namespace game
