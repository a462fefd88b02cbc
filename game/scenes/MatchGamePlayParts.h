#pragma once
// What the pieces of the "MatchGamePlay" scene share: the timing of the reference hints, the
// side-by-side comparison, and the hooks that tie the match to the design scene
// (MatchGamePlayHooks.cpp).
namespace engine {
class GameObject;
}
namespace game {
class HandItemSelector;
class MatchPlay;
class MenuItemSelector;
}  // namespace game

namespace game::scenes::matchplay {

inline constexpr float HINT_SECONDS = 0.35f;
// Side by side before an unfinished nail is left: the player's nail on the left, the reference on
// the right, both at COMPARE_SCALE of the player's nail at rest, at its height.
inline constexpr float COMPARE_X = 1.55f, COMPARE_SCALE = 0.8f;

// Fills `play.hooks`: what the match reads of the scene and does to it. `tintMark` is the star
// beside the colour slider that points at the reference's tint.
void SetHooks(MatchPlay& play, HandItemSelector* scene, MenuItemSelector* menu, engine::GameObject* tintMark);

}  // namespace game::scenes::matchplay
