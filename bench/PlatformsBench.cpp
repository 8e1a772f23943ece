// A chunk with moving platforms: a path-driven body (loop with waving), a path mover, a
// motor-driven mill and a 6 x 3 grid platform, above the knife sandbox whose knife is thrown
// across again and again. One iteration is one frame: the throw when due, a physics step, the
// knife logic and every platform's logic. The baseline is the same sandbox with the same shapes
// standing still as plain static colliders, so the difference is what the platforms cost.
// Time is microseconds per frame; allocs_per_frame counts heap allocations per steady frame
// (goal 0).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/KnifeSandbox.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/objects/platforms/GridPlatform.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"
#include "game/world/objects/platforms/MillPlatform.h"
#include "game/world/objects/platforms/PathMover.h"
#include "game/world/objects/platforms/PhysicsMovingPlatform.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

using namespace engine;

namespace {

constexpr int kStuckKnives = 4;
constexpr int kWarmFrames = 3000;  // the physics caches grow on the first contacts of new pairs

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

// The platforms, moving or (baseline) as still colliders of the same shapes in the same places.
struct Chunk {
    GridPlatformBlocks blocks;
    GameObject* blockTemplate = nullptr;

    Chunk(CollisionMaterial* wood, bool moving) {
        auto* root = GameObject::Create("MovingPlatform");
        root->SetActive(false);
        GameObject* body = Box("Body", root->transform(), {-5, 11, 0}, {3, 0.5f, 1}, wood);
        if (moving) {
            auto* path = root->AddComponent<WayPointPath>();
            path->points = {{-5, 11, 0}, {-1, 11, 0}, {-1, 13, 0}};
            auto* platform = root->AddComponent<PhysicsMovingPlatform>();
            platform->rigidbody = Kinematic(body);
            platform->path = path;
            platform->collisionObject = body->GetComponent<CollisionObject>();
            platform->placeTransformNotificationReciever =
                body->GetComponent<PlaceTransformNotificationReciever>();
            platform->moveSpeed = 2.0f;
            platform->stopTime = 0.3f;
            platform->moveOnlyWithKnife = false;
            platform->wavingAmplitude = {0.1f, 0.2f};
            platform->wavingFrequency = {2.0f, 3.0f};
        }
        root->SetActive(true);

        auto* moverRoot = GameObject::Create("PathMover");
        moverRoot->SetActive(false);
        GameObject* moved = Box("Moved", moverRoot->transform(), {4, 12, 0}, {2, 0.5f, 1}, wood);
        if (moving) {
            auto* path = moverRoot->AddComponent<WayPointPath>();
            path->points = {{4, 12, 0}, {7, 12, 0}};
            auto* mover = moverRoot->AddComponent<PathMover>();
            mover->moveTransform = moved->transform();
            mover->path = path;
            mover->moveSpeed = 1.5f;
            mover->stopTime = 0.2f;
        }
        moverRoot->SetActive(true);

        GameObject* wheel = Box("Wheel", nullptr, {0, 9, 0}, {3, 0.5f, 1}, wood);
        if (moving) {
            wheel->SetActive(false);
            RigidBody* wheelBody = Kinematic(wheel);
            wheelBody->SetIsKinematic(false);
            wheelBody->SetMass(1.0f);
            wheelBody->SetUseGravity(false);
            wheelBody->SetConstraints(RigidbodyConstraints::FreezePosition |
                                      RigidbodyConstraints::FreezeRotationX |
                                      RigidbodyConstraints::FreezeRotationY);
            auto* mill = wheel->AddComponent<MillPlatform>();
            mill->rigidbody = wheelBody;
            mill->collisionObject = wheel->GetComponent<CollisionObject>();
            mill->placeTransformNotificationReciever =
                wheel->GetComponent<PlaceTransformNotificationReciever>();
            mill->useRotationMotor = true;
            wheel->SetActive(true);
        }

        // The grid: 6 x 3 cells of 1, high on the right; the baseline has its boxes directly.
        auto* gridObject = GameObject::Create("Grid");
        gridObject->transform()->SetPosition({-8, 14, 0});
        if (moving) {
            blockTemplate = Box("Block", nullptr, {0, -50, 0}, {1, 1, 1}, wood);
            blockTemplate->SetTag(std::string(GridPlatform::GRID_TAG));
            for (GridPlatformBlocks::Template* slot :
                 {&blocks.topLeft, &blocks.topCenter, &blocks.topRight, &blocks.middleLeft,
                  &blocks.middleCenter, &blocks.middleRight, &blocks.bottomLeft, &blocks.bottomCenter,
                  &blocks.bottomRight})
                *slot = blockTemplate;
            auto* grid = gridObject->AddComponent<GridPlatform>();
            grid->size = {6, 3};
            grid->matrix.assign(18, 1);
            grid->blocks.emplace_back(&blocks);
            grid->RebuildFromMatrix(false);
        } else {
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 3; ++j)
                    Box("Block", gridObject->transform(), {i + 0.5f, j + 0.5f, 0}, {1, 1, 1}, wood);
        }
    }
};

void Run(benchmark::State& state, bool moving) {
    bench_support::Sandbox sandbox(kStuckKnives);
    Chunk chunk(sandbox.wood.get(), moving);
    for (int i = 0; i < kWarmFrames; ++i) sandbox.Frame();
    long long frames = 0, allocations = 0;
    const long long throwsBefore = sandbox.throws;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        bench_support::tracing = true;
        sandbox.Frame();
        bench_support::tracing = false;
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["throws"] = static_cast<double>(sandbox.throws - throwsBefore);
    if (sandbox.throws == 0) state.SkipWithError("the knife was not thrown");
}

void PlatformsChunkFrame(benchmark::State& state) {
    Run(state, true);
}

void PlatformsStillBaselineFrame(benchmark::State& state) {
    Run(state, false);
}

}  // namespace

BENCHMARK(PlatformsStillBaselineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlatformsChunkFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
