/*
 * Checks that Ref reads as null once its target is destroyed, and that Instantiate redirects
 * references inside a copied tree while leaving outside ones alone. Further tests cover poses and
 * sibling order under a parent, plus angle and rounding rules in the math types. Destruction waits
 * for the end of the frame, so tests call Step before expecting a null Ref.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/GameObject.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A component that points at things, as scene components do.
class Pointer : public Behaviour {
public:
    ENGINE_CLONEABLE(Pointer)
    Ref<GameObject> child;
    // The copying test aims this at an object beyond the template, where the reference must stay
    // unchanged.
    Ref<Transform> outside;
    // References inside a vector must be redirected one by one, just like the plain field above.
    std::vector<Ref<Pointer>> peers;
};

}  // namespace

class RefTest : public EngineTest {};

TEST_F(RefTest, ReadsNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("x");
    auto* p = go->AddComponent<Pointer>();
    // After Step the raw pointers dangle, so the checks go through these references.
    Ref<GameObject> ref = go;
    Ref<Pointer> cref = p;
    Destroy(go);
    EXPECT_TRUE(ref) << "destruction happens at the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(RefTest, DestroyingAComponentAloneKeepsItsObject) {
    GameObject* go = GameObject::Create("x");
    Ref<Pointer> p = go->AddComponent<Pointer>();
    // Passing the component rather than its object limits the destruction to that component.
    Destroy(p.get());
    Step();
    EXPECT_FALSE(p);
    EXPECT_EQ(go->GetComponent<Pointer>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(RefTest, InstantiatePointsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::CreateTemplate("Prefab");
    GameObject* child = GameObject::Create("Child", tmpl->transform());
    auto* rootPointer = tmpl->AddComponent<Pointer>();
    auto* childPointer = child->AddComponent<Pointer>();
    rootPointer->child = child;
    rootPointer->outside = outside->transform();
    // One peer sits on the child and the other is the component itself, so the copy has to
    // redirect both downwards and to itself.
    rootPointer->peers = {childPointer, rootPointer};
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates never run";

    GameObject* copy = Instantiate(tmpl);
    auto* copied = copy->GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    // The copied reference must lead to the copy's own child, found here by walking its transform.
    EXPECT_EQ(copied->child.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_NE(copied->child.get(), child);
    EXPECT_EQ(copied->outside.get(), outside->transform());
    ASSERT_EQ(copied->peers.size(), 2u);
    EXPECT_EQ(copied->peers[0].get(), copy->transform()->GetChild(0)->GetComponent<Pointer>());
    EXPECT_EQ(copied->peers[1].get(), copied);
    // The template is untouched.
    EXPECT_EQ(rootPointer->child.get(), child);
}

TEST_F(RefTest, InstantiateOfAComponentReturnsTheSameComponentInTheCopy) {
    GameObject* tmpl = GameObject::CreateTemplate("Prefab");
    tmpl->AddComponent<Pointer>();
    auto* second = tmpl->AddComponent<Pointer>();
    // The template has two components of one type. A lookup by type alone would find the first, so
    // the check expects index 1.
    Pointer* copy = Instantiate(second, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->GetComponents<Pointer>()[1], copy);
}

TEST_F(RefTest, InstantiateUnderAParentCopiesLocalPoseOrKeepsWorldPose) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* tmpl = GameObject::CreateTemplate("Prefab");
    tmpl->transform()->SetLocalPosition({1, 1, 0});
    GameObject* local = Instantiate(tmpl, parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 1, 0));
    // The parent's scale and then its position apply to the copied local pose: 1 × 2 + 10 = 12 for
    // x and 1 × 2 + 0 = 2 for y.
    EXPECT_EQ(local->transform()->position(), Vector3(12, 2, 0));
    GameObject* world = Instantiate(tmpl, parent->transform(), true);
    EXPECT_NEAR(world->transform()->position().x, 1, 1e-5);
    // Keeping world x at 1 under that parent needs a local x of (1 - 10) / 2 = -4.5.
    EXPECT_NEAR(world->transform()->localPosition().x, -4.5, 1e-5);
}

TEST_F(RefTest, SetParentKeepsWorldPoseAndSiblingOrderIsMeaningful) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition({5, 0, 0});
    a->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition({5, 1, 0});
    b->transform()->SetParent(a->transform());
    // B lies at (0, 1) from A in world space. Undoing A's 90 degree turn makes that (1, 0) in A's
    // space.
    EXPECT_NEAR(b->transform()->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition().y, 0, 1e-5);
    EXPECT_NEAR(b->transform()->position().y, 1, 1e-5);
    GameObject* c = GameObject::Create("C", a->transform());
    // C is added after B, so moving it to the front pushes B to index 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

TEST(MathTest, EulerRoundTripsAndMirrorAboutY) {
    const Quaternion q = Quaternion::Euler(0, 0, 30);
    EXPECT_NEAR(q.eulerAngles().z, 30, 1e-3);
    const Quaternion mirror = Quaternion::Euler(0, 180, 0);
    const Vector3 v = mirror * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, -1, 1e-5);
    // A negative angle reads back as its positive equivalent: -90 + 360 = 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270, 1e-3);
}

TEST(MathTest, EightBitConversionRoundsHalvesToEven) {
    struct Case { float value; uint8_t expected; };
    // 0.5 × 255 = 127.5 → 128, the even neighbour; 0.25 × 255 = 63.75 → 64.
    for (auto [value, expected] : {Case{0.5f, 128}, {0.25f, 64}, {1.0f, 255}, {0.0f, 0}, {-1.0f, 0}, {2.0f, 255}})
        EXPECT_EQ(Color32::From({value, 0, 0, 1}).r, expected) << "value=" << value;
    // Rounding halves up would give 3 here, while 3.5 gives 4 either way.
    EXPECT_EQ(Mathf::RoundToInt(2.5), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5), 4);
}

TEST_F(RefTest, ComparesWithRawPointersAndInAlgorithms) {
    GameObject* a = GameObject::Create("a");
    // Const on purpose, so the comparisons below must also accept a pointer to const.
    const GameObject* b = GameObject::Create("b");
    std::vector<Ref<GameObject>> refs{a};
    EXPECT_NE(std::find(refs.begin(), refs.end(), a), refs.end());
    EXPECT_EQ(std::find(refs.begin(), refs.end(), b), refs.end());
    // Covers the Ref on either side of ==, and comparison with nullptr.
    EXPECT_TRUE(refs[0] == a && a == refs[0] && refs[0] != b && refs[0] != nullptr);
}
