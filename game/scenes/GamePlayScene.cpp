// "GamePlay", the hand design scene: the background, the drawn hand with its five nails and the
// hand panel at the hand level; the enlarged finger with the tool menu at the nail level.
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/content/DownloadedContent.h"
#include "game/core/SystemBackButton.h"
#include "game/core/GameSortingLayers.h"
#include "game/design/ClickOnNail.h"
#include "game/design/ColourMixer.h"
#include "game/design/HandItemSelector.h"
#include "game/design/BrushSize.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintPalette.h"
#include "game/design/PaintManager.h"
#include "game/effects/TapAnimationOnHand.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/SceneKit.h"
#include "game/ui/Thumbnail.h"

#include <array>
#include <bit>
#include <cmath>
#include <string>

namespace game::scenes {
namespace {

using namespace gameplay;

using engine::Vector2;
using engine::Vector3;

// World layout (units; the camera shows 6.75 × 12).
constexpr float BACKGROUND_SCALE = 12.0f / 19.2f;
constexpr float HAND_SCALE = 0.7f;
constexpr float FINGER_CHILD_Y = -1.2f;  // the finger picture sits lower so its nail clears the top
constexpr int SHOP_CANVAS_ORDER = 50;
constexpr float TAP_HINT_SCALE = 3.6f, SPARKLE_SCALE = 3.0f, SPARKLE_ROCK_DEGREES = 25, SPARKLE_ROCK_SECONDS = 0.8f;
// Paint starts at order 10, leaving room above the skin (0) and the nail (1), and the mask and the
// paint templates below all build on this same start.
constexpr int FINGER_NAIL_ORDER = 1, FIRST_PAINT_ORDER = 10;
constexpr Vector2 BRUSH_SLIDER_POSITION{90, 200}, BRUSH_SLIDER_SIZE{150, 760};
constexpr float BRUSH_MIN = 6, BRUSH_MAX = 40;
// One texture pixel of the finger's nail on the canvas: 160 canvas units per world unit, 100 pixels per unit.
constexpr float BRUSH_PREVIEW_UNIT = 2 * 1.6f;
// The tab loop in BuildToolMenu runs GRADIENT_COUNT times for the gradients and for the glitters
// alike, while the tick list is sized by the sum of both counts, so the two have to stay equal.
constexpr int GRADIENT_COUNT = 12, GLITTER_COUNT = 12, GRADIENT_THUMBNAIL_STEP = 2;
constexpr Vector2 NOTICE_SIZE{700, 700};
constexpr float NOTICE_ICON = 220, NOTICE_ICON_Y = 60, NOTICE_TICK_Y = -200;

// Centre of tab i in a row that is itself centred on the bar. With 5 tabs the row is 5 × 170 − 20
// = 830 wide, so the centres run −340, −170, 0, 170, 340; with 3 tabs they are −170, 0, 170.
Vector2 TabPosition(int i, int count) {
    const float row = static_cast<float>(count) * (TAB_SIZE + TAB_GAP) - TAB_GAP;
    return {-row / 2 + TAB_SIZE / 2 + static_cast<float>(i) * (TAB_SIZE + TAB_GAP), TAB_ROW_Y};
}

// Builds the drawn hand and fills allFingerNail in digit order, so an entry's index is also its
// fingerId. The nail shapes and shadows must already be loaded into the scene, because
// MakeHandNail takes entry 1 of both lists.
void BuildHand(HandItemSelector& scene, const DesignSceneArt& art) {
    engine::GameObject* hand = engine::GameObject::Create("hand");
    hand->transform()->SetLocalPosition({0, scene.Body().leaveY, 0});
    hand->transform()->SetLocalScale({HAND_SCALE, HAND_SCALE, 1});
    scene.hand = hand;
    scene.handImage = MakeSprite("handImage", hand->transform(), engine::Resources::LoadSprite(art.body.picture), 0);
    auto* hints = hand->AddComponent<TapAnimationOnHand>();
    const std::vector<NailPlace>& nails = art.body.nails;
    // The layout may hold fewer nails than FINGER_COUNT; the list is then just shorter, and
    // surplus nails in the layout are ignored.
    for (int i = 0; i < FINGER_COUNT && i < static_cast<int>(nails.size()); ++i)
        scene.allFingerNail.push_back(MakeHandNail(scene, hand->transform(), i, nails[static_cast<size_t>(i)], *hints));
    // It comes in when the scene starts, unless the photo of the player's hand stands in for it.
    hand->SetActive(false);
}

// Builds one enlarged finger that stands for every digit: the skin, nail, mask and shadow exist
// once, and only the two holders are made per nail index. Showing another nail is therefore a
// matter of which holders are active, and all of them start hidden.
void BuildFinger(HandItemSelector& scene, MenuItemSelector& menu, const PictureLayout& art) {
    engine::GameObject* finger = engine::GameObject::Create("finger");
    finger->transform()->SetLocalPosition({0, scene.Body().leaveY, 0});
    scene.finger = finger;
    // Only the height is taken from the layout; the nail is always centred at x 0. Without a nail
    // in the layout 4.245 is used, which after the shift of −1.2 puts nail, mask, shadow and
    // holders at y 3.045.
    const float nailY = art.nails.empty() ? 4.245f : art.nails[0].y;
    const Vector3 nailAt{0, nailY + FINGER_CHILD_Y, 0};
    MakeSprite("Skin", finger->transform(), engine::Resources::LoadSprite(art.picture), 0, {0, FINGER_CHILD_Y, 0});
    MakeSprite("Nail", finger->transform(), scene.allNailImage[1], FINGER_NAIL_ORDER, nailAt)->color = NAIL_TINT;
    engine::GameObject* maskObject = engine::GameObject::Create("Mask", finger->transform());
    maskObject->transform()->SetLocalPosition(nailAt);
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = scene.allNailImage[1];
    mask->isCustomRangeActive = true;
    // The mask works on orders 10 to 31999 only. The shadow at 32000 lies outside that range and
    // stays on top, so a paint layer must never be given an order that reaches SHADOW_ORDER.
    mask->SetRange("Default", FIRST_PAINT_ORDER, "Default", SHADOW_ORDER - 1);
    MakeSprite("Shadow", finger->transform(), scene.allNailShado[1], SHADOW_ORDER, nailAt);
    // Both holders sit exactly on the nail, so whatever is put under them is placed relative to
    // the nail's centre and needs no knowledge of where the finger stands.
    for (size_t i = 0; i < FINGER_COUNT; ++i) {
        engine::GameObject* drawing = engine::GameObject::Create("nailDrawingHolder" + N(int(i)), finger->transform());
        drawing->transform()->SetLocalPosition(nailAt);
        drawing->SetActive(false);
        menu.nailDrawingHolder[i] = drawing;
        engine::GameObject* decorations = engine::GameObject::Create("stickerAndGemsHolder" + N(int(i)), finger->transform());
        decorations->transform()->SetLocalPosition(nailAt);
        decorations->SetActive(false);
        menu.stickerAndGemsHolder[i] = decorations;
    }
    finger->SetActive(false);

    // The paint layer template: a nail-sized readable picture, clipped by the finger's mask.
    engine::GameObject* painter = engine::GameObject::CreateTemplate("Painter");
    auto blank = engine::Texture2D::Create(218, 383);
    blank->Fill({255, 255, 255, 255});
    auto* renderer = painter->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(blank);
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* paint = painter->AddComponent<PaintManager>();
    engine::GameObject* burst = engine::GameObject::CreateTemplate("partical");
    auto* emitter = burst->AddComponent<engine::ParticleEmitter>();
    emitter->sprite = engine::Resources::LoadSprite("Particles/sparkle");
    // One above the shadow, so the burst is drawn over the whole nail and falls outside the mask's
    // range.
    emitter->sortingOrder = SHADOW_ORDER + 1;
    emitter->burstCount = 16;
    paint->partical = burst;
    menu.painterPrefab = painter;
    // The first order the mask covers; a lower start would put paint outside the clipped range.
    menu.layer = FIRST_PAINT_ORDER;
}

// The hand panel's tabs: backgrounds, nail shapes and skin tones, then with `handDressing` rings and tattoos.
void BuildHandPanel(GamePlayContext& ctx, bool handDressing) {
    HandItemSelector& scene = *ctx.scene;
    engine::Ref<HandItemSelector> handler(&scene);
    engine::RectTransform* panel = kit::MakeFillAboveBanner("handPanel", ctx.canvas);
    scene.handPanel = panel->gameObject();
    kit::MakeButton("GoToMainMenu", panel, "UI/Button/home", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                    kit::Bind(handler, &HandItemSelector::GoToMainMenu));
    engine::Image* bar = kit::MakeImage("HandBar", panel, "UI/BottomBar", kit::BOTTOM, {0, BAR_HEIGHT / 2}, {1080, BAR_HEIGHT});
    ctx.handPanel = panel;
    ctx.handBar = bar->transform();
    constexpr std::array<const char*, 5> TABS{"UI/Tab/background", "UI/Tab/nailshape", "UI/Tab/skintone", "UI/Tab/ring",
                                              "UI/Tab/tattoo"};
    // Without hand dressing the row ends after the skin tone tab. Button i passes i to
    // ActiveSpecificItem, so the order of TABS has to match the order of the contents in
    // allItemHolder at the end of this method.
    const int tabCount = handDressing ? static_cast<int>(TABS.size()) : HandItemSelector::TAB_HAND_COLOURS + 1;
    for (int i = 0; i < tabCount; ++i)
        kit::MakeButton("ActiveSpecificItem#" + N(i), bar->transform(), TABS[static_cast<size_t>(i)], kit::BOTTOM,
                        TabPosition(i, tabCount), {TAB_SIZE, TAB_SIZE}, kit::Bind(handler, &HandItemSelector::ActiveSpecificItem, i));

    engine::GameObject* backgrounds = MakeTabContent("Backgrounds", bar->transform());
    // The character's downloaded backgrounds follow the built-in ones; the controller shows their icons.
    const int bgCount = HandItemSelector::BACKGROUND_COUNT + DownloadedContent::Get().ExtraCount(ContentKind::Bg);
    engine::RectTransform* strip = MakeStrip("Strip", backgrounds->transform(), bgCount);
    // Built-in and downloaded backgrounds share one numbering: the index in the button's name, the
    // one passed to ActiveSpecificBG and the icon's place in allBgIcon are the same. The buttons
    // get no picture here.
    for (int i = 0; i < bgCount; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificBG#" + N(i), strip, "", {0, 0.5f}, CellPosition(i),
                                                 {CELL_SIZE, CELL_SIZE}, kit::Bind(handler, &HandItemSelector::ActiveSpecificBG, i));
        kit::MakeImage("Frame", button->transform(), "", kit::CENTER, {}, {CELL_SIZE, CELL_SIZE}, {1, 1, 1, 0});
        MakeTick(button->transform());
        scene.Looks().allBgIcon.push_back(button->GetComponent<engine::Image>());
    }
    engine::GameObject* shapes = MakeTabContent("NailShapes", bar->transform());
    strip = MakeStrip("Strip", shapes->transform(), HandItemSelector::NAIL_SHAPE_COUNT);
    for (int i = 0; i < HandItemSelector::NAIL_SHAPE_COUNT; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificNail#" + N(i), strip, "Nails/Shape/" + N(i), {0, 0.5f},
                                                 CellPosition(i), {CELL_SIZE * 0.6f, CELL_SIZE},
                                                 kit::Bind(handler, &HandItemSelector::ActiveSpecificNail, i));
        scene.Looks().nailFrameColor.push_back(button->GetComponent<engine::Image>());
    }
    engine::GameObject* skins = MakeTabContent("HandColours", bar->transform());
    strip = MakeStrip("Strip", skins->transform(), HandItemSelector::SKIN_TONE_COUNT);
    for (int i = 0; i < HandItemSelector::SKIN_TONE_COUNT; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificHand#" + N(i), strip, "UI/Swatch", {0, 0.5f}, CellPosition(i),
                                                 {CELL_SIZE, CELL_SIZE}, kit::Bind(handler, &HandItemSelector::ActiveSpecificHand, i));
        // Reads one tone per button without a bounds test. BuildDesignScene has filled the list up
        // to SKIN_TONE_COUNT before this panel is built, and that order has to be kept.
        button->GetComponent<engine::Image>()->SetColor(scene.Looks().allHandColorCode[static_cast<size_t>(i)]);
        scene.Looks().tikIconOnHandColor.push_back(MakeTick(button->transform()));
    }
    // Tabs 3 (rings) and 4 (tattoos) come with the decorations.
    scene.allItemHolder = {backgrounds, shapes, skins};
    panel->gameObject()->SetActive(false);
}

// Builds the nail level's panel with its three painting tabs, brush slider and design sliders.
// tabCount is the number of tabs the finished row will hold, not the three added here, since the
// row's width is set before the later builders add theirs. The menu's object must already carry
// PaintPalette and BrushSize, which are filled in here.
void BuildToolMenu(GamePlayContext& ctx, const std::vector<engine::Color>& colours, int tabCount, bool withRotation) {
    HandItemSelector& scene = *ctx.scene;
    MenuItemSelector& menu = *ctx.menu;
    engine::Ref<HandItemSelector> handler(&scene);
    engine::Ref<MenuItemSelector> tools(&menu);
    PaintPalette& palette = *menu.GetComponent<PaintPalette>();
    engine::RectTransform* panel = kit::MakeFillAboveBanner("paintPanel", ctx.canvas);
    ctx.paintPanel = panel;
    kit::MakeButton("HandButtonClick", panel, "UI/Button/hand", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                    kit::Bind(handler, &HandItemSelector::HandButtonClick));
    engine::Image* bar = kit::MakeImage("ToolBar", panel, "UI/BottomBar", kit::BOTTOM, {0, BAR_HEIGHT / 2}, {1080, BAR_HEIGHT});
    // Lets the bar itself take touches, so a tap in the gaps between its buttons ends on the bar
    // rather than on what lies behind it.
    bar->raycastTarget = true;
    ctx.toolBar = bar->transform();
    ctx.toolTabs = MakeToolTabRow(bar->transform(), tabCount);
    // Puts an eraser in cell 0 of a strip and returns its tick; this is why the palette choices
    // below start at cell 1. The index tells the strips apart: 0 for colours, 1 for gradients, 2
    // for glitters.
    auto eraser = [&](engine::Transform* strip, int index) {
        engine::Button* button = kit::MakeButton("EraserSelected#" + N(index), strip, "UI/Button/eraser", {0, 0.5f}, CellPosition(0),
                                                 {CELL_SIZE, CELL_SIZE}, kit::Bind(tools, &MenuItemSelector::EraserSelected, index));
        return MakeTick(button->transform());
    };
    // "No video right now": a picture and a tick that closes it.
    engine::RectTransform* notice = kit::MakePopUp("adsnotfound", ctx.canvas, NOTICE_SIZE, "UI/Popup", "UI/Icon/video");
    // MakePopUp hands back the inner box, while its parent is the whole pop-up. Hiding, closing
    // and the menu's reference all have to use the parent, or the part around the box would stay
    // on screen.
    engine::GameObject* noticePop = notice->parent()->gameObject();
    kit::MakeImage("Icon", notice, "UI/Icon/video", kit::CENTER, {0, NOTICE_ICON_Y}, {NOTICE_ICON, NOTICE_ICON});
    kit::Tappable(kit::MakeButton("Close", notice, "UI/Button/tick", kit::CENTER, {0, NOTICE_TICK_Y}, CORNER_BUTTON_SIZE,
                                  kit::Deactivate(noticePop)));
    noticePop->SetActive(false);
    menu.adsnotfound = noticePop;
    // Plain colours.
    engine::GameObject* colourTab = MakeTabContent("Colours", ctx.toolBar);
    // The player's mixed colours follow the built-in ones, their swatches hidden until mixed.
    engine::RectTransform* strip = MakeStrip("Strip", colourTab->transform(), int(colours.size()) + 1 + MixedColours::LIMIT);
    palette.selectedEraserIndicatorOnColor = eraser(strip, 0);
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        engine::Button* button = kit::MakeButton("SelectColor#" + N(i), strip, "UI/Swatch", {0, 0.5f}, CellPosition(i + 1),
                                                 {CELL_SIZE, CELL_SIZE}, {}, false);
        // The button above is made with an empty handler because the choice is bound here,
        // together with its pop and chime. Binding SelectColor in both places would run it twice
        // for each tap.
        AddChoiceClick(button, kit::Bind(tools, &MenuItemSelector::SelectColor, i));
        button->GetComponent<engine::Image>()->SetColor(colours[static_cast<size_t>(i)]);
        palette.selectedColorIndicator.push_back(MakeTick(button->transform()));
    }
    // Mixed colours go on counting where the built-in ones stop. With 20 built-in colours the
    // first mixed one has index 20, sits in cell 21 and owns entry 20 of selectedColorIndicator,
    // so this loop must run after the one above.
    for (int k = 0; k < MixedColours::LIMIT; ++k) {
        const int index = int(colours.size()) + k;
        engine::Button* button = kit::MakeButton("SelectColor#" + N(index), strip, "UI/Swatch", {0, 0.5f}, CellPosition(index + 1),
                                                 {CELL_SIZE, CELL_SIZE}, kit::Bind(tools, &MenuItemSelector::SelectColor, index));
        palette.selectedColorIndicator.push_back(MakeTick(button->transform()));
        palette.mixedColourSwatches.push_back(button->GetComponent<engine::Image>());
        button->gameObject()->SetActive(false);
    }
    // Only the built-in colours are put in here, so solidColor is LIMIT entries shorter than the
    // list of ticks. builtInColourCount records the index at which the mixed ones begin.
    palette.solidColor = colours;
    palette.builtInColourCount = int(colours.size());
    // Gradients and glitters share one numbering, glitters from 12 on.
    std::vector<engine::Ref<engine::GameObject>> indicators(GRADIENT_COUNT + GLITTER_COUNT);
    engine::GameObject* gradientTab = MakeTabContent("Gradients", ctx.toolBar);
    engine::GameObject* glitterTab = MakeTabContent("Glitters", ctx.toolBar);
    for (engine::GameObject* tab : {gradientTab, glitterTab}) {
        const bool glitter = tab == glitterTab;
        strip = MakeStrip("Strip", tab->transform(), GRADIENT_COUNT + 1);
        (glitter ? palette.selectedEraserIndicatorOnGliter : palette.selectedEraserIndicatorOnGradent) = eraser(strip, glitter ? 2 : 1);
        for (int k = 0; k < GRADIENT_COUNT; ++k) {
            // The cell follows k but the choice follows index: k = 3 is in cell 4 of both tabs,
            // yet means 3 among the gradients and 15 among the glitters. The ticks are stored by
            // index, so one list serves both tabs.
            const int index = k + (glitter ? MenuItemSelector::FIRST_GLITTER : 0);
            engine::Button* button = kit::MakeButton("SelectGradent#" + N(index), strip, "", {0, 0.5f},
                                                     CellPosition(k + 1), {CELL_SIZE * 0.6f, CELL_SIZE},
                                                     kit::Bind(tools, &MenuItemSelector::SelectGradent, index));
            // A small copy on the button: the full picture is loaded when the player picks it.
            button->GetComponent<engine::Image>()->SetSprite(LoadThumbnail("Gradientandgliter/" + N(index), GRADIENT_THUMBNAIL_STEP));
            indicators[static_cast<size_t>(index)] = MakeTick(button->transform());
        }
    }
    palette.selectedgradentAndGliterIndicator = indicators;
    // A tab's place in the row comes from the order of these calls, while the TAB_ constant is
    // what its button reports. A scene that leaves tabs out thus gets a row without gaps and the
    // remaining tabs keep their indices.
    AddToolTab(ctx, TAB_COLOURS, "UI/Tab/color", colourTab);
    AddToolTab(ctx, TAB_GRADIENTS, "UI/Tab/gradient", gradientTab);
    AddToolTab(ctx, TAB_GLITTERS, "UI/Tab/glitter", glitterTab);

    // The brush size: a vertical slider on the left edge with a live preview of the brush.
    engine::Slider* slider = MakeVerticalSlider("PaintBrashSize", panel, {0, 0.5f}, BRUSH_SLIDER_POSITION, BRUSH_SLIDER_SIZE,
                                                BRUSH_MIN, BRUSH_MAX, "UI/Slider/Track", 80);
    // Shows the current brush size without raising onValueChanged, so building the scene does not
    // count as the player moving the slider.
    slider->SetValueWithoutNotify(static_cast<float>(Constant::PAINTBRASHSIZE));
    slider->onValueChanged.AddListener(kit::Bind(tools, &MenuItemSelector::PaintBrashSize));
    slider->onPointerDown.AddListener(kit::Bind(tools, &MenuItemSelector::MouseDownOnPaintBrash));
    slider->onPointerUp.AddListener(kit::Bind(tools, &MenuItemSelector::MouseUpOnPaintBrash));
    BrushSize& brush = *menu.GetComponent<BrushSize>();
    brush.brushSizeSlider = slider;
    engine::Image* preview = kit::MakeImage("brashSizeref", panel, "UI/Swatch", kit::CENTER, {0, 500},
                                            {BRUSH_PREVIEW_UNIT, BRUSH_PREVIEW_UNIT}, kit::PLUM);
    // The picture is 3.2 canvas units wide at scale 1 and its scale is the brush size, so size 10
    // shows 32 units across and the largest, 40, shows 128. Resizing it needs only a new scale.
    preview->transform()->SetLocalScale(Vector3::one() * static_cast<float>(Constant::PAINTBRASHSIZE));
    preview->gameObject()->SetActive(false);
    brush.brashSizeref = preview->gameObject();
    BuildDesignSliders(scene, panel, withRotation);
    scene.paintPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

// The coin shop over everything, for the locked items of both levels. Closing it refreshes the lock
// marks, so an item bought here shows unlocked at once.
void BuildShop(GamePlayContext& ctx) {
    // The callbacks outlive this method, so they capture a Ref by value instead of ctx, and test
    // it because the menu may be gone when they run.
    engine::Ref<MenuItemSelector> tools(ctx.menu);
    engine::Canvas* canvas = kit::MakeCanvas("ShopCanvas", SHOP_CANVAS_ORDER);
    ShopPage* shop = BuildShopPage(canvas->transform(), [tools] {
        if (!tools) return;
        tools->CheckUnlockItem();
        tools->UnlockGems();
        tools->UnlockColorSticker();
    });
    // Buying a character refreshes the gem and colour sticker locks right away, while the shop is
    // still open; CheckUnlockItem is left to the shop's closing.
    shop->onCharacterPurchaseComplete.AddListener([tools] {
        if (!tools) return;
        tools->UnlockGems();
        tools->UnlockColorSticker();
    });
    ctx.menu->shopPannel = shop->gameObject();
}

}  // namespace

namespace gameplay {

// Makes one nail ready for tapping, always with shape 1 at first. Each call appends one entry to
// both lists in hints, so the nails must be made in digit order for a hint's index to match its
// nail. Adding the returned nail to allFingerNail is up to the caller.
engine::SpriteRenderer* MakeHandNail(HandItemSelector& scene, engine::Transform* parent, int i, const NailPlace& place,
                                     TapAnimationOnHand& hints) {
    const NailPicture picture = MakeNailPicture(parent, place, i, NailLayerName(i), scene.allNailImage[1], scene.allNailShado[1]);
    engine::SpriteRenderer* nail = picture.nail;
    engine::SpriteRenderer* polish = picture.polish;
    engine::GameObject* decorations = picture.decorations;
    nail->gameObject()->AddComponent<engine::BoxCollider2D>();
    auto* click = nail->gameObject()->AddComponent<ClickOnNail>();
    click->fingerId = i;
    click->nailPolish = polish;
    click->gemsAndStickerParent = decorations->transform();
    // The tap hint over the nail and the sparkle on the nail designed last, drawn over the hand.
    engine::SpriteRenderer* ring = MakeSprite("TapHint", nail->transform(), engine::Resources::LoadSprite("UI/TapRing"), 0);
    // Each nail draws on a sorting layer of its own, so a high order alone would not bring the
    // ring over the other digits; the shared front layer does. There the star, at order 1, lies
    // over the ring at 0.
    ring->SetSortingLayerName(HAND_FRONT_LAYER);
    ring->transform()->SetLocalScale(Vector3::one() * TAP_HINT_SCALE);
    ring->gameObject()->SetActive(false);
    hints.nailAnimation.push_back(ring->gameObject());
    engine::SpriteRenderer* star = MakeSprite("Sparkle", nail->transform(), engine::Resources::LoadSprite("Particles/star"), 1,
                                              {0.8f, 1.5f, 0});
    star->SetSortingLayerName(HAND_FRONT_LAYER);
    star->transform()->SetLocalScale(Vector3::one() * SPARKLE_SCALE);
    // Rocks from 0 to 25 degrees in 0.8 seconds and back again, 1.6 seconds for a full swing,
    // without end.
    engine::tween::LocalRotate(star->transform(), {0, 0, SPARKLE_ROCK_DEGREES}, SPARKLE_ROCK_SECONDS)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    star->gameObject()->SetActive(false);
    hints.sparkelOnNail.push_back(star->gameObject());
    return nail;
}

// Builds the scene in steps that feed each other through ctx: the sprites and tones come first,
// then hand and finger, then the two panels, whose bars the decorations and stencils need as
// parents. ctx is a local returned by value, so a builder must not keep a reference to it.
GamePlayContext BuildDesignScene(const DesignSceneArt& art) {
    engine::GameObject* controller = engine::GameObject::Create(art.controllerName);
    HandItemSelector* scene = art.addController(*controller);
    // Photo mode without cameraPhoto would leave the scene with no photo, as BuildCameraPhoto is
    // skipped then; combining the two flags rules that out.
    scene->photoMode = art.cameraPhoto && art.photoMode;
    // The three lists run in parallel: one shape index picks the nail, its shadow and its outline.
    for (int i = 0; i < HandItemSelector::NAIL_SHAPE_COUNT; ++i) {
        scene->allNailImage.push_back(engine::Resources::LoadSprite("Nails/Shape/" + N(i)));
        scene->allNailShado.push_back(engine::Resources::LoadSprite("Nails/Shadow/" + N(i)));
        scene->allNailOutline.push_back(engine::Resources::LoadSprite("Nails/Outline/" + N(i)));
    }
    // Missing tones are filled with peach, because the hand panel reads one per button and entry 0
    // tints the hand below. Surplus tones stay in the list but get no button.
    scene->Looks().allHandColorCode = art.skinTones;
    while (scene->Looks().allHandColorCode.size() < HandItemSelector::SKIN_TONE_COUNT) scene->Looks().allHandColorCode.push_back(kit::PEACH);

    scene->bgImage = MakeSprite("bgImage", nullptr, nullptr, -100);
    // 12 / 19.2 is 0.625, which brings a picture 19.2 units high down to the 12 units the camera
    // shows.
    scene->bgImage->transform()->SetLocalScale({BACKGROUND_SCALE, BACKGROUND_SCALE, 1});

    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    // The menu wakes once its scene content is in place.
    engine::GameObject* menuObject = engine::GameObject::Create(art.menuName);
    // Has to come before addMenu: the component is then added to an inactive object and does not
    // wake while its holders, palette and bars are still empty.
    menuObject->SetActive(false);
    MenuItemSelector* menu = art.addMenu(*menuObject);
    BuildHand(*scene, art);
    // The skin tone the scene is built with, kept where a character has no default of its own.
    if (scene->handImage) scene->handImage->color = scene->Looks().allHandColorCode[0];
    BuildFinger(*scene, *menu, art.finger);
    GamePlayContext ctx;
    // A digit the layout does not have, or a negative one, leaves the ring's start and turn at
    // their defaults.
    if (art.ringDigit >= 0 && static_cast<size_t>(art.ringDigit) < art.body.nails.size()) {
        // Down the digit from its nail, toward the palm (the nail's own up is its turn from straight up).
        const NailPlace& digit = art.body.nails[static_cast<size_t>(art.ringDigit)];
        // The nail's up is (−sin, cos) of its turn, so down the digit is (sin, −cos). For a nail 1
        // unit high and 1.4 heights down, a turn of 0 moves the ring by (0, −1.4) and a turn of 30
        // degrees by (0.7, −1.21).
        const float turn = digit.rotationDegrees * engine::DEG2RAD, down = art.ringBelowNail * digit.height;
        ctx.ringStart = {digit.x + down * std::sin(turn), digit.y - down * std::cos(turn), 0};
        ctx.ringStartDegrees = digit.rotationDegrees;
    }
    ctx.scene = scene;
    ctx.menu = menu;
    ctx.canvas = canvas->transform();
    BuildHandPanel(ctx, art.tools.handDressing);
    // The row is as wide as the tabs it gets: the painting tabs are always there.
    const unsigned paintingTabs = ToolTabBit(TAB_COLOURS) | ToolTabBit(TAB_GRADIENTS) | ToolTabBit(TAB_GLITTERS);
    const unsigned stencilTabs = ToolTabBit(TAB_NAIL_PAPERS) | ToolTabBit(TAB_STENCILS);
    // The stencil bits are dropped when those tabs will not be built, so the count given to the
    // row leaves no empty space. Tools naming tabs 3, 8 and 9 give 6 tabs with stencils and 4
    // without.
    const unsigned toolTabs = paintingTabs | (art.withStencils ? art.tools.toolTabs : art.tools.toolTabs & ~stencilTabs);
    BuildToolMenu(ctx, art.colours, std::popcount(toolTabs), art.tools.rotationSlider);
    BuildNailTools(ctx, art.tools.allNails);
    BuildHistoryButtons(ctx);
    BuildDecorations(ctx, art.tools);
    if (art.withStencils) BuildStencilsAndNailPapers(ctx);
    BuildShop(ctx);
    BuildCapture(ctx, art.poses, !scene->photoMode);
    if (art.cameraPhoto) BuildCameraPhoto(ctx);
    // Runs after the builders that can still change ctx, so the keeper gets the item templates
    // they filled in. Until here ctx.keeper is null, and ctx.back is null until the next step, so
    // no earlier builder can use either.
    ctx.keeper = BuildKeeper(ctx);
    ctx.back = engine::GameObject::Create("GamePlaySystemBackButtonHandeler")->AddComponent<GamePlaySystemBackButtonHandeler>();
    ctx.back->leaveScene = kit::Bind(scene, &HandItemSelector::LeaveByBackKey);
    if (art.wakeMenu) menuObject->SetActive(true);
    return ctx;
}

// Turns the loaded layout and palette into a DesignSceneArt and hands it to the other overload.
// The menu is left asleep, so a caller that gets a scene must activate the menu's object itself;
// on an empty result there is nothing to wake.
std::optional<DesignScene> BuildDesignScene(bool withStencils, const DesignTools& tools) {
    BuildPersistentManagers();
    kit::MainCamera(kit::CREAM);
    // Without its art's layout or palette the scene cannot be built whole (the reader logged which
    // field is wrong): the player is taken back to the menu instead.
    std::optional<HandLayout> layout = LoadHandLayout();
    std::optional<std::vector<engine::Color>> palette = LoadPalette();
    // Both are loaded before either is tested, so one start reports problems in both.
    if (!layout || !palette) {
        engine::SceneManager::LoadScene(Constant::MAINMENU);
        return std::nullopt;
    }
    DesignSceneArt art{
        .controllerName = "HandItemSelector",
        .menuName = "MenuItemSelector",
        .addController = [](engine::GameObject& go) -> HandItemSelector* { return go.AddComponent<HandItemSelector>(); },
        .addMenu = [](engine::GameObject& go) -> MenuItemSelector* { return go.AddComponent<MenuItemSelector>(); },
        .body = layout->hand,
        .finger = layout->finger,
        .poses = &*layout,
        .cameraPhoto = withStencils,
        // The main menu's camera door: the one place the photo mode is read.
        .photoMode = withStencils && Constant::isCameraSelected,
        .skinTones = layout->skinTones,
        .colours = *palette,
        .withStencils = withStencils,
        .tools = tools,
        .wakeMenu = false,
    };
    // art.poses points into the local layout, so the layout may be moved out only after this call
    // has returned, and nothing built here may hold on to that pointer.
    GamePlayContext ctx = BuildDesignScene(art);
    return DesignScene{ctx, std::move(*layout), std::move(*palette)};
}

}  // namespace gameplay

// The free design adds nothing of its own, so the menu is woken at once. With no design the main
// menu is already being loaded and nothing is left to do.
void BuildGamePlay() {
    if (auto design = gameplay::BuildDesignScene(true)) design->ctx.menu->gameObject()->SetActive(true);
}

}  // namespace game::scenes
