#pragma once
// Builders shared by the pieces of the "GamePlay" scene: the hand level, the nail level's tool
// menu and the palettes of its tabs, each in its own file.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/design/DesignKeeper.h"
#include "game/design/HandItemSelector.h"
#include "game/content/AssetLayouts.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/ToolTabs.h"


#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class TapAnimationOnHand;
class GamePlaySystemBackButtonHandeler;
}

namespace game::scenes::gameplay {

// Which design tools a scene offers; the free design has them all.
struct DesignTools {
    unsigned toolTabs = ALL_TOOL_TABS;  // ToolTabBit of each decoration tab 3–9 (the painting tabs are always there)
    bool handDressing = true;           // the hand panel's ring and tattoo tabs, with the rings and the tattoo
    bool rotationSlider = true;         // beside the scale and colour sliders of a placed decoration
    bool allNails = true;               // the all-nails toggles and the copy to the other nails
    bool lockedPalettes = true;         // the colour stickers and gems behind the character packs
    bool Has(int tab) const { return (toolTabs & ToolTabBit(tab)) != 0; }
};

// Canvas layout (1080 × 1920 reference).
inline constexpr float BAR_HEIGHT = 420;
inline constexpr float TAB_SIZE = 150, TAB_GAP = 20, TAB_ROW_Y = 330, TAB_ROW_HEIGHT = 170;
inline constexpr float CELL_SIZE = 140, CELL_GAP = 20, STRIP_Y = 130, STRIP_HEIGHT = 180;
inline constexpr engine::Vector2 TICK_SIZE{64, 64}, LOCK_SIZE{70, 70};
inline constexpr engine::Vector2 CORNER_BUTTON_SIZE{170, 170}, CORNER_BUTTON_POSITION{110, -110};
inline constexpr float SLIDER_KNOB_SIZE = 120;  // a vertical slider's knob (MakeVerticalSlider)

// What the pieces of the scene build on.
struct GamePlayContext {
    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
    engine::Transform* canvas = nullptr;
    engine::Transform* handPanel = nullptr;
    engine::Transform* handBar = nullptr;   // the hand panel's bottom bar; tab contents go under it
    engine::Transform* paintPanel = nullptr;
    engine::Transform* toolBar = nullptr;   // the tool menu's bottom bar; tab contents go under it
    engine::Transform* toolTabs = nullptr;  // content of the tool menu's scrolling tab row
    GamePlaySystemBackButtonHandeler* back = nullptr;
    DesignKeeper* keeper = nullptr;         // keeps the design in the data folder
    KeptItemTemplates itemTemplates;        // what kept items are placed anew from
    // Where a new ring starts on the hand (or foot), in its local units, and its turn.
    engine::Vector3 ringStart;
    float ringStartDegrees = 0;
};

inline constexpr int SHADOW_ORDER = 32000;
inline constexpr engine::Color NAIL_TINT{1, 0.95f, 0.97f, 1};

inline std::string N(int i) { return std::to_string(i); }

// A world sprite under `parent`.
engine::SpriteRenderer* MakeSprite(std::string name, engine::Transform* parent, engine::SpritePtr sprite, int order,
                                   engine::Vector3 localPosition = {});
// One nail of a hand picture, named "Nail<i>" at `place` on sorting layer `layer`: the shape, the
// polish over it clipped by its mask, the shadow and an empty holder for decorations.
struct NailPicture {
    engine::SpriteRenderer* nail = nullptr;
    engine::SpriteRenderer* polish = nullptr;  // "nailPolish"
    engine::GameObject* decorations = nullptr;  // "gemsAndStickerParent"
};
NailPicture MakeNailPicture(engine::Transform* parent, const NailPlace& place, int i, const std::string& layer,
                            engine::SpritePtr shape, engine::SpritePtr shadow);

// A horizontal, scrolling strip of `count` cells; returns its content.
engine::RectTransform* MakeStrip(std::string name, engine::Transform* parent, int count);
// The centre of cell `i` of a strip.
engine::Vector2 CellPosition(int i);
// A hidden tick mark over a palette button.
engine::GameObject* MakeTick(engine::Transform* parent);
// A lock badge in the corner of a palette button, shown until the item is bought.
engine::GameObject* MakeLockMark(engine::Transform* parent);
// The buttons of the built-in items of catalogue family `family`, items 0 … its paletteSize() − 1,
// each made by `makeButton(item)`; a locked item's button gets a lock mark, kept in item order by
// the tool menu's PaletteLocks.
void BuildCatalogueCells(const GamePlayContext& ctx, ShopItemType family, const std::function<engine::Button*(int item)>& makeButton);
// A palette choice's answer to a tap: it pops with the chosen chime, then `onClick` runs (for a
// locked choice that turns the chime into the locked knock). For buttons made without a click sound.
void AddChoiceClick(engine::Button* button, std::function<void()> onClick);
// The content of one tab: fills `bar`, hidden until its tab opens.
engine::GameObject* MakeTabContent(std::string name, engine::Transform* bar);
// A vertical slider whose hit area is `size`; the track is drawn `trackWidth` wide.
engine::Slider* MakeVerticalSlider(std::string name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size, float minValue, float maxValue, std::string_view track, float trackWidth);

// The tool menu's scrolling row of tab buttons over `bar`; returns its content.
engine::RectTransform* MakeToolTabRow(engine::Transform* bar, int tabCount);
// Adds tool tab `index` to the scrolling tab row, after the tabs already there, with `icon` and
// `content` (built with MakeTabContent under ctx.toolBar); the tab button calls ActiveSpecificItem(index).
void AddToolTab(const GamePlayContext& ctx, int index, std::string_view icon, engine::GameObject* content);

// The hand's design scene, with its tool menu not yet awake (the caller wakes it once its own
// content is in place): the hand, the finger, both panels, the decorations, the shop and the
// capture, and with `withStencils` the free design's stencils, nail papers and photo of the
// player's own hand. Without the art's layout or palette nothing is built and the main menu is loaded.
struct DesignScene {
    GamePlayContext ctx;
    HandLayout layout;
    std::vector<engine::Color> palette;
};
std::optional<DesignScene> BuildDesignScene(bool withStencils, const DesignTools& tools = {});

// The decorations: the pattern, sticker, gem and diamond tabs that `tools` has, with their nail
// templates; with hand dressing, the ring and tattoo tabs of the hand panel (entries 3 and 4 of its
// tab contents) with the rings, the tattoo, the ring slider and the ring delete zone on the hand.
// Runs after the hand panel and the tool menu.
void BuildDecorations(GamePlayContext& ctx, const DesignTools& tools = {});
// The capture: the hand panel's camera button, the posed hands (nail places from `poses`, the
// hand layout; none without it), the flash and capture cameras, and the share screen.
// `withFilm`: the share screen offers the film of the design (not over a photo: no posed hand to play it on).
void BuildCapture(const GamePlayContext& ctx, const HandLayout* poses, bool withFilm);

// What one design scene is built from: its controller and tool menu (the hand's, or a scene's own
// kind of them), the body's picture and nails, the enlarged finger's, the skin tones and colours.
struct DesignSceneArt {
    const char* controllerName;
    const char* menuName;
    HandItemSelector* (*addController)(engine::GameObject&);
    MenuItemSelector* (*addMenu)(engine::GameObject&);
    PictureLayout body, finger;
    const HandLayout* poses = nullptr;  // the posed hands of the capture; none without
    bool cameraPhoto = false;           // the photo of the player's own hand can stand in for the drawn one
    bool photoMode = false;             // built as the photo mode: the photo stands in (with cameraPhoto only)
    std::vector<engine::Color> skinTones;
    std::vector<engine::Color> colours;
    bool withStencils = true;  // tool tabs 8 and 9; the match scene has neither
    DesignTools tools{};
    bool wakeMenu = true;      // false: the caller wakes the tool menu once its own content is in place
    // A new ring starts on this digit's nail (0: the thumb or big toe), this many nail heights
    // down the digit from it: on a finger's base, or just under a toe's short nail.
    int ringDigit = 2;
    float ringBelowNail = 1.4f;
};
// A nail of the hand level under `parent`: nail `i` placed at `place`, with its polish, mask,
// shadow, decoration copy holder, tap input, and the tap hint and sparkle that `hints` shows.
engine::SpriteRenderer* MakeHandNail(HandItemSelector& scene, engine::Transform* parent, int i, const NailPlace& place,
                                     TapAnimationOnHand& hints);
// The camera photo mode: the outline over the preview, the photo with its five nails, the camera
// controls and the nail placement sliders; shown only when the player chose the camera.
void BuildCameraPhoto(GamePlayContext& ctx);
// The whole design scene: background, body, enlarged finger, hand panel, tool menu, decorations,
// stencils and nail papers, coin shop and capture.
GamePlayContext BuildDesignScene(const DesignSceneArt& art);
// Scale, rotation and colour of the selected decoration, one above the other on the right edge of
// the tool menu's `panel`, bound to the scene's slider handlers; hidden until a decoration tab asks
// for them. Without `withRotation` no rotation slider.
void BuildDesignSliders(HandItemSelector& scene, engine::Transform* panel, bool withRotation);
// The all-nails toggles (hand panel and tool menu) and the "copy this nail to the others" button
// when `allNails`, the magnifier with its loupe and the mixing bowl of the colour tab; after the
// tool menu is built.
void BuildNailTools(GamePlayContext& ctx, bool allNails);

// A question of two big choices over the scene, hidden until shown: `keep` on the left, which the
// back key does too (a slip never loses anything), `other` on the right. Returns the pop-up.
struct Choice {
    std::string name;  // the handler's name
    std::string_view sprite;
    std::function<void()> onClick;
};
engine::GameObject* MakeTwoChoicePopUp(std::string name, engine::Transform* parent, std::string_view titleIcon, Choice keep, Choice other);

// The undo and redo buttons on the hand panel and on the tool menu's panel.
void BuildHistoryButtons(const GamePlayContext& ctx);
// The keeper of the live design in the data folder, with the name of the scene's kept file (the
// match's by level, the photo mode's apart), and its "go on or new" pop-up over the scene.
DesignKeeper* BuildKeeper(const GamePlayContext& ctx);
// Tool tabs 8 (nail papers) and 9 (stencils), the stencil sheet and nail paper templates and the
// stencil tool; after the finger and the tool menu are built.
void BuildStencilsAndNailPapers(GamePlayContext& ctx);

}  // namespace game::scenes::gameplay
