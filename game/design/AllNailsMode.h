#pragma once
// Whether every design step reaches all five nails (AllNails.h), one of the tool menu's
// components: the mode, its toggles on the hand and on the nail (their picture shows the state),
// the finger a fan-out step is serving, and the twin numbers of decorations placed on all nails.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class AllNailsMode final : public engine::Behaviour {
public:
    AllNailsMode() = default;
    AllNailsMode(const AllNailsMode& other) = default;
    ENGINE_CLONEABLE(AllNailsMode)

    std::vector<engine::Ref<engine::Image>> toggles;
    engine::SpritePtr onIcon, offIcon;

    bool IsOn() const { return on; }
    // Sets the mode and the toggles' picture; true when this turned it on.
    bool Set(bool value);

    // The finger a fan-out step is serving now, -1 outside one.
    int ServedFinger() const { return servedFinger; }
    void Serve(int finger) { servedFinger = finger; }

    // A twin number for the copies of one decoration placed on all nails at once.
    int NewTwinNumber() { return ++lastTwinNumber; }
    // A twin number already in use (brought back with a kept design); later ones differ from it.
    void NoteTwinNumber(int twin) {
        if (twin > lastTwinNumber) lastTwinNumber = twin;
    }

private:
    bool on = false;
    int servedFinger = -1;
    int lastTwinNumber = 0;
};

}  // namespace game
