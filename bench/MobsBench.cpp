// A chunk with 10 mobs of mixed kinds above the knife sandbox whose knife is thrown across
// again and again: four walkers on back-and-forth paths, two animated walkers on paths, an
// avoiding walker on a path, an attacker hitting a tagged target, a knife chaser and a healer
// looking after a wounded target. One iteration is one frame: the throw when due, a physics
// step, the knife logic and every body's and module's logic. The baseline is the same sandbox
// with the mobs' bodies standing still as plain kinematic boxes, so the difference is what the
// mobs cost. Time is microseconds per frame; allocs_per_frame counts heap allocations per
// steady frame (goal 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/KnifeSandbox.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/mobs/ai/MobKnifeFollowerAIModule.h"
#include "game/world/mobs/ai/MobPathMoverAIModule.h"
#include "game/world/mobs/ground/AnimatedGroundMob.h"
#include "game/world/mobs/ground/AttackingGroundMob.h"
#include "game/world/mobs/ground/AvoidingGroundMob.h"
#include "game/world/mobs/ground/GroundMob.h"
#include "game/world/mobs/modules/MobHealingAIModule.h"

using namespace engine;

namespace {

constexpr int kStuckKnives = 4;
constexpr int kWarmFrames = 3000;  // the physics caches grow on the first contacts of new pairs

// Each moving mob with where it started, to tell that the mobs did walk.
struct Start {
    MovingMob* mob;
    Vector3 position;
};
std::vector<Start> moved;

// An inactive mob object with a kinematic box body.
template <class T>
T* Body(Vector3 position, bool moving) {
    auto* go = GameObject::Create("Mob");
    go->SetActive(false);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 1});
    auto* body = go->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    if (!moving) {
        go->SetActive(true);  // the baseline's still box
        return nullptr;
    }
    T* mob = go->AddComponent<T>();
    mob->SetMaxHealth(1000000);
    mob->SetRigidbody(body);
    moved.push_back({mob, position});
    return mob;
}

void Walk(MovingMob* mob, std::vector<Vector3> points) {
    auto* path = mob->gameObject()->AddComponent<WayPointPath>();
    path->points = std::move(points);
    mob->gameObject()->AddComponent<MobPathMoverAIModule>()->path = path;
}

DamagableObject* Target(Vector3 position, int health) {
    auto* go = GameObject::Create("Target");
    go->SetActive(false);
    go->SetTag(AttackingGroundMob::ATTACK_TAG);
    go->transform()->SetPosition(position);
    auto* target = go->AddComponent<DamagableObject>();
    target->SetMaxHealth(health);
    go->SetActive(true);
    return target;
}

void Chunk(bool moving) {
    for (int i = 0; i < 4; ++i) {
        const float y = 2.0f + 1.5f * static_cast<float>(i);
        if (auto* mob = Body<GroundMob>({-6, y, 0}, moving)) {
            mob->speed = 2.0f + static_cast<float>(i);
            Walk(mob, {{-6, y, 0}, {-2, y, 0}, {0, y, 0}});
            mob->gameObject()->SetActive(true);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const float y = 3.0f + 2.0f * static_cast<float>(i);
        if (auto* mob = Body<AnimatedGroundMob>({2, y, 0}, moving)) {
            mob->speed = 1.5f;
            Walk(mob, {{2, y, 0}, {6, y, 0}});
            mob->gameObject()->SetActive(true);
        }
    }
    if (auto* mob = Body<AvoidingGroundMob>({-4, 10, 0}, moving)) {
        mob->speed = 2.0f;
        Walk(mob, {{-4, 10, 0}, {4, 10, 0}});
        mob->moveModule = mob->gameObject()->GetComponent<MobPathMoverAIModule>();
        mob->gameObject()->SetActive(true);
    }
    if (moving) Target({6, 1, 0}, 1000000000);
    if (auto* mob = Body<AttackingGroundMob>({5, 1, 0}, moving)) {
        mob->attackCooldown = 0.5f;
        mob->attackPower = 1;
        mob->attackDistance = 2.0f;
        mob->gameObject()->SetActive(true);
    }
    if (auto* mob = Body<GroundMob>({0, 12, 0}, moving)) {
        mob->speed = 2.0f;
        auto* follower = mob->gameObject()->AddComponent<MobKnifeFollowerAIModule>();
        follower->triggerRadius = 6.0f;
        follower->loseRadius = 8.0f;
        mob->gameObject()->SetActive(true);
    }
    DamagableObject* patient = moving ? Target({-7, 12, 0}, 1000) : nullptr;
    if (auto* mob = Body<GroundMob>({-3, 12, 0}, moving)) {
        mob->speed = 2.0f;
        auto* healer = mob->gameObject()->AddComponent<MobHealingAIModule>();
        healer->objectToHeal = patient;
        healer->healDistance = 1.5f;
        healer->healValue = 1;
        healer->healCooldown = 1;
        mob->gameObject()->SetActive(true);
    }
    if (patient) patient->SetHealth(1);
}

void Run(benchmark::State& state, bool moving) {
    bench_support::Sandbox sandbox(kStuckKnives);
    moved.clear();
    Chunk(moving);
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
    int walked = 0;
    for (const Start& s : moved) walked += (s.mob->transform()->position() - s.position).sqrMagnitude() > 0.01f;
    state.counters["mobs_moved"] = walked;
    if (moving && walked < 7) state.SkipWithError("the walkers did not walk");
    if (sandbox.throws == 0) state.SkipWithError("the knife was not thrown");
}

void MobsChunkFrame(benchmark::State& state) {
    Run(state, true);
}

void MobsStillBaselineFrame(benchmark::State& state) {
    Run(state, false);
}

}  // namespace

BENCHMARK(MobsStillBaselineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MobsChunkFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
