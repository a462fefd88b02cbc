#pragma once
// Keeps a world object centred over a canvas element, scaled so `worldHeight` units fill the
// element's height (and with `stretch` its width): world pictures (a drawn hand) travel with the page or button they belong to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class WorldOverRect : public engine::Behaviour {
public:
    WorldOverRect() = default;
    WorldOverRect(const WorldOverRect& other) = default;
    ENGINE_CLONEABLE(WorldOverRect)

    engine::Ref<engine::RectTransform> target;
    float worldHeight = 1;  // the object's own height at scale 1, in world units
    // Fill the element's width too, for an object `worldWidth` wide at scale 1 (else keep the aspect).
    bool stretch = false;
    float worldWidth = 1;

    void LateUpdate() override;
};

}  // namespace game
