/*
 * Tests trigger events, point queries and pointer callbacks of 2D box colliders. The fixture makes
 * boxes that each carry a logging behaviour, all writing to one shared list; a test moves or
 * changes boxes, advances the physics or a frame, and compares the list with the expected lines.
 * Changes to a box show up as events only at the next step, so the order of changes and steps is
 * part of each test. The last test compares the point queries with a slow check that works out
 * each outline anew.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <set>

using namespace engine;
using namespace engine::testing;

namespace {

// Records callbacks as text, such as "a enter b". The events pointer must be set before the first
// callback, because it is used without a check; Box does this as it adds the component.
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
    // Fills in only the order and leaves the rest of the key as the caller set it. Returning true
    // says that the object has a draw order to compare.
    bool GetSortingKey(SortingKey& key) const override {
        key.order = order;
        return true;
    }
};

}  // namespace

class PhysicsTest : public EngineTest {
protected:
    std::vector<std::string> events;
    // The log sits on the same object as the collider, since that is where the callbacks arrive.
    // Degrees turn the box about the z axis, and the size is in the object's own units.
    BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size, float degrees, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->isTrigger = trigger;
        go->AddComponent<ContactLog>()->events = &events;
        return box;
    }
    // Advances the physics alone, without running a whole frame as Step does.
    void FixedStep() { world->Service<Physics2D>().FixedStep(); }
    // Both boxes of a pair write to the same list, so filtering by name leaves the order between
    // the two open. The added space keeps "a" from matching a longer name that starts with it.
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
    // The probe now spans x from 0.55 to 0.95 and covers the diamond's tip at 0.707. Two steps in
    // the same place give one enter and then one stay.
    probe->transform()->SetLocalPosition({0.75f, 0, 0});
    FixedStep();
    FixedStep();
    probe->transform()->SetLocalPosition({3, 0, 0});
    FixedStep();
    EXPECT_THAT(Of("diamond"), ::testing::ElementsAre("diamond enter probe", "diamond stay probe", "diamond exit probe"));
    // The probe is not a trigger itself, yet it is told as well: one trigger in the pair is enough
    // for both sides.
    EXPECT_THAT(Of("probe"), ::testing::ElementsAre("probe enter diamond", "probe stay diamond", "probe exit diamond"));
    (void)diamond;
}

TEST_F(PhysicsTest, TwoSolidBoxesNeverTriggerAndDisablingExits) {
    Box("a", {0, 0}, {1, 1}, 0, false);
    // The first box ends at x = 0.5 and this one starts at 0, so they overlap from the outset and
    // only the missing trigger keeps them silent.
    BoxCollider2D* b = Box("b", {0.5f, 0}, {1, 1}, 0, false);
    FixedStep();
    EXPECT_TRUE(events.empty());
    // Neither box moves from here on. Becoming a trigger has to start the contact, and being
    // disabled has to end it, each at the next step.
    b->isTrigger = true;
    FixedStep();
    b->SetEnabled(false);
    FixedStep();
    EXPECT_THAT(Of("a"), ::testing::ElementsAre("a enter b", "a exit b"));
}

TEST_F(PhysicsTest, PointQueryPicksFrontMostByDrawOrderElseNewest) {
    BoxCollider2D* back = Box("back", {0, 0}, {2, 2}, 0, false);
    BoxCollider2D* front = Box("front", {0, 0}, {2, 2}, 0, false);
    // The older box gets the higher order, so a query that simply took the newest would return the
    // wrong one.
    back->gameObject()->AddComponent<FakeOrder>()->order = 5;
    front->gameObject()->AddComponent<FakeOrder>()->order = 1;
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), back) << "higher order draws in front";
    // These two have no draw order, so age decides. The turn of the older one doesn't matter at
    // the shared centre.
    BoxCollider2D* plainOld = Box("plainOld", {10, 0}, {2, 2}, 30, false);
    BoxCollider2D* plainNew = Box("plainNew", {10, 0}, {2, 2}, 0, false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), plainNew);
    plainNew->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), plainOld);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    // With a zero direction the ray has no length and acts as a point query at its origin.
    EXPECT_EQ(Physics2D::Raycast({10, 0}, {0, 0}).collider, plainOld);
}

TEST_F(PhysicsTest, PointerCallbacksGoToTheColliderPressed) {
    Box("button", {0, 0}, {2, 2}, 0, false);
    // Without a camera: 1080 × 1920 pixels show 6.75 × 12 units centred on the origin.
    auto screen = [](float wx, float wy) { return Vector2{540 + wx * 160, 960 + wy * 160}; };
    // A frame runs after each event, so press, move and release are handled separately and the log
    // shows one line for each, plus the click.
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
    // (3, 3) lies outside the box, which reaches only 1 unit from the origin. The release still
    // goes to the collider that was pressed, and there is no drag because no move was sent.
    Input::Push({InputEvent::Kind::PointerUp, 0, screen(3, 3)});
    Step();
    EXPECT_THAT(events, ::testing::ElementsAre("button down", "button up")) << "released elsewhere: no click";
}

namespace {

// The colliders holding `p`, each outline made afresh from its transforms: what the kept outlines
// and the broad phase must agree with.
std::set<Collider2D*> BruteForceHits(const std::vector<BoxCollider2D*>& boxes, Vector2 p) {
    std::set<Collider2D*> hits;
    for (BoxCollider2D* box : boxes) {
        // Disabled boxes and boxes on inactive objects, including those under an inactive parent,
        // count as absent.
        if (!box->isActiveAndEnabled()) continue;
        const Matrix4x4 m = box->transform()->localToWorldMatrix();
        const Vector2 o = box->offset(), h = box->size() * 0.5f;
        WorldQuad q;
        // Corners go round the box from the lower left, in order, so that neighbours in the array
        // share an edge.
        const Vector2 local[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
        for (size_t i = 0; i < 4; ++i) {
            const Vector3 w = m.MultiplyPoint(Vector3(local[i]));
            q.corners[i] = {w.x, w.y};
        }
        // Starts from a corner and not from zero; otherwise the bounds of a box away from the
        // origin would stretch to include it.
        q.bounds = {q.corners[0], q.corners[0]};
        for (const Vector2& k : q.corners)
            q.bounds = {{std::min(q.bounds.min.x, k.x), std::min(q.bounds.min.y, k.y)}, {std::max(q.bounds.max.x, k.x), std::max(q.bounds.max.y, k.y)}};
        if (q.Contains(p)) hits.insert(box);
    }
    return hits;
}

}  // namespace

TEST_F(PhysicsTest, PointQueriesAgreeWithABruteForceCheckAfterEveryKindOfChange) {
    // A turned, scaled parent with nested children, loose boxes of many sizes, one box far larger
    // than the broad phase's cells and one far from the origin.
    GameObject* hand = GameObject::Create("hand");
    hand->transform()->SetLocalPosition({1, -1, 0});
    hand->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // Uneven scale above turned children shears them, so most nail outlines are no longer
    // rectangles and a check that assumed right angles would fail.
    hand->transform()->SetLocalScale({1.5f, 0.8f, 1});
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 5; ++i) {
        GameObject* finger = GameObject::Create(fmt::format("finger{}", i), hand->transform());
        finger->transform()->SetLocalPosition({-2 + float(i), 1.5f, 0});
        finger->transform()->SetLocalRotation(Quaternion::Euler(0, 0, float(i) * 12));
        GameObject* nail = GameObject::Create(fmt::format("nail{}", i), finger->transform());
        nail->transform()->SetLocalPosition({0, 0.6f, 0});
        auto* box = nail->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 0.7f});
        boxes.push_back(box);
    }
    // Four columns by three rows, with three widths and a different turn for each. In the list, 0
    // to 4 are the nails, 5 to 16 these loose boxes, then the big one and the far one; the changes
    // below pick boxes by these positions.
    for (int i = 0; i < 12; ++i) boxes.push_back(Box("loose", {-3 + float(i % 4) * 1.7f, -3 + float(i / 4) * 2.1f}, {0.3f + 0.2f * float(i % 3), 0.4f}, float(i) * 17, false));
    BoxCollider2D* big = Box("big", {0, 0}, {9, 11}, 5, false);
    BoxCollider2D* far = Box("far", {4000, 0}, {1, 1}, 0, false);
    boxes.push_back(big);
    boxes.push_back(far);

    // The changes add up: each starts from the state the previous one left, so their order
    // matters. Each aims at another way in which a stored outline or cell could go stale.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as built", [] {}},
        {"parent moved", [&] { hand->transform()->SetLocalPosition({-0.5f, 0.7f, 0}); }},
        {"parent turned and scaled", [&] {
             // Only the parent is touched, so the nails' outlines have to be refreshed through two
             // levels of children.
             hand->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -50));
             hand->transform()->SetLocalScale({0.7f, 1.9f, 1});
         }},
        {"middle of a chain moved", [&] { boxes[2]->transform()->parent()->SetLocalPosition({0.4f, -1, 0}); }},
        {"a box resized and offset", [&] {
             boxes[7]->SetSize({2.5f, 0.2f});
             boxes[7]->SetOffset({0.6f, 0});
         }},
        {"a box re-homed under another", [&] { boxes[8]->transform()->SetParent(boxes[1]->transform(), false); }},
        {"world position set", [&] { boxes[9]->transform()->SetPosition({2.2f, 2.2f, 0}); }},
        {"deactivated and disabled", [&] {
             // Three ways to drop out: the box's own object, a parent two levels up the chain from
             // nothing but its nail, and the component alone. The fourth finger stays inactive for
             // the rest of the test.
             boxes[0]->gameObject()->SetActive(false);
             hand->transform()->GetChild(3)->gameObject()->SetActive(false);
             big->SetEnabled(false);
         }},
        {"moved while inactive, then back", [&] {
             // The move happens while the object is inactive, so a position remembered from before
             // would be wrong once it returns.
             boxes[0]->transform()->SetLocalPosition({3, 3, 0});
             boxes[0]->gameObject()->SetActive(true);
             big->SetEnabled(true);
         }},
        {"far box brought near", [&] { far->transform()->SetLocalPosition({0.3f, 0.3f, 0}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The uneven steps give about 1,800 points for each change, spread over box edges and
        // interiors alike.
        for (float x = -5; x <= 5; x += 0.23f)
            for (float y = -6; y <= 6; y += 0.29f) {
                const std::vector<Collider2D*> all = Physics2D::OverlapPointAll({x, y});
                const std::set<Collider2D*> expected = BruteForceHits(boxes, {x, y});
                ASSERT_EQ(std::set<Collider2D*>(all.begin(), all.end()), expected) << what << " at " << x << ", " << y;
                // A set hides repeats, so the sizes are compared too: a box that spans several
                // cells must be listed once.
                ASSERT_EQ(all.size(), expected.size()) << "each collider once; " << what;
                Collider2D* newest = nullptr;
                // None of these boxes has a draw order, so the front-most is the one registered
                // last. Where nothing is hit, newest stays null and the query must return null as
                // well.
                for (Collider2D* c : expected)
                    if (!newest || c->registrationOrder() > newest->registrationOrder()) newest = c;
                ASSERT_EQ(Physics2D::OverlapPoint({x, y}), newest) << what << " at " << x << ", " << y;
            }
    }
}
