#pragma once
// Designing all five nails at once. Every step that reaches more than the focused nail goes through
// ApplyToAllNails, which runs the same per-nail entry point a single-nail action uses, once per
// finger, with that finger focused (Constant::SELECTEDFINGERID) for the call. One call is one
// step of the player's, whatever number of nails it reaches.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <functional>

namespace game {

class Gems;
class MenuItemSelector;
class PaintManager;

enum class NailReach {
    AllWhenOn,   // every nail while the menu's all-nails mode is on, else the focused one
    OtherNails,  // every nail but the focused one, whatever the mode (copy this nail to the others)
};

// Runs `step(finger)` for the nails `reach` names, the focused nail last (so that what a step shows
// in the menu, a slider's target say, is the focused nail's); afterwards the focus is as before.
// A call made from inside a step serves only the finger that step is for. Without a focused
// finger the step runs once (for AllWhenOn), as a single-nail action would, and finds no nail.
void ApplyToAllNails(MenuItemSelector& menu, const std::function<void(int finger)>& step,
                     NailReach reach = NailReach::AllWhenOn);

// One frame of a stroke on `painted` (a layer of the focused nail) at `point` on a collider
// spanning `bounds`: painted there, and with the mode on at the same spot of every other nail's
// layer with painting on (its topmost), in that nail's own pixels.
void PaintStrokeOnAllNails(PaintManager& painted, engine::Vector2 point, const engine::Bounds& bounds);
// The end of that stroke: one undo step holding what it changed on every nail.
void FinishStrokeOnAllNails(PaintManager& painted);

// The copies of a decoration placed on all nails at once share a twin number (0: none; a nail's one
// pattern is the twin of the other nails' patterns). With the mode on, these make each twin on the
// other nails follow `item` (a focused nail's decoration, or a pattern's picture): its place, size,
// turn and colour, or its removal.
void MatchTwins(engine::GameObject& item);
void RemoveTwins(Gems& item);

}  // namespace game
