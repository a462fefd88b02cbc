#pragma once
// Tap hints on a freshly shown hand: a pulsing ring shows on each nail not yet tapped, one nail
// after the other (2, 3, 4, 5, then 1), until every nail has been tapped; a sparkle marks the
// finger designed last.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <vector>

namespace game {

class TapAnimationOnHand : public engine::Behaviour {
public:
    TapAnimationOnHand() = default;
    TapAnimationOnHand(const TapAnimationOnHand& other)
        : engine::Behaviour(other), nailAnimation(other.nailAnimation), sparkelOnNail(other.sparkelOnNail),
          clickOnNail1(other.clickOnNail1), clickOnNail2(other.clickOnNail2), clickOnNail3(other.clickOnNail3),
          clickOnNail4(other.clickOnNail4), clickOnNail5(other.clickOnNail5) {}
    ENGINE_CLONEABLE(TapAnimationOnHand)

    static constexpr float HINT_SECONDS = 3.5f;
    static constexpr float PULSE_SCALE = 1.25f, PULSE_SECONDS = 0.45f;

    std::vector<engine::Ref<engine::GameObject>> nailAnimation;  // the hint on each nail
    std::vector<engine::Ref<engine::GameObject>> sparkelOnNail;  // the sparkle on each nail
    bool clickOnNail1 = false, clickOnNail2 = false, clickOnNail3 = false, clickOnNail4 = false, clickOnNail5 = false;
    static inline engine::Ref<TapAnimationOnHand> instance;

    void Awake() override;
    void OnEnable() override;

    void Stop();
    // The flag of nail `fingerId` + 1; null outside 0–4.
    bool* ClickFlag(int fingerId);

private:
    engine::Routine Hints();
    void ShowHint(size_t nail, bool visible);
    engine::RoutineHandle hints;
    std::vector<engine::Vector3> restingScale;  // each hint's scale in the scene, the pulse's low point
};

}  // namespace game
