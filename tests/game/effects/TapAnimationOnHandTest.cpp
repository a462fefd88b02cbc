/*
 * Runs the tap hints of a five-nail hand through simulated time and checks which nail's hint is
 * active. The fixture builds the hand inactive, so a test can set tap flags and the shared finger
 * number before activation starts the sequence. NextHints moves the clock as it reads, so the
 * order of calls within a test matters.
 */
#include "engine/core/GameObject.h"
#include "game/core/Constant.h"
#include "game/effects/TapAnimationOnHand.h"
#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class TapAnimationOnHandTest : public testing::GameTest {
protected:
    TapAnimationOnHandTest() {
        // The static pointer outlives a test, so it is cleared before a new component is added.
        TapAnimationOnHand::instance = nullptr;
        engine::GameObject* hand = engine::GameObject::Create("hand");
        hand->SetActive(false);
        hints = hand->AddComponent<TapAnimationOnHand>();
        for (int i = 0; i < 5; ++i) {
            for (auto* list : {&hints->nailAnimation, &hints->sparkelOnNail}) {
                engine::GameObject* go = engine::GameObject::Create(list == &hints->nailAnimation ? "hint" : "sparkle", hand->transform());
                go->SetActive(false);
                list->push_back(go);
            }
        }
    }
    // The nail numbers (1–5) whose hint shows now.
    std::string Showing() const {
        std::string out;
        for (size_t i = 0; i < hints->nailAnimation.size(); ++i)
            if (hints->nailAnimation[i]->activeSelf()) out += std::to_string(i + 1);
        return out;
    }
    // The hint seen in the middle of each of the next `count` 3.5 s slots.
    std::string NextHints(int count) {
        std::string out;
        // Half a slot, so samples fall at 1.75 s, 5.25 s and so on after activation, away from the
        // changes.
        StepSeconds(1.75);
        for (int i = 0; i < count; ++i) {
            out += Showing().empty() ? "-" : Showing();
            StepSeconds(3.5);
        }
        return out;
    }
    TapAnimationOnHand* hints = nullptr;
};

TEST_F(TapAnimationOnHandTest, HintsVisitUntappedNailsTwoToFiveThenOneAndRepeat) {
    Constant::SELECTEDFINGERID = 3;
    hints->gameObject()->SetActive(true);
    // Activation uses up the finger number and resets it to -1.
    EXPECT_EQ(Constant::SELECTEDFINGERID, -1);
    EXPECT_EQ(NextHints(7), "2345123");
}

TEST_F(TapAnimationOnHandTest, TappedNailsAreSkippedAndAllTappedEndsTheHints) {
    hints->clickOnNail2 = hints->clickOnNail3 = hints->clickOnNail4 = hints->clickOnNail5 = true;
    hints->gameObject()->SetActive(true);
    EXPECT_EQ(NextHints(3), "111");
    hints->clickOnNail1 = true;
    EXPECT_EQ(NextHints(2), "--");
}

TEST_F(TapAnimationOnHandTest, StopHidesEverythingAndTheSparkleMarksTheLastFinger) {
    hints->gameObject()->SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(Showing(), "2");
    hints->Stop();
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(NextHints(2), "--");
    // Coming back to the hand after designing finger 4: hints start again, its sparkle shows.
    hints->gameObject()->SetActive(false);
    Constant::SELECTEDFINGERID = 3;
    hints->gameObject()->SetActive(true);
    // Finger numbers count from zero, so 3 is nail 4.
    EXPECT_TRUE(hints->sparkelOnNail[3]->activeSelf());
    EXPECT_FALSE(hints->sparkelOnNail[0]->activeSelf());
    // The sequence begins again at nail 2, with the earlier Stop no longer in force.
    EXPECT_EQ(NextHints(1), "2");
}

}  // namespace
}  // namespace game
