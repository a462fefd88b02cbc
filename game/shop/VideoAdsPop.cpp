/*
 * Hides itself on every second activation, and otherwise starts a rewarded video and shows the
 * panel matching its outcome, with the coins granted on completion.
 */
#include "game/shop/VideoAdsPop.h"

#include "engine/core/GameObject.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/shop/RewardedVideo.h"

namespace game {

void VideoAdsPop::OnEnable() {
    const std::int32_t count = Constant::VedioAdsPop;
    // Counted before the parity test, so hidden turns count too: 0 shows, 1 hides, 2 shows.
    Constant::VedioAdsPop = count + 1;
    if (count % 2 != 0) gameObject()->SetActive(false);
}

void VideoAdsPop::WatchAVideo() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent("User_freegoldPopupclick");
    // The video may end after this pop-up is destroyed, so both callbacks check the reference
    // first.
    engine::Ref<VideoAdsPop> self(this);
    if (!rewardedVideo) {
        VideoAdsNotFound();
        return;
    }
    rewardedVideo->Play([self] { if (self) self->VideoAdsComplete(); }, [self] { if (self) self->VideoAdsNotFound(); });
}

void VideoAdsPop::VideoAdsComplete() {
    if (adscomplete) adscomplete->SetActive(true);
    GrantVideoReward();
}

void VideoAdsPop::VideoAdsNotFound() {
    if (adsnotfound) adsnotfound->SetActive(true);
}

void VideoAdsPop::ClosePop() { gameObject()->SetActive(false); }

}  // namespace game
