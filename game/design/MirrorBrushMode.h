#pragma once
// The mirror brush, one of the tool menu's components: while on, strokes paint their mirror image
// across the nail's long axis too. Its toggle on the nail shows the state by its picture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class MirrorBrushMode final : public engine::Behaviour {
public:
    MirrorBrushMode() = default;
    MirrorBrushMode(const MirrorBrushMode& other) = default;
    ENGINE_CLONEABLE(MirrorBrushMode)

    engine::Ref<engine::Image> toggle;
    engine::SpritePtr onIcon, offIcon;

    bool IsOn() const { return on; }
    void Toggle() {
        on = !on;
        if (toggle) toggle->SetSprite(on ? onIcon : offIcon);
    }

private:
    bool on = false;
};

}  // namespace game
