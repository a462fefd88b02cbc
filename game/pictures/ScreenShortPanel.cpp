/*
 * Keeps a set of world-space pages lined up with the slots of a UI pager and puts a background, a
 * frame and stickers on the current one. OnEnable resets the pages from the live design, and
 * LateUpdate then keeps them on their slots. Background and frame choices are stored per page as
 * well as shown, so turning a page can bring its tick marks back. Loaded pictures are cached
 * weakly, and frame outlines are kept only while some page shows their frame.
 */
#include "game/pictures/ScreenShortPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

// An index out of range gives null just as an empty entry does, so callers have one result to
// test.
template <typename T> T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void PlayNormalClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayButtonSound(ButtonSoundType::Normal);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->SetInteractable(value);
}

void SetShown(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->gameObject()->SetActive(value);
}

// New stickers land somewhere in the middle of the page, so several stay apart.
constexpr float STICKER_SPREAD = 0.3f;

}  // namespace

// Gives the field itself, so ChangeBG can write through it and ChangeBgTik can read it. A page
// outside the range gives null, and so would a page added to PAGE_COUNT without its own field in
// this list.
std::int32_t* ScreenShortPanel::ActiveBg(int page) {
    std::int32_t* fields[PAGE_COUNT] = {&activeBg1, &activeBg2, &activeBg3, &activeBg4, &activeBg5};
    return page >= 0 && page < PAGE_COUNT ? fields[page] : nullptr;
}

std::int32_t* ScreenShortPanel::ActiveFrame(int page) {
    std::int32_t* fields[PAGE_COUNT] = {&activeFrame1, &activeFrame2, &activeFrame3, &activeFrame4, &activeFrame5};
    return page >= 0 && page < PAGE_COUNT ? fields[page] : nullptr;
}

// An index outside the list leaves every mark hidden.
void ScreenShortPanel::ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& marks, int index) {
    for (const auto& mark : marks)
        if (mark) mark->SetActive(false);
    if (engine::GameObject* mark = At(marks, index)) mark->SetActive(true);
}

// The node is reached through the page's background, so a page without a background renderer has
// no node and the callers pass over it.
engine::Transform* ScreenShortPanel::PageNode(int page) const {
    engine::SpriteRenderer* background = At(bgImage, page);
    return background ? background->transform()->parent() : nullptr;
}

void ScreenShortPanel::OnEnable() {
    indexCounter = 0;
    SetInteractable(backword, false);
    SetInteractable(forword, true);
    SetInteractable(save, true);
    SetInteractable(share, true);
    const LiveDesignScene* design = live::Scene();
    const bool camera = design && design->PhotoMode();
    SetShown(forword, !camera);
    SetShown(backword, !camera);
    if (engine::Image* firstTab = At(menuImage, 0)) firstTab->gameObject()->SetActive(!camera);
    // In photo mode the first tab and the page buttons are hidden, so the panel opens on item 1
    // instead of 0.
    ActiveSpecificItem(camera ? 1 : 0);

    // The cut is made again only when the design's background is a different sprite from last
    // time. Without a design, the earlier cut stays in use.
    if (design)
        if (engine::SpritePtr background = design->Background(); background != defaultBgSource) {
            defaultBgSource = background;
            defaultBg = PageCut(defaultBgSource);
        }

    for (int page = 0; page < PAGE_COUNT; ++page) {
        engine::Transform* node = PageNode(page);
        if (!node) continue;
        // Children past FIXED_PAGE_CHILDREN are the stickers CreateSticker added. They go, and the
        // sorting counter starts again, so the pages open bare.
        for (int i = FIXED_PAGE_CHILDREN; i < node->childCount(); ++i) engine::Destroy(node->GetChild(i)->gameObject());
    }
    stickerOrder = FIRST_STICKER_ORDER;
    // Loaded once and held here while the pages are set up, so they share one sprite and SetFrame
    // works out one outline for all of them.
    const engine::SpritePtr firstFrame = PagePicture("Frames/0");
    for (int page = 0; page < PAGE_COUNT; ++page) {
        if (engine::SpriteRenderer* background = At(bgImage, page)) background->sprite = defaultBg;
        SetFrame(page, firstFrame);
    }

    // This is the index of the last page that can be reached, not a count: 2 lets the player turn
    // through pages 0, 1 and 2.
    numberOfImage = (!design || design->HandIsDressed()) ? 2 : 4;

    if (pageStage) pageStage->SetActive(true);
    if (snap) snap->GoToPage(0, false);
    // Placed right away, after the pager has been sent to page 0, instead of waiting for the next
    // LateUpdate.
    PlacePages();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
        analytics->LogEventSceneName(screenViewName, "Share Screen");
}

void ScreenShortPanel::OnDisable() {
    if (pageStage) pageStage->SetActive(false);
}

void ScreenShortPanel::Start() {
    // Two fingers on a sticker would fight over it.
    engine::Input::SetMultiTouchEnabled(false);
    ChangeBG(0);
    ChangeFrame(0);
    // ChangeBG above reached only the current page; this gives the default to the rest.
    for (const auto& background : bgImage)
        if (background) background->sprite = defaultBg;
    if (defaltBgIcon) defaltBgIcon->SetSprite(defaultBg);
}

void ScreenShortPanel::LateUpdate() { PlacePages(); }

void ScreenShortPanel::PlacePages() {
    // Each world page follows its pager page, also while the pager glides.
    engine::Camera* camera = engine::Camera::main();
    engine::RectTransform* content = snap ? snap->content.get() : nullptr;
    if (!camera || !content) return;
    // Stops at the shorter of the two, since the pager may hold fewer slots than there are pages.
    for (int page = 0; page < PAGE_COUNT && page < content->childCount(); ++page) {
        engine::Transform* node = PageNode(page);
        auto* slot = dynamic_cast<engine::RectTransform*>(content->GetChild(page));
        if (!node || !slot) continue;
        const engine::Rect r = slot->ScreenRect();
        // The slot's centre in screen coordinates: a slot at x 100 that is 600 wide gives 400.
        const engine::Vector3 world = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        // Only x and y follow the slot; the node keeps its own depth.
        node->SetPosition({world.x, world.y, node->position().z});
    }
}

// Moves the given camera over the current page and keeps its distance. An orthographic size is
// half the height in view, so a page 8 units high needs 4 to fill the camera from top to bottom.
// Without a page node the camera is left untouched.
void ScreenShortPanel::AimAtCurrentPage(engine::Camera& camera) const {
    const int page = snap ? snap->CurrentPage() : 0;
    engine::Transform* node = PageNode(page);
    if (!node) return;
    const engine::Vector3 at = node->position();
    const engine::Vector3 from = camera.transform()->position();
    camera.transform()->SetPosition({at.x, at.y, from.z});
    camera.orthographicSize = pageSize.y / 2;
}

// Everything is closed and unselected first, so an index outside the lists leaves no item open. A
// tab with no matching sprite in the lists keeps the one it has.
void ScreenShortPanel::ActiveSpecificItem(int index) {
    for (const auto& item : allItem)
        if (item) item->SetActive(false);
    for (size_t i = 0; i < menuImage.size(); ++i)
        if (menuImage[i] && i < menuNonSelectedImage.size()) menuImage[i]->SetSprite(menuNonSelectedImage[i]);
    if (engine::GameObject* item = At(allItem, index)) item->SetActive(true);
    if (engine::Image* tab = At(menuImage, index))
        if (static_cast<size_t>(index) < menuSelectedImage.size()) tab->SetSprite(menuSelectedImage[static_cast<size_t>(index)]);
}

// Index 0 stands for the design's own background, already cut to the page; any other index names a
// file, so 3 loads "Specialbg/3". The choice is stored for the page the pager reports.
void ScreenShortPanel::ChangeBG(int index) {
    ShowOnly(allBGTikIcon, index);
    const int page = snap ? snap->CurrentPage() : 0;
    if (std::int32_t* stored = ActiveBg(page)) *stored = index;
    if (engine::SpriteRenderer* background = At(bgImage, page))
        background->sprite = index == 0 ? defaultBg : PagePicture("Specialbg/" + std::to_string(index));
}

// Unlike the backgrounds, index 0 is a file too, "Frames/0". If the picture cannot be loaded the
// page gets no frame, and SetFrame gives it the plain shape.
void ScreenShortPanel::ChangeFrame(int index) {
    const int page = snap ? snap->CurrentPage() : 0;
    if (std::int32_t* stored = ActiveFrame(page)) *stored = index;
    ShowOnly(allFrameTikIcon, index);
    SetFrame(page, PagePicture("Frames/" + std::to_string(index)));
}

void ScreenShortPanel::SetFrame(int page, engine::SpritePtr picture) {
    engine::SpriteRenderer* frame = At(frameImage, page);
    if (!frame) return;
    // Set before the clean-up below, which looks at what the pages show now. Outlines are keyed by
    // the sprite's address, so an entry must not outlive its sprite: a later sprite could get the
    // same address and be given the wrong shape.
    frame->sprite = std::move(picture);
    // Outlines of frames no page shows any more are let go.
    std::erase_if(frameOutlines, [this](const auto& entry) {
        return std::none_of(frameImage.begin(), frameImage.end(),
                            [&](const auto& shown) { return shown && shown->sprite.get() == entry.first; });
    });
    engine::SpritePtr outline;
    if (const engine::Sprite* key = frame->sprite.get()) {
        // Pages with the same frame sprite share the entry, so the pixels are scanned once. A
        // frame that gave no outline is tried again next time.
        engine::SpritePtr& cached = frameOutlines[key];
        if (!cached) cached = FrameOutline(frame->sprite);
        outline = cached;
    }
    if (engine::SpriteMask* shape = At(frameShape, page)) shape->sprite = outline ? outline : PageFill();
}

engine::SpritePtr ScreenShortPanel::PageFill() const {
    auto texture = engine::Texture2D::Create(4, 4);
    texture->Fill({255, 255, 255, 255});
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / pageSize.x);
}

// Builds the mask shape in two passes over the pixels: the first finds the outermost solid pixels
// of each row and column, the second fills what lies between them. The work grows with the size of
// the picture, which is why SetFrame keeps the result. A frame without a texture gives null.
engine::SpritePtr ScreenShortPanel::FrameOutline(const engine::SpritePtr& frame) {
    if (!frame || !frame->texture) return nullptr;
    const engine::Texture2D& source = *frame->texture;
    const int width = source.width(), height = source.height();
    const auto pixels = source.GetPixels32();
    // The frame's own body, not its soft drop shadow (a quarter opaque): a shadow counted as frame
    // would let the picture show through it, below and beside the frame's rim.
    constexpr uint8_t SOLID = 128;
    // A pixel is enclosed when solid frame pixels lie on both sides of it along its row and along
    // its column: the window is enclosed, the corners outside the rounding and the gaps between
    // decorations standing over the edge are not.
    std::vector<int> rowFirst(static_cast<size_t>(height), width), rowLast(static_cast<size_t>(height), -1);
    // First starts past the end and last at -1, so a row or column with no solid pixel encloses
    // nothing.
    std::vector<int> columnFirst(static_cast<size_t>(width), height), columnLast(static_cast<size_t>(width), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)].a < SOLID) continue;
            const auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
            rowFirst[uy] = std::min(rowFirst[uy], x);
            rowLast[uy] = std::max(rowLast[uy], x);
            columnFirst[ux] = std::min(columnFirst[ux], y);
            columnLast[ux] = std::max(columnLast[ux], y);
        }
    std::vector<engine::Color32> shape(pixels.size(), engine::Color32{255, 255, 255, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
            // With solid pixels at x 2 and x 9 of a row, x 5 passes the row test. In a gap between
            // two decorations on the top edge it still fails, because nothing solid lies above it
            // in its column.
            if (x >= rowFirst[uy] && x <= rowLast[uy] && y >= columnFirst[ux] && y <= columnLast[ux])
                shape[uy * static_cast<size_t>(width) + ux].a = 255;
        }
    auto texture = engine::Texture2D::Create(width, height, shape);
    texture->name = source.name + " outline";
    // The frame's own rect, pivot and scale are reused, so the shape lies exactly over the frame.
    auto sprite = engine::Sprite::Create(texture, frame->rect, frame->pivot, frame->pixelsPerUnit);
    sprite->name = texture->name;
    return sprite;
}

void ScreenShortPanel::ChangeFilter(int /*index*/) {}

void ScreenShortPanel::CreateSticker(int index) {
    if (index < 0 || static_cast<size_t>(index) >= stickerImage.size() || !stickerPrefab) {
        engine::LogError("No share sticker " + std::to_string(index));
        return;
    }
    engine::Transform* node = PageNode(snap ? snap->CurrentPage() : 0);
    if (!node) return;
    // The prefab itself gets the picture before it is copied, so the copy starts out with it. The
    // prefab keeps that picture until the next sticker replaces it.
    if (auto* renderer = stickerPrefab->GetComponent<engine::SpriteRenderer>())
        renderer->sprite = stickerImage[static_cast<size_t>(index)];
    // Being a child of the page node, the sticker moves with its page and is removed by the next
    // OnEnable.
    engine::GameObject* sticker = engine::Instantiate(stickerPrefab.get(), node);
    sticker->SetActive(true);
    // On a page 5 units wide, x falls within 1.5 units of the node on either side.
    sticker->transform()->SetLocalPosition({engine::Random::Range(-STICKER_SPREAD, STICKER_SPREAD) * pageSize.x,
                                            engine::Random::Range(-STICKER_SPREAD, STICKER_SPREAD) * pageSize.y, 0});
    // Later stickers lie on top.
    if (auto* renderer = sticker->GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = stickerOrder++;
}

// The counter moves before GoToPage and ChangeBgTik, which both use the new page. With
// numberOfImage at 2, the second press reaches page 2 and switches the button off; a call after
// that returns before any sound or lock.
void ScreenShortPanel::ForwordButtonClick() {
    if (indexCounter >= numberOfImage) return;
    PlayNormalClick();
    StartCoroutine(Delay());
    ++indexCounter;
    if (indexCounter == numberOfImage) SetInteractable(forword, false);
    SetInteractable(backword, true);
    if (snap) snap->GoToPage(indexCounter);
    ChangeBgTik();
}

// The mirror of ForwordButtonClick, ending at page 0. Leaving the last page makes the forward
// button usable again.
void ScreenShortPanel::BackwordButtonClick() {
    if (indexCounter <= 0) return;
    PlayNormalClick();
    StartCoroutine(Delay());
    --indexCounter;
    if (indexCounter == 0) SetInteractable(backword, false);
    SetInteractable(forword, true);
    if (snap) snap->GoToPage(indexCounter);
    ChangeBgTik();
}

engine::Routine ScreenShortPanel::Delay() {
    // The page glides meanwhile; a picture taken now would catch it halfway.
    SetInteractable(save, false);
    SetInteractable(share, false);
    co_await engine::WaitForSeconds(DELAY_SECONDS);
    SetInteractable(save, true);
    SetInteractable(share, true);
}

// Goes by indexCounter, the page just turned to, so the marks do not depend on how far the pager
// has glided.
void ScreenShortPanel::ChangeBgTik() {
    const std::int32_t* background = ActiveBg(indexCounter);
    const std::int32_t* frame = ActiveFrame(indexCounter);
    const int bgChoice = background ? *background : 0;
    const int frameChoice = frame ? *frame : 0;
    ShowOnly(allBGTikIcon, bgChoice);
    ShowOnly(allFrameTikIcon, frameChoice);
    engine::Log("Frame " + std::to_string(frameChoice));
}

// The cache holds no picture alive by itself: once the last page drops a sprite, the next request
// reads the file again. Handing out the same sprite for the same path is also what lets pages
// share an outline. A failed load leaves an empty entry and is tried again on the next call.
engine::SpritePtr ScreenShortPanel::PagePicture(const std::string& path) {
    if (auto shared = pagePictures[path].lock()) return shared;
    // Read past the resource cache: only the pictures some page shows stay in memory.
    std::string error;
    engine::TexturePtr texture = engine::LoadPictureFile(engine::Folders::assetPicture(path), &error);
    if (!texture) {
        engine::LogError("No share-page picture " + path + ": " + error);
        return nullptr;
    }
    texture->name = path;
    const float width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
    // The scale comes from the width, so a picture of any resolution spans the page: 1000 pixels
    // on a page 5 units wide makes 200 pixels per unit. The height follows from the picture's
    // proportions.
    auto sprite = engine::Sprite::Create(texture, {0, 0, width, height}, {0.5f, 0.5f}, width / pageSize.x);
    sprite->name = path;
    pagePictures[path] = sprite;
    return sprite;
}

// Cuts the largest centred piece with the page's proportions. The new sprite uses the same
// texture, so no pixels are copied.
engine::SpritePtr ScreenShortPanel::PageCut(const engine::SpritePtr& full) const {
    if (!full || !full->texture) return nullptr;
    const engine::Rect r = full->rect;
    const float pageAspect = pageSize.x / pageSize.y;
    float width = r.width, height = r.height;
    // A picture wider than the page loses its sides, otherwise its top and bottom. For a 5 × 10
    // page, 1000 × 1000 is cut to 500 × 1000, starting 250 pixels in.
    if (width / height > pageAspect)
        width = std::floor(height * pageAspect);
    else
        height = std::floor(width / pageAspect);
    // The offsets are added to the sprite's own corner, since it may be one part of a larger
    // texture, and are rounded down to whole pixels.
    const engine::Rect cut{r.x + std::floor((r.width - width) / 2), r.y + std::floor((r.height - height) / 2), width, height};
    auto sprite = engine::Sprite::Create(full->texture, cut, {0.5f, 0.5f}, width / pageSize.x);
    sprite->name = full->name;
    return sprite;
}

}  // namespace game
