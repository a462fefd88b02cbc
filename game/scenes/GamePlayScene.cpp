// "GamePlay", the hand design scene: the background, the drawn hand with its five nails and the
// hand panel at the hand level; the enlarged finger with the tool menu at the nail level.
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/design/ClickOnNail.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/design/Thumbnail.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/StartupScenes.h"

#include <array>
#include <string>

namespace game::scenes {
namespace {

using engine::Vector2;
using engine::Vector3;

// World layout (units; the camera shows 6.75 × 12).
constexpr float BACKGROUND_SCALE = 12.0f / 19.2f;
constexpr float HAND_SCALE = 0.7f;
constexpr float FINGER_CHILD_Y = -1.2f;  // the finger picture sits lower so its nail clears the top
constexpr int FINGER_NAIL_ORDER = 1, FIRST_PAINT_ORDER = 10, SHADOW_ORDER = 32000;
constexpr engine::Color NAIL_TINT{1, 0.95f, 0.97f, 1};
// Canvas layout (1080 × 1920 reference).
constexpr float BAR_HEIGHT = 420;
constexpr Vector2 CORNER_BUTTON_SIZE{170, 170}, CORNER_BUTTON_POSITION{110, -110};
constexpr float TAB_SIZE = 150, TAB_GAP = 20, TAB_ROW_Y = 330;
constexpr float CELL_SIZE = 140, CELL_GAP = 20, STRIP_Y = 130, STRIP_HEIGHT = 180;
constexpr Vector2 TICK_SIZE{64, 64};
constexpr Vector2 BRUSH_SLIDER_POSITION{90, 200}, BRUSH_SLIDER_SIZE{150, 760};
constexpr float BRUSH_MIN = 6, BRUSH_MAX = 40;
// One texture pixel of the finger's nail on the canvas: 160 canvas units per world unit, 100 pixels per unit.
constexpr float BRUSH_PREVIEW_UNIT = 2 * 1.6f;
constexpr int GRADIENT_COUNT = 12, GLITTER_COUNT = 12;
// The design sliders, one above the other on the right edge; each is wider than its track so a
// finger finds it. The colour slider runs over the colour bar's columns.
constexpr float DESIGN_SLIDER_X = -100, DESIGN_SLIDER_WIDTH = 150, DESIGN_SLIDER_HEIGHT = 400, DESIGN_SLIDER_GAP = 40;
constexpr float DESIGN_SLIDER_LOWEST_Y = BAR_HEIGHT + 60 + DESIGN_SLIDER_HEIGHT / 2;
constexpr float DESIGN_ICON_SIZE = 90;
constexpr float SCALE_MIN = 0.3f, SCALE_MAX = 2.5f, ROTATION_MAX_DEGREES = 360;
constexpr int RING_COUNT = 38, TATTO_COUNT = 26;  // rings 0–37; tattoos 1–26 (0 is the bare hand)
constexpr Vector2 LOCK_SIZE{70, 70};

std::string N(int i) { return std::to_string(i); }

engine::SpriteRenderer* MakeSprite(std::string name, engine::Transform* parent, engine::SpritePtr sprite, int order,
                                   Vector3 localPosition = {}) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    go->transform()->localPosition = localPosition;
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

std::optional<nlohmann::json> ReadAssetJson(const std::string& path) {
    std::string error;
    auto text = engine::ReadTextFile(engine::Folders::assetsPath() + "/" + path, &error);
    if (!text) {
        engine::LogError("Cannot read " + path + ": " + error);
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::LogError("Cannot parse " + path);
        return std::nullopt;
    }
    return parsed;
}

// A horizontal, scrolling strip of `count` cells; returns its content.
engine::RectTransform* MakeStrip(std::string name, engine::Transform* parent, int count) {
    engine::RectTransform* view = kit::MakeRect(std::move(name), parent, kit::BOTTOM, {0, STRIP_Y}, {1080, STRIP_HEIGHT});
    view->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* hitArea = view->gameObject()->AddComponent<engine::Image>();
    hitArea->color = {1, 1, 1, 0};
    hitArea->raycastTarget = true;
    const float width = static_cast<float>(count) * (CELL_SIZE + CELL_GAP) + CELL_GAP;
    engine::RectTransform* content = kit::MakeRect("Content", view, {0, 0.5f}, {width / 2, 0}, {width, STRIP_HEIGHT});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
    return content;
}

Vector2 CellPosition(int i) { return {CELL_GAP + CELL_SIZE / 2 + static_cast<float>(i) * (CELL_SIZE + CELL_GAP), 0}; }
Vector2 TabPosition(int i, int count) {
    const float row = static_cast<float>(count) * (TAB_SIZE + TAB_GAP) - TAB_GAP;
    return {-row / 2 + TAB_SIZE / 2 + static_cast<float>(i) * (TAB_SIZE + TAB_GAP), TAB_ROW_Y};
}

engine::GameObject* MakeTick(engine::Transform* parent) {
    engine::Image* tick = kit::MakeImage("Tick", parent, "UI/Tick", {0.85f, 0.85f}, {}, TICK_SIZE);
    tick->gameObject()->SetActive(false);
    return tick->gameObject();
}

// A vertical slider: `track` fills a hit area of `size` (the track is drawn narrower), a knob
// slides along it.
engine::Slider* MakeVerticalSlider(std::string name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                   float minValue, float maxValue, std::string_view track, float trackWidth) {
    engine::RectTransform* root = kit::MakeRect(std::move(name), parent, anchor, position, size);
    engine::Image* hitArea = root->gameObject()->AddComponent<engine::Image>();
    hitArea->color = {1, 1, 1, 0};
    hitArea->raycastTarget = true;
    kit::MakeImage("Track", root, track, kit::CENTER, {}, {trackWidth, size.y});
    engine::RectTransform* area = kit::MakeRect("HandleArea", root, kit::CENTER, {}, size);
    area->Stretch();
    engine::Image* knob = kit::MakeImage("Handle", area, "UI/Slider/Knob", kit::BOTTOM, {}, {120, 120});
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    slider->direction = engine::Slider::Direction::BottomToTop;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->handleRect = static_cast<engine::RectTransform*>(knob->transform());
    return slider;
}

void BuildHand(HandItemSelector& scene, const nlohmann::json* layout) {
    engine::GameObject* hand = engine::GameObject::Create("hand");
    hand->transform()->localPosition = {0, HandItemSelector::OFF_SCREEN_Y, 0};
    hand->transform()->localScale = {HAND_SCALE, HAND_SCALE, 1};
    scene.hand = hand;
    scene.handImage = MakeSprite("handImage", hand->transform(), engine::Resources::LoadSprite("Hand/hand"), 0);
    if (!layout) return;
    const auto& nails = (*layout)["hand"]["nails"];
    for (int i = 0; i < 5 && i < static_cast<int>(nails.size()); ++i) {
        const auto& place = nails[static_cast<size_t>(i)];
        const std::string layer = "nail" + N(i + 1);
        engine::SpriteRenderer* nail = MakeSprite("Nail" + N(i), hand->transform(), scene.allNailImage[1], 0,
                                                  {place.value("x", 0.0f), place.value("y", 0.0f), 0});
        nail->color = NAIL_TINT;
        nail->SetSortingLayerName(layer);
        nail->transform()->localScale = Vector3::one() * place.value("scale", 0.3f);
        nail->transform()->SetLocalEulerAngles({0, 0, place.value("rotation", 0.0f)});
        engine::SpriteRenderer* polish = MakeSprite("nailPolish", nail->transform(), nullptr, 1);
        polish->SetSortingLayerName(layer);
        polish->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        auto* mask = engine::GameObject::Create("Mask", nail->transform())->AddComponent<engine::SpriteMask>();
        mask->sprite = scene.allNailImage[1];
        mask->isCustomRangeActive = true;
        mask->SetRange(layer, -32768, layer, 32767);
        MakeSprite("Shadow", nail->transform(), scene.allNailShado[1], SHADOW_ORDER)->SetSortingLayerName(layer);
        engine::GameObject* decorations = engine::GameObject::Create("gemsAndStickerParent", nail->transform());
        nail->gameObject()->AddComponent<engine::BoxCollider2D>();
        auto* click = nail->gameObject()->AddComponent<ClickOnNail>();
        click->fingerId = i;
        click->nailPolish = polish;
        click->gemsAndStickerParent = decorations->transform();
        scene.allFingerNail.push_back(nail);
    }
}

void BuildFinger(HandItemSelector& scene, MenuItemSelector& menu, const nlohmann::json* layout) {
    engine::GameObject* finger = engine::GameObject::Create("finger");
    finger->transform()->localPosition = {0, HandItemSelector::OFF_SCREEN_Y, 0};
    scene.finger = finger;
    float nailY = 4.245f;
    if (layout) nailY = (*layout)["finger"]["nails"][0].value("y", nailY);
    const Vector3 nailAt{0, nailY + FINGER_CHILD_Y, 0};
    MakeSprite("Skin", finger->transform(), engine::Resources::LoadSprite("Hand/finger"), 0, {0, FINGER_CHILD_Y, 0});
    MakeSprite("Nail", finger->transform(), scene.allNailImage[1], FINGER_NAIL_ORDER, nailAt)->color = NAIL_TINT;
    engine::GameObject* maskObject = engine::GameObject::Create("Mask", finger->transform());
    maskObject->transform()->localPosition = nailAt;
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = scene.allNailImage[1];
    mask->isCustomRangeActive = true;
    mask->SetRange("Default", FIRST_PAINT_ORDER, "Default", SHADOW_ORDER - 1);
    MakeSprite("Shadow", finger->transform(), scene.allNailShado[1], SHADOW_ORDER, nailAt);
    for (size_t i = 0; i < 5; ++i) {
        engine::GameObject* drawing = engine::GameObject::Create("nailDrawingHolder" + N(int(i)), finger->transform());
        drawing->transform()->localPosition = nailAt;
        drawing->SetActive(false);
        menu.nailDrawingHolder[i] = drawing;
        engine::GameObject* decorations = engine::GameObject::Create("stickerAndGemsHolder" + N(int(i)), finger->transform());
        decorations->transform()->localPosition = nailAt;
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
    emitter->sortingOrder = SHADOW_ORDER + 1;
    emitter->burstCount = 16;
    paint->partical = burst;
    menu.painterPrefab = painter;
    menu.layer = FIRST_PAINT_ORDER;
}

// The colour bar turned upright for the vertical colour slider: bar column x becomes row x from the bottom.
engine::SpritePtr UprightColorBar(const engine::Texture2D& bar) {
    const int length = bar.width(), thickness = bar.height();
    std::vector<engine::Color32> pixels(static_cast<size_t>(length * thickness));
    for (int x = 0; x < length; ++x)
        for (int y = 0; y < thickness; ++y) pixels[static_cast<size_t>(x * thickness + y)] = bar.GetPixel32(x, y);
    return engine::Sprite::Create(engine::Texture2D::Create(thickness, length, pixels));
}

// Scale, rotation and colour of the selected decoration, one above the other on the right edge; hidden
// until a decoration tab asks for them.
void BuildDesignSliders(HandItemSelector& scene, engine::Transform* panel) {
    engine::Ref<HandItemSelector> handler(&scene);
    scene.colorBarImage = engine::Resources::LoadTexture("UI/ColorBar");
    const float colourMax = scene.colorBarImage ? static_cast<float>(scene.colorBarImage->width() - 1) : 0;
    struct SliderSetup { const char* name; float minValue, maxValue; void (HandItemSelector::*handler)(); engine::Ref<engine::Slider> HandItemSelector::*field; };
    const std::array<SliderSetup, 3> setups{SliderSetup{"ColorChange", 0, colourMax, &HandItemSelector::ColorChange, &HandItemSelector::colorSlider},
                                    {"RotationChange", 0, ROTATION_MAX_DEGREES, &HandItemSelector::RotationChange, &HandItemSelector::rotationSlider},
                                    {"ScaleChange", SCALE_MIN, SCALE_MAX, &HandItemSelector::ScaleChange, &HandItemSelector::scaleSlider}};
    for (size_t i = 0; i < setups.size(); ++i) {
        const SliderSetup& setup = setups[i];
        const float y = DESIGN_SLIDER_LOWEST_Y + static_cast<float>(i) * (DESIGN_SLIDER_HEIGHT + DESIGN_SLIDER_GAP);
        engine::Slider* slider = MakeVerticalSlider(setup.name, panel, {1, 0}, {DESIGN_SLIDER_X, y},
                                                    {DESIGN_SLIDER_WIDTH, DESIGN_SLIDER_HEIGHT}, setup.minValue, setup.maxValue,
                                                    "UI/Slider/Track", 80);
        auto method = setup.handler;
        slider->onValueChanged.AddListener([handler, method](float) { if (handler) ((*handler).*method)(); });
        scene.*(setup.field) = slider;
        slider->gameObject()->SetActive(false);
    }
    engine::Transform* colourTrack = scene.colorSlider->transform()->GetChild(0);
    if (scene.colorBarImage) colourTrack->gameObject()->GetComponent<engine::Image>()->sprite = UprightColorBar(*scene.colorBarImage);
    static_cast<engine::RectTransform*>(colourTrack)->sizeDelta = {60, DESIGN_SLIDER_HEIGHT};
    scene.rotationSlider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->color = kit::LAVENDER;
    scene.scaleSlider->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->color = kit::MINT;
    scene.scaleSlider->SetValueWithoutNotify(1);
}

engine::GameObject* MakeTabContent(std::string name, engine::Transform* bar) {
    engine::GameObject* go = kit::MakeRect(std::move(name), bar, kit::CENTER, {}, {1080, BAR_HEIGHT})->gameObject();
    static_cast<engine::RectTransform*>(go->transform())->Stretch();
    return go;
}

void BuildHandPanel(HandItemSelector& scene, MenuItemSelector& menu, engine::Transform* canvas) {
    engine::Ref<HandItemSelector> handler(&scene);
    engine::RectTransform* panel = kit::MakeRect("handPanel", canvas, kit::CENTER, {}, {1080, 1920});
    panel->Stretch();
    scene.handPanel = panel->gameObject();
    kit::MakeButton("GoToMainMenu", panel, "UI/Button/home", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                    [handler] { if (handler) handler->GoToMainMenu(); });
    engine::Image* bar = kit::MakeImage("HandBar", panel, "UI/BottomBar", kit::BOTTOM, {0, BAR_HEIGHT / 2}, {1080, BAR_HEIGHT});
    constexpr std::array<const char*, 5> TABS{"UI/Tab/background", "UI/Tab/nailshape", "UI/Tab/skintone", "UI/Tab/ring",
                                              "UI/Tab/tattoo"};
    for (int i = 0; i < static_cast<int>(TABS.size()); ++i)
        kit::MakeButton("ActiveSpecificItem#" + N(i), bar->transform(), TABS[static_cast<size_t>(i)], kit::BOTTOM,
                        TabPosition(i, int(TABS.size())), {TAB_SIZE, TAB_SIZE},
                        [handler, i] { if (handler) handler->ActiveSpecificItem(i); });

    engine::GameObject* backgrounds = MakeTabContent("Backgrounds", bar->transform());
    engine::RectTransform* strip = MakeStrip("Strip", backgrounds->transform(), HandItemSelector::BACKGROUND_COUNT);
    for (int i = 0; i < HandItemSelector::BACKGROUND_COUNT; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificBG#" + N(i), strip, "", {0, 0.5f}, CellPosition(i),
                                                 {CELL_SIZE, CELL_SIZE}, [handler, i] { if (handler) handler->ActiveSpecificBG(i); });
        kit::MakeImage("Frame", button->transform(), "", kit::CENTER, {}, {CELL_SIZE, CELL_SIZE}, {1, 1, 1, 0});
        MakeTick(button->transform());
        scene.allBgIcon.push_back(button->GetComponent<engine::Image>());
    }
    engine::GameObject* shapes = MakeTabContent("NailShapes", bar->transform());
    strip = MakeStrip("Strip", shapes->transform(), HandItemSelector::NAIL_SHAPE_COUNT);
    for (int i = 0; i < HandItemSelector::NAIL_SHAPE_COUNT; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificNail#" + N(i), strip, "Nails/Shape/" + N(i), {0, 0.5f},
                                                 CellPosition(i), {CELL_SIZE * 0.6f, CELL_SIZE},
                                                 [handler, i] { if (handler) handler->ActiveSpecificNail(i); });
        scene.nailFrameColor.push_back(button->GetComponent<engine::Image>());
    }
    engine::GameObject* skins = MakeTabContent("HandColours", bar->transform());
    strip = MakeStrip("Strip", skins->transform(), HandItemSelector::SKIN_TONE_COUNT);
    for (int i = 0; i < HandItemSelector::SKIN_TONE_COUNT; ++i) {
        engine::Button* button = kit::MakeButton("ActiveSpecificHand#" + N(i), strip, "UI/Swatch", {0, 0.5f}, CellPosition(i),
                                                 {CELL_SIZE, CELL_SIZE}, [handler, i] { if (handler) handler->ActiveSpecificHand(i); });
        button->GetComponent<engine::Image>()->color = scene.allHandColorCode[static_cast<size_t>(i)];
        scene.tikIconOnHandColor.push_back(MakeTick(button->transform()));
    }
    // Rings and tattoos: their palettes with lock marks; placing them comes with the ring and tattoo items.
    auto palette = [&](const char* name, const char* folder, int first, int count, int firstLocked, int lastLocked,
                       std::vector<engine::Ref<engine::GameObject>>& locks, Vector2 size, int thumbnailStep) {
        engine::GameObject* tab = MakeTabContent(name, bar->transform());
        engine::RectTransform* cells = MakeStrip("Strip", tab->transform(), count);
        for (int k = 0; k < count; ++k) {
            const int item = first + k;
            engine::Image* cell = kit::MakeImage(std::string(folder) + N(item), cells, "", {0, 0.5f}, CellPosition(k), size);
            cell->sprite = LoadThumbnail(std::string(folder) + N(item), thumbnailStep);
            if (item >= firstLocked && item <= lastLocked)
                locks.push_back(kit::MakeImage("Lock", cell->transform(), "UI/LockBadge", {0.85f, 0.15f}, {}, LOCK_SIZE)->gameObject());
        }
        return tab;
    };
    engine::GameObject* rings = palette("Rings", "Ring/", 0, RING_COUNT, MenuItemSelector::FIRST_LOCKED_RING,
                                        MenuItemSelector::LAST_LOCKED_RING, menu.ringLockImage, {CELL_SIZE, CELL_SIZE * 220 / 300}, 2);
    engine::GameObject* tattoos = palette("Tattoos", "Tatto/", 1, TATTO_COUNT, MenuItemSelector::FIRST_LOCKED_TATTO,
                                          MenuItemSelector::LAST_LOCKED_TATTO, menu.tatoLockImage, {CELL_SIZE, CELL_SIZE}, 3);
    scene.allItemHolder = {backgrounds, shapes, skins, rings, tattoos};
    panel->gameObject()->SetActive(false);
}

void BuildToolMenu(HandItemSelector& scene, MenuItemSelector& menu, engine::Transform* canvas, const std::vector<engine::Color>& colours) {
    engine::Ref<HandItemSelector> handler(&scene);
    engine::Ref<MenuItemSelector> tools(&menu);
    engine::RectTransform* panel = kit::MakeRect("paintPanel", canvas, kit::CENTER, {}, {1080, 1920});
    panel->Stretch();
    kit::MakeButton("HandButtonClick", panel, "UI/Button/hand", {0, 1}, CORNER_BUTTON_POSITION, CORNER_BUTTON_SIZE,
                    [handler] { if (handler) handler->HandButtonClick(); });
    engine::Image* bar = kit::MakeImage("ToolBar", panel, "UI/BottomBar", kit::BOTTOM, {0, BAR_HEIGHT / 2}, {1080, BAR_HEIGHT});
    bar->raycastTarget = true;
    constexpr std::array<const char*, 3> TABS{"UI/Tab/color", "UI/Tab/gradient", "UI/Tab/glitter"};
    for (int i = 0; i < static_cast<int>(TABS.size()); ++i) {
        engine::Button* tab = kit::MakeButton("ActiveSpecificItem#" + N(i), bar->transform(), TABS[static_cast<size_t>(i)], kit::BOTTOM,
                                              TabPosition(i, int(TABS.size())), {TAB_SIZE, TAB_SIZE},
                                              [tools, i] { if (tools) tools->ActiveSpecificItem(i); });
        menu.menuItem.push_back(tab->GetComponent<engine::Image>());
        const engine::SpritePtr icon = engine::Resources::LoadSprite(TABS[static_cast<size_t>(i)]);
        menu.menuItemSelectedImage.push_back(icon);
        menu.menuItemNonSelectedImage.push_back(icon);
    }
    auto eraser = [&](engine::Transform* strip, int index) {
        engine::Button* button = kit::MakeButton("EraserSelected#" + N(index), strip, "UI/Button/eraser", {0, 0.5f}, CellPosition(0),
                                                 {CELL_SIZE, CELL_SIZE}, [tools, index] { if (tools) tools->EraserSelected(index); });
        return MakeTick(button->transform());
    };
    // Plain colours.
    engine::GameObject* colourTab = MakeTabContent("Colours", bar->transform());
    engine::RectTransform* strip = MakeStrip("Strip", colourTab->transform(), int(colours.size()) + 1);
    menu.selectedEraserIndicatorOnColor = eraser(strip, 0);
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        engine::Button* button = kit::MakeButton("SelectColor#" + N(i), strip, "UI/Swatch", {0, 0.5f}, CellPosition(i + 1),
                                                 {CELL_SIZE, CELL_SIZE}, [tools, i] { if (tools) tools->SelectColor(i); });
        button->GetComponent<engine::Image>()->color = colours[static_cast<size_t>(i)];
        menu.selectedColorIndicator.push_back(MakeTick(button->transform()));
    }
    menu.solidColor = colours;
    // Gradients and glitters share one numbering, glitters from 12 on.
    std::vector<engine::Ref<engine::GameObject>> indicators(GRADIENT_COUNT + GLITTER_COUNT);
    engine::GameObject* gradientTab = MakeTabContent("Gradients", bar->transform());
    engine::GameObject* glitterTab = MakeTabContent("Glitters", bar->transform());
    for (engine::GameObject* tab : {gradientTab, glitterTab}) {
        const bool glitter = tab == glitterTab;
        strip = MakeStrip("Strip", tab->transform(), GRADIENT_COUNT + 1);
        (glitter ? menu.selectedEraserIndicatorOnGliter : menu.selectedEraserIndicatorOnGradent) = eraser(strip, glitter ? 2 : 1);
        for (int k = 0; k < GRADIENT_COUNT; ++k) {
            const int index = k + (glitter ? MenuItemSelector::FIRST_GLITTER : 0);
            engine::Button* button = kit::MakeButton("SelectGradent#" + N(index), strip, "Gradientandgliter/" + N(index), {0, 0.5f},
                                                     CellPosition(k + 1), {CELL_SIZE * 0.6f, CELL_SIZE},
                                                     [tools, index] { if (tools) tools->SelectGradent(index); });
            indicators[static_cast<size_t>(index)] = MakeTick(button->transform());
        }
    }
    menu.selectedgradentAndGliterIndicator = indicators;
    menu.allItemHolder = {colourTab, gradientTab, glitterTab};

    // The brush size: a vertical slider on the left edge with a live preview of the brush.
    engine::Slider* slider = MakeVerticalSlider("PaintBrashSize", panel, {0, 0.5f}, BRUSH_SLIDER_POSITION, BRUSH_SLIDER_SIZE,
                                                BRUSH_MIN, BRUSH_MAX, "UI/Slider/Track", 80);
    slider->SetValueWithoutNotify(static_cast<float>(Constant::PAINTBRASHSIZE));
    slider->onValueChanged.AddListener([tools](float) { if (tools) tools->PaintBrashSize(); });
    slider->onPointerDown.AddListener([tools] { if (tools) tools->MouseDownOnPaintBrash(); });
    slider->onPointerUp.AddListener([tools] { if (tools) tools->MouseUpOnPaintBrash(); });
    menu.brushSizeSlider = slider;
    engine::Image* preview = kit::MakeImage("brashSizeref", panel, "UI/Swatch", kit::CENTER, {0, 500},
                                            {BRUSH_PREVIEW_UNIT, BRUSH_PREVIEW_UNIT}, kit::PLUM);
    preview->transform()->localScale = Vector3::one() * static_cast<float>(Constant::PAINTBRASHSIZE);
    preview->gameObject()->SetActive(false);
    menu.brashSizeref = preview->gameObject();
    BuildDesignSliders(scene, panel);
    scene.paintPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

}  // namespace

void BuildGamePlay() {
    BuildPersistentManagers();
    kit::MainCamera(kit::CREAM);
    for (int i = 1; i <= 5; ++i) engine::SortingLayers::Add("nail" + N(i));
    const auto layout = ReadAssetJson("Hand/layout.json");
    const auto palette = ReadAssetJson("Palette/colors.json");

    engine::GameObject* controller = engine::GameObject::Create("HandItemSelector");
    auto* scene = controller->AddComponent<HandItemSelector>();
    for (int i = 0; i < HandItemSelector::NAIL_SHAPE_COUNT; ++i) {
        scene->allNailImage.push_back(engine::Resources::LoadSprite("Nails/Shape/" + N(i)));
        scene->allNailShado.push_back(engine::Resources::LoadSprite("Nails/Shadow/" + N(i)));
        scene->allNailOutline.push_back(engine::Resources::LoadSprite("Nails/Outline/" + N(i)));
    }
    if (layout)
        for (const auto& tone : (*layout)["skinTones"]) scene->allHandColorCode.push_back(engine::Color::FromHex(tone.get<std::string>().c_str()));
    while (scene->allHandColorCode.size() < HandItemSelector::SKIN_TONE_COUNT) scene->allHandColorCode.push_back(kit::PEACH);
    std::vector<engine::Color> colours;
    if (palette)
        for (const auto& entry : (*palette)["colors"]) colours.push_back(engine::Color::FromHex(entry.value("hex", "#000000").c_str()));

    scene->bgImage = MakeSprite("bgImage", nullptr, nullptr, -100);
    scene->bgImage->transform()->localScale = {BACKGROUND_SCALE, BACKGROUND_SCALE, 1};

    engine::Canvas* canvas = kit::MakeCanvas("Canvas");
    // The menu wakes once its scene content is in place.
    engine::GameObject* menuObject = engine::GameObject::Create("MenuItemSelector");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MenuItemSelector>();
    BuildHand(*scene, layout ? &*layout : nullptr);
    BuildFinger(*scene, *menu, layout ? &*layout : nullptr);
    BuildHandPanel(*scene, *menu, canvas->transform());
    BuildToolMenu(*scene, *menu, canvas->transform(), colours);
    menuObject->SetActive(true);
}

}  // namespace game::scenes
