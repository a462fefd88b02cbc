// Particle bursts and animators over game time (fixed 1/60 s frames).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Effects = EngineTest;

TEST_F(Effects, BurstEmitsItsCountThenDestroysItsObject) {
    GameObject* go = GameObject::Create("Sparkles");
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->burstCount = 18;
    emitter->lifetimeSeconds = 0.5f;
    // A Ref turns false once its object is destroyed, so it can still be asked when the raw
    // pointer may no longer be used.
    Ref<GameObject> alive = go;
    Step();
    EXPECT_EQ(emitter->aliveCount(), 18);
    // 0.3 s is within the 0.5 s lifetime; the second 0.3 s takes the total past 0.6 s and ends it.
    StepSeconds(0.3);
    EXPECT_TRUE(alive) << "particles still flying";
    StepSeconds(0.3);
    EXPECT_FALSE(alive) << "every particle outlived: the object is gone";

    GameObject* kept = GameObject::Create("Kept");
    auto* keep = kept->AddComponent<ParticleEmitter>();
    // Keeps the object after its last particle, so the emitter can still be read below.
    keep->destroyWhenDone = false;
    keep->lifetimeSeconds = 0.2f;
    Ref<GameObject> keptRef = kept;
    StepSeconds(0.5);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(keep->aliveCount(), 0);
}

TEST_F(Effects, TriggerPlaysItsClipFiresEventsOnTimeAndReturnsAtTheEnd) {
    GameObject* go = GameObject::Create("Coin");
    auto* anim = go->AddComponent<Animator>();
    AnimationClip idle;
    idle.name = "idle";
    AnimationClip pop;
    pop.name = "pop";
    pop.lengthSeconds = 0.5f;
    // Scale grows from 1 to 2 over 0.5 s: a straight blend gives 1.4 at 0.2 s, well over the 1.2
    // checked below.
    pop.localScale = {{0, Vector3::one()}, {0.5f, {2, 2, 1}}};
    pop.events = {{0.25f, "half", {}}};
    anim->clips = {idle, pop};
    AnimatorTransition toPop;
    toPop.from = "idle";
    toPop.to = "pop";
    toPop.trigger = "Pop";
    AnimatorTransition back;
    back.from = "pop";
    back.to = "idle";
    // Needs no trigger: it is taken when pop has played its 0.5 s.
    back.atEnd = true;
    anim->transitions = {toPop, back};
    std::vector<std::string> events;
    std::vector<double> eventTimes;
    anim->onEvent = [&](const std::string& name) { events.push_back(name), eventTimes.push_back(world->clock.time); };
    Step();
    EXPECT_EQ(anim->currentClipName(), "idle");

    anim->SetTrigger("Pop");
    // Read before the step that handles the trigger, so the event can be seen up to one frame
    // late; the tolerance below is that 1/60 s frame.
    const double start = world->clock.time;
    Step();
    EXPECT_EQ(anim->currentClipName(), "pop");
    StepSeconds(0.2);
    // One frame and 0.2 s make about 0.217 s, short of the event at 0.25 s; the next 0.1 s crosses
    // it.
    EXPECT_TRUE(events.empty());
    EXPECT_GT(go->transform()->localScale().x, 1.2f);
    StepSeconds(0.1);
    ASSERT_EQ(events, std::vector<std::string>{"half"});
    EXPECT_NEAR(eventTimes[0] - start, 0.25, 1.0 / 60 + 1e-6);
    // Brings the total to about 0.72 s, past the clip's end.
    StepSeconds(0.4);
    EXPECT_EQ(anim->currentClipName(), "idle") << "back at the clip's end";
    EXPECT_EQ(events.size(), 1u) << "the event fires once per play";
}

}  // namespace
}  // namespace engine::testing
