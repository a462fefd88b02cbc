/*
 * Gives buttons and choices their touch reactions through short tweens, with sounds for locked and
 * chosen items. Each scale reaction first stops what is running on the transform and sets a known
 * scale, so quick taps do not add up. The code treats a scale of 1 as rest, so an item with
 * another scale would lose it.
 */
#include "game/ui/PressFeedback.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "game/core/SoundManager.h"

namespace game {

// Canvas units: the choices that lock are buttons on the 1080-wide canvas.
constexpr float LOCKED_SHAKE_UNITS = 18;

void LockedNudge(engine::Transform* item, engine::Transform* padlock) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLockedSound();
    if (item) {
        engine::tween::Complete(item);  // a second tap starts from rest, not from mid-shake
        engine::tween::ShakePosition(item, LOCKED_NUDGE_SECONDS, {LOCKED_SHAKE_UNITS, 0, 0}, 12, 0, true);
    }
    if (padlock) {
        // Kill can leave the padlock at an in-between scale, hence the reset before the new pulse.
        engine::tween::Kill(padlock);
        padlock->SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(padlock, {0.35f, 0.35f, 0}, LOCKED_NUDGE_SECONDS, 4, 0.6f);
    }
}

void ChosenCheer(engine::Transform* item) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayChosenSound();
    // The chime has already played, so a choice without an item is still heard.
    if (!item) return;
    engine::tween::Kill(item);
    item->SetLocalScale({1, 1, 1});
    engine::tween::PunchScale(item, {0.15f, 0.15f, 0}, 0.3f, 5, 0.8f);
}

void PressFeedback::Start() {
    auto* selectable = GetComponent<engine::Selectable>();
    // Without a Selectable on the same object there are no pointer events to listen to, and the
    // component does nothing.
    if (!selectable) return;
    engine::Ref<PressFeedback> self(this);
    selectable->onPointerDown.AddListener([self] {
        if (!self) return;
        // A release punch may still be running from the last tap and would fight the pressed
        // scale.
        engine::tween::Kill(self->transform());
        self->transform()->SetLocalScale({0.92f, 0.92f, 1});
    });
    selectable->onPointerUp.AddListener([self] {
        if (!self) return;
        // Full size comes back first, then a punch of 0.08, the same amount the press took away.
        self->transform()->SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(self->transform(), {0.08f, 0.08f, 0}, 0.2f, 6, 1);
    });
}

}  // namespace game
