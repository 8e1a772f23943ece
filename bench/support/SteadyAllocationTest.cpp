// Steady play allocates nothing once warm: every heap allocation of the program counts,
// Bullet's and the contact tracking's too. Its own program, since counting replaces malloc
// for the whole process.
#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/KnifeSandbox.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

const char* WhatCounts() {
    return bench_support::CountsEveryAllocation() ? "every allocation counted"
                                                  : "operator new only (sanitizer build)";
}

class SteadyAllocationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleMinimumLevel(LogLevel::Error); }
    void TearDown() override { World::Reset(); }
};

// The real knife, thrown from where it stuck to the other wall again and again.
TEST_F(SteadyAllocationTest, KnifeThrowStickThrowAllocatesNothingOnceWarm) {
    constexpr int kStuckKnives = 2;
    constexpr int kFrames = 600;  // about ten throws, each flying to a wall and sticking there
    constexpr int kMinSticks = 5;
    bench_support::Sandbox sandbox(kStuckKnives);
    ASSERT_GE(sandbox.throws, bench_support::kWarmCycles) << "the sandbox warmed up";
    const long long throws = sandbox.throws, sticks = sandbox.sticks;
    const long long bulletBlocks = BulletAllocator::heapBlocks();
    const long long bulletRequests = BulletAllocator::requests();
    const long long before = bench_support::Allocations();
    for (int i = 0; i < kFrames; ++i) sandbox.Frame();
    const long long made = bench_support::Allocations() - before;
    EXPECT_GE(sandbox.sticks - sticks, kMinSticks) << "thrown " << sandbox.throws - throws << " times";
    EXPECT_GT(BulletAllocator::requests(), bulletRequests) << "Bullet asked for pair memory";
    EXPECT_EQ(BulletAllocator::heapBlocks() - bulletBlocks, 0) << "Bullet reused its freed blocks";
    EXPECT_EQ(made, 0) << WhatCounts();
}

class CountsEnters : public Behaviour {
public:
    void OnCollisionEnter(const Collision&) override { ++enters; }
    int enters = 0;
};

GameObject* ListeningBox(const char* name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>();
    go->AddComponent<RigidBody>();
    go->AddComponent<CountsEnters>();
    return go;
}

// A body made after the world warmed up: its collider's first contact is delivered without
// touching the heap (the steps that add it to the world may allocate).
TEST_F(SteadyAllocationTest, NewListenersFirstContactAllocatesNothing) {
    World::Reset();
    Player::Get().Reset();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    // Warm: a box falls onto the floor, and is lifted far away so its pair ends, twice.
    GameObject* warm = ListeningBox("Warm", {0, 0.7f, 0});
    for (int round = 0; round < 2; ++round) {
        warm->GetComponent<RigidBody>()->SetPosition({0, 0.7f, 0});
        for (int i = 0; i < 30; ++i) Physics::Simulate(kStep);
        warm->GetComponent<RigidBody>()->SetPosition({0, 100, 0});
        for (int i = 0; i < 3; ++i) Physics::Simulate(kStep);
    }
    ASSERT_GE(warm->GetComponent<CountsEnters>()->enters, 2) << "the warm box landed each time";

    GameObject* fresh = ListeningBox("Fresh", {5, 0.7f, 0});
    for (int i = 0; i < 2; ++i) Physics::Simulate(kStep);  // placed, still falling
    const auto* enters = fresh->GetComponent<CountsEnters>();
    ASSERT_EQ(enters->enters, 0) << "not landed yet";
    const long long before = bench_support::Allocations();
    for (int i = 0; i < 30 && enters->enters == 0; ++i) Physics::Simulate(kStep);
    const long long made = bench_support::Allocations() - before;
    EXPECT_EQ(enters->enters, 1) << "it landed";
    EXPECT_EQ(made, 0) << WhatCounts();
}

}  // namespace
