/*
 * Checks when the video pop-up shows itself and what watching a video pays. The fixture saves a
 * record of 40 coins, starts a GameManager on it and builds the pop-up switched off, so each test
 * decides when the first activation happens. The payment test goes from a tap with no video wired
 * to a full placeholder video, and compares the coins in memory and in storage.
 */
#include "game/shop/VideoAdsPop.h"

#include "engine/core/GameObject.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/DataHelper.h"
#include "game/shop/RewardedVideo.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class VideoAdsPopTest : public GameTest {
protected:
    VideoAdsPopTest() {
        GameData record;
        record.totalCoin = 40;
        DataHelper::Save(record);
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* go = engine::GameObject::Create("VideoAdsPop");
        go->SetActive(false);
        pop = go->AddComponent<VideoAdsPop>();
        // Gives each of the two result fields its own hidden child, so that the test can see which
        // one the pop-up switches on.
        for (auto field : {&VideoAdsPop::adscomplete, &VideoAdsPop::adsnotfound}) {
            engine::GameObject* child = engine::GameObject::Create("result", go->transform());
            child->SetActive(false);
            pop->*field = child;
        }
    }
    int Events(const std::string& name) const {
        int count = 0;
        for (const auto& line : AnalyticsLines()) count += line["name"] == name;
        return count;
    }
    VideoAdsPop* pop = nullptr;
};

TEST_F(VideoAdsPopTest, ShownOnOddActivationsOfARun) {
    for (int run = 1; run <= 2; ++run) {
        // Activations 1, 3 and 5 stay open and 2 and 4 close at once. The odd count matters:
        // without the reset, the second run would begin with a sixth activation, which would be
        // hidden.
        for (int activation = 1; activation <= 5; ++activation) {
            pop->gameObject()->SetActive(true);
            Step();
            EXPECT_EQ(pop->gameObject()->activeSelf(), activation % 2 == 1) << "run " << run << ", activation " << activation;
            pop->ClosePop();
        }
        Constant::Reset();  // the next app start counts from 0 again
    }
}

TEST_F(VideoAdsPopTest, AWatchedVideoPaysOnceAndNoVideoPaysNothing) {
    // The provider is set and applied before the AdManager is created.
    settings.adsProvider = engine::AdsProvider::Test;
    Reconfigure();
    GameManager::instance->gameData->age = "6-8";
    auto* analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    Step(3);
    ASSERT_TRUE(analytics);
    pop->gameObject()->SetActive(true);
    Step();

    pop->WatchAVideo();  // no video wired: nothing to watch
    Step(2);
    EXPECT_TRUE(pop->adsnotfound->activeSelf());
    EXPECT_EQ(DataHelper::Load().totalCoin, 40);

    engine::GameObject* card = engine::GameObject::Create("videoCard");
    card->SetActive(false);
    auto* video = engine::GameObject::Create("RewardedVideo")->AddComponent<RewardedVideo>();
    video->videoCard = card;
    pop->rewardedVideo = video;
    pop->WatchAVideo();
    // The reward is 100, so a tap that counted twice would end at 240 instead of 140.
    pop->WatchAVideo();  // a second tap while it plays
    Step();
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(pop->adscomplete->activeSelf());
    // A tenth of a second more than the placeholder's length, so that it has surely ended.
    StepSeconds(RewardedVideo::PLACEHOLDER_SECONDS + 0.1);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(pop->adscomplete->activeSelf());
    EXPECT_EQ(GameManager::instance->gameData->totalCoin, 140);
    EXPECT_EQ(DataHelper::Load().totalCoin, 140) << "saved at once";
    // Three calls of WatchAVideo, three events: the tap without a video and the one during
    // playback are logged too.
    EXPECT_EQ(Events("User_freegoldPopupclick"), 3);
}
