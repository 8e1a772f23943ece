// One frame of the knife sandbox: a physics step plus all knife logic (the knives, the
// controller, the touch input), with 10 knives stuck around the walls and one flying.
// Time is microseconds per frame; allocs_per_frame counts heap allocations per steady frame
// (goal 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/PlayerInputSystem.h"
#include "game/world/objects/CollisionObject.h"

using namespace engine;

namespace {

constexpr int kStuckKnives = 10;
constexpr float kFlyerSpeed = 4.0f;  // above the kitchen knife's minimum force of 3
const Vector3 kFlyerStart{-3, 6, 0};

GameObject* Wall(const char* name, Vector3 center, Vector3 size, CollisionMaterial* material) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<CollisionObject>()->collisionMaterial = material;
    return go;
}

Knife* NewKnife(Vector3 position) {
    GameObject* original = Assets::LoadTemplate("templates/knives/KitchenKnife");
    return Instantiate(original, position, Quaternion::identity())->GetComponent<Knife>();
}

struct Sandbox {
    std::unique_ptr<CollisionMaterial> wood = std::make_unique<CollisionMaterial>();
    Knife* flyer = nullptr;

    Sandbox() {
        World::Reset();
        Player::Get().Reset();
        Project::Get().Load();
        auto* camera = GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 6, -20});
        camera->AddComponent<Camera>();
        auto* services = GameObject::Create("Services");
        services->AddComponent<KnifeController>();
        services->AddComponent<PlayerInputSystem>()->IsActive = true;

        GameObject* floor = Wall("Floor", {0, -0.5f, 0}, {20, 1, 1}, wood.get());
        GameObject* left = Wall("Left", {-9.5f, 7, 0}, {1, 16, 1}, wood.get());
        GameObject* right = Wall("Right", {9.5f, 7, 0}, {1, 16, 1}, wood.get());
        for (int i = 0; i < kStuckKnives; ++i) {
            GameObject* wall = i < 4 ? floor : (i < 7 ? left : right);
            const float t = static_cast<float>(i % 4);
            Vector3 at =
                wall == floor ? Vector3(-6 + 4 * t, 0, 0) : Vector3(wall == left ? -9 : 9, 3 + 3 * t, 0);
            Vector3 normal =
                wall == floor ? Vector3::up() : (wall == left ? Vector3::right() : Vector3::left());
            Knife* knife = NewKnife(at);
            knife->Init(nullptr);
            auto point = std::make_shared<TransformPointData>(
                wall->transform(), wall->transform()->InverseTransformPoint(at), normal);
            knife->PlaceTo(point);
        }
        flyer = NewKnife(kFlyerStart);
        flyer->Init(nullptr);
        flyer->rigidbody->SetUseGravity(false);
        flyer->PlaceTo(std::make_shared<TransformPointData>(floor->transform()));
        flyer->transform()->SetPosition(kFlyerStart);
        flyer->Throw({kFlyerSpeed, 0.001f, 0}, Vector3::forward());
        // Warm up: the launch ends, lists and the physics caches reach their steady size.
        Player::Get().RunFrames(30, Time::fixedDeltaTime);
    }
    ~Sandbox() { World::Reset(); }

    // Far from every wall the flyer goes back to its start, still flying and spinning.
    void KeepFlyerInTheOpen() {
        if (flyer->transform()->position().x < 3.0f) return;
        flyer->rigidbody->SetPosition(kFlyerStart);
    }
};

void KnifeSandboxFrame(benchmark::State& state) {
    Sandbox sandbox;
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sandbox.KeepFlyerInTheOpen();
        const long long before = bench_support::Allocations();
        state.ResumeTiming();
        Player::Get().Step(Time::fixedDeltaTime);  // one physics step per frame
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // 1 while the benchmark measured what it should: the one free knife still in flight.
    state.counters["flyer_free"] = sandbox.flyer->IsStucked() || sandbox.flyer->IsFailed() ? 0.0 : 1.0;
}

}  // namespace

BENCHMARK(KnifeSandboxFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
