/*
 * Pins down the order in which components get their lifecycle calls, and how destruction, scene
 * changes and object lookup behave around a frame. Recorder components write each call to the
 * fixture's shared journal as "name:Event". A test sets up objects, advances frames with Step or
 * StepSeconds and compares the lines, often clearing the journal first so that an expectation
 * covers just the latest action.
 */
#include "tests/core/Recorder.h"
#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/ShippedParts.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdateNotInTheCreatingCall) {
    Recorder* r = AddRecorded(journal, "a");
    // Awake/OnEnable ran in AddComponent; Start waits for the frame.
    EXPECT_THAT(journal.lines, ElementsAre("a:Awake", "a:OnEnable"));
    journal.Clear();
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("a:Start", "a:Update"));
    journal.Clear();
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("a:Update"));
    (void)r;
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyOnFirstActivation) {
    Recorder* r = AddRecorded(journal, "a", nullptr, false);
    // Two frames pass without even an Awake, since the object has not been active yet.
    Step(2);
    EXPECT_THAT(journal.lines, IsEmpty());
    r->gameObject()->SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("a:Awake", "a:OnEnable"));
    journal.Clear();
    // Switching off and on before any active frame has run must neither repeat Awake nor lose the
    // pending Start.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Step();
    // Awake never again; Start still once, before the first Update.
    EXPECT_THAT(journal.lines, ElementsAre("a:OnDisable", "a:OnEnable", "a:Start", "a:Update"));
}

TEST_F(LifecycleTest, ActivatingAParentWakesChildrenDepthFirstButNotInactiveOnes) {
    Recorder* parent = AddRecorded(journal, "p", nullptr, false);
    AddRecorded(journal, "c1", parent->transform());
    AddRecorded(journal, "c2", parent->transform(), false);
    // GetChild(0) is c1, so g is a grandchild of p. Both c1 and g are active themselves but sleep
    // because p is inactive.
    AddRecorded(journal, "g", parent->transform()->GetChild(0));
    EXPECT_THAT(journal.lines, IsEmpty());
    parent->gameObject()->SetActive(true);
    // Each object gets Awake and OnEnable together before the walk moves down, so g's lines come
    // after both of c1's.
    EXPECT_THAT(journal.lines, ElementsAre("p:Awake", "p:OnEnable", "c1:Awake", "c1:OnEnable", "g:Awake", "g:OnEnable"));
    // c2 was switched off on its own, so activating its parent does not wake it, and it has no
    // OnDisable line later.
    EXPECT_FALSE(parent->transform()->GetChild(1)->gameObject()->activeInHierarchy());
    journal.Clear();
    parent->gameObject()->SetActive(false);
    EXPECT_THAT(journal.lines, ElementsAre("p:OnDisable", "c1:OnDisable", "g:OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsStartWhenEnabledAgain) {
    Recorder* r = AddRecorded(journal, "a");
    // Awake and OnEnable have already run inside AddRecorded, so disabling here holds back just
    // Start and Update.
    r->SetEnabled(false);
    Step(2);
    EXPECT_THAT(journal.lines, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
    journal.Clear();
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("a:OnEnable", "a:Start", "a:Update"));
}

TEST_F(LifecycleTest, InstantiateDuringUpdateWakesCopyAtOnceAndStartsItNextFrame) {
    GameObject* tmpl = GameObject::CreateTemplate("T");
    auto* tr = tmpl->AddComponent<Recorder>();
    // Set on the template so that the copy inherits them. The template stays asleep, so the "copy"
    // lines come from the instance.
    tr->journal = &journal;
    tr->label = "copy";
    Recorder* spawner = AddRecorded(journal, "s");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // Without this guard the second frame would make another copy and add its lines to the
        // journal.
        if (spawned) return;
        spawned = true;
        Instantiate(tmpl);
        // This line lands after the copy's OnEnable, which shows that both wake calls finish
        // before Instantiate returns.
        journal.Add("s", "returned");
    };
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Update", "copy:Awake", "copy:OnEnable", "s:returned"));
    journal.Clear();
    Step();
    // Pending Starts run before the Updates, so copy:Start comes ahead of s:Update although the
    // spawner updates before the copy.
    EXPECT_THAT(journal.lines, ElementsAre("copy:Start", "s:Update", "copy:Update"));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrameAndSkipsDisabledLaterEntries) {
    Recorder* a = AddRecorded(journal, "a");
    Recorder* b = AddRecorded(journal, "b");
    Recorder* c = AddRecorded(journal, "c");
    Step();
    journal.Clear();
    // Set after the first Step so that all three objects have started and their Start lines are
    // out of the way.
    a->onUpdate = [&] {
        Destroy(b->gameObject());
        c->gameObject()->SetActive(false);  // removed from the update list mid-pass
        EXPECT_NE(GameObject::Find("b"), nullptr) << "still there until the end of the frame";
    };
    Step();
    // b is destroyed at the end of the frame and so still gets its Update, while c, disabled
    // before its turn, gets none.
    EXPECT_THAT(journal.lines, ElementsAre("a:Update", "c:OnDisable", "b:Update", "b:OnDisable", "b:OnDestroy"));
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, DestroyParentDestroysChildrenAndDelayedDestroyWaits) {
    Recorder* p = AddRecorded(journal, "p");
    AddRecorded(journal, "c", p->transform());
    Step();
    journal.Clear();
    Destroy(p->gameObject(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings it to 0.55 s.
    StepSeconds(0.45);
    EXPECT_THAT(journal.lines, ::testing::Not(::testing::Contains("p:OnDestroy")));
    StepSeconds(0.1);
    // The match ignores order and extra lines, so the Updates written during the wait do not
    // matter.
    EXPECT_THAT(journal.lines, ::testing::IsSupersetOf({"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithTheObjectAndTheFrameGoesOn) {
    Recorder* bad = AddRecorded(journal, "bad");
    Recorder* good = AddRecorded(journal, "good");
    // bad was added before good, so good:Update shows that the pass carries on after the throw.
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    Step();
    EXPECT_TRUE(log.ContainsError("'bad'"));
    EXPECT_TRUE(log.ContainsError("boom"));
    EXPECT_THAT(journal.lines, ::testing::Contains("good:Update"));
    (void)good;
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneChanges) {
    SceneManager::RegisterScene("LifeA", [this](Scene&) { AddRecorded(journal, "inA"); });
    SceneManager::RegisterScene("LifeB", [this](Scene&) { AddRecorded(journal, "inB"); });
    Recorder* keeper = AddRecorded(journal, "keeper");
    // Made outside any scene builder and marked before the first load, so it has to live through
    // two scene changes.
    DontDestroyOnLoad(keeper->gameObject());
    SceneManager::LoadScene("LifeA");
    Step();
    // Built objects wake together after the build, so builders can set fields first.
    EXPECT_THAT(journal.lines, ::testing::IsSupersetOf({"inA:Awake"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeA");
    journal.Clear();
    auto op = SceneManager::LoadSceneAsync("LifeB");
    // The request alone does not finish the load; the Step after it does.
    EXPECT_FALSE(op.isDone());
    Step();
    EXPECT_TRUE(op.isDone());
    // A single frame both destroys the old scene's objects and wakes the new scene's.
    EXPECT_THAT(journal.lines, ::testing::IsSupersetOf({"inA:OnDestroy", "inB:Awake"}));
    EXPECT_THAT(journal.lines, ::testing::Not(::testing::Contains("keeper:OnDestroy")));
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
}

TEST_F(LifecycleTest, ASwitchToASceneWhoseFilesAreStillComingWaitsForThem) {
    SceneManager::RegisterScene("LifeFirst", [this](Scene&) { AddRecorded(journal, "inFirst"); });
    SceneManager::RegisterScene("LifeLater", [this](Scene&) { AddRecorded(journal, "inLater"); });
    bool arrived = false;
    // Both answers read `arrived` by reference, so setting it later is enough to release the load.
    // LifeFirst is reported ready from the start, which lets the first switch go through.
    shipped_parts::SetAnswers([&arrived](std::string_view scene) { return arrived || scene == "LifeFirst"; },
                              [&arrived] { return arrived; });
    SceneManager::LoadScene("LifeFirst");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeFirst");
    auto op = SceneManager::LoadSceneAsync("LifeLater");
    // Several frames, to show that the load keeps waiting rather than being late by one.
    Step(3);
    // Held: the old scene goes on running, the load reports it is not done.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeFirst");
    EXPECT_FALSE(op.isDone());
    EXPECT_THAT(journal.lines, ::testing::Contains("inFirst:Update"));
    arrived = true;
    // One frame after the files arrive is enough to finish the switch, with no second load
    // request.
    Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeLater");
}

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsWhileWakingDoNotMakeTheBuildSkipOthers) {
    // Singletons that keep themselves in Awake leave the scene's roots while the roots wake.
    SceneManager::RegisterScene("LifeKeepers", [this](Scene&) {
        // Two keepers in a row matter: a walk by index over the live roots would see "second"
        // slide into the slot "first" left, and skip it.
        for (const char* name : {"first", "second"}) {
            Recorder* keeper = AddRecorded(journal, name);
            // The hook can be set after AddRecorded because built objects wake after the builder
            // returns. The pointer is captured by value since the loop variable is gone by then.
            keeper->onAwake = [keeper] { DontDestroyOnLoad(keeper->gameObject()); };
        }
        AddRecorded(journal, "camera");
    });
    SceneManager::LoadScene("LifeKeepers");
    Step();
    EXPECT_THAT(journal.lines, ::testing::IsSupersetOf({"first:Awake", "second:Awake", "camera:Awake", "camera:OnEnable"}));
}

TEST_F(LifecycleTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* btn = GameObject::Create("Button", panel->transform());
    btn->tag = "ringdelete";
    EXPECT_EQ(GameObject::Find("Root/Panel/Button"), btn);
    // A bare name matches at any depth, while the path above starts from a root object.
    EXPECT_EQ(GameObject::Find("Button"), btn);
    EXPECT_EQ(GameObject::FindWithTag("ringdelete"), btn);
    EXPECT_EQ(root->transform()->Find("Panel/Button"), btn->transform());
    // The button's own active flag is untouched; it drops out of the searches because its parent
    // is off.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("ringdelete"), nullptr);
    EXPECT_EQ(root->transform()->Find("Panel/Button"), btn->transform()) << "Transform::Find sees inactive children";
    EXPECT_NE(root->GetInstanceID(), 0);
    EXPECT_NE(root->GetInstanceID(), btn->GetInstanceID());
}

namespace {
// No per-frame work: only application events.
class PauseListener : public Behaviour {
public:
    ENGINE_CLONEABLE(PauseListener)
    int pauses = 0;
    // Counts pauses but not resumes, which arrive with false.
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};
}  // namespace

TEST_F(LifecycleTest, ComponentsWithoutFrameWorkLeaveTheUpdateListButStillHearApplicationEvents) {
    Recorder* updating = AddRecorded(journal, "u");
    auto* idle = GameObject::Create("idle")->AddComponent<PauseListener>();
    Step();  // the first frame shows that the listener's Update and LateUpdate are the defaults
    Step();
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(world->updateList.size(), 1u);
    EXPECT_EQ(world->updateList[0], updating);
    // Enabling is a point where a component could be put back on the list, so this checks that
    // what the first frame learned is remembered.
    idle->SetEnabled(false);
    idle->SetEnabled(true);
    Step();
    EXPECT_EQ(world->updateList.size(), 1u) << "re-enabling does not bring it back";
    // The listener is no longer in updateList, so the event must reach it by another route.
    world->SendApplicationPause(true);
    EXPECT_EQ(idle->pauses, 1);
}
