// "Gallery": the saved pictures as instant photos in a two-column scrolling grid, the preview that
// fills the screen with delete and share below it, the delete confirmation and the empty-gallery
// message; back at the top left.
#include "game/scenes/GalleryScene.h"

#include "engine/render/Resources.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/SystemBackButton.h"
#include "game/pictures/Gallery.h"
#include "game/pictures/GallerySystemBackButtonHandeler.h"
#include "game/pictures/SelectGalleryImage.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {
namespace {

using engine::Vector2;
using kit::Tappable;

// Builds the gallery screen's objects and hands the parts that change at run time to one Gallery
// component, which works on them through its fields. BuildGallery puts that component on an
// inactive object, lets the helpers fill in its fields and activates the object last. The screen's
// buttons call Gallery methods through a Ref; the thumbnail is the exception, as its copies wire
// themselves. Grid, empty message, preview and confirmation go under one canvas in that order, so
// a later one lies over an earlier one, and the last three start hidden.
constexpr Vector2 SCREEN{1080, 1920};
constexpr float TOP_BAR_HEIGHT = 210;
constexpr Vector2 BACK_POSITION{110, -100}, BACK_SIZE{160, 160};
constexpr Vector2 TITLE_POSITION{0, -105}, TITLE_SIZE{128, 128};
// Two columns of cells roomy enough for a card tilted by 15 degrees.
constexpr Vector2 GRID_CELL{540, 720};
constexpr float GRID_PADDING_TOP = 30, GRID_PADDING_BOTTOM = 90;
// The card and the window its picture covers (the art's numbers: a 296 × 526 window 20 px below
// the top of a 340 × 640 card).
constexpr Vector2 CARD_SIZE{340, 640};
// Offsets are from the card's centre: the window's top is at 37 + 263 = 300, 20 below the card's
// top at 320, and its bottom at -226 leaves a 94 px white strip under the picture.
constexpr Vector2 CARD_PICTURE_POSITION{0, 37}, CARD_PICTURE_SIZE{296, 526};
// Over the picture's lower right corner, inside the card's white frame.
constexpr Vector2 CARD_FILM_MARK_POSITION{96, -166}, CARD_FILM_MARK_SIZE{110, 110};
// On a 1920 px high screen the box spans 750 to -650 about the middle, so it starts 210 px from
// the top, below the back button, and ends 310 px above the bottom edge, clear of the buttons,
// whose tops are at 150 + 100 = 250.
constexpr Vector2 PREVIEW_PICTURE_POSITION{0, 50}, PREVIEW_PICTURE_BOX{880, 1400};
constexpr Vector2 PREVIEW_BUTTON_SIZE{200, 200};
constexpr float PREVIEW_BUTTON_X = 190, PREVIEW_BUTTON_Y = 150;
constexpr Vector2 CONFIRM_SIZE{900, 1000};
constexpr Vector2 CONFIRM_ICON_POSITION{0, 425}, CONFIRM_ICON_SIZE{120, 120};
constexpr Vector2 CONFIRM_PICTURE_POSITION{0, 45}, CONFIRM_PICTURE_BOX{420, 560};
constexpr Vector2 CONFIRM_BUTTON_SIZE{200, 200};
// With the card's half height of 500, the buttons span -245 to -445: 10 px under the picture box,
// which ends at 45 - 280 = -235, and 55 px inside the card's lower edge.
constexpr float CONFIRM_BUTTON_X = 180, CONFIRM_BUTTON_Y = -345;
constexpr Vector2 EMPTY_PICTURE_POSITION{0, 120}, EMPTY_PICTURE_SIZE{640, 560};
constexpr Vector2 EMPTY_TEXT_POSITION{0, -250}, EMPTY_TEXT_SIZE{900, 140};
constexpr float EMPTY_FONT_SIZE = 72;

engine::RectTransform* Rect(engine::Component* c) { return kit::RectOf(c); }

// The scrolling grid under the top bar; returns its content, which holds the thumbnails.
engine::RectTransform* BuildGrid(engine::Transform* canvas) {
    engine::RectTransform* viewport = kit::MakeFill("Viewport", canvas);
    viewport->SetSizeDelta({0, -TOP_BAR_HEIGHT});
    // The viewport shrinks about its middle, which alone would open a gap of 105 px at both ends;
    // moving it down by half the bar's height closes the lower one and leaves the full 210 px at
    // the top.
    viewport->SetAnchoredPosition({0, -TOP_BAR_HEIGHT / 2});
    engine::Image* hit = viewport->gameObject()->AddComponent<engine::Image>();
    // Invisible, but there to give the finger something to hit between the cards.
    hit->SetColor({1, 1, 1, 0});
    hit->raycastTarget = true;  // the finger scrolls the grid anywhere on it
    engine::RectTransform* content = kit::MakeRect("screenshotContainer", viewport, kit::TOP, {0, 0}, {SCREEN.x, 0});
    // Hung from its top edge, the content grows downwards from its initial height of 0, so the
    // first row stays in place however many pictures there are.
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    grid->columns = 2;
    // Two cells of 540 fill the content's width of 1080. A 340 × 640 card turned by 15 degrees
    // needs about 494 × 706, so it stays within its cell.
    grid->cellSize = GRID_CELL;
    grid->paddingTop = GRID_PADDING_TOP;
    grid->paddingBottom = GRID_PADDING_BOTTOM;
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    return content;
}

// One thumbnail, kept as a template: an instant-photo card that is a button, its picture on the
// first child.
engine::GameObject* BuildThumbnailTemplate() {
    engine::GameObject* store = engine::GameObject::CreateTemplate("GalleryTemplates");
    // No click handler is given here: SelectGalleryImage adds the listener in Awake, so that each
    // copy opens its own picture.
    engine::Button* card = Tappable(kit::MakeButton("galleryImagePrefab", store->transform(), "UI/Gallery/Photo", kit::CENTER, {},
                                                    CARD_SIZE, {}));
    // Created before the film mark, because the picture is expected on the card's first child. It
    // starts fully transparent, so a card without a loaded picture shows no white block.
    engine::Image* picture = kit::MakeImage("image", card->transform(), "", kit::CENTER, CARD_PICTURE_POSITION, CARD_PICTURE_SIZE,
                                            engine::Color{1, 1, 1, 0});
    auto* select = card->gameObject()->AddComponent<SelectGalleryImage>();
    select->image = picture;
    // A film's card wears the film strip in the picture's corner, as the share screen's film button.
    engine::Image* film = kit::MakeImage("filmMark", card->transform(), "UI/Button/film", kit::CENTER, CARD_FILM_MARK_POSITION,
                                         CARD_FILM_MARK_SIZE);
    // The mark covers part of the card, so it must let a press through to the card's button.
    film->raycastTarget = false;
    film->gameObject()->SetActive(false);
    select->filmMark = film->gameObject();
    return card->gameObject();
}

void BuildEmptyMessage(Gallery& gallery, engine::Transform* canvas) {
    engine::RectTransform* group = kit::MakeFill("emptyText", canvas);
    kit::MakeImage("Picture", group, "UI/Gallery/Empty", kit::CENTER, EMPTY_PICTURE_POSITION, EMPTY_PICTURE_SIZE);
    kit::Localized(kit::MakeText("Message", group, "No pictures yet",
                                 EMPTY_FONT_SIZE, kit::PLUM, kit::CENTER, EMPTY_TEXT_POSITION, EMPTY_TEXT_SIZE),
                   "gallery.empty");
    group->gameObject()->SetActive(false);
    gallery.emptyText = group->gameObject();
}

void BuildPreview(Gallery& gallery, engine::Transform* canvas) {
    engine::Ref<Gallery> handler(&gallery);
    engine::Image* panel = kit::MakeImage("showGalleryImagePreviewPannel", canvas, "", kit::CENTER, {}, SCREEN, kit::CREAM);
    Rect(panel)->Stretch();
    panel->raycastTarget = true;  // the grid beneath cannot be tapped
    gallery.showGalleryImagePreview = kit::MakeImage("showGalleryImagePreview", panel->transform(), "", kit::CENTER,
                                                     PREVIEW_PICTURE_POSITION, PREVIEW_PICTURE_BOX);
    // Gallery gets the limits as a value of their own, so they still hold if the image is resized
    // to a picture's proportions.
    gallery.previewBox = PREVIEW_PICTURE_BOX;
    // Same corner and size as the screen's own back button, which the panel covers while it is
    // open; this one closes the preview instead of leaving the gallery.
    Tappable(kit::MakeButton("BackFromGalleryImageShowPannel", panel->transform(), "UI/Button/back", {0, 1}, BACK_POSITION, BACK_SIZE,
                             kit::Bind(handler, &Gallery::BackFromGalleryImageShowPannel)));
    Tappable(kit::MakeButton("ConfermationPop", panel->transform(), "UI/Button/delete", kit::BOTTOM,
                             {-PREVIEW_BUTTON_X, PREVIEW_BUTTON_Y}, PREVIEW_BUTTON_SIZE,
                             kit::Bind(handler, &Gallery::ConfermationPop)));
    Tappable(kit::MakeButton("ShareImage", panel->transform(), "UI/Button/share", kit::BOTTOM, {PREVIEW_BUTTON_X, PREVIEW_BUTTON_Y},
                             PREVIEW_BUTTON_SIZE, kit::Bind(handler, &Gallery::ShareImage)));
    panel->gameObject()->SetActive(false);
    gallery.showGalleryImagePreviewPannel = panel->gameObject();
}

void BuildDeleteConfirmation(Gallery& gallery, engine::Transform* canvas) {
    engine::Ref<Gallery> handler(&gallery);
    engine::RectTransform* card = kit::MakePopUp("deleteconferm", canvas, CONFIRM_SIZE, "UI/Popup", "UI/Icon/delete");
    // The pop-up's root is the card's parent. Hiding the card alone would leave the rest of the
    // pop-up on screen, so the root is what gets switched and what Gallery holds.
    engine::GameObject* pop = card->parent()->gameObject();
    kit::MakeImage("Icon", card, "UI/Icon/delete", kit::CENTER, CONFIRM_ICON_POSITION, CONFIRM_ICON_SIZE);
    gallery.deleteconfermPicture = kit::MakeImage("deleteconfermPicture", card, "", kit::CENTER, CONFIRM_PICTURE_POSITION,
                                                  CONFIRM_PICTURE_BOX);
    Tappable(kit::MakeButton("DeleteSelectedImage", card, "UI/Button/tick", kit::CENTER, {CONFIRM_BUTTON_X, CONFIRM_BUTTON_Y},
                             CONFIRM_BUTTON_SIZE, kit::Bind(handler, &Gallery::DeleteSelectedImage)));
    Tappable(kit::MakeButton("CloseConfermationPop", card, "UI/Button/close", kit::CENTER, {-CONFIRM_BUTTON_X, CONFIRM_BUTTON_Y},
                             CONFIRM_BUTTON_SIZE, kit::Bind(handler, &Gallery::CloseConfermationPop)));
    pop->SetActive(false);
    gallery.deleteconferm = pop;
}

}  // namespace

// The order matters: the template and canvas parts must exist before Gallery is activated, and the
// preview and confirmation come after the grid they cover.
void BuildGallery() {
    BuildPersistentManagers();  // a run may start here
    kit::MainCamera(kit::CREAM);
    engine::GameObject* galleryObject = engine::GameObject::Create("Gallery");
    galleryObject->SetActive(false);  // starts once its fields are set
    auto* gallery = galleryObject->AddComponent<Gallery>();
    engine::Ref<Gallery> handler(gallery);
    gallery->noPictureSprite = engine::Resources::LoadSprite("UI/Gallery/NoPicture");
    gallery->galleryImagePrefab = BuildThumbnailTemplate();

    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    kit::MakeBackground(root, "BG/5/4");
    gallery->screenshotContainer = BuildGrid(root);
    BuildEmptyMessage(*gallery, root);
    kit::MakeImage("Title", root, "UI/Icon/gallery", kit::TOP, TITLE_POSITION, TITLE_SIZE);
    Tappable(kit::MakeButton("BackButtonClick", root, "UI/Button/back", {0, 1}, BACK_POSITION, BACK_SIZE,
                             kit::Bind(handler, &Gallery::BackButtonClick)));
    BuildPreview(*gallery, root);
    BuildDeleteConfirmation(*gallery, root);
    // On an active object of its own, so it does not wait for the Gallery object, which is still
    // inactive here.
    engine::GameObject::Create("GallerySystemBackButtonHandeler")->AddComponent<GallerySystemBackButtonHandeler>();
    // Any new Gallery field has to be set above this line, since activation lets the component
    // start and use them.
    galleryObject->SetActive(true);
}

}  // namespace game::scenes
