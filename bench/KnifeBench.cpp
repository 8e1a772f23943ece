// The knife sandbox: 10 knives stuck around the walls and one knife thrown again and again,
// each time from where it stuck, as a player throws it; after a bounce or a lost flight it is
// placed back on its spawn point, as a level respawns it. One iteration is one frame: the
// throw when one is due, a physics step and all knife logic (the knives, the controller, the
// touch input). Time is microseconds per frame; allocs_per_frame counts heap allocations per
// steady frame and allocs_per_throw per throw cycle (goal 0 for both).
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
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/TransformPointData.h"

using namespace engine;

namespace {

constexpr int kStuckKnives = 10;
const Vector3 kSpawnAt{0, 0, 0};                   // on the floor, in the middle
constexpr float kThrowX = 12.0f, kThrowY = 7.0f;   // across to the other side wall (minimum force 3)
constexpr float kHighY = 7.0f, kLowThrowY = 2.0f;  // from high on a wall a flatter throw keeps it inside
constexpr int kRestFrames = 20;                    // a stuck knife waits this long before its next throw
constexpr int kLostFrames = 240;                   // a flight this long is lost: the knife is placed back
constexpr int kWarmCycles = 6;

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
    GameObject* floor = nullptr;
    int frames = 0;       // since the last throw or placing
    bool toRight = true;  // the side the next throw from the floor goes to
    long long throws = 0, sticks = 0, placings = 0;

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

        floor = Wall("Floor", {0, -0.5f, 0}, {20, 1, 1}, wood.get());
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
            knife->PlaceTo(TransformPointData::Make(wall->transform(),
                                                    wall->transform()->InverseTransformPoint(at), normal));
        }
        flyer = NewKnife(kSpawnAt);
        flyer->Init(nullptr);
        flyer->ReactedToCollision.Subscribe([this](const CollisionInfo& info) { sticks += info.isStucked; });
        PlaceBack();
        // Warm up: a few throw cycles, so that lists and the physics caches reach their steady size.
        while (throws < kWarmCycles && Time::frameCount < 10000) Frame();
    }
    ~Sandbox() { World::Reset(); }

    // The spawn point on the floor, as a level places the knife after a failed throw.
    void PlaceBack() {
        flyer->PlaceTo(TransformPointData::Make(
            floor->transform(), floor->transform()->InverseTransformPoint(kSpawnAt), Vector3::up()));
        flyer->transform()->SetPosition(kSpawnAt);
        frames = 0;
        ++placings;
    }

    // What the player and the level do in a frame, then the frame.
    void Frame() {
        ++frames;
        if (flyer->IsStucked() && !flyer->IsLaunching() && frames > kRestFrames) {
            // From a side wall back to the other side; from the floor to each side in turn.
            const float x = flyer->transform()->position().x;
            const bool right = x < -1.0f ? true : (x > 1.0f ? false : (toRight = !toRight));
            const float up = flyer->transform()->position().y > kHighY ? kLowThrowY : kThrowY;
            flyer->Throw({right ? kThrowX : -kThrowX, up, 0}, Vector3::forward());
            frames = 0;
            ++throws;
        } else if (!flyer->IsStucked() && (flyer->IsFailed() || frames > kLostFrames)) {
            PlaceBack();
        }
        Player::Get().Step(Time::fixedDeltaTime);  // one physics step per frame
    }
};

void KnifeSandboxFrame(benchmark::State& state) {
    Sandbox sandbox;
    long long frames = 0, allocations = 0;
    const long long throwsBefore = sandbox.throws, sticksBefore = sandbox.sticks;
    const long long placingsBefore = sandbox.placings;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        bench_support::tracing = true;
        sandbox.Frame();
        bench_support::tracing = false;
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    const auto throws = static_cast<double>(sandbox.throws - throwsBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_throw"] = throws > 0 ? static_cast<double>(allocations) / throws : 0.0;
    state.counters["throws"] = throws;
    state.counters["sticks"] = static_cast<double>(sandbox.sticks - sticksBefore);
    state.counters["placed_back"] = static_cast<double>(sandbox.placings - placingsBefore);
    if (sandbox.throws == 0 || sandbox.sticks == 0) state.SkipWithError("the knife was not thrown and stuck");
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
