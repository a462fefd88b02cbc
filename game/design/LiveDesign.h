#pragma once
// The design scene running now, for the components that several design scenes share (palettes,
// placed decorations, icon tints). Only the hand scene exists so far: the other design scenes add
// their tool menu and controller here, and every shared component follows.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"

namespace game {

class HandItemSelector;
class MenuItemSelector;

namespace live {

// The live tool menu and scene controller, or null when no design scene runs.
MenuItemSelector* ToolMenu();
HandItemSelector* SceneController();

// The focused finger's decoration holder of the live tool menu; null (with an error) when no
// finger is focused or no tool menu is live.
engine::GameObject* FocusedDecorationHolder();
// DisableEnablePaintingFeature of the live tool menu.
void DisableEnablePaintingFeature(bool result);
// SelectObjectByTapping / DisableEnableSlider of the live scene controller.
void SelectObjectByTapping(engine::GameObject* go, DesignItemType type);
void DisableEnableSlider(bool scale, bool rotation, bool color);
// The design colour chosen with the colour slider; `fallback` with no controller live.
engine::Color PatternColor(engine::Color fallback = {0, 0, 0, 1});
// Stores a request for item `index` of `type` and opens the live scene's coin shop.
void OpenShopOn(ShopItemType type, int index);

}  // namespace live
}  // namespace game
