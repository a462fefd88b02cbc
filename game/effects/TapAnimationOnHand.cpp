/*
 * Runs the tap hints as one coroutine that OnEnable starts and Stop cancels. The coroutine reads
 * the click flags, which code outside sets through ClickFlag, and shows one hint at a time. Hints
 * and their resting scales are matched by index, and Awake must have recorded the scales before a
 * pulse changes them.
 */
#include "game/effects/TapAnimationOnHand.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/Constant.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void TapAnimationOnHand::Awake() {
    if (!instance) instance = this;
    restingScale.clear();
    for (const auto& hint : nailAnimation) restingScale.push_back(hint ? hint->transform()->localScale() : engine::Vector3::one());
    // -1 means no finger, so OnEnable lights no sparkle until one has been chosen.
    Constant::SELECTEDFINGERID = -1;
}

void TapAnimationOnHand::OnEnable() {
    hints = StartCoroutine(Hints());
    for (const auto& sparkle : sparkelOnNail) SetActive(sparkle, false);
    const int finger = Constant::SELECTEDFINGERID;
    if (finger >= 0 && static_cast<size_t>(finger) < sparkelOnNail.size()) SetActive(sparkelOnNail[static_cast<size_t>(finger)], true);
}

bool* TapAnimationOnHand::ClickFlag(int fingerId) {
    switch (fingerId) {
        case 0: return &clickOnNail1;
        case 1: return &clickOnNail2;
        case 2: return &clickOnNail3;
        case 3: return &clickOnNail4;
        case 4: return &clickOnNail5;
        default: return nullptr;
    }
}

void TapAnimationOnHand::ShowHint(size_t nail, bool visible) {
    if (nail >= nailAnimation.size() || !nailAnimation[nail]) return;
    engine::GameObject* hint = nailAnimation[nail].get();
    // The pulse loops endlessly, so it has to be killed before the scale is reset, or it would go
    // on changing it.
    engine::tween::Kill(hint->transform());
    const engine::Vector3 resting = nail < restingScale.size() ? restingScale[nail] : engine::Vector3::one();
    hint->transform()->SetLocalScale(resting);
    hint->SetActive(visible);
    // One swell to 1.25 times and back takes 2 × 0.45 = 0.9 s.
    if (visible)
        engine::tween::Scale(hint->transform(), resting * PULSE_SCALE, PULSE_SECONDS)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Routine TapAnimationOnHand::Hints() {
    constexpr std::array<int, 5> ORDER{1, 2, 3, 4, 0};
    for (;;) {
        bool shown = false;
        for (int nail : ORDER) {
            const bool* tapped = ClickFlag(nail);
            // The flag is read just before its turn, so a tap during the 3.5 s does not cut the
            // current hint short.
            if (!tapped || *tapped) continue;
            ShowHint(static_cast<size_t>(nail), true);
            co_await engine::WaitForSeconds(HINT_SECONDS);
            ShowHint(static_cast<size_t>(nail), false);
            shown = true;
        }
        // A round that shows nothing ends the routine, so the loop never repeats without having
        // waited.
        if (!shown) co_return;  // every nail has been tapped
    }
}

void TapAnimationOnHand::Stop() {
    // Cancelled first, or the routine could show another hint after the loop below has hidden
    // them.
    if (hints.valid() && !hints.isDone()) StopCoroutine(hints);
    hints = {};
    for (size_t i = 0; i < nailAnimation.size(); ++i) ShowHint(i, false);
    for (const auto& sparkle : sparkelOnNail) SetActive(sparkle, false);
}

}  // namespace game
