// Frame-loop, Instantiate, point-query and trigger-step costs.
#include "engine/app/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

// Turns its object 90 degrees per second of game time: a frame of 0.02 s adds 1.8 degrees. Each
// Update writes the transform, so no object carrying one is idle in the frame loop.
class Spinner : public Behaviour {
public:
    ENGINE_CLONEABLE(Spinner)
    void Update() override { transform()->SetLocalRotation(transform()->localRotation() * Quaternion::Euler(0, 0, 90 * Time::deltaTime())); }
};

class Waiter : public Behaviour {
public:
    ENGINE_CLONEABLE(Waiter)
    int ticks = 0;
    void Start() override { StartCoroutine(Loop()); }
    // The co_await hands control back on every pass; without it this endless loop would never
    // return to the frame. A waiter wakes at most 20 times per second of game time, so most of its
    // cost is in being kept waiting. The coroutine reaches ticks through this, so the component
    // must outlive it.
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds(0.05f);
            ++ticks;
        }
    }
};

class Bobber : public Behaviour {
public:
    // A loop count of -1 asks for endless repeats: y reaches 1 in half a second and returns in the
    // next, so the tween stays alive however many frames are timed.
    ENGINE_CLONEABLE(Bobber)
    void Start() override { tween::LocalMoveY(transform(), 1, 0.5f).SetLoops(-1, LoopType::Yoyo); }
};

// Declared ahead of the World in each benchmark so that building the world is already silent.
// There is no destructor to restore the setting, so it outlasts the object.
struct Quiet {
    Quiet() { SetConsoleLogging(false); }
};

void BM_FrameLoop2000Objects(benchmark::State& state) {
    Quiet quiet;
    World world;
    PlayerLoop loop(world);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create(fmt::format("o{}", i));
        go->AddComponent<Spinner>();
        go->AddComponent<Waiter>();
        go->AddComponent<Bobber>();
    }
    // Untimed frames let the Start methods launch their coroutines and tweens, leaving the timed
    // frames with a steady load.
    loop.Frames(2);
    for (auto _ : state) loop.Frame();
    // The Waiter loops never return, so a count below 2000 would mean that some of them are not
    // running.
    state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_FrameLoop2000Objects)->Unit(benchmark::kMillisecond);

void BM_Instantiate50NodeTemplate(benchmark::State& state) {
    Quiet quiet;
    World world;
    PlayerLoop loop(world);
    GameObject* tmpl = GameObject::CreateTemplate("Prefab");
    std::vector<Transform*> nodes{tmpl->transform()};
    for (int i = 1; i < 50; ++i) {
        // Integer division gives each parent up to three children: nodes 1 to 3 hang under node 0,
        // nodes 4 to 6 under node 1, and node 49 under node 16. With the root that makes 50 nodes,
        // 49 of them with a Spinner.
        GameObject* go = GameObject::Create(fmt::format("n{}", i), nodes[static_cast<size_t>(i - 1) / 3]);
        go->AddComponent<Spinner>();
        nodes.push_back(go->transform());
    }
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Instantiate(tmpl));
        // Copies are cleared in batches, with the clock stopped, to bound the world's size: 200
        // copies are 10,000 objects. The template is cloned again afterwards, so it must not be
        // among the roots destroyed here.
        if (++made % 200 == 0) {
            state.PauseTiming();
            for (GameObject* root : world.activeScene().GetRootGameObjects()) Destroy(root);
            loop.Frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate50NodeTemplate)->Unit(benchmark::kMicrosecond);

void MakeColliders(int count, float spread, bool triggers) {
    // The fixed seed gives every run the same layout for a given count and spread.
    RandomSource random(42);
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create(fmt::format("c{}", i));
        go->transform()->SetLocalPosition({random.Range(-spread, spread), random.Range(-spread * 1.7f, spread * 1.7f), 0});
        go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, random.Range(0.0f, 90.0f)));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f)});
        // With triggers on, even-numbered boxes are triggers and odd ones solid, so 200 colliders
        // split into 100 of each.
        box->isTrigger = triggers && i % 2 == 0;
    }
}

// Argument: colliders, spread so that as many lie near a point whatever their count (the cost
// should follow those, not the total).
void BM_PointQuery(benchmark::State& state) {
    Quiet quiet;
    World world;
    const int count = static_cast<int>(state.range(0));
    // The area grows with the square of spread, hence the root: 50 colliders give about 1.08, 500
    // give 3.4 and 5000 about 10.75, all at the same density.
    const float spread = 3.4f * std::sqrt(static_cast<float>(count) / 500.0f);
    MakeColliders(count, spread, false);
    RandomSource random(7);
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint({random.Range(-spread, spread), random.Range(-spread * 1.7f, spread * 1.7f)}));
}
BENCHMARK(BM_PointQuery)->ArgName("colliders")->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with one collider moved before every query, as while a piece is dragged.
void BM_PointQueryOneMoving(benchmark::State& state) {
    Quiet quiet;
    World world;
    const int count = static_cast<int>(state.range(0));
    const float spread = 3.4f * std::sqrt(static_cast<float>(count) / 500.0f);
    MakeColliders(count, spread, false);
    // Prefers a collider lying over the origin and falls back to the first root, so the count must
    // be at least one.
    Transform* moving = Physics2D::OverlapPointAll({0, 0}).empty() ? world.activeScene().GetRootGameObjects()[0]->transform()
                                                                    : Physics2D::OverlapPointAll({0, 0})[0]->transform();
    RandomSource random(7);
    for (auto _ : state) {
        moving->SetLocalPosition({random.Range(-spread, spread), moving->localPosition().y, moving->localPosition().z});
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({random.Range(-spread, spread), random.Range(-spread * 1.7f, spread * 1.7f)}));
    }
}
BENCHMARK(BM_PointQueryOneMoving)->ArgName("colliders")->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with the collider dragged a little each time, as a finger moves a decoration: it mostly
// stays in the grid cells it was in.
void BM_PointQueryOneDragged(benchmark::State& state) {
    Quiet quiet;
    World world;
    const int count = static_cast<int>(state.range(0));
    const float spread = 3.4f * std::sqrt(static_cast<float>(count) / 500.0f);
    MakeColliders(count, spread, false);
    Transform* moving = world.activeScene().GetRootGameObjects()[0]->transform();
    RandomSource random(7);
    float step = 0.01f;
    for (auto _ : state) {
        Vector3 at = moving->localPosition();
        // Turns back before leaving the field: with spread 3.4, x at 3.395 would reach 3.405, so
        // the step flips and x becomes 3.385.
        if (std::abs(at.x + step) > spread) step = -step;
        moving->SetLocalPosition({at.x + step, at.y, at.z});
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({random.Range(-spread, spread), random.Range(-spread * 1.7f, spread * 1.7f)}));
    }
}
BENCHMARK(BM_PointQueryOneDragged)->ArgName("colliders")->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TriggerStep200Colliders(benchmark::State& state) {
    Quiet quiet;
    World world;
    MakeColliders(200, 3.4f, true);
    Physics2D& physics = world.Service<Physics2D>();
    // The first step meets every overlap as new, so it runs untimed. Nothing moves afterwards, and
    // the timed steps all see the same layout.
    physics.FixedStep();
    for (auto _ : state) physics.FixedStep();
}
BENCHMARK(BM_TriggerStep200Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
