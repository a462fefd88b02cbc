#include "game/shop/RewardedVideo.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"

namespace game {

std::optional<int> GrantVideoReward() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->gameData) return std::nullopt;
    manager->gameData->totalCoin += VIDEO_REWARD_COINS;
    manager->SaveGameData();
    return manager->gameData->totalCoin;
}

void RewardedVideo::Play(std::function<void()> watched, std::function<void()> notFound) {
    if (playing) return;  // one video at a time; the second tap is not a second reward
    if (!AdManager::instance || !AdManager::instance->adsAllowed() || !videoCard) {
        engine::Log(std::string_view("no rewarded video available"));
        Invoke(std::move(notFound), 0);
        return;
    }
    StartCoroutine(PlayPlaceholder(std::move(watched)));
}

engine::Routine RewardedVideo::PlayPlaceholder(std::function<void()> watched) {
    playing = true;
    videoCard->SetActive(true);
    co_await engine::WaitForSeconds(PLACEHOLDER_SECONDS);
    if (videoCard) videoCard->SetActive(false);
    playing = false;
    watched();
}

}  // namespace game
