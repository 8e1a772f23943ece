// Step cost of the physics layer beside the same scene on raw Bullet, and heap
// allocations per steady step.
//
// Scenes:
//  - BM_PhysicsStep: N unit boxes resting on a static floor in a grid, kept awake (so every
//    step simulates all of them) and each touching the floor, so every step also produces N
//    contact pairs and N stay events for the layer to track.
//  - BM_PhysicsStepFast: N boxes 0.2 across slammed into the floor at 20 m/s every step, so
//    every body is fast: the layer sweeps its shape, raw Bullet runs its own swept motion
//    (a sphere at the centre) with the same threshold and radius.
//  - BM_ThrowStickCycle: a two-part compound body (a knife) thrown at a wall, turned
//    kinematic where it hits, taken back and thrown again; the layer alone.
//  - BM_CompositePointTest: the camera confiner's point tests on a composite 2D collider.
// Counters: layer_us and raw_us per step, ratio = layer / raw (goal: at most 1.3),
// allocs_per_step (every heap allocation during layer steps, Bullet's included, goal 0) and
// bullet_requests_per_step (blocks Bullet asked its allocator for during layer steps, served
// from its free lists once warm).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 60;
constexpr float kSpacing = 1.5f;

engine::Vector3 GridPlace(int i, int n, float size) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float spacing = kSpacing * size;
    const float half = static_cast<float>(side - 1) * spacing * 0.5f;
    return {static_cast<float>(i % side) * spacing - half, 0.5f * size, static_cast<float>(i / side) * spacing - half};
}

constexpr float kSlam = -20.0f;  // m/s into the floor, in the fast scene

// The scene through the engine: components on game objects.
struct LayerScene {
    LayerScene(int n, float size, bool fast) : fast(fast) {
        engine::World::Reset();
        engine::Player::Get().Reset();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        for (int i = 0; i < n; ++i) {
            engine::GameObject* box = engine::GameObject::Create("Box");
            box->transform()->SetPosition(GridPlace(i, n, size));
            box->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3::one() * size);
            auto* body = box->AddComponent<engine::RigidBody>();
            body->SetSleepThreshold(0.0f);
            bodies.push_back(body);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    ~LayerScene() { engine::World::Reset(); }
    void Step() {
        if (fast)
            for (engine::RigidBody* b : bodies) b->SetVelocity({0, kSlam, 0});
        engine::Physics::Simulate(kStep);
    }

    bool fast;
    std::vector<engine::RigidBody*> bodies;
};

// The same scene on Bullet alone, set up as the layer sets up its own world.
struct RawScene {
    RawScene(int n, float size, bool fast)
        : fast(fast),
          config(Info()),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          floorShape(btVector3(200, 0.5f, 200)),
          boxShape(btVector3(0.5f, 0.5f, 0.5f) * size) {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setFriction(btScalar(0.7746));
        world.addRigidBody(floor.get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
            const engine::Vector3 p = GridPlace(i, n, size);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setFriction(btScalar(0.7746));
            body->setSleepingThresholds(0, 0);
            body->setCcdMotionThreshold(size * 0.5f);
            body->setCcdSweptSphereRadius(size * 0.5f);
            world.addRigidBody(body.get());
            boxes.push_back(std::move(body));
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    ~RawScene() {
        for (auto& b : boxes) world.removeRigidBody(b.get());
        world.removeRigidBody(floor.get());
    }
    void Step() {
        if (fast)
            for (auto& b : boxes) {
                b->setLinearVelocity(btVector3(0, kSlam, 0));
                b->activate(true);
            }
        world.stepSimulation(kStep, 0);
    }
    static btDefaultCollisionConstructionInfo Info() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }

    bool fast;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape floorShape;
    btBoxShape boxShape;
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
};

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Heap allocations over a stretch of code, and Bullet's requests to its allocator there.
struct AllocationCount {
    long long heap = 0;
    long long bullet = 0;
    template <class F>
    void Measure(F&& f) {
        const long long before = bench_support::Allocations();
        const long long bulletBefore = engine::BulletAllocator::requests();
        bench_support::tracing = true;
        f();
        bench_support::tracing = false;
        heap += bench_support::Allocations() - before;
        bullet += engine::BulletAllocator::requests() - bulletBefore;
    }
    void Report(benchmark::State& state, double steps) const {
        state.counters["allocs_per_step"] = static_cast<double>(heap) / steps;
        state.counters["bullet_requests_per_step"] = static_cast<double>(bullet) / steps;
    }
};

// Each iteration steps both scenes once; the reported time is the layer's step.
void SideBySide(benchmark::State& state, float size, bool fast) {
    const int n = static_cast<int>(state.range(0));
    RawScene raw(n, size, fast);
    LayerScene layer(n, size, fast);
    double rawTime = 0, layerTime = 0;
    AllocationCount allocations;
    for (auto _ : state) {
        rawTime += Seconds([&] { raw.Step(); });
        double t = 0;
        allocations.Measure([&] { t = Seconds([&] { layer.Step(); }); });
        layerTime += t;
        state.SetIterationTime(t);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTime / steps * 1e6;
    state.counters["layer_us"] = layerTime / steps * 1e6;
    state.counters["ratio"] = layerTime / rawTime;
    allocations.Report(state, steps);
}

void BM_PhysicsStep(benchmark::State& state) { SideBySide(state, 1.0f, false); }
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepFast(benchmark::State& state) { SideBySide(state, 0.2f, true); }
BENCHMARK(BM_PhysicsStepFast)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Turns the body kinematic where it hits, as a sticking knife does.
class Sticks : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision&) override {
        GetComponent<engine::RigidBody>()->SetIsKinematic(true);
        stuck = true;
    }
    bool stuck = false;
};

// A knife of two boxes in front of a wall: thrown at 24 m/s, it sticks, is taken back and
// thrown again. Each iteration is one step of that cycle.
void BM_ThrowStickCycle(benchmark::State& state) {
    engine::World::Reset();
    engine::Player::Get().Reset();
    engine::Physics::gravity = engine::Vector3::zero();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({3, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 10, 4});
    const engine::Vector3 start(1.7f, 0, 0);
    engine::GameObject* knife = engine::GameObject::Create("Knife");
    knife->transform()->SetPosition(start);
    auto* body = knife->AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    for (float y : {0.05f, -0.05f}) {
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform()->SetParent(knife->transform(), false);
        part->transform()->SetLocalPosition({0, y, 0});
        part->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.08f, 0.08f});
    }
    auto* sticks = knife->AddComponent<Sticks>();
    int phase = 0;  // steps since the throw, or -1 while stuck
    auto step = [&] {
        if (phase == 0) {
            sticks->stuck = false;
            body->SetIsKinematic(false);
            body->SetVelocity({24, 0, 0});
            body->SetAngularVelocity({0, 0, 15});
        }
        engine::Physics::Simulate(kStep);
        ++phase;
        if (sticks->stuck || phase > 20) {
            body->SetIsKinematic(true);
            body->SetPosition(start);
            body->SetRotation(engine::Quaternion::identity());
            phase = 0;
        }
    };
    for (int i = 0; i < 100; ++i) step();  // warm: every pair and buffer exists once
    AllocationCount allocations;
    for (auto _ : state) allocations.Measure(step);
    allocations.Report(state, static_cast<double>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_ThrowStickCycle)->Unit(benchmark::kMicrosecond);

// An L of a polygon and a box under a composite, tested at a point moving along a line
// (a camera in flight).
void BM_CompositePointTest(benchmark::State& state) {
    engine::World::Reset();
    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* composite = level->AddComponent<engine::CompositeCollider2D>();
    engine::GameObject* foot = engine::GameObject::Create("Foot");
    foot->transform()->SetParent(level->transform(), false);
    foot->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    engine::GameObject* upright = engine::GameObject::Create("Upright");
    upright->transform()->SetParent(level->transform(), false);
    upright->transform()->SetLocalPosition({0.5f, 1, 0});
    upright->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    (void)composite->OverlapPoint({0, 0});  // builds the merged shape once
    float x = 0;
    int inside = 0;
    AllocationCount allocations;
    for (auto _ : state) {
        x = x > 3 ? -1 : x + 0.01f;
        allocations.Measure([&] {
            inside += composite->OverlapPoint({x, 0.5f}) ? 1 : 0;
            benchmark::DoNotOptimize(composite->ClosestPoint({x, 0.5f}));
        });
    }
    benchmark::DoNotOptimize(inside);
    allocations.Report(state, static_cast<double>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_CompositePointTest);

}  // namespace

BENCHMARK_MAIN();
