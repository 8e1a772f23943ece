// The busiest chunk of the levels: two hanging ropes, three moving platforms (a path-driven
// body, a path mover, a motor-driven mill), a 6 x 3 grid platform, a glass pane and a rotating
// saw, around the knife sandbox whose knife is thrown across again and again. One iteration is
// one frame: the throw when due, a physics step, the knife logic and every object's logic. The
// baseline is the same sandbox with the same shapes standing still as plain static colliders,
// so the difference is what the busy objects cost (goal: under 1 ms a frame in all).
// allocs_per_frame counts heap allocations per steady frame (goal 0).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/KnifeSandbox.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/objects/destructibles/glass/BreakableSurface.h"
#include "game/world/objects/platforms/GridPlatform.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"
#include "game/world/objects/platforms/MillPlatform.h"
#include "game/world/objects/platforms/PathMover.h"
#include "game/world/objects/platforms/PhysicsMovingPlatform.h"
#include "game/world/objects/ropes/DynamicRope.h"
#include "game/world/objects/traps/RotatingDamager.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

using namespace engine;

namespace {

// Both runs hand this count to the sandbox, so the busy chunk and its baseline start from the same
// setup.
constexpr int kStuckKnives = 4;
constexpr int kWarmFrames = 3000;  // the physics caches grow on the first contacts of new pairs

// Size goes to the collider, not to the transform's scale, and with a null parent the local
// position is the world position. The receiver is added for every box because MovingPlatform and
// Mill fetch it back from the box with GetComponent.
GameObject* Box(const char* name, Transform* parent, Vector3 localPosition, Vector3 size,
                CollisionMaterial* material) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<CollisionObject>()->collisionMaterial = material;
    go->AddComponent<PlaceTransformNotificationReciever>();
    return go;
}

RigidBody* Kinematic(GameObject* go) {
    auto* body = go->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    return body;
}

// The root stays inactive until the body, path and receiver are wired, so the platform goes active
// with all its references set. The path starts at the box's own position, then runs 4 units right
// and 2 up.
void MovingPlatform(CollisionMaterial* wood) {
    auto* root = GameObject::Create("MovingPlatform");
    root->SetActive(false);
    GameObject* body = Box("Body", root->transform(), {-5, 11, 0}, {3, 0.5f, 1}, wood);
    auto* path = root->AddComponent<WayPointPath>();
    path->points = {{-5, 11, 0}, {-1, 11, 0}, {-1, 13, 0}};
    auto* platform = root->AddComponent<PhysicsMovingPlatform>();
    platform->rigidbody = Kinematic(body);
    platform->path = path;
    platform->collisionObject = body->GetComponent<CollisionObject>();
    platform->placeTransformNotificationReciever = body->GetComponent<PlaceTransformNotificationReciever>();
    platform->moveSpeed = 2.0f;
    platform->stopTime = 0.3f;
    platform->moveOnlyWithKnife = false;
    root->SetActive(true);
}

// Unlike MovingPlatform, this box gets no RigidBody: the mover is given its transform instead.
void Mover(CollisionMaterial* wood) {
    auto* root = GameObject::Create("PathMover");
    root->SetActive(false);
    GameObject* moved = Box("Moved", root->transform(), {4, 12, 0}, {2, 0.5f, 1}, wood);
    auto* path = root->AddComponent<WayPointPath>();
    path->points = {{4, 12, 0}, {7, 12, 0}};
    auto* mover = root->AddComponent<PathMover>();
    mover->moveTransform = moved->transform();
    mover->path = path;
    mover->moveSpeed = 1.5f;
    mover->stopTime = 0.2f;
    root->SetActive(true);
}

// There is no root object here, so the wheel itself is switched off while its body and platform
// are set up.
void Mill(CollisionMaterial* wood) {
    GameObject* wheel = Box("Wheel", nullptr, {0, 9, 0}, {3, 0.5f, 1}, wood);
    wheel->SetActive(false);
    RigidBody* body = Kinematic(wheel);
    // Undoes the flag Kinematic has just set: the helper only serves to add the body, which has to
    // be dynamic for a motor to turn it.
    body->SetIsKinematic(false);
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    // Leaves rotation about Z as the only free movement, so the wheel turns in place around (0, 9,
    // 0).
    body->SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                         RigidbodyConstraints::FreezeRotationY);
    auto* mill = wheel->AddComponent<MillPlatform>();
    mill->rigidbody = body;
    mill->collisionObject = wheel->GetComponent<CollisionObject>();
    mill->placeTransformNotificationReciever = wheel->GetComponent<PlaceTransformNotificationReciever>();
    mill->useRotationMotor = true;
    wheel->SetActive(true);
}

// The link count and length are set before Generate, which is called last.
void Rope(Vector3 top, int links, float length) {
    GameObject* go = GameObject::Create("Rope");
    go->transform()->SetPosition(top);
    auto* rope = go->AddComponent<DynamicRope>();
    rope->chainsCount = links;
    rope->SetLength(length);
    rope->Generate();
}

// The pane gets its size from the scale, while its baseline box has the same numbers as collider
// size. BreakableSurface is added after the filter, renderer, collider and body, all before the
// object goes active.
void Pane(Vector3 at) {
    GameObject* go = GameObject::Create("Pane");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({2, 1.5f, 0.1f});
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    go->AddComponent<MeshCollider>();
    Kinematic(go);
    go->AddComponent<Shard::BreakableSurface>();
    go->SetActive(true);
}

void Saw(Vector3 at) {
    GameObject* go = GameObject::Create("Saw");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* damager = go->AddComponent<RotatingDamager>();
    damager->rigidbody = Kinematic(go);
    damager->rotatinonSpeed = {0, 0, 180};
    damager->attackPower = 1;
    go->AddComponent<BoxCollider>()->SetSize({2, 0.3f, 1});
    go->SetActive(true);
}

// The busy objects, or (baseline) still colliders of the same shapes in the same places.
struct Chunk {
    // The grid is given the address of this member, so a Chunk has to stay alive and in place
    // while frames are stepped.
    GridPlatformBlocks blocks;

    Chunk(CollisionMaterial* wood, bool busy) {
        if (busy) {
            MovingPlatform(wood);
            Mover(wood);
            Mill(wood);
            Rope({-3, 16, 0}, 6, 3.0f);
            Rope({3, 16, 0}, 6, 3.0f);
            Pane({8, 15, 0});
            Saw({-8, 10, 0});
        } else {
            // These positions and sizes repeat by hand what the builders above use. Change both
            // together, or the two benchmarks no longer compare the same shapes.
            Box("Body", nullptr, {-5, 11, 0}, {3, 0.5f, 1}, wood);
            Box("Moved", nullptr, {4, 12, 0}, {2, 0.5f, 1}, wood);
            Box("Wheel", nullptr, {0, 9, 0}, {3, 0.5f, 1}, wood);
            // A rope hung at y 16 with length 3 reaches down to 13, so its still box is centred at
            // 16 - 3 / 2 = 14.5.
            Box("Rope", nullptr, {-3, 14.5f, 0}, {0.2f, 3, 0.2f}, wood);
            Box("Rope", nullptr, {3, 14.5f, 0}, {0.2f, 3, 0.2f}, wood);
            Box("Pane", nullptr, {8, 15, 0}, {2, 1.5f, 0.1f}, wood);
            Box("Saw", nullptr, {-8, 10, 0}, {2, 0.3f, 1}, wood);
        }
        // The grid: 6 x 3 cells of 1, high on the left; the baseline has its boxes directly.
        auto* gridObject = GameObject::Create("Grid");
        gridObject->transform()->SetPosition({-12, 14, 0});
        if (busy) {
            // One block serves as the template for all nine slots. It is parked at y -50, far
            // below the rest of the chunk.
            GameObject* block = Box("Block", nullptr, {0, -50, 0}, {1, 1, 1}, wood);
            block->SetTag(std::string(GridPlatform::GRID_TAG));
            for (GridPlatformBlocks::Template* slot :
                 {&blocks.topLeft, &blocks.topCenter, &blocks.topRight, &blocks.middleLeft, &blocks.middleCenter,
                  &blocks.middleRight, &blocks.bottomLeft, &blocks.bottomCenter, &blocks.bottomRight})
                *slot = block;
            auto* grid = gridObject->AddComponent<GridPlatform>();
            grid->size = {6, 3};
            // One entry per cell, 6 x 3 = 18, all filled; a change of size needs a matching count
            // here. Size, matrix and blocks are all set before the rebuild.
            grid->matrix.assign(18, 1);
            grid->blocks.emplace_back(&blocks);
            grid->RebuildFromMatrix(false);
        } else {
            // Cells are centred on half units: cell (0, 0) lies at local (0.5, 0.5), which is
            // world (-11.5, 14.5), and cell (5, 2) at world (-6.5, 16.5).
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 3; ++j)
                    Box("Block", gridObject->transform(), {i + 0.5f, j + 0.5f, 0}, {1, 1, 1}, wood);
        }
    }
};

// The sandbox comes first because the chunk's boxes use its wood material. The warm-up frames run
// before the timed loop, so they add neither time nor allocations to the results.
void Run(benchmark::State& state, bool busy) {
    bench_support::Sandbox sandbox(kStuckKnives);
    Chunk chunk(sandbox.wood.get(), busy);
    for (int i = 0; i < kWarmFrames; ++i) sandbox.Frame();
    long long frames = 0, allocations = 0;
    const long long throwsBefore = sandbox.throws;
    for (auto _ : state) {
        // The count is read right around the frame, so allocations made between iterations are
        // left out.
        const long long before = bench_support::Allocations();
        bench_support::tracing = true;
        sandbox.Frame();
        bench_support::tracing = false;
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    // A fraction, so a rare allocation still shows: 3 in 1000 frames gives 0.003.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["throws"] = static_cast<double>(sandbox.throws - throwsBefore);
    // Tests the total, warm-up included, since a short measured run may have no throw due.
    if (sandbox.throws == 0) state.SkipWithError("the knife was not thrown");
}

void BusyChunkFrame(benchmark::State& state) {
    Run(state, true);
}

void BusyChunkStillBaselineFrame(benchmark::State& state) {
    Run(state, false);
}

}  // namespace

BENCHMARK(BusyChunkStillBaselineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyChunkFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Keeps lesser log lines out of the benchmark's console report.
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
