// The nail tools every design scene shares: the all-nails toggles on the hand and on the nail, the
// "copy this nail to the others" button, the mirror brush's toggle, the magnifier with its loupe, and the mixing bowl of the
// colour tab.
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"
#include "game/design/AllNailsMode.h"
#include "game/design/ColourMixer.h"
#include "game/design/Magnifier.h"
#include "game/design/MirrorBrushMode.h"
#include "game/design/PaintPalette.h"
#include "game/design/ToolTabBar.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/SceneKit.h"

namespace game::scenes::gameplay {
namespace {

using engine::Vector2;

// Round buttons in columns under the top corners, one corner button apart.
constexpr float TOOL_COLUMN_STEP = 180;
// Offset from the nail shadow's order, so the loupe's order stays 600 above it whatever value
// SHADOW_ORDER takes.
constexpr int LOUPE_ORDER = SHADOW_ORDER + 600;
constexpr Vector2 BOWL_PANEL_POSITION{-60, 140}, BOWL_PANEL_SIZE{800, 220};
// Offsets from the panel's centre. Slots land at -290, -140 and 10; a fourth would fall at 160, on
// top of the preview at 170, so more picks need a new layout.
constexpr float BOWL_SLOT_X = -290, BOWL_SLOT_STEP = 150, BOWL_PREVIEW_X = 170, BOWL_MIX_X = 320;
constexpr float ZOOM_BADGE_FONT = 56;
constexpr Vector2 ZOOM_BADGE_POSITION{50, -50}, ZOOM_BADGE_SIZE{70, 70};

// Both toggles call the same ToggleAllNails and put their image in the one toggles list of
// AllNailsMode, so the buttons on the hand and on the nail stand for a single state. The menu's
// object must already carry AllNailsMode.
void AddAllNailsToggle(MenuItemSelector& menu, engine::Transform* panel, Vector2 position) {
    engine::Button* toggle = kit::MakeButton("AllNails", panel, "UI/Button/allnails_off", {1, 1}, position, CORNER_BUTTON_SIZE,
                                             kit::Bind(&menu, &MenuItemSelector::ToggleAllNails));
    menu.GetComponent<AllNailsMode>()->toggles.push_back(toggle->GetComponent<engine::Image>());
    kit::Tappable(toggle);
}

// Wires the magnifier to the scene's finger and gives it a zoom button with a number badge and a
// zoom-out button. The buttons are built even when there is no finger; the two picture fields are
// then left as they were.
void BuildMagnifier(const GamePlayContext& ctx) {
    HandItemSelector& scene = *ctx.scene;
    engine::GameObject* holder = engine::GameObject::Create("Magnifier");
    // Kept inactive until the last line, so the component is not switched on while its fields are
    // still half filled.
    holder->SetActive(false);
    auto* magnifier = holder->AddComponent<Magnifier>();
    magnifier->target = scene.finger;
    // Both children are read by position: child 0 gives the skin and child 1 the nail. The count
    // guards those reads, and a change in the finger's child order would swap or lose the
    // pictures.
    if (scene.finger && scene.finger->transform()->childCount() > 1) {
        magnifier->skinPicture = scene.finger->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
        magnifier->nailPicture = scene.finger->transform()->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    // It starts without a picture and is given no parent, so it does not take on the finger's
    // scale or rotation.
    magnifier->loupe = MakeSprite("Loupe", nullptr, nullptr, LOUPE_ORDER);
    engine::Button* button = kit::MakeButton("Magnifier", ctx.paintPanel, "UI/Button/zoom", {0, 1},
                                             {CORNER_BUTTON_POSITION.x, CORNER_BUTTON_POSITION.y - TOOL_COLUMN_STEP},
                                             CORNER_BUTTON_SIZE, kit::Bind(magnifier, &Magnifier::ZoomStep));
    kit::Tappable(button);
    engine::Image* badge = kit::MakeImage("ZoomBadge", button->transform(), "UI/Swatch", {1, 1}, ZOOM_BADGE_POSITION, ZOOM_BADGE_SIZE,
                                          kit::CANDY_PINK);
    magnifier->zoomBadge = badge->gameObject();
    magnifier->zoomNumber = kit::MakeText("Zoom", badge->transform(), "1", ZOOM_BADGE_FONT, engine::Color::white(), kit::CENTER, {},
                                          ZOOM_BADGE_SIZE);
    // Zoomed in, a second button beside it goes straight back to 1×.
    constexpr engine::Vector2 ZOOM_OUT_SIZE{150, 150};
    // The badge sticks out 50 + 70 / 2 = 85 past the zoom button's right edge; the extra 10 makes
    // the gap 95.
    constexpr float ZOOM_OUT_GAP = ZOOM_BADGE_POSITION.x + ZOOM_BADGE_SIZE.x / 2 + 10;  // clear of the badge
    engine::Button* zoomOut = kit::MakeButton(
        "ZoomOut", ctx.paintPanel, "UI/Button/zoom_out", {0, 1},
        {CORNER_BUTTON_POSITION.x + (CORNER_BUTTON_SIZE.x + ZOOM_OUT_SIZE.x) / 2 + ZOOM_OUT_GAP, CORNER_BUTTON_POSITION.y - TOOL_COLUMN_STEP},
        ZOOM_OUT_SIZE, kit::Bind(magnifier, &Magnifier::ZoomOut));
    kit::Tappable(zoomOut);
    // The zoom number starts at 1, so there is nothing to zoom out of yet. The magnifier holds the
    // object to show it later.
    zoomOut->gameObject()->SetActive(false);
    magnifier->zoomOutButton = zoomOut->gameObject();
    holder->SetActive(true);
}

// Builds the bowl inside the colour tab. The tab must be registered with ToolTabBar before this
// runs: without its content no bowl is made and the palette's mixer is not set here.
void BuildMixingBowl(const GamePlayContext& ctx) {
    MenuItemSelector& menu = *ctx.menu;
    engine::GameObject* colours = menu.GetComponent<ToolTabBar>()->Content(TAB_COLOURS);
    if (!colours) return;
    engine::Transform* colourTab = colours->transform();
    engine::Image* panel = kit::MakeImage("MixingBowlPanel", colourTab, "UI/Panel", kit::TOP, BOWL_PANEL_POSITION, BOWL_PANEL_SIZE);
    // The panel itself takes touches, so a tap between its buttons does not fall through to what
    // lies behind it.
    panel->raycastTarget = true;
    auto* mixer = panel->gameObject()->AddComponent<ColourMixer>();
    for (int i = 0; i < ColourMixer::MAX_PICKS; ++i) {
        // The button that calls TakeOut(i) is also the i-th entry of slots, so the click index and
        // the picture index have to stay in step.
        engine::Button* slot = kit::MakeButton("TakeOut#" + N(i), panel->transform(), "UI/Swatch", kit::CENTER,
                                               {BOWL_SLOT_X + static_cast<float>(i) * BOWL_SLOT_STEP, 0}, {CELL_SIZE, CELL_SIZE},
                                               kit::Bind(mixer, &ColourMixer::TakeOut, i));
        mixer->slots.push_back(slot->GetComponent<engine::Image>());
    }
    mixer->preview = kit::MakeImage("MixPreview", panel->transform(), "UI/Swatch", kit::CENTER, {BOWL_PREVIEW_X, 0}, {CELL_SIZE, CELL_SIZE});
    engine::Button* mix = kit::MakeButton("Mix", panel->transform(), "UI/Button/tick", kit::CENTER, {BOWL_MIX_X, 0},
                                          {CELL_SIZE + 10, CELL_SIZE + 10}, kit::Bind(mixer, &ColourMixer::Mix), false);
    kit::Tappable(mix);
    mixer->mixButton = mix->gameObject();
    menu.GetComponent<PaintPalette>()->mixer = mixer;
    // Back closes the bowl through the mixer, just as the other controls act through it, instead
    // of merely hiding the panel.
    kit::OnBack(panel->gameObject(), kit::Bind(mixer, &ColourMixer::Close));
    panel->gameObject()->SetActive(false);
    // This button hangs on the tab, not on the panel, so it can still be reached while the panel
    // is hidden. With both coordinates negated it sits on the right, and on the other side of the
    // top edge from where the corner button sits.
    kit::Tappable(kit::MakeButton("MixingBowl", colourTab, "UI/Button/mix", {1, 1}, {-CORNER_BUTTON_POSITION.x, -CORNER_BUTTON_POSITION.y},
                                  CORNER_BUTTON_SIZE, kit::Bind(mixer, &ColourMixer::Toggle)));
}

}  // namespace

// Only the all-nails toggles, the copy button and the mirror brush depend on allNails; the
// magnifier and the bowl are built either way. With allNails set, the menu's object must already
// carry AllNailsMode and MirrorBrushMode, since both are used without a null check.
void BuildNailTools(GamePlayContext& ctx, bool allNails) {
    if (allNails) {
        MenuItemSelector& menu = *ctx.menu;
        AllNailsMode& allNailsMode = *menu.GetComponent<AllNailsMode>();
        allNailsMode.onIcon = engine::Resources::LoadSprite("UI/Button/allnails_on");
        allNailsMode.offIcon = engine::Resources::LoadSprite("UI/Button/allnails_off");
        // The corner position is measured from a left anchor; negating x gives the same inset from
        // the right one.
        const Vector2 corner{-CORNER_BUTTON_POSITION.x, CORNER_BUTTON_POSITION.y};
        // On the nail the top right corner holds undo and redo, so the column starts one step down.
        AddAllNailsToggle(menu, ctx.paintPanel, {corner.x, corner.y - TOOL_COLUMN_STEP});
        AddAllNailsToggle(menu, ctx.handPanel, {corner.x, corner.y - TOOL_COLUMN_STEP});
        // Second step of the column on the nail: 360 below the corner, between the all-nails
        // toggle at 180 and the mirror brush at 540.
        kit::Tappable(kit::MakeButton("CopyNailToOthers", ctx.paintPanel, "UI/Button/copynail", {1, 1},
                                      {corner.x, corner.y - 2 * TOOL_COLUMN_STEP}, CORNER_BUTTON_SIZE,
                                      kit::Bind(&menu, &MenuItemSelector::CopyNailToOthers), false));
        MirrorBrushMode& mirrorMode = *menu.GetComponent<MirrorBrushMode>();
        mirrorMode.onIcon = engine::Resources::LoadSprite("UI/Button/mirrorbrush_on");
        mirrorMode.offIcon = engine::Resources::LoadSprite("UI/Button/mirrorbrush_off");
        engine::Button* mirror = kit::MakeButton("MirrorBrush", ctx.paintPanel, "UI/Button/mirrorbrush_off", {1, 1},
                                                 {corner.x, corner.y - 3 * TOOL_COLUMN_STEP}, CORNER_BUTTON_SIZE,
                                                 kit::Bind(&menu, &MenuItemSelector::MirrorBrush));
        // The mirror brush has one button only, so a single image is kept here and not a list as
        // for all nails.
        mirrorMode.toggle = mirror->GetComponent<engine::Image>();
        kit::Tappable(mirror);
    }
    BuildMagnifier(ctx);
    BuildMixingBowl(ctx);
}

}  // namespace game::scenes::gameplay
