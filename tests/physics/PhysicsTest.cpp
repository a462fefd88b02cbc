#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::testing;

namespace {

class ContactLog : public Behaviour {
public:
    ENGINE_CLONEABLE(ContactLog)
    std::vector<std::string>* events = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { events->push_back(GetName() + " enter " + other->GetName()); }
    void OnTriggerStay2D(Collider2D* other) override { events->push_back(GetName() + " stay " + other->GetName()); }
    void OnTriggerExit2D(Collider2D* other) override { events->push_back(GetName() + " exit " + other->GetName()); }
    void OnMouseDown() override { events->push_back(GetName() + " down"); }
    void OnMouseDrag() override { events->push_back(GetName() + " drag"); }
    void OnMouseUp() override { events->push_back(GetName() + " up"); }
    void OnMouseUpAsButton() override { events->push_back(GetName() + " click"); }
};

// Pretends to be a renderer at a given draw order.
class FakeOrder : public Behaviour {
public:
    ENGINE_CLONEABLE(FakeOrder)
    int order = 0;
    bool GetSortingKey(SortingKey& key) const override {
        key.order = order;
        return true;
    }
};

}  // namespace

class PhysicsTest : public EngineTest {
protected:
    std::vector<std::string> events;
    BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size, float degrees, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        go->AddComponent<ContactLog>()->events = &events;
        return box;
    }
    void FixedStep() { world->Service<Physics2D>().FixedStep(); }
    std::vector<std::string> Of(const std::string& who) {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.rfind(who + " ", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(PhysicsTest, RotatedBoxesEnterStayExitExactly) {
    // A 45° square of side 1 reaches 0.707 along x; its axis-aligned box would reach 0.707 too,
    // but the corner region between them must not count.
    BoxCollider2D* diamond = Box("diamond", {0, 0}, {1, 1}, 45, true);
    BoxCollider2D* probe = Box("probe", {1.0f, 0.62f}, {0.4f, 0.4f}, 0, false);
    FixedStep();
    EXPECT_TRUE(events.empty()) << "bounding boxes overlap but the shapes do not";
    probe->transform()->SetLocalPosition({0.75f, 0, 0});
    FixedStep();
    FixedStep();
    probe->transform()->SetLocalPosition({3, 0, 0});
    FixedStep();
    EXPECT_THAT(Of("diamond"), ::testing::ElementsAre("diamond enter probe", "diamond stay probe", "diamond exit probe"));
    EXPECT_THAT(Of("probe"), ::testing::ElementsAre("probe enter diamond", "probe stay diamond", "probe exit diamond"));
    (void)diamond;
}

TEST_F(PhysicsTest, TwoSolidBoxesNeverTriggerAndDisablingExits) {
    Box("a", {0, 0}, {1, 1}, 0, false);
    BoxCollider2D* b = Box("b", {0.5f, 0}, {1, 1}, 0, false);
    FixedStep();
    EXPECT_TRUE(events.empty());
    b->isTrigger = true;
    FixedStep();
    b->SetEnabled(false);
    FixedStep();
    EXPECT_THAT(Of("a"), ::testing::ElementsAre("a enter b", "a exit b"));
}

TEST_F(PhysicsTest, PointQueryPicksFrontMostByDrawOrderElseNewest) {
    BoxCollider2D* back = Box("back", {0, 0}, {2, 2}, 0, false);
    BoxCollider2D* front = Box("front", {0, 0}, {2, 2}, 0, false);
    back->gameObject()->AddComponent<FakeOrder>()->order = 5;
    front->gameObject()->AddComponent<FakeOrder>()->order = 1;
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), back) << "higher order draws in front";
    BoxCollider2D* plainOld = Box("plainOld", {10, 0}, {2, 2}, 30, false);
    BoxCollider2D* plainNew = Box("plainNew", {10, 0}, {2, 2}, 0, false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), plainNew);
    plainNew->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), plainOld);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(Physics2D::Raycast({10, 0}, {0, 0}).collider, plainOld);
}

TEST_F(PhysicsTest, PointerCallbacksGoToTheColliderPressed) {
    Box("button", {0, 0}, {2, 2}, 0, false);
    // Without a camera: 1080 × 1920 pixels show 6.75 × 12 units centred on the origin.
    auto screen = [](float wx, float wy) { return Vector2{540 + wx * 160, 960 + wy * 160}; };
    Input::Push({InputEvent::Kind::PointerDown, 0, screen(0.2f, 0.2f)});
    Step();
    Input::Push({InputEvent::Kind::PointerMove, 0, screen(0.3f, 0.2f)});
    Step();
    Input::Push({InputEvent::Kind::PointerUp, 0, screen(0.3f, 0.2f)});
    Step();
    EXPECT_THAT(events, ::testing::ElementsAre("button down", "button drag", "button up", "button click"));
    events.clear();
    Input::Push({InputEvent::Kind::PointerDown, 0, screen(0, 0)});
    Step();
    Input::Push({InputEvent::Kind::PointerUp, 0, screen(3, 3)});
    Step();
    EXPECT_THAT(events, ::testing::ElementsAre("button down", "button up")) << "released elsewhere: no click";
}
