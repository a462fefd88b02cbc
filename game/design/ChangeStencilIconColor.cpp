/*
 * Binds the two images that the tinting colours, one of them the button's own.
 */
#include "game/design/ChangeStencilIconColor.h"

namespace game {

void ChangeStencilIconColor::Start() {
    bgImage = ChildImage(0);
    patternImage = GetComponent<engine::Image>();
}

}  // namespace game
