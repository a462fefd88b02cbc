/*
 * Binds the two images that the tinting colours, both taken from the button's children.
 */
#include "game/design/ChangePatternIconColor.h"

namespace game {

void ChangePatternIconColor::Start() {
    bgImage = ChildImage(0);
    patternImage = ChildImage(1);
}

}  // namespace game
