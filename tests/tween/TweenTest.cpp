/*
 * Steps a headless world through fixed frames and compares tweens with values worked out from
 * their easing curves. Apart from the curve test, each test animates a target made anew before it:
 * a call starts the tween, and later frames advance it. Margins in the comparisons allow for times
 * that land a frame early or late.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::testing;

TEST(EaseTest, ValuesAtChosenTimes) {
    struct Case { Ease ease; float t; float expected; };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InBack, 0.5f, -0.08770f},   {Ease::OutBack, 0.5f, 1.08770f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutElastic, 0.1f, 1.25f},  {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << "ease " << static_cast<int>(c.ease) << " t=" << c.t;
    for (Ease e : {Ease::OutBack, Ease::InOutElastic, Ease::InOutBounce, Ease::OutExpo}) {
        // The plain formula for OutExpo, 1 − 2^(−10t), gives 0.99902 at t = 1, so the ends have to
        // be exact or a finished tween would stop short of its target.
        EXPECT_EQ(Evaluate(e, 0), 0);
        EXPECT_EQ(Evaluate(e, 1), 1);
    }
}

class TweenTest : public EngineTest {
protected:
    Transform* t = nullptr;
    void SetUp() override { t = GameObject::Create("target")->transform(); }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartValueIsReadAfterTheDelay) {
    auto tw = tween::LocalMoveX(t, 10, 1.0f).SetDelay(0.5f);
    Step();           // frame of creation: nothing moves, still in the delay
    t->SetLocalPosition({2, t->localPosition().y, t->localPosition().z});  // moved by someone else during the delay
    StepSeconds(0.5);   // delay over, tween starts from 2
    StepSeconds(0.5);   // about halfway: 2 + 8 × 0.75 (a start read at creation would give 7.5)
    // Around the middle one frame moves x by about 8 / 60 = 0.13, so a margin of 0.2 allows for a
    // frame either way and still rules out 7.5.
    EXPECT_NEAR(t->localPosition().x, 8, 0.2);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, YoyoLegsMirrorAndEvenYoyoEndsAtStart) {
    bool done = false;
    tween::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { done = true; });
    Step();
    StepSeconds(1.25);
    // At 1.25 s the second leg has run for a quarter, so x is 1 − 0.25 = 0.75; the next second
    // passes the end at 2 s.
    EXPECT_NEAR(t->localPosition().x, 0.75, 0.02);
    StepSeconds(1.0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
}

TEST_F(TweenTest, EndlessLoopNeverCompletesAndCompleteLeavesItRunning) {
    bool done = false;
    auto tw = tween::Scale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    StepSeconds(10);
    EXPECT_TRUE(tw.IsActive());
    // An endless loop has no end to jump to, so Complete leaves it active and Kill is needed to
    // stop it.
    tw.Complete();
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(done);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToEndWithCallbackKillStopsInPlaceWithout) {
    int completed = 0;
    auto a = tween::LocalMoveY(t, 4, 1.0f).OnComplete([&] { ++completed; });
    StepSeconds(0.3);
    a.Complete();
    EXPECT_FLOAT_EQ(t->localPosition().y, 4);
    EXPECT_EQ(completed, 1);

    auto b = tween::LocalMoveY(t, 0, 1.0f).OnComplete([&] { ++completed; });
    StepSeconds(0.3);
    const float where = t->localPosition().y;
    b.Kill();
    // Another second goes past the 0.7 s that were left, so a tween still running would reach 0
    // and count a second completion.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t->localPosition().y, where);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ByTargetAndDestroyedTargetDiesSilently) {
    int completed = 0;
    tween::LocalMoveX(t, 3, 1.0f).OnComplete([&] { ++completed; });
    tween::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Step();
    EXPECT_EQ(tween::Complete(t->gameObject()), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(t->localScale().x, 3);

    tween::LocalMoveX(t, 0, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(tween::Kill(t), 1);
    tween::LocalMoveX(t, 0, 0.2f).OnComplete([&] { ++completed; });
    Destroy(t->gameObject());
    // Longer than the 0.2 s tween, so one that outlived its target would have completed and raised
    // the count to 3.
    StepSeconds(0.5);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(world->Service<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, ShakeEndsAtOriginAndPunchStartsWithThePunchVector) {
    t->SetLocalPosition({1, 1, 0});
    tween::ShakePosition(t, 0.5f, {0.3f, 0.3f, 0}, 20);
    Step();
    float maxOffset = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        maxOffset = std::max(maxOffset, Vector3::Distance(t->localPosition(), {1, 1, 0}));
    }
    EXPECT_GT(maxOffset, 0.05f);
    // The vector (0.3, 0.3, 0) is about 0.42 long, yet the shake has to stay within 0.3, so its
    // reach is not the vector's length.
    EXPECT_LE(maxOffset, 0.3f + 1e-4f);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 0));

    const tween::OffsetPath punch = tween::MakePunchPath(0.5f, {0.2f, 0.2f, 0}, 10, 1);
    // The count is duration times rate, 0.5 × 10 = 5; the shake below gets 1.0 × 10 = 10.
    ASSERT_EQ(punch.offsets.size(), 5u);
    EXPECT_EQ(punch.offsets.front(), Vector3(0.2f, 0.2f, 0));
    EXPECT_LT(punch.offsets[1].x, 0) << "the second offset swings the other way";
    EXPECT_EQ(punch.offsets.back(), Vector3());
    RandomSource r(7);
    const tween::OffsetPath shake = tween::MakeShakePath(1.0f, {1, 1, 0}, 10, 90, true, r);
    ASSERT_EQ(shake.offsets.size(), 10u);
    // The values in ends are running times, so ends[0] is the length of the first segment and the
    // difference that of the second.
    EXPECT_GT(shake.ends[1] - shake.ends[0], shake.ends[0]) << "segments grow when fading out";
    EXPECT_GT(shake.offsets[0].magnitude(), shake.offsets[7].magnitude());
}
