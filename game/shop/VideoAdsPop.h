#pragma once
// The free-coins pop-up: 100 coins for watching a video, offered on every other activation in a run.
#include "engine/core/Component.h"

namespace game {

class RewardedVideo;

class VideoAdsPop : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(VideoAdsPop)
    engine::Ref<engine::GameObject> adscomplete, adsnotfound;
    engine::Ref<RewardedVideo> rewardedVideo;

    void OnEnable() override;
    void WatchAVideo();
    void VideoAdsComplete();
    void VideoAdsNotFound();
    void ClosePop();
};

}  // namespace game
