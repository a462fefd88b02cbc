#pragma once
// The tool menu of whichever design scene is running, for components that serve every design
// scene (the peel-offs of stencil sheets and nail papers). Only the hand scene's menu exists so far;
// another scene's menu is one more lookup in each function.
namespace game::live {

// Merge the focused nail's top layer into its base layer, then enable or disable painting on the
// base. False when no design scene's tool menu is live.
bool GetReadyForMergeTexture(bool result);
// The focused nail's base layer shows the chosen nail paper. False when no tool menu is live.
bool ApplyNailPaper();
// The live tool menu's coin shop is up over the scene, so taps on the scene's objects are not meant for them.
bool ShopIsOpen();

}  // namespace game::live
