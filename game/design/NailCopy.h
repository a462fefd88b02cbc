#pragma once
// Copy this nail to the others: every other nail takes the focused nail's design, its paint with
// what the top layer holds, a fresh top layer like the focused one's, and its decorations with their
// allowances, as one step.
namespace game {

class MenuItemSelector;

void CopyNailToOthers(MenuItemSelector& menu);

}  // namespace game
