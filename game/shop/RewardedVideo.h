#pragma once
// The free-coins video. The ads platform has no rewarded videos, so this plays the desktop's
// stand-in: a labelled card that runs for a few seconds and then counts as watched. Without ads
// allowed (no consent, no ad manager) there is no video.
#include "engine/core/Component.h"

#include <functional>
#include <optional>

namespace game {

// What a watched video earns, wherever it was offered.
inline constexpr int VIDEO_REWARD_COINS = 100;
// Adds the reward to the loaded game and saves it; the new total, or nothing without a loaded game.
std::optional<int> GrantVideoReward();

class RewardedVideo : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(RewardedVideo)

    static constexpr float PLACEHOLDER_SECONDS = 3.0f;

    // The card shown while the stand-in video plays.
    engine::Ref<engine::GameObject> videoCard;

    // Calls `watched` when the video ends, or `notFound` (next frame) when there is none.
    void Play(std::function<void()> watched, std::function<void()> notFound);
    bool isPlaying() const { return playing; }
    void OnDisable() override;

private:
    engine::Routine PlayPlaceholder(std::function<void()> watched);
    bool playing = false;
};

}  // namespace game
