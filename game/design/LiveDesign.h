#pragma once
// The design scene running now, for the components that several design scenes share (paint layers,
// palettes, placed decorations, peel-offs, icon tints, the capture). This is the one place that
// tests which scene controller's `instance` is set, in the order hand, match, leg; another design
// scene is one more case in LiveDesign.cpp.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"

#include <optional>

namespace game {

class DesignHistory;
class HandItemSelector;
class MenuItemSelector;

namespace live {

// The live tool menu and scene controller, or null when no design scene runs.
MenuItemSelector* ToolMenu();
HandItemSelector* SceneController();
// The live tool menu's object, which carries its components (ItemCounts, PaletteLocks, …); null
// when no design scene runs.
engine::GameObject* ToolMenuObject();
template <typename Part> Part* ToolMenuPart() {
    engine::GameObject* menu = ToolMenuObject();
    return menu ? menu->GetComponent<Part>() : nullptr;
}
// The live scene was built as the photo mode; false with no design scene live.
bool PhotoMode();
// Answers the features beside the design layer through game/core/DesignSeam.h; the design scenes'
// controllers call it when they wake.
void InstallSceneLookup();

// The undo and redo steps of the live design; null when no design scene runs.
DesignHistory* History();
// The hand's nails show their fingers' base layers again (after an undo or redo changed a picture).
void RefreshHandNails();

// The focused finger's decoration holder of the live tool menu; null (with an error) when no
// finger is focused or no tool menu is live.
engine::GameObject* FocusedDecorationHolder();
// The paint layers of finger `finger` (0–4) of the live tool menu; null without one.
engine::GameObject* NailDrawingHolder(int finger);
// DisableEnablePaintingFeature of the live tool menu.
void DisableEnablePaintingFeature(bool result);
// The decoration palettes place no new piece while the live tool menu says so (a match piece is
// being sized or tinted).
bool NewPiecesBlocked();
// The live tool menu's delete zone for rings shows while a ring is held.
void ShowRingDeleteZone(bool visible);
// SelectObjectByTapping / DisableEnableSlider of the live scene controller.
void SelectObjectByTapping(engine::GameObject* go, DesignItemType type);
void DisableEnableSlider(bool scale, bool rotation, bool color);
// The design colour chosen with the colour slider; `fallback` with no controller live.
engine::Color PatternColor(engine::Color fallback = {0, 0, 0, 1});
// The colour of a new white sticker: white until the colour slider has chosen a design colour.
engine::Color WhiteStickerColor();
// The design colour, the colour slider's value it stands for, and whether the slider has chosen it.
struct DesignColour {
    engine::Color colour;
    int sliderValue = 0;
    bool chosen = false;
};
// The live scene's design colour; nullopt with no controller live.
std::optional<DesignColour> CurrentDesignColour();
// The hand panel's picks as a kept design holds them.
struct HandPicks {
    int nailShape = 1, skinTone = 0, background = 0;
};
// The live scene's picks; nullopt with no controller live.
std::optional<HandPicks> CurrentPicks();
// The kept picks back on the live scene's hand, none of them an undo step; false with no controller live.
bool RestorePicks(const HandPicks& picks);
// The ring becomes the sliders' target, with the ring slider panel shown (SelectRingByTapping).
void SelectRing(engine::GameObject* ring);
// The live scene's ring slider panel shows or hides.
void SetRingSliderPanelActive(bool value);
// The stencil tool follows a stencil stroke: painting at `at` (world), or resting.
void ShowStencilTool(bool painting, engine::Vector3 at = {});
// Stores a request for item `index` of `type`; the locked item answers (shake, padlock pulse,
// knock), and the live scene's coin shop opens LOCKED_NUDGE_SECONDS later.
void OpenShopOn(ShopItemType type, int index);
// The live tool menu's coin shop is up over the scene, so taps on the scene's objects are not meant for them.
bool ShopIsOpen();
// Merge the focused nail's top layer into its base layer, then enable or disable painting on the
// base. False when no tool menu is live.
bool GetReadyForMergeTexture(bool result);
// The focused nail's base layer shows the chosen nail paper. False when no tool menu is live.
bool ApplyNailPaper();

}  // namespace live
}  // namespace game
