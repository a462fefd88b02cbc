/*
 * Sets the foot's positions and shot layout as data that Body() hands out, and registers the
 * controller as the foot's.
 */
#include "game/design/LegItemSelector.h"

namespace game {

const HandItemSelector::DesignBody LegItemSelector::LEG_BODY{
    .restY = FOOT_Y,
    .raisedY = FOOT_RAISED_Y,
    .leaveY = FOOT_OFF_SCREEN_Y,
    .defaultSkinTone = {0, 0, 5, 1, 2, 2, 1, -1, -1},
    .posedHands = false,
    .firstShotY = -3,
    .secondShotAt = {2, -3.5f, 0},
    .secondShotScale = 0.76f,
    .thirdShotX = 4,
    .thirdExitX = 12,
    .closedAt = {0.25f, FOOT_Y, 0},
};

void LegItemSelector::RegisterInstance() {
    // This is the foot's own instance, which hides the hand's, so the scene lookups can tell the
    // two apart.
    if (!instance) instance = this;
}

}  // namespace game
