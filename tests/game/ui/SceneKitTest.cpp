// The scene kit's handler helpers.
#include "game/ui/SceneKit.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// Writes down its calls with their arguments, so a test can compare the order and the values in
// one go.
class Target : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Target)
    std::vector<std::string> calls;
    void Tap() { calls.push_back("Tap"); }
    void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
    void Pair(int a, int b) { calls.push_back("Pair " + std::to_string(a) + " " + std::to_string(b)); }
};

class SceneKitTest : public engine::testing::EngineTest {};

TEST_F(SceneKitTest, BindCallsItsTargetWithBoundThenSentArgumentsAndNothingOnceItIsGone) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    auto* target = go->AddComponent<Target>();
    engine::Event<> click;
    engine::Event<int> picked;
    engine::Event<float> slid;
    // The event sends nothing, so the bound 3 is the whole argument list. Below, 7 is sent: alone
    // it gives "Pick 7", after a bound 1 it gives "Pair 1 7".
    click.AddListener(game::kit::Bind(target, &Target::Pick, 3));
    picked.AddListener(game::kit::Bind(target, &Target::Pick));     // the picked index goes on
    picked.AddListener(game::kit::Bind(target, &Target::Pair, 1));  // after the bound one
    slid.AddListener(game::kit::Bind(target, &Target::Tap));        // a slider's value is dropped
    click.Invoke();
    picked.Invoke(7);
    slid.Invoke(0.5f);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Pick 3", "Pick 7", "Pair 1 7", "Tap"}));

    // Destruction takes effect in the next Step(). After that the target's list is gone as well,
    // so the check is that the three events can be invoked without reaching it.
    engine::Destroy(go);
    Step();
    click.Invoke();
    picked.Invoke(7);
    slid.Invoke(0.5f);
    SUCCEED() << "no call reaches a destroyed target";
}

TEST_F(SceneKitTest, ACloseButtonRunsItsStepsInOrderAndDeactivatesItsPopUp) {
    engine::GameObject* pop = engine::GameObject::Create("Pop");
    auto* target = engine::GameObject::Create("Target")->AddComponent<Target>();
    engine::Event<> click;
    // Deactivation sits between two recorded calls, so "Pick 1" in the list proves that the steps
    // after it still run.
    click.AddListener(game::kit::Sequence(game::kit::Bind(target, &Target::Tap), game::kit::Deactivate(pop),
                                          game::kit::Bind(target, &Target::Pick, 1)));
    click.Invoke();
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Tap", "Pick 1"}));
    engine::Destroy(pop);
    Step();
    click.Invoke();  // the pop-up is gone; the rest still runs
    // Two calls from the first click and two from the second: the missing pop-up skips its own
    // step without ending the sequence.
    EXPECT_EQ(target->calls.size(), 4u);
}

}  // namespace
