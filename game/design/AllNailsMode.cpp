/*
 * Switches the mode, updates the live toggles and reports only an off-to-on change.
 */
#include "game/design/AllNailsMode.h"

namespace game {

bool AllNailsMode::Set(bool value) {
    const bool turnedOn = value && !on;
    on = value;
    for (const auto& shown : toggles)
        if (shown) shown->SetSprite(on ? onIcon : offIcon);
    return turnedOn;
}

}  // namespace game
