#pragma once
// The stencil palette's buttons for the character's own stencils: each icon shows its stencil.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class StencilsPallet : public engine::Behaviour {
public:
    StencilsPallet() = default;
    StencilsPallet(const StencilsPallet& other) = default;
    ENGINE_CLONEABLE(StencilsPallet)

    // Icon i shows the character's stencil i.
    std::vector<engine::Ref<engine::Image>> allStencilIcon;

    void Awake() override;
};

}  // namespace game
