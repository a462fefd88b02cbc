/*
 * Checks when coroutines on a Behaviour begin, wait, resume and stop. The routines append text,
 * often with the frame number, to a list that the tests compare after a set number of steps. The
 * fixture has already run one frame, so a routine started at once begins in frame 1, and n further
 * steps bring the clock to frame n + 1. The expected frames follow from that offset and a frame
 * length of 1/60 s.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::testing;

namespace {

class Runner : public Behaviour {
public:
    ENGINE_CLONEABLE(Runner)
    std::vector<std::string> events;
    int updateFrame = -1;

    void Update() override { updateFrame = Time::frameCount(); }

    Routine Steps(float seconds) {
        events.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(seconds);
        // The suffix appears only if this component's Update has already run in the current frame,
        // so the text shows the order within the frame as well as its number.
        events.push_back("after-seconds@" + std::to_string(Time::frameCount()) + (updateFrame == Time::frameCount() ? "+updated" : ""));
        co_await NextFrame();
        events.push_back("next@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            events.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Inner() {
        events.push_back("inner-begin");
        co_await WaitForFrames(2);
        events.push_back("inner-end@" + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        co_await Inner();
        events.push_back("outer-after@" + std::to_string(Time::frameCount()));
    }
};

}  // namespace

class RoutineTest : public EngineTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        runner = GameObject::Create("r")->AddComponent<Runner>();
        Step();  // frame 1: Start and first Update
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesAfterUpdateOfTheDueFrame) {
    runner->StartCoroutine(runner->Steps(1.0f));
    EXPECT_THAT(runner->events, ::testing::ElementsAre("begin@1"));
    // Frame 1 is at t = 0; t = 1.0 s is frame 61 with 1/60 s frames.
    Step(59);
    EXPECT_EQ(runner->events.size(), 1u);
    Step();
    Step();
    EXPECT_THAT(runner->events, ::testing::ElementsAre("begin@1", "after-seconds@61+updated", "next@62"));
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrameNeverTheSame) {
    runner->StartCoroutine(runner->Steps(0));
    EXPECT_EQ(runner->events.size(), 1u);
    Step();
    EXPECT_THAT(runner->events, ::testing::ElementsAre("begin@1", "after-seconds@2+updated"));
}

TEST_F(RoutineTest, WaitsTableAtFixedSixtiethSteps) {
    struct Case { float seconds; int resumeFrame; };
    for (auto [seconds, resumeFrame] : {Case{0.5f, 31}, {0.02f, 3}, {1.0f / 60.0f, 2}, {0.1f, 7}, {2.0f, 121}}) {
        auto* r = GameObject::Create("w")->AddComponent<Runner>();
        Step();
        const int begin = frame();
        r->StartCoroutine(r->Steps(seconds));
        int resumed = -1;
        for (int i = 0; i < 200 && resumed < 0; ++i) {
            Step();
            // Counts as if the routine had begun in frame 1, whatever frame this case starts in:
            // 0.5 s is 30 frames and gives 31. A wait that ends between two frames resumes at the
            // later one, so 0.02 s, or 1.2 frames, gives 3.
            if (r->events.size() >= 2) resumed = frame() - begin + 1;
        }
        EXPECT_EQ(resumed, resumeFrame) << "seconds=" << seconds;
    }
}

TEST_F(RoutineTest, StopsOnDeactivationButNotOnDisable) {
    runner->StartCoroutine(runner->Forever());
    runner->SetEnabled(false);
    Step(2);
    // One tick comes from the start itself and two from the steps.
    EXPECT_EQ(runner->events.size(), 3u) << "a disabled component's routine keeps running";
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(runner->events.size(), 3u) << "deactivation stopped it for good";
}

TEST_F(RoutineTest, StopCoroutineByHandleAndWhenDestroyed) {
    RoutineHandle h = runner->StartCoroutine(runner->Forever());
    Step();
    runner->StopCoroutine(h);
    EXPECT_TRUE(h.isDone());
    Step(2);
    EXPECT_EQ(runner->events.size(), 2u);
    runner->StartCoroutine(runner->Forever());
    Destroy(runner->gameObject());
    Step(3);
    EXPECT_EQ(world->routineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineContinuesTheOuterWhenItEnds) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_THAT(runner->events, ::testing::ElementsAre("inner-begin"));
    // Inner's two-frame wait from frame 1 ends in frame 3, and Outer goes on in that same frame.
    Step(2);
    EXPECT_THAT(runner->events, ::testing::ElementsAre("inner-begin", "inner-end@3", "outer-after@3"));
}

TEST_F(RoutineTest, WaitUntilAndInvoke) {
    bool flag = false;
    int invokedAt = -1;
    // The captures live in the closure, not in the coroutine, so the lambda needs a name that
    // outlives the routine; a temporary would be gone by the first resume.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        runner->events.push_back("flag@" + std::to_string(Time::frameCount()));
    };
    runner->StartCoroutine(waiter());
    runner->Invoke([&] { invokedAt = Time::frameCount(); }, 0.1f);
    Step(3);
    flag = true;
    Step();
    EXPECT_THAT(runner->events, ::testing::ElementsAre("flag@5"));
    Step(5);
    // Invoke was called in frame 1 and 0.1 s is 6 frames, which gives 7.
    EXPECT_EQ(invokedAt, 7);
}
