#pragma once
// The stencil sheet laid over a nail. Removing it merges the paint put through its holes into the
// nail's base layer and peels the sheet off; a tap on the sheet removes it.
#include "engine/core/Component.h"

namespace game {

class StencilsTopPartRemover : public engine::Behaviour {
public:
    StencilsTopPartRemover() = default;
    StencilsTopPartRemover(const StencilsTopPartRemover& other) = default;
    ENGINE_CLONEABLE(StencilsTopPartRemover)

    static constexpr float PEEL_SECONDS = 1;
    static constexpr const char* PEEL_TRIGGER = "play";

    // Also called by the tool menu when a tab opens or another stencil replaces this one; only the
    // first call counts.
    void Remove();
    void OnMouseDown() override;

    bool isRemoving() const { return removing; }

private:
    bool removing = false;
};

}  // namespace game
