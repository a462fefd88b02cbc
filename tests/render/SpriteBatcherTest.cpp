// Batch building is CPU work: tested without a graphics context.
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

// A scene with one main camera and no window: Build fills the sink, and the tests read its
// vertices and commands directly. New objects need a Step before a build, since that wakes them
// and registers their renderers.
class Batching : public EngineTest {
protected:
    Batching() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetLocalPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 6;
    }
    SpriteRenderer* Add(const SpritePtr& sprite, Vector3 at = {}) {
        GameObject* go = GameObject::Create("s");
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
    Camera* camera;
    SpriteBatcher batcher;
    QuadSink sink;
};

TEST_F(Batching, SteadySceneReusesItsBuffers) {
    auto sprite = Sprite::Create(Texture2D::Create(32, 32));
    // A grid of 20 columns and 25 rows, with x from -3 to 2.7 and y from -4 to 3.2.
    for (int i = 0; i < 500; ++i) Add(sprite, {float(i % 20) * 0.3f - 3, float(i / 20) * 0.3f - 4, 0});
    Step();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    // One texture and one state make a single run, and 500 quads of four vertices give the 2000
    // below.
    ASSERT_EQ(sink.commands.size(), 1u);
    EXPECT_EQ(sink.vertices.size(), 2000u);
    // Equal addresses after the second build show that neither vector was allocated anew.
    const SpriteVertex* before = sink.vertices.data();
    const DrawCommand* commandsBefore = sink.commands.data();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    EXPECT_EQ(sink.vertices.data(), before);
    EXPECT_EQ(sink.commands.data(), commandsBefore);
}

// Order kept from the last build, runs moved into draw order, parents' matrices worked out once
// per build: each must follow what changed since the build before.
TEST_F(Batching, DrawOrderAndPlacementFollowChangesBetweenBuilds) {
    // Each sprite has its own texture, so every sprite gets its own command and the list of
    // textures shows the draw order.
    auto a = Sprite::Create(Texture2D::Create(8, 8)), b = Sprite::Create(Texture2D::Create(8, 8)), c = Sprite::Create(Texture2D::Create(8, 8));
    GameObject* parent = GameObject::Create("parent");
    SpriteRenderer* first = Add(a);
    SpriteRenderer* second = Add(b);
    SpriteRenderer* third = Add(c);
    // With a shared parent, one move shifts all three quads while their own transforms stay
    // untouched.
    for (SpriteRenderer* r : {first, second, third}) r->transform()->SetParent(parent->transform(), false);
    first->sortingOrder = 2;  // drawn last though registered first
    Step();
    // Builds on each call, so calling it also brings the sink up to date.
    auto textures = [&] {
        batcher.Build(*camera, RenderWorld::Get(), sink);
        std::vector<const Texture2D*> out;
        for (const DrawCommand& command : sink.commands) out.push_back(command.state.texture);
        return out;
    };
    using List = std::vector<const Texture2D*>;
    // The sprite with a has order 2 and comes last; b and c tie at 0 and keep their creation
    // order.
    EXPECT_EQ(textures(), (List{b->texture.get(), c->texture.get(), a->texture.get()}));
    EXPECT_EQ(textures(), (List{b->texture.get(), c->texture.get(), a->texture.get()})) << "the kept order";

    third->sortingOrder = -1;
    EXPECT_EQ(textures(), (List{c->texture.get(), b->texture.get(), a->texture.get()}));

    parent->transform()->SetLocalPosition({1, 0, 0});
    // Called just for its build; the order has not changed.
    textures();
    // The sprite with c is now drawn first, so vertex 0 is its left corner. 8 texels at 100 per
    // unit are 0.08 wide, which puts the corner 0.04 left of the parent's x of 1.
    EXPECT_NEAR(sink.vertices[0].x, 1 - 0.04f, 1e-5) << "the parent moved since the last build";

    Destroy(second->gameObject());
    Step();
    EXPECT_EQ(textures(), (List{c->texture.get(), a->texture.get()}));
    Add(b)->transform()->SetLocalPosition({0, 0, 1});  // farther: before the others of its order
    Step();
    first->sortingOrder = 0;
    third->sortingOrder = 0;
    // With every order at 0, z decides first: the new b at z 1 is farther and is drawn first. The
    // other two tie, so a comes before c by creation, although the last build had c before a.
    EXPECT_EQ(textures(), (List{b->texture.get(), a->texture.get(), c->texture.get()}));
}

// A build that finds nothing changed leaves the sink as it is, so the GPU's copy stays current;
// a second camera's build still sees what the first one's made again.
TEST_F(Batching, NothingChangedLeavesTheSinkAloneAndEveryCameraSeesChanges) {
    auto sprite = Sprite::Create(Texture2D::Create(8, 8));
    SpriteRenderer* moving = Add(sprite);
    Add(sprite, {1, 0, 0});
    Step();
    // A second batcher and sink play the part of another camera's; both builds read the same
    // RenderWorld.
    QuadSink other;
    SpriteBatcher otherBatcher;
    batcher.Build(*camera, RenderWorld::Get(), sink);
    otherBatcher.Build(*camera, RenderWorld::Get(), other);
    // The version changes when the sink is written, so an equal number after a build means that
    // nothing was touched.
    const uint64_t version = sink.version();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    EXPECT_EQ(sink.version(), version);
    moving->transform()->SetLocalPosition({0, 2, 0});
    batcher.Build(*camera, RenderWorld::Get(), sink);
    EXPECT_NE(sink.version(), version);
    // The build before this one has already brought the moved sprite's record up to date. This
    // batcher must still notice the move, though it no longer finds the record out of date.
    otherBatcher.Build(*camera, RenderWorld::Get(), other);
    EXPECT_EQ(other.vertices[0].y, sink.vertices[0].y) << "the record was made again by the first build";
    EXPECT_NEAR(other.vertices[0].y, 2 - 0.04f, 1e-5);
    // No sprite changes here, just the sink. Skipping the build because the scene is the same
    // would leave it empty; two sprites of four vertices make the 8 expected.
    sink.Clear();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    EXPECT_EQ(sink.vertices.size(), 8u) << "a sink changed since the last build is filled again";
}

TEST_F(Batching, ParticlesTakeTheirPlaceAmongKeptSprites) {
    auto a = Sprite::Create(Texture2D::Create(8, 8)), b = Sprite::Create(Texture2D::Create(8, 8));
    Add(a)->sortingOrder = 0;
    GameObject* go = GameObject::Create("burst");
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->sprite = b;
    emitter->burstCount = 3;
    // Orders 0, 1 and 2 put the burst between two sprites that share a texture, so those two
    // cannot merge into one run.
    emitter->sortingOrder = 1;
    Add(a)->sortingOrder = 2;
    Step();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    std::vector<std::pair<const Texture2D*, uint32_t>> runs;
    for (const DrawCommand& c : sink.commands) runs.push_back({c.state.texture, c.quadCount});
    using Runs = decltype(runs);
    // The three particles share one command of three quads.
    EXPECT_EQ(runs, (Runs{{a->texture.get(), 1}, {b->texture.get(), 3}, {a->texture.get(), 1}}));
}

TEST_F(Batching, MaskEdgesBracketTheirRangeAndBreakRuns) {
    SortingLayers::Set({"nail1", "nail2"});
    auto sprite = Sprite::Create(Texture2D::Create(8, 8));
    // Created first but on the later layer, outside the mask's range, so it is drawn last and
    // without a stencil test.
    Add(sprite)->SetSortingLayerName("nail2");
    SpriteRenderer* inMask = Add(sprite);
    inMask->SetSortingLayerName("nail1");
    inMask->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* go = GameObject::Create("mask");
    auto* mask = go->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(Texture2D::Create(8, 8));
    // The range is the single position nail1, order 0, where the masked sprite lies.
    mask->SetRange("nail1", 0, "nail1", 0);
    Step();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    std::vector<StencilOp> ops;
    for (const auto& c : sink.commands) ops.push_back(c.state.stencil);
    // The mask is drawn twice: Add before its range opens and Remove after it closes. The two
    // sprites share a texture, yet their differing stencil states keep them in separate commands.
    EXPECT_EQ(ops, (std::vector<StencilOp>{StencilOp::Add, StencilOp::Inside, StencilOp::Remove, StencilOp::None}));
    // The cutoff goes along with the mask's command, because texels with alpha below it must not
    // mask.
    EXPECT_FLOAT_EQ(sink.commands[0].state.alphaCutoff, mask->alphaCutoff);
}

TEST_F(Batching, CullingMaskSkipsLayersAndDisabledRenderersLeave) {
    SortingLayers::Set({"hidden"});
    auto sprite = Sprite::Create(Texture2D::Create(8, 8));
    Add(sprite)->SetSortingLayerName("hidden");
    SpriteRenderer* off = Add(sprite);
    Add(sprite);
    // Clears the one bit of the hidden layer and leaves the others set. The 1ull makes the shift
    // 64 bits wide, so layer indexes of 32 and above fit too.
    camera->cullingMask = ~(1ull << SortingLayers::IndexOf("hidden"));
    off->SetEnabled(false);
    Step();
    batcher.Build(*camera, RenderWorld::Get(), sink);
    // Of three sprites one is on the hidden layer and one is disabled, which leaves one quad.
    EXPECT_EQ(sink.vertices.size(), 4u);
}

TEST_F(Batching, CameraMapsScreenAndWorldBothWays) {
    // Fixes the 9:16 shape that the widths below are worked out from.
    Screen::SetSize(1080, 1920);
    camera->transform()->SetLocalPosition({2, 1, -10});
    // Size 6 on 9:16: 12 units high, 6.75 wide.
    const Vector3 topRight = camera->ScreenToWorldPoint({1080, 1920, 10});
    // Half of 6.75 is 3.375, counted from the camera's x of 2.
    EXPECT_NEAR(topRight.x, 2 + 3.375f, 1e-4f);
    EXPECT_NEAR(topRight.y, 1 + 6, 1e-4f);
    // The z of a screen point is its distance from the camera: 10 ahead of z -10 is z 0.
    EXPECT_NEAR(topRight.z, 0, 1e-4f);
    const Vector3 back = camera->WorldToScreenPoint({0.5f, -2, 0});
    // The screen point carries its depth in z, so it can be passed back as it is.
    const Vector3 again = camera->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 0.5f, 1e-4f);
    EXPECT_NEAR(again.y, -2, 1e-4f);
    EXPECT_EQ(Camera::main(), camera);
    // Physics reads the pointer through the main camera.
    const Vector2 centre = World::current()->Service<Physics2D>().ScreenToWorld({540, 960});
    // (540, 960) is the middle of the screen and so maps to the camera's own x and y, (2, 1).
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
