// The decorations of "GamePlay": the pattern, sticker, gem and diamond tabs of the tool menu with
// their templates on the enlarged finger's nail, and the ring and tattoo tabs of the hand panel with
// the rings, the tattoo, the ring slider and the ring delete zone on the hand.
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "game/content/DownloadedContent.h"
#include "game/design/ChangeColorStickerIconColor.h"
#include "game/design/ChangePatternIconColor.h"
#include "game/design/ColorSticker.h"
#include "game/design/DecorationPalette.h"
#include "game/design/DimondPallet.h"
#include "game/design/Gems.h"
#include "game/design/GemsPallet.h"
#include "game/core/ShopCatalog.h"
#include "game/design/PaintManager.h"
#include "game/design/PaletteLocks.h"
#include "game/design/Pattern.h"
#include "game/match/MatchDesign.h"
#include "game/design/RingPallet.h"
#include "game/design/Rings.h"
#include "game/design/TattoPallet.h"
#include "game/design/WhiteSticker.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"
#include "game/ui/Thumbnail.h"

#include <fmt/format.h>

#include <string>

namespace game::scenes::gameplay {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int THEMED_COUNT = 12;
// The catalogue's families give the other palettes their items and picture folders (tattoo 0: bare hand).
constexpr const ShopFamily &PATTERNS = FamilyOf(ShopItemType::Pattern), &DIAMONDS = FamilyOf(ShopItemType::Dimond),
                           &RINGS = FamilyOf(ShopItemType::Ring), &TATTOOS = FamilyOf(ShopItemType::Tatto);
constexpr int PATTERN_ORDER = 1000;  // above the paint layers, below the stickers
// Picture pixels per world unit on the enlarged nail (2.18 × 3.83 units): a sticker about 0.9
// units across, a gem 0.6, a diamond 0.55, at the scale slider's middle value 1.
// The sticker and gem scales are the match designs' too (game/match/MatchDesign.h).
constexpr float STICKER_PIXELS_PER_UNIT = game::match::STICKER_PIXELS_PER_UNIT, GEM_PIXELS_PER_UNIT = game::match::GEM_PIXELS_PER_UNIT;
constexpr float DIAMOND_PIXELS_PER_UNIT = 290;
constexpr Vector2 NAIL_SIZE{2.18f, 3.83f};
constexpr Vector3 TWINKLE_AT{0.17f, 0.17f, -0.01f};  // nearer the camera: drawn over its gem
constexpr float TWINKLE_REST_SCALE = 0.35f;
constexpr Vector2 PATTERN_ICON_SIZE{CELL_SIZE * 218 / 383, CELL_SIZE}, RING_ICON_SIZE{CELL_SIZE, CELL_SIZE * 220 / 300};
constexpr Vector2 LOCK_ICON_SIZE{150, 150};
constexpr int PATTERN_THUMBNAIL_STEP = 2, TATTO_THUMBNAIL_STEP = 3;

// On the hand (hand-picture units): a new ring sits at the base of the middle finger, sized to it;
// the tattoo covers the back of the hand, under the nails.
constexpr float RING_START_SCALE = 0.45f, RING_MIN_SCALE = 0.25f, RING_MAX_SCALE = 0.9f;
constexpr Vector3 TATTO_AT{0.35f, -1.0f, 0};
constexpr float TATTO_SCALE = 0.75f;
constexpr int TATTO_ORDER = 1;
constexpr engine::Color TATTO_INK{1, 1, 1, 0.92f};  // the pictures are drawn in henna ink; skin shows through a little
const std::string RING_LAYER = "ring";              // in front of the hand and its nails
constexpr int RING_DELETE_ORDER = 32000;
constexpr Vector3 RING_DELETE_AT{0, 4.7f, 0};  // above the fingertips, clear of the corner buttons
constexpr float RING_SLIDER_X = -100, RING_SLIDER_HEIGHT = 400;

// A sprite renderer clipped by the enlarged finger's nail mask.
engine::SpriteRenderer* AddNailRenderer(engine::GameObject& go, engine::SpritePtr sprite, int order) {
    auto* renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    return renderer;
}

Gems* AddGems(engine::GameObject& go, DesignItemType kind, engine::GameObject* partical) {
    auto* item = go.AddComponent<Gems>();
    item->itemType = kind;
    item->partical = partical;
    return item;
}

// A counted decoration's template: its picture on itself, a collider the size of the picture.
engine::GameObject* MakeItemTemplate(std::string name, DesignItemType kind, engine::SpritePtr sample, int order,
                                     engine::GameObject* partical) {
    engine::GameObject* item = engine::GameObject::CreateTemplate(std::move(name));
    AddNailRenderer(*item, std::move(sample), order);
    item->AddComponent<engine::BoxCollider2D>();
    AddGems(*item, kind, partical);
    return item;
}

// A palette button `name` in cell `cell` of `strip`; its own image is transparent unless `icon` is given.
engine::Button* MakeCellButton(std::string name, engine::Transform* strip, int cell, std::string_view icon,
                               std::function<void()> onClick) {
    engine::Button* button = kit::MakeButton(std::move(name), strip, icon, {0, 0.5f}, CellPosition(cell), {CELL_SIZE, CELL_SIZE}, {}, false);
    AddChoiceClick(button, std::move(onClick));
    if (icon.empty()) button->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    return kit::Tappable(button);
}

// Shows `picture` as the button's own image.
engine::Image* ShowOnButton(engine::Button* button, engine::SpritePtr picture) {
    engine::Image* icon = button->GetComponent<engine::Image>();
    icon->SetColor(engine::Color::white());
    icon->SetSprite(std::move(picture));
    return icon;
}

// A tappable cover over a locked palette: the palette shows through, a lock sits in the middle.
engine::GameObject* MakePaletteLock(std::string name, engine::Transform* tab, std::function<void()> onClick) {
    // No click of its own: the locked knock answers it.
    engine::Button* cover = kit::MakeButton(std::move(name), tab, "", kit::BOTTOM, {0, STRIP_Y}, {1080, STRIP_HEIGHT}, std::move(onClick), false);
    cover->GetComponent<engine::Image>()->SetColor(kit::SCRIM);
    kit::MakeImage("Lock", cover->transform(), "UI/Button/lock", kit::CENTER, {}, LOCK_ICON_SIZE);
    return kit::Tappable(cover)->gameObject();
}

void BuildPatternTab(GamePlayContext& ctx, engine::GameObject* partical) {
    engine::GameObject* tab = MakeTabContent("Patterns", ctx.toolBar);
    auto* palette = tab->AddComponent<Pattern>();
    engine::Ref<Pattern> handler(palette);
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Pattern");
    auto* collider = prefab->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(NAIL_SIZE);
    AddGems(*prefab, DesignItemType::PATTERN, partical);
    engine::GameObject* picture = engine::GameObject::Create("Picture", prefab->transform());
    AddNailRenderer(*picture, nullptr, PATTERN_ORDER);
    palette->patternPrefab = prefab;
    ctx.itemTemplates.decorations[static_cast<size_t>(DesignItemType::PATTERN)] = prefab;

    // The downloaded patterns follow the built-in ones, free and tinted.
    const int builtIn = PATTERNS.paletteSize();
    const int downloaded = DownloadedContent::Get().ExtraCount(ContentKind::Pattern);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), builtIn + downloaded + 1);
    MakeCellButton("CreateSticker#-1", strip, 0, "UI/Button/close", kit::Bind(handler, &Pattern::CreateSticker, Pattern::NO_PATTERN));
    auto patternCell = [&](int i, const engine::SpritePtr& picture) {
        engine::Button* button = MakeCellButton("CreateSticker#" + N(i), strip, i + 1, "", kit::Bind(handler, &Pattern::CreateSticker, i));
        // Child 0 the background, child 1 the pattern: the tint component finds them there.
        kit::MakeImage("Background", button->transform(), "UI/Swatch", kit::CENTER, {}, {CELL_SIZE, CELL_SIZE});
        kit::MakeImage("Picture", button->transform(), "", kit::CENTER, {}, PATTERN_ICON_SIZE)->SetSprite(picture);
        if (Pattern::IsTinted(i)) button->gameObject()->AddComponent<ChangePatternIconColor>();
        return button;
    };
    BuildCatalogueCells(ctx, ShopItemType::Pattern, [&](int i) {
        palette->patternImage.AddPath(PATTERNS.Picture(i));
        return patternCell(i, LoadThumbnail(PATTERNS.Picture(i), PATTERN_THUMBNAIL_STEP));
    });
    for (int i = builtIn; i < builtIn + downloaded; ++i) {
        palette->patternImage.push_back(DownloadedContent::Get().ExtraItem(ContentKind::Pattern, i - builtIn));
        patternCell(i, palette->patternImage[static_cast<size_t>(i)]);
    }
    AddToolTab(ctx, TAB_PATTERNS, "UI/Tab/pattern", tab);
}

// A tab of a themed palette: `count` buttons "<handler>#i" whose images are the palette's icons.
template <typename Palette>
Palette* BuildThemedTab(const GamePlayContext& ctx, int tabIndex, const char* name, std::string_view tabIcon, std::string_view handlerName,
                        void (Palette::*create)(int)) {
    engine::GameObject* tab = MakeTabContent(name, ctx.toolBar);
    auto* palette = tab->AddComponent<Palette>();
    engine::Ref<Palette> handler(palette);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), THEMED_COUNT);
    for (int i = 0; i < THEMED_COUNT; ++i) {
        engine::Button* button = MakeCellButton(fmt::format("{}#{}", handlerName, i), strip, i, "", kit::Bind(handler, create, i));
        palette->allGemsIcon.push_back(ShowOnButton(button, nullptr));
    }
    AddToolTab(ctx, tabIndex, tabIcon, tab);
    return palette;
}

void BuildWhiteStickerTab(GamePlayContext& ctx, engine::GameObject* partical) {
    // White stickers show the design colour, on a backdrop that turns dark behind light colours.
    auto* white = BuildThemedTab<WhiteSticker>(ctx, TAB_WHITE_STICKERS, "WhiteStickers", "UI/Tab/whitesticker", "CreateWhiteSticker",
                                               &WhiteSticker::CreateWhiteSticker);
    engine::GameObject* whiteTab = white->gameObject();
    engine::Image* backdrop = kit::MakeImage("bgImage", whiteTab->transform(), "", kit::BOTTOM, {0, STRIP_Y}, {1080, STRIP_HEIGHT});
    backdrop->transform()->SetAsFirstSibling();
    auto* tint = whiteTab->AddComponent<ChangeColorStickerIconColor>();
    tint->bgImage = backdrop;
    tint->colorStickerImage = white->allGemsIcon;
    white->picturePixelsPerUnit = STICKER_PIXELS_PER_UNIT;
    white->whitestickerPrefab = MakeItemTemplate("WhiteSticker", DesignItemType::WHITESTICKER,
                                                 DecorationSprite(white->PicturePath(0), STICKER_PIXELS_PER_UNIT), WhiteSticker::FIRST_LAYER,
                                                 partical);
    ctx.itemTemplates.decorations[static_cast<size_t>(DesignItemType::WHITESTICKER)] = white->whitestickerPrefab;
}

void BuildColorStickerTab(GamePlayContext& ctx, engine::GameObject* partical, bool locked) {
    MenuItemSelector& menu = *ctx.menu;
    engine::Ref<MenuItemSelector> tools(&menu);
    auto* colour = BuildThemedTab<ColorSticker>(ctx, TAB_COLOUR_STICKERS, "ColorStickers", "UI/Tab/sticker", "CreateSticker",
                                                &ColorSticker::CreateSticker);
    colour->picturePixelsPerUnit = STICKER_PIXELS_PER_UNIT;
    colour->stickerPrefab = MakeItemTemplate("ColorSticker", DesignItemType::COLORSTICKER,
                                             DecorationSprite(colour->PicturePath(0), STICKER_PIXELS_PER_UNIT), ColorSticker::FIRST_LAYER, partical);
    ctx.itemTemplates.decorations[static_cast<size_t>(DesignItemType::COLORSTICKER)] = colour->stickerPrefab;
    if (locked)
        menu.GetComponent<PaletteLocks>()->colorStickerLock = MakePaletteLock("UnlockColorStickerButtonClick", colour->transform(),
                                                kit::Bind(tools, &MenuItemSelector::UnlockColorStickerButtonClick));
}

void BuildGemsTab(GamePlayContext& ctx, engine::GameObject* partical, bool locked) {
    MenuItemSelector& menu = *ctx.menu;
    engine::Ref<MenuItemSelector> tools(&menu);
    auto* gems = BuildThemedTab<GemsPallet>(ctx, TAB_GEMS, "Gems", "UI/Tab/gems", "CreateGems", &GemsPallet::CreateGems);
    gems->picturePixelsPerUnit = GEM_PIXELS_PER_UNIT;
    engine::GameObject* gem = MakeItemTemplate("Gem", DesignItemType::GEMS, DecorationSprite(gems->PicturePath(0), GEM_PIXELS_PER_UNIT),
                                               GemsPallet::FIRST_LAYER, partical);
    engine::GameObject* twinkle = engine::GameObject::Create("Twinkle", gem->transform());
    twinkle->transform()->SetLocalPosition(TWINKLE_AT);
    twinkle->transform()->SetLocalScale(Vector3::one() * TWINKLE_REST_SCALE);
    AddNailRenderer(*twinkle, DecorationSprite("Gems/twinkle", GEM_PIXELS_PER_UNIT), GemsPallet::FIRST_LAYER);
    gems->gemsPrefab = gem;
    ctx.itemTemplates.decorations[static_cast<size_t>(DesignItemType::GEMS)] = gem;
    if (locked)
        menu.GetComponent<PaletteLocks>()->gemsLock = MakePaletteLock("UnlockGemsButtonClick", gems->transform(), kit::Bind(tools, &MenuItemSelector::UnlockGemsButtonClick));
}

void BuildDiamondTab(GamePlayContext& ctx, engine::GameObject* partical) {
    engine::GameObject* tab = MakeTabContent("Diamonds", ctx.toolBar);
    auto* palette = tab->AddComponent<DimondPallet>();
    engine::Ref<DimondPallet> handler(palette);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), DIAMONDS.paletteSize());
    BuildCatalogueCells(ctx, ShopItemType::Dimond, [&](int i) {
        palette->allDimondIcon.push_back(DecorationSprite(DIAMONDS.Picture(i), DIAMOND_PIXELS_PER_UNIT));
        engine::Button* button = MakeCellButton("CreateDimonds#" + N(i), strip, i, "", kit::Bind(handler, &DimondPallet::CreateDimonds, i));
        ShowOnButton(button, palette->allDimondIcon.back());
        return button;
    });
    palette->dimondPrefab = MakeItemTemplate("Dimond", DesignItemType::DIMONDS, palette->allDimondIcon.front(), DimondPallet::FIRST_LAYER,
                                             partical);
    ctx.itemTemplates.decorations[static_cast<size_t>(DesignItemType::DIMONDS)] = palette->dimondPrefab;
    AddToolTab(ctx, TAB_DIAMONDS, "UI/Tab/diamond", tab);
}

engine::GameObject* BuildRingTab(GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;
    MenuItemSelector& menu = *ctx.menu;
    engine::GameObject* tab = MakeTabContent("Rings", ctx.handBar);
    auto* palette = tab->AddComponent<RingPallet>();
    engine::Ref<RingPallet> handler(palette);
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), RINGS.paletteSize());
    BuildCatalogueCells(ctx, ShopItemType::Ring, [&](int i) {
        palette->ringSprite.AddPath(RINGS.Picture(i));
        engine::Button* button = MakeCellButton("RingButtonClick#" + N(i), strip, i, "", kit::Bind(handler, &RingPallet::RingButtonClick, i));
        palette->ringImage.push_back(kit::MakeImage("Icon", button->transform(), "", kit::CENTER, {}, RING_ICON_SIZE));
        return button;
    });
    engine::GameObject* holder = engine::GameObject::Create("ringHolder", scene.hand->transform());
    palette->ringHolder = holder;
    engine::GameObject* ring = engine::GameObject::CreateTemplate("Ring");
    ring->transform()->SetLocalPosition(ctx.ringStart);
    ring->transform()->SetLocalEulerAngles({0, 0, ctx.ringStartDegrees});
    ring->transform()->SetLocalScale({RING_START_SCALE, RING_START_SCALE, 1});
    auto* renderer = ring->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = palette->ringSprite.front();
    renderer->SetSortingLayerName(RING_LAYER);
    ring->AddComponent<engine::BoxCollider2D>();
    ring->AddComponent<Rings>();
    palette->ringPrefab = ring;
    ctx.itemTemplates.ring = ring;
    ctx.itemTemplates.ringHolder = holder;

    // The delete zone: a bin that shows while a ring is held; a ring dropped on it goes.
    engine::SpriteRenderer* bin = MakeSprite("ringDeleteIcon", nullptr, engine::Resources::LoadSprite("UI/Button/delete"),
                                             RING_DELETE_ORDER, RING_DELETE_AT);
    bin->SetSortingLayerName(RING_LAYER);
    bin->gameObject()->tag = std::string(Rings::DELETE_TAG);
    bin->gameObject()->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    bin->gameObject()->SetActive(false);
    menu.ringDeleteIcon = bin->gameObject();

    // The ring slider on the right edge, above the bar.
    engine::Ref<HandItemSelector> controller(&scene);
    engine::RectTransform* panel = kit::MakeRect("RingSliderPanel", ctx.handPanel, kit::CENTER, {}, {1080, 1920});
    panel->Stretch();
    engine::Slider* slider = MakeVerticalSlider("ScaleChangeOfRing", panel, {1, 0}, {RING_SLIDER_X, BAR_HEIGHT + 60 + RING_SLIDER_HEIGHT / 2},
                                                {150, RING_SLIDER_HEIGHT}, RING_MIN_SCALE, RING_MAX_SCALE, "UI/Slider/Track", 80);
    slider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->SetColor(kit::MINT);
    slider->SetValueWithoutNotify(RING_START_SCALE);
    slider->onValueChanged.AddListener(kit::Bind(controller, &HandItemSelector::ScaleChangeOfRing));
    scene.Sliders().scaleSliderOfRing = slider;
    panel->gameObject()->SetActive(false);
    return tab;
}

engine::GameObject* BuildTattooTab(GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;
    engine::GameObject* tab = MakeTabContent("Tattoos", ctx.handBar);
    auto* palette = tab->AddComponent<TattoPallet>();
    engine::Ref<TattoPallet> handler(palette);
    palette->tattoImage = MakeSprite("tattoImage", scene.hand->transform(), nullptr, TATTO_ORDER, TATTO_AT);
    palette->tattoImage->transform()->SetLocalScale({TATTO_SCALE, TATTO_SCALE, 1});
    palette->tattoImage->color = TATTO_INK;
    ctx.itemTemplates.tattoo = palette->tattoImage->gameObject();
    // The downloaded tattoos follow the built-in ones, free.
    const int downloaded = DownloadedContent::Get().ExtraCount(ContentKind::Tatto);
    const int builtIn = TATTOOS.paletteSize();
    engine::RectTransform* strip = MakeStrip("Strip", tab->transform(), builtIn + downloaded);
    auto tattooCell = [&](int i) {
        return MakeCellButton("TattoBtnClick#" + N(i), strip, i, i == 0 ? "UI/Button/close" : "", kit::Bind(handler, &TattoPallet::TattoBtnClick, i));
    };
    BuildCatalogueCells(ctx, ShopItemType::Tatto, [&](int i) {
        palette->allTattoImage.AddPath(i == 0 ? "" : TATTOOS.Picture(i));
        engine::Button* button = tattooCell(i);
        if (i != 0) ShowOnButton(button, LoadThumbnail(TATTOOS.Picture(i), TATTO_THUMBNAIL_STEP));
        return button;
    });
    for (int i = builtIn; i < builtIn + downloaded; ++i) {
        palette->allTattoImage.push_back(DownloadedContent::Get().ExtraItem(ContentKind::Tatto, i - builtIn));
        ShowOnButton(tattooCell(i), palette->allTattoImage[static_cast<size_t>(i)]);
    }
    return tab;
}

}  // namespace

void BuildDecorations(GamePlayContext& ctx, const DesignTools& tools) {
    engine::SortingLayers::Add(RING_LAYER);
    MenuItemSelector& menu = *ctx.menu;
    // The painter's sparkle burst also greets each placed decoration.
    engine::GameObject* partical = nullptr;
    if (menu.painterPrefab)
        if (auto* paint = menu.painterPrefab->GetComponent<PaintManager>()) partical = paint->partical.get();
    if (tools.Has(TAB_PATTERNS)) BuildPatternTab(ctx, partical);
    if (tools.Has(TAB_WHITE_STICKERS)) BuildWhiteStickerTab(ctx, partical);
    if (tools.Has(TAB_COLOUR_STICKERS)) BuildColorStickerTab(ctx, partical, tools.lockedPalettes);
    if (tools.Has(TAB_GEMS)) BuildGemsTab(ctx, partical, tools.lockedPalettes);
    if (tools.Has(TAB_DIAMONDS)) BuildDiamondTab(ctx, partical);
    if (!tools.handDressing) return;
    HandItemSelector& scene = *ctx.scene;
    scene.allItemHolder.resize(5);
    scene.allItemHolder[3] = BuildRingTab(ctx);
    scene.allItemHolder[4] = BuildTattooTab(ctx);
}

}  // namespace game::scenes::gameplay
