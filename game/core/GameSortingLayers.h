#pragma once
// The game's sorting layers, back to front after the engine's "Default": one per nail of the hand
// (each nail's mask clips only its own layer), the hand's front, then the share screen and the
// camera flash over everything. Registered once at start-up.
#include <string>

namespace game {

// "nail1" … "nail5" for the hand, "nail6" … "nail10" for a second hand on screen (a reference).
inline constexpr int NAIL_LAYER_COUNT = 10;
inline constexpr const char* HAND_FRONT_LAYER = "handFront";
inline constexpr const char* SHARE_BACKDROP_LAYER = "ShareBackdrop";
inline constexpr const char* SHARE_SCREEN_LAYER = "ShareScreen";
inline constexpr const char* FLASH_LAYER = "Flash";

// The layer of finger `finger` (0 = thumb): "nail1" … "nail5"; 5 … 9 name the second hand's.
std::string NailLayerName(int finger);

// Appends the game's layers to the engine's list; calling it again changes nothing.
void RegisterSortingLayers();

}  // namespace game
