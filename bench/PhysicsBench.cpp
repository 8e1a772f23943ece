// Step cost of the physics layer beside the same scene on raw Bullet, and heap
// allocations per steady step.
//
// Scene: N unit boxes resting on a static floor in a grid, kept awake (so every step
// simulates all of them) and each touching the floor, so every step also produces N
// contact pairs and N stay events for the layer to track.
// Counters: layer_us and raw_us per step, ratio = layer / raw (goal: at most 1.3),
// allocs_per_step (global operator new during layer steps, goal 0) and
// bullet_allocs_per_step (Bullet's own allocator during layer steps).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

// ---- counting allocations ----

namespace {
std::atomic<long long> newCalls{0};
std::atomic<long long> bulletCalls{0};

void* CountedMalloc(size_t n) {
    ++newCalls;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAligned(size_t n, std::align_val_t a) {
    ++newCalls;
    const size_t align = static_cast<size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* BulletAlloc(size_t n) {
    ++bulletCalls;
    return std::malloc(n);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

void* operator new(size_t n) { return CountedMalloc(n); }
void* operator new[](size_t n) { return CountedMalloc(n); }
void* operator new(size_t n, std::align_val_t a) { return CountedAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return CountedAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 60;
constexpr float kSpacing = 1.5f;

const bool bulletCounting = [] {
    // Bullet's aligned allocator sits on top of this one, so frees match either way.
    btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    return true;
}();

engine::Vector3 GridPlace(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float half = static_cast<float>(side - 1) * kSpacing * 0.5f;
    return {static_cast<float>(i % side) * kSpacing - half, 0.5f, static_cast<float>(i / side) * kSpacing - half};
}

// The scene through the engine: components on game objects.
struct LayerScene {
    explicit LayerScene(int n) {
        engine::World::Reset();
        engine::Player::Get().Reset();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        for (int i = 0; i < n; ++i) {
            engine::GameObject* box = engine::GameObject::Create("Box");
            box->transform()->SetPosition(GridPlace(i, n));
            box->AddComponent<engine::BoxCollider>();
            box->AddComponent<engine::RigidBody>()->SetSleepThreshold(0.0f);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    ~LayerScene() { engine::World::Reset(); }
    void Step() { engine::Physics::Simulate(kStep); }
};

// The same scene on Bullet alone, set up as the layer sets up its own world.
struct RawScene {
    explicit RawScene(int n)
        : config(Info()),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          floorShape(btVector3(200, 0.5f, 200)),
          boxShape(btVector3(0.5f, 0.5f, 0.5f)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setFriction(btScalar(0.7746));
        world.addRigidBody(floor.get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
            const engine::Vector3 p = GridPlace(i, n);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setFriction(btScalar(0.7746));
            body->setSleepingThresholds(0, 0);
            world.addRigidBody(body.get());
            boxes.push_back(std::move(body));
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    ~RawScene() {
        for (auto& b : boxes) world.removeRigidBody(b.get());
        world.removeRigidBody(floor.get());
    }
    void Step() { world.stepSimulation(kStep, 0); }
    static btDefaultCollisionConstructionInfo Info() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }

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

// Each iteration steps both scenes once; the reported time is the layer's step.
void BM_PhysicsStep(benchmark::State& state) {
    (void)bulletCounting;
    const int n = static_cast<int>(state.range(0));
    RawScene raw(n);
    LayerScene layer(n);
    double rawTime = 0, layerTime = 0;
    long long allocations = 0, bulletAllocations = 0;
    for (auto _ : state) {
        rawTime += Seconds([&] { raw.Step(); });
        const long long before = newCalls.load(), bulletBefore = bulletCalls.load();
        const double t = Seconds([&] { layer.Step(); });
        allocations += newCalls.load() - before;
        bulletAllocations += bulletCalls.load() - bulletBefore;
        layerTime += t;
        state.SetIterationTime(t);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTime / steps * 1e6;
    state.counters["layer_us"] = layerTime / steps * 1e6;
    state.counters["ratio"] = layerTime / rawTime;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocations) / steps;
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
