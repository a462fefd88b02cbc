// The capture of the "GamePlay" scene: the camera button of the hand level, the two posed hands,
// the flash, the cameras that take the pose pictures and photograph a share page, and the share
// screen with its pages, tabs, arrows, save and share buttons.
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Pager.h"
#include "game/core/GameSortingLayers.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SystemBackButton.h"
#include "game/pictures/ScreenShortPanel.h"
#include "game/pictures/ShareStickerDrag.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"
#include "game/ui/Thumbnail.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace game::scenes::gameplay {
namespace {

using engine::Vector2;
using engine::Vector3;

// Both pictures are portrait pages of 4 : 5, sharp at the size the gallery shows them.
constexpr int PICTURE_WIDTH = 1000, PICTURE_HEIGHT = 1250;
// What the pose camera sees: the middle of the hand level, where the poses stand.
constexpr Vector3 POSE_CAMERA_POSITION{0, -1.2f, -10};
// Half the visible height in world units: the picture spans y from -5.7 to 3.3, and at the
// target's 4 : 5 shape it is 7.2 units wide.
constexpr float POSE_CAMERA_HALF_HEIGHT = 4.5f;
// The share screen stands on the banner ad's strip: the tabs, then save and share, then the page,
// 800 × 1000 canvas units (5 × 6.25 world units).
constexpr Vector2 PAGE_UNITS{5, 6.25f};
constexpr Vector2 PILL_SIZE{460, 120}, PILL_ICON_SIZE{96, 96};
// PILL_Y is the pills' centre, 15 above the bar, so it works out as BAR_HEIGHT + 75. Centred at
// -250 and 250, the two 460-wide pills leave a gap of 40 between them.
constexpr float PILL_Y = BAR_HEIGHT + 15 + PILL_SIZE.y / 2, PILL_X = 250;
// The centre of the page area, 15 above the pills: PILL_Y + 60 + 15 + 500, or BAR_HEIGHT + 650.
// The pager, the arrows and the saved notice all hang on this value, so they move together when a
// size below them changes.
constexpr float PAGE_VIEW_HEIGHT = 1000, PAGE_CENTER_Y = PILL_Y + PILL_SIZE.y / 2 + 15 + PAGE_VIEW_HEIGHT / 2;
// ARROW_X is half of ARROW_SIZE, which puts the arrows flush with the screen's edges; change the
// two together.
constexpr float ARROW_SIZE = 150, ARROW_X = 75;
constexpr Vector2 NOTICE_SIZE{560, 400};
// The failed-save pop-up: the save picture, a line for a reader, try again and close.
constexpr Vector2 SAVE_FAILED_SIZE{900, 900}, SAVE_FAILED_ICON_POSITION{0, 210}, SAVE_FAILED_ICON_SIZE{240, 240};
constexpr Vector2 SAVE_FAILED_TEXT_POSITION{0, -20}, SAVE_FAILED_TEXT_SIZE{780, 180};
constexpr Vector2 SAVE_FAILED_BUTTON_SIZE{180, 180};
constexpr float SAVE_FAILED_BUTTON_X = 150, SAVE_FAILED_BUTTON_Y = -290, SAVE_FAILED_FONT_SIZE = 44;
constexpr int SHARE_CANVAS_ORDER = 10;
// The 12 special backgrounds are the pictures 1 to 12, as index 0 means no background. Frames and
// stickers count from 0, so their last pictures are 12 and 23.
constexpr int SPECIAL_BG_COUNT = 12, FRAME_COUNT = 13, STICKER_COUNT = 24;
constexpr int PICTURE_THUMBNAIL_STEP = 8, STICKER_THUMBNAIL_STEP = 2;
constexpr float STICKER_SCALE = 0.5f;
// Sorting orders within the share screen's layer: the background lies under the pose, and the
// frame over both.
constexpr int BACKGROUND_ORDER = 0, POSE_ORDER = 1, FRAME_ORDER = 3;
constexpr engine::Color PAGE_SHADOW{0.36f, 0.23f, 0.43f, 0.25f};
constexpr engine::Color BACKDROP{0.96f, 0.93f, 1, 1};
constexpr int FLASH_CANVAS_ORDER = 30;  // over the share screen and its pop-ups
constexpr float TAB_DIM = 0.5f;

// The bit of one sorting layer in a camera's culling mask: a layer at index 3 gives 8. The index
// must stay below 64, the width of the shifted value.
uint64_t LayerBit(const char* name) { return 1ull << engine::SortingLayers::IndexOf(name); }

// A white square of exactly one world unit (4 pixels at 4 pixels per unit) with its pivot in the
// middle. A renderer's local scale is therefore its size in units, and its colour shows unchanged.
engine::SpritePtr PlainSprite() {
    auto texture = engine::Texture2D::Create(4, 4);
    texture->Fill({255, 255, 255, 255});
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

// The tab icon at half strength, for the tabs not shown.
engine::SpritePtr DimmedCopy(const engine::SpritePtr& icon) {
    // An icon that did not load is passed through, so the list of dimmed icons still gets an entry
    // for its tab and keeps its indices.
    if (!icon || !icon->texture) return icon;
    const engine::Texture2D& source = *icon->texture;
    // The pixels are copied into a new texture because the original is still shown for the
    // selected tab; changing it in place would dim both states.
    auto texture = engine::Texture2D::Create(source.width(), source.height(), source.GetPixels32());
    // Only alpha is scaled, and the cast drops the fraction: an opaque 255 becomes 127, and 0
    // stays 0.
    for (engine::Color32& p : texture->PixelData()) p.a = static_cast<uint8_t>(static_cast<float>(p.a) * TAB_DIM);
    // The whole texture was copied, not just the icon's part, so the original rect and pivot still
    // fit.
    return engine::Sprite::Create(texture, icon->rect, icon->pivot, icon->pixelsPerUnit);
}

// Nail placements on a posed hand picture, read from the art's layout.
HandCapture::Placements PosePlacements(const HandLayout& layout, size_t pose) {
    HandCapture::Placements out{};
    // A layout with fewer poses than asked for gives default placements rather than an error.
    if (pose >= layout.poses.size()) return out;
    const std::vector<NailPlace>& nails = layout.poses[pose].nails;
    // Stops at the shorter of the two lists: nails beyond the fixed slots are dropped, and slots
    // without a nail keep their defaults.
    for (size_t i = 0; i < out.size() && i < nails.size(); ++i)
        out[i] = {{nails[i].x, nails[i].y, 0}, nails[i].rotationDegrees, {nails[i].scale, nails[i].scale}};
    return out;
}

// Makes a posed hand at the top of the scene, with no parent, and leaves it inactive, so it must
// be activated before it can appear in a pose picture.
engine::GameObject* MakePosedHand(const char* name, const char* picture, Vector3 position, Vector3 scale) {
    engine::SpriteRenderer* posed = MakeSprite(name, nullptr, engine::Resources::LoadSprite(picture), 0, position);
    posed->transform()->SetLocalScale(scale);
    posed->gameObject()->SetActive(false);
    return posed->gameObject();
}

// Makes an orthographic camera that draws into `target`. `halfHeight` is in world units; the width
// seen follows from the target's shape, so both must be chosen together. The camera shares
// ownership of the target with the caller.
engine::Camera* MakeCaptureCamera(const char* name, Vector3 position, float halfHeight, engine::Color clear, uint64_t layers,
                                  engine::RenderTexturePtr target) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = halfHeight;
    camera->backgroundColor = clear;
    // The mask is made of sorting layer bits from LayerBit, so what a camera sees depends on the
    // sorting layer of each renderer.
    camera->cullingMask = layers;
    camera->targetTexture = std::move(target);
    // Drawn when a picture is taken, not in every frame.
    camera->SetEnabled(false);
    return camera;
}

void BuildPosedHands(HandItemSelector& scene, const HandLayout& layout) {
    // The posed hands take the live hand's scale, so a pose comes out at the same size as the hand
    // that was decorated; 0.7 stands in when the scene has no hand.
    const Vector3 handScale = scene.hand ? scene.hand->transform()->localScale() : Vector3{0.7f, 0.7f, 1};
    engine::GameObject* spread = MakePosedHand("handWithStyle", "Hand/pose1", {0.36f, -11.46f, 0}, handScale);
    // Its own child 0: the soft shadow the hand casts on the photo.
    engine::SpriteRenderer* shadow = MakeSprite("Shadow", spread->transform(), engine::Resources::LoadSprite("Hand/pose1"), -1,
                                                {0.12f, -0.12f, 0});
    // The shadow is the hand's own picture tinted to a quarter opacity, one order behind the hand
    // and moved a little right and down. As a child, it shows and hides with the hand.
    shadow->color = PAGE_SHADOW;
    scene.Capture().handWithStyle = spread;
    scene.Capture().handWithStyle2 = MakePosedHand("handWithStyle2", "Hand/pose2", {0, -12, 0}, handScale);
    // Pose 0 of the layout belongs to the picture pose1 and pose 1 to pose2. Swapping one pair
    // without the other would put the nails beside the fingers.
    scene.Placer().nailsOnHandWithStyle = PosePlacements(layout, 0);
    scene.Placer().nailsOnHandWithStyle2 = PosePlacements(layout, 1);
}

void BuildFlashAndCameras(const GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;

    // The flash covers the whole screen over everything, and never catches a tap.
    engine::Canvas* flashCanvas = kit::MakeCanvas("FlashCanvas", FLASH_CANVAS_ORDER);
    engine::Image* flash = kit::MakeImage("cameraFlash", flashCanvas->transform(), "", kit::CENTER, {}, {1080, 1920}, engine::Color::white());
    // Stretching replaces the fixed 1080 × 1920 size, so the flash also covers screens of another
    // shape.
    kit::RectOf(flash)->Stretch();
    flash->raycastTarget = false;
    flash->gameObject()->SetActive(false);
    scene.Capture().cameraFlash = flash->gameObject();

    // The targets must exist before the cameras below, which receive them as they are made. Both
    // have the same size, so a pose picture and a page picture share one shape.
    scene.Capture().renderTexture = std::make_shared<engine::RenderTexture>(PICTURE_WIDTH, PICTURE_HEIGHT);
    scene.Capture().shareScreenRenderTexture = std::make_shared<engine::RenderTexture>(PICTURE_WIDTH, PICTURE_HEIGHT);
    // The two share layers are kept apart: one holds what belongs to the picture, the other the
    // surroundings that are seen on screen but not photographed.
    const uint64_t shareLayers = LayerBit(SHARE_BACKDROP_LAYER) | LayerBit(SHARE_SCREEN_LAYER);
    // The inverted mask takes in every layer except the two share layers, so no share page gets
    // into a pose picture. The transparent clear colour leaves the area around the hand empty, and
    // the page's background shows through there.
    scene.Capture().poseCamera = MakeCaptureCamera("poseCamera", POSE_CAMERA_POSITION, POSE_CAMERA_HALF_HEIGHT, engine::Color::clear(),
                                         ~shareLayers, scene.Capture().renderTexture);
    // Half of 6.25 units in height and a 4 : 5 target frame exactly one 5 × 6.25 page centred on
    // the origin, at 200 pixels per unit. The backdrop layer is left out of the mask, which keeps
    // the page's shadow out of the picture; where nothing is drawn, the picture is white.
    scene.Capture().shareScreenCamera = MakeCaptureCamera("shareScreenCamera", {0, 0, -10}, PAGE_UNITS.y / 2, engine::Color::white(),
                                                LayerBit(SHARE_SCREEN_LAYER), scene.Capture().shareScreenRenderTexture);
}

// The five pages in the world, each under its pager page; only the share-screen camera and the
// main camera see them.
engine::GameObject* BuildPages(HandItemSelector& scene, ScreenShortPanel& panel) {
    engine::GameObject* stage = engine::GameObject::Create("ShareScreenStage");
    engine::SpriteRenderer* backdrop = MakeSprite("Backdrop", stage->transform(), PlainSprite(), 0);
    backdrop->SetSortingLayerName(SHARE_BACKDROP_LAYER);
    backdrop->color = BACKDROP;
    backdrop->transform()->SetLocalScale({16, 16, 1});  // wider than any screen
    const engine::SpritePtr plain = PlainSprite();
    // Pointers to the scene's five pose references, so the loop can fill each by its page index.
    // The list must grow with PAGE_COUNT: a missing entry would be null and is dereferenced at the
    // end of the loop.
    const std::array<engine::Ref<engine::SpriteRenderer>*, ScreenShortPanel::PAGE_COUNT> poses{&scene.Capture().pose1, &scene.Capture().pose2, &scene.Capture().pose3,
                                                                                               &scene.Capture().pose4, &scene.Capture().pose5};
    // Fits a pose picture to the page's width: 1000 pixels at 100 per unit are 10 units wide, so
    // the scale is 5 / 10 = 0.5.
    const float poseScale = PAGE_UNITS.x / (static_cast<float>(PICTURE_WIDTH) / 100);
    for (int i = 0; i < ScreenShortPanel::PAGE_COUNT; ++i) {
        engine::GameObject* page = engine::GameObject::Create("Page" + N(i), stage->transform());
        // Its four own children, in this order; stickers follow them.
        engine::SpriteRenderer* background = MakeSprite("bgImage", page->transform(), nullptr, BACKGROUND_ORDER);
        engine::SpriteRenderer* pose = MakeSprite("pose" + N(i + 1), page->transform(), nullptr, POSE_ORDER,
                                                  {PAGE_UNITS.x / 2, PAGE_UNITS.y / 2, 0});
        pose->transform()->SetLocalScale({poseScale, poseScale, 1});
        engine::SpriteRenderer* frame = MakeSprite("frameImage", page->transform(), nullptr, FRAME_ORDER);
        // Order 1 puts the shadow above the backdrop, which has order 0 in the same layer.
        engine::SpriteRenderer* shadow = MakeSprite("Shadow", page->transform(), plain, 1, {0.08f, -0.1f, 0});
        // The plain sprite is one unit square, so this scale makes the shadow exactly as large as
        // the page.
        shadow->transform()->SetLocalScale({PAGE_UNITS.x, PAGE_UNITS.y, 1});
        shadow->color = PAGE_SHADOW;
        shadow->SetSortingLayerName(SHARE_BACKDROP_LAYER);
        // These three make up the photographed page, so they must be on the layer that the
        // share-screen camera draws.
        for (engine::SpriteRenderer* r : {background, pose, frame}) r->SetSortingLayerName(SHARE_SCREEN_LAYER);
        // The background and the picture show only inside the frame's outline.
        auto* outline = engine::GameObject::Create("frameShape", frame->transform())->AddComponent<engine::SpriteMask>();
        // The range spans the whole 16-bit span of sorting orders but stays within the share
        // layer, so the outline clips the background and the pose whatever their order. The mask
        // gets no sprite here.
        outline->SetRange(SHARE_SCREEN_LAYER, -32768, SHARE_SCREEN_LAYER, 32767);
        for (engine::SpriteRenderer* r : {background, pose}) r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        // The three lists run in parallel: entry i of each belongs to page i, so they must be
        // filled together.
        panel.bgImage.push_back(background);
        panel.frameImage.push_back(frame);
        panel.frameShape.push_back(outline);
        *poses[static_cast<size_t>(i)] = pose;
    }
    // The stage stands in the world, not under the canvas, so hiding the share screen's panel does
    // not hide it. It starts inactive and is handed to the panel as pageStage.
    stage->SetActive(false);

    engine::GameObject* sticker = engine::GameObject::CreateTemplate("ShareSticker");
    auto* renderer = sticker->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite("ShareSticker/0");
    renderer->SetSortingLayerName(SHARE_SCREEN_LAYER);
    renderer->sortingOrder = ScreenShortPanel::FIRST_STICKER_ORDER;
    sticker->AddComponent<engine::BoxCollider2D>();
    // Half the page, 2.5 × 3.125 units: the distances from the page's centre to its edges.
    sticker->AddComponent<ShareStickerDrag>()->pageHalfSize = PAGE_UNITS * 0.5f;
    sticker->transform()->SetLocalScale({STICKER_SCALE, STICKER_SCALE, 1});
    panel.stickerPrefab = sticker;
    // Entry i must be the picture on the button CreateSticker#i, since the button passes on
    // nothing but its index.
    for (int i = 0; i < STICKER_COUNT; ++i) panel.stickerImage.AddPath("ShareSticker/" + N(i));
    return stage;
}

// A strip of `count` picture buttons named `handler#i`, each with a tick unless `ticks` is null.
void PictureStrip(engine::Transform* tab, const char* handler, int first, int count, Vector2 cellSize,
                  const std::function<engine::SpritePtr(int)>& picture, const std::function<void(int)>& onTap,
                  std::vector<engine::Ref<engine::GameObject>>* ticks, engine::Image** firstImage = nullptr) {
    engine::RectTransform* strip = MakeStrip("Strip", tab, count);
    for (int k = 0; k < count; ++k) {
        // `k` places the cell in the strip, while `index` is what the button is named after and
        // what it reports; they differ when `first` is not 0.
        const int index = first + k;
        // The click keeps its own copies of the handler and the index, because it runs long after
        // this loop and its arguments are gone.
        engine::Button* button = kit::MakeButton(std::string(handler) + "#" + N(index), strip, "", {0, 0.5f}, CellPosition(k), cellSize,
                                                 [onTap, index] { onTap(index); });
        kit::Tappable(button);
        engine::Image* image = button->GetComponent<engine::Image>();
        // `picture` may return null, as it does for the first background cell, which then has no
        // picture of its own.
        image->SetSprite(picture(index));
        if (k == 0 && firstImage) *firstImage = image;
        // Ticks are appended in cell order and the list is not cleared first, so it must come in
        // empty for entry k to belong to cell k.
        if (ticks) ticks->push_back(MakeTick(button->transform()));
    }
}

void BuildShareTabs(ScreenShortPanel& panel, engine::Transform* screen) {
    engine::Ref<ScreenShortPanel> handler(&panel);
    engine::Image* bar = kit::MakeImage("ShareBar", screen, "UI/BottomBar", kit::BOTTOM, {0, BAR_HEIGHT / 2},
                                        {1080, BAR_HEIGHT});
    // The bar takes the taps that land between its buttons, so they do not reach what lies behind
    // it.
    bar->raycastTarget = true;
    // The order counts: each position is the number passed to ActiveSpecificItem, and the tab
    // contents are listed in the same order at the end of this function.
    constexpr std::array<const char*, 3> TABS{"UI/Tab/specialbg", "UI/Tab/frame", "UI/Tab/sharesticker"};
    for (int i = 0; i < static_cast<int>(TABS.size()); ++i) {
        // Centres the row on the middle tab: the three tabs stand at minus one step, 0 and plus
        // one step. The 1 fits a row of three and must change with the number of tabs.
        const float x = (static_cast<float>(i) - 1) * (TAB_SIZE + TAB_GAP);
        engine::Button* tab = kit::MakeButton("ActiveSpecificItem#" + N(i), bar->transform(), TABS[static_cast<size_t>(i)], kit::BOTTOM,
                                              {x, TAB_ROW_Y}, {TAB_SIZE, TAB_SIZE}, kit::Bind(handler, &ScreenShortPanel::ActiveSpecificItem, i));
        kit::Tappable(tab);
        engine::Image* image = tab->GetComponent<engine::Image>();
        panel.menuImage.push_back(image);
        // Each tab keeps its full icon and a dimmed copy under the same index, so switching tabs
        // is a swap of sprites.
        panel.menuSelectedImage.push_back(image->sprite);
        panel.menuNonSelectedImage.push_back(DimmedCopy(image->sprite));
    }
    // Backgrounds and frames get cells of 4 : 5, the shape of the page they fill; the sticker
    // cells below are square.
    const Vector2 pageCell{CELL_SIZE * 0.8f, CELL_SIZE};
    engine::GameObject* backgrounds = MakeTabContent("Backgrounds", bar->transform());
    engine::Image* defaultIcon = nullptr;
    // One cell more than there are pictures: cell 0 is the choice of no special background, and
    // its image is handed out through `defaultIcon`.
    PictureStrip(backgrounds->transform(), "ChangeBG", 0, SPECIAL_BG_COUNT + 1, pageCell,
                 [](int i) { return i == 0 ? nullptr : LoadThumbnail("Specialbg/" + N(i), PICTURE_THUMBNAIL_STEP); },
                 kit::Bind(handler, &ScreenShortPanel::ChangeBG), &panel.allBGTikIcon, &defaultIcon);
    panel.defaltBgIcon = defaultIcon;
    engine::GameObject* frames = MakeTabContent("Frames", bar->transform());
    PictureStrip(frames->transform(), "ChangeFrame", 0, FRAME_COUNT, pageCell,
                 [](int i) { return LoadThumbnail("Frames/" + N(i), PICTURE_THUMBNAIL_STEP); },
                 kit::Bind(handler, &ScreenShortPanel::ChangeFrame), &panel.allFrameTikIcon);
    engine::GameObject* stickers = MakeTabContent("Stickers", bar->transform());
    PictureStrip(stickers->transform(), "CreateSticker", 0, STICKER_COUNT, {CELL_SIZE, CELL_SIZE},
                 [](int i) { return LoadThumbnail("ShareSticker/" + N(i), STICKER_THUMBNAIL_STEP); },
                 kit::Bind(handler, &ScreenShortPanel::CreateSticker), nullptr);
    // Same order as TABS, so one index picks both the tab and its content.
    panel.allItem = {backgrounds, frames, stickers};
}

engine::Button* MakePill(std::string name, engine::Transform* parent, const char* pill, const char* icon, float x,
                         std::function<void()> onClick) {
    // Save and share differ only in their art, their side and their click; height and size come
    // from the shared constants, which keeps the two in line.
    engine::Button* button = kit::MakeButton(std::move(name), parent, pill, kit::BOTTOM, {x, PILL_Y}, PILL_SIZE, std::move(onClick));
    kit::Tappable(button);
    kit::MakeImage("Icon", button->transform(), icon, kit::CENTER, {}, PILL_ICON_SIZE);
    return button;
}

// Over the share screen when a picture could not be written (a full disk, a folder that cannot be
// written): the page stays behind it, so trying again saves the same picture.
void BuildSaveFailedPop(HandItemSelector& scene, engine::Transform* screen) {
    engine::Ref<HandItemSelector> handler(&scene);
    engine::RectTransform* card = kit::MakePopUp("saveFailedPop", screen, SAVE_FAILED_SIZE, "UI/Popup");
    // The pop-up's root is the card's parent. Hiding the card alone would leave the rest of the
    // pop-up on the screen, so the root is what gets switched off and handed to the scene.
    engine::GameObject* pop = card->parent()->gameObject();
    kit::MakeImage("Icon", card, "UI/Icon/save", kit::CENTER, SAVE_FAILED_ICON_POSITION, SAVE_FAILED_ICON_SIZE);
    kit::Localized(kit::MakeText("Message", card, "The picture could not be saved. Try again?", SAVE_FAILED_FONT_SIZE, kit::PLUM,
                                 kit::CENTER, SAVE_FAILED_TEXT_POSITION, SAVE_FAILED_TEXT_SIZE),
                   "save.failed");
    kit::Tappable(kit::MakeButton("RetrySaveImage", card, "UI/Button/retake", kit::CENTER, {SAVE_FAILED_BUTTON_X, SAVE_FAILED_BUTTON_Y},
                                  SAVE_FAILED_BUTTON_SIZE, kit::Bind(handler, &HandItemSelector::RetrySaveImage)));
    // The mirrored x puts close on the left and try again on the right, 120 apart.
    kit::Tappable(kit::MakeButton("CloseSaveFailedPop", card, "UI/Button/close", kit::CENTER,
                                  {-SAVE_FAILED_BUTTON_X, SAVE_FAILED_BUTTON_Y}, SAVE_FAILED_BUTTON_SIZE,
                                  kit::Bind(handler, &HandItemSelector::CloseSaveFailedPop)));
    pop->SetActive(false);
    scene.Sharing().saveFailedPop = pop;
}

// Builds the share screen from the back to the front: world pages and pager first, then the
// buttons and tabs, and last the notice and the failed-save pop-up, which have to lie over
// everything else.
void BuildShareScreen(const GamePlayContext& ctx, bool withFilm) {
    HandItemSelector& scene = *ctx.scene;
    engine::Ref<HandItemSelector> handler(&scene);
    engine::Canvas* canvas = kit::MakeCanvas("ShareCanvas", SHARE_CANVAS_ORDER);
    engine::RectTransform* screen = kit::MakeFillAboveBanner("screenshortPannel", canvas->transform());
    // Components wake once the panel's content is in place.
    screen->gameObject()->SetActive(false);
    auto* panel = screen->gameObject()->AddComponent<ScreenShortPanel>();
    panel->pageSize = PAGE_UNITS;
    engine::Ref<ScreenShortPanel> pages(panel);
    // Fills the panel's lists of backgrounds, frames and outlines, and the scene's pose
    // references, before the panel can wake.
    panel->pageStage = BuildPages(scene, *panel);

    // The pager lays out five page slots one screen wide; each world page sits over its slot.
    engine::RectTransform* view = kit::MakeRect("snap", screen, kit::BOTTOM, {0, PAGE_CENTER_Y}, {1080, PAGE_VIEW_HEIGHT});
    engine::RectTransform* content = kit::MakeRect("Content", view, {0, 0.5f}, {}, {1080, PAGE_VIEW_HEIGHT});
    // The slots are empty rectangles that give the pager something to scroll; the visible pages
    // are the world sprites. Their number must match the pages made in BuildPages.
    for (int i = 0; i < ScreenShortPanel::PAGE_COUNT; ++i) kit::MakeRect("Page" + N(i), content, kit::CENTER, {}, {1080, PAGE_VIEW_HEIGHT});
    auto* snap = view->gameObject()->AddComponent<engine::Pager>();
    snap->content = content;
    snap->viewport = view;
    panel->snap = snap;
    // The panel and the scene's capture hold the same pager, so both work from one current page.
    scene.Capture().snap = snap;

    const float arrowY = PAGE_CENTER_Y;
    // The arrows call the panel, which owns the paging, while save, share, close and film call the
    // scene's controller.
    panel->backword = kit::Tappable(kit::MakeButton("BackwordButtonClick", screen, "UI/Button/backward", {0, 0}, {ARROW_X, arrowY},
                                                    {ARROW_SIZE, ARROW_SIZE}, kit::Bind(pages, &ScreenShortPanel::BackwordButtonClick), false));
    panel->forword = kit::Tappable(kit::MakeButton("ForwordButtonClick", screen, "UI/Button/forward", {1, 0}, {-ARROW_X, arrowY},
                                                   {ARROW_SIZE, ARROW_SIZE}, kit::Bind(pages, &ScreenShortPanel::ForwordButtonClick), false));
    panel->save = MakePill("SaveImage", screen, "UI/Pill/pink", "UI/Icon/save", -PILL_X, kit::Bind(handler, &HandItemSelector::SaveImage));
    panel->share = MakePill("ShareImageBeforeSave", screen, "UI/Pill/sky", "UI/Icon/share", PILL_X,
                            kit::Bind(handler, &HandItemSelector::ShareImageBeforeSave));
    // The same save button is known to both the panel and the capture, so a change made through
    // one is seen by the other.
    scene.Capture().saveImageBtn = panel->save;
    kit::Tappable(kit::MakeButton("CloseScreenShortPannel", screen, "UI/Button/close", {1, 1},
                                  {-CORNER_BUTTON_POSITION.x, CORNER_BUTTON_POSITION.y}, CORNER_BUTTON_SIZE,
                                  kit::Bind(handler, &HandItemSelector::CloseScreenShortPannel)));
    // Top left, across from the close button: the film of how the design was made.
    if (withFilm)
        kit::Tappable(kit::MakeButton("FilmButtonClick", screen, "UI/Button/film", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                                      kit::Bind(handler, &HandItemSelector::FilmButtonClick)));
    BuildShareTabs(*panel, screen);

    // The saved notice, over the page for a moment: a tick, and the gallery's button to see it there.
    engine::Image* notice = kit::MakeImage("savePanel", screen, "UI/Panel", kit::BOTTOM, {0, PAGE_CENTER_Y}, NOTICE_SIZE);
    // Lets the notice catch taps, so that a touch on it does not drag the page behind.
    notice->raycastTarget = true;
    kit::MakeImage("Tick", notice->transform(), "UI/Icon/tick", kit::CENTER, {-110, 30}, {180, 180});
    kit::Tappable(kit::MakeButton("OpenGallery", notice->transform(), "UI/Button/gallery", kit::CENTER, {110, 30}, {180, 180},
                                  kit::Bind(handler, &HandItemSelector::OpenGallery)));
    // The coin and the amount sit in a group of their own, so the notice can appear with or
    // without the reward; the group starts hidden.
    engine::RectTransform* reward = kit::MakeRect("saveReward", notice->transform(), kit::BOTTOM, {0, 60}, {300, 90});
    kit::MakeImage("Coin", reward, "UI/Coin", kit::CENTER, {-70, 0}, {80, 80});
    // The text is put together once, here, from the coin constant: a value of 50 would read "+50".
    kit::MakeText("Amount", reward, fmt::format("+{}", DESIGN_SAVED_COINS), 64, kit::PLUM, kit::CENTER, {40, 0}, {180, 90});
    reward->gameObject()->SetActive(false);
    scene.Sharing().saveReward = reward->gameObject();
    notice->gameObject()->SetActive(false);
    // Back is bound on two levels: on the notice it puts away just the notice, and on the whole
    // screen, further down, it closes the share screen.
    kit::OnBack(notice->gameObject(), kit::Bind(handler, &HandItemSelector::DisableSavePanel));
    scene.Sharing().savePanel = notice->gameObject();
    BuildSaveFailedPop(scene, screen);
    kit::OnBack(screen->gameObject(), kit::Bind(handler, &HandItemSelector::CloseScreenShortPannel));
    scene.Capture().screenshortPannel = screen->gameObject();
}

}  // namespace

// Builds the whole capture part; `ctx.scene` must be set, as every step writes its objects into
// it. `withFilm` adds the film button to the share screen.
void BuildCapture(const GamePlayContext& ctx, const HandLayout* poses, bool withFilm) {
    engine::Ref<HandItemSelector> handler(ctx.scene);
    kit::Tappable(kit::MakeButton("OpenScreenShortPannel", ctx.handPanel, "UI/Button/camera", {1, 1},
                                  {-CORNER_BUTTON_POSITION.x, CORNER_BUTTON_POSITION.y}, CORNER_BUTTON_SIZE,
                                  kit::Bind(handler, &HandItemSelector::OpenScreenShortPannel)));
    // With null `poses` there are no posed hands and no nail placements for them, but the flash,
    // the cameras and the share screen are still built.
    if (poses) BuildPosedHands(*ctx.scene, *poses);
    BuildFlashAndCameras(ctx);
    BuildShareScreen(ctx, withFilm);
}

}  // namespace game::scenes::gameplay
