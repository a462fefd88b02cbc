#include "game/ui/PressFeedback.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace game {

void PressFeedback::Start() {
    auto* selectable = GetComponent<engine::Selectable>();
    if (!selectable) return;
    engine::Ref<PressFeedback> self(this);
    selectable->onPointerDown.AddListener([self] {
        if (!self) return;
        engine::tween::Kill(self->transform());
        self->transform()->SetLocalScale({0.92f, 0.92f, 1});
    });
    selectable->onPointerUp.AddListener([self] {
        if (!self) return;
        self->transform()->SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(self->transform(), {0.08f, 0.08f, 0}, 0.2f, 6, 1);
    });
}

}  // namespace game
