#pragma once
// What the pieces of the "MainMenu" scene share: the menu's common sizes, and the builders of its
// pop-ups (MainMenuPopUps.cpp) that the scene (MainMenuScene.cpp) puts over its canvas.
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/MainMenu.h"

namespace game::scenes::mainmenu {

using engine::Vector2;

// Canvas layout (units of the 1080 × 1920 reference; positions from the anchor named at each use).
inline constexpr Vector2 ROUND{180, 180}, BIG_CHOICE{280, 280}, CONFIRM{200, 200}, WIDE_ROUND{220, 220};
inline constexpr float TEXT_FONT = 56, NUMBER_FONT = 80, MESSAGE_FONT = 64;
inline constexpr Vector2 MESSAGE_SIZE{780, 140};

// A decoration that answers a tap: a quick shake the moment the finger lands, a colour on release.
void Playful(engine::Image* decoration);

void BuildHandChooser(MainMenu& menu, engine::Transform* canvas);
void BuildDailyBonus(MainMenu& menu, engine::Transform* canvas);
void BuildRateUs(MainMenu& menu, engine::Transform* canvas);
void BuildCameraPops(MainMenu& menu, engine::Transform* canvas);
// The settings door (built with the bottom bar) opens the settings pop-up.
void BuildSettings(MainMenu& menu, engine::Transform* canvas, engine::Button* door);
void BuildFreeCoins(MainMenu& menu, engine::Transform* canvas);
void BuildPromotion(engine::Transform* canvas);
// With no pop-up open, the back key asks whether to quit.
void BuildQuit(engine::Transform* canvas);

}  // namespace game::scenes::mainmenu
