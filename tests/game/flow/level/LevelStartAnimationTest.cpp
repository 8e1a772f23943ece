/*
 * Drives LevelStartAnimation through a real AnimationSequence, whose timed signals call the
 * animation's methods by name. Play moves the helicopter to the start point and keeps two things:
 * a spawn callback for the "helicopter down" signal and a promise for the end signal. Both write
 * to the shared calls list, so a test reads the order of events from it. Time passes only through
 * Frames, at 60 frames a second.
 */
#include "game/flow/level/LevelStartAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationSequence.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// A helicopter object with its sequence, and a spawn point away from it.
class LevelStartAnimationTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* helicopter = GameObject::Create("Helicopter");
        sequence = helicopter->AddComponent<engine::AnimationSequence>();
        animation = helicopter->AddComponent<LevelStartAnimation>();
        animation->playable = sequence;
        spawn = GameObject::Create("Start");
        spawn->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    }
    // Signals have to be added before Play in these tests, and the method name must match a method
    // of LevelStartAnimation exactly.
    void Signal(float time, const char* method) { sequence->AddSignal(time, animation, method); }
    engine::Promise<void> Play() {
        auto point = std::make_shared<TransformPointData>(spawn->transform());
        // "spawn" comes from the callback handed to Play and "end" from the promise, so the list
        // tells the two apart.
        engine::Promise<void> started = animation->Play(point, nullptr, [this] { calls.push_back("spawn"); });
        started.Then([this] { calls.push_back("end"); });
        return started;
    }

    engine::AnimationSequence* sequence = nullptr;
    LevelStartAnimation* animation = nullptr;
    GameObject* spawn = nullptr;
    std::vector<std::string> calls;
};

TEST_F(LevelStartAnimationTest, PlacesTheKnifeAtTheSignalAndResolvesAtTheEnd) {
    Signal(0.5f, "HelicopterDownAnimationEvent");
    Signal(1.0f, "EndAnimationEvent");
    engine::Promise<void> started = Play();
    // Read before any frame has run: the move to the start point happens inside Play itself.
    const engine::Vector3 at = animation->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 4.0f);

    Frames(24);  // 0.4 s
    EXPECT_TRUE(calls.empty());
    Frames(12);  // 0.6 s
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn"}));
    // The spawn alone does not finish the start; the promise waits for the signal at 1.0 s.
    EXPECT_TRUE(started.IsPending());
    Frames(30);  // 1.1 s
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn", "end"}));
    EXPECT_TRUE(started.IsResolved());
}

TEST_F(LevelStartAnimationTest, WithoutTheEndSignalTheStartStaysPendingAndSpawnsOnce) {
    Signal(0.5f, "HelicopterDownAnimationEvent");
    // The first signal uses up the callback, so this second one finds nothing left to call.
    Signal(0.8f, "HelicopterDownAnimationEvent");
    engine::Promise<void> started = Play();
    Frames(180);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn"}));
    EXPECT_TRUE(started.IsPending());
}

TEST_F(LevelStartAnimationTest, SignalsWithoutAPlayDoNothing) {
    // Called directly, with no callback and no promise kept yet.
    animation->HelicopterDownAnimationEvent();
    animation->EndAnimationEvent();
    EXPECT_TRUE(calls.empty());

    // Nothing was kept for a later start either.
    Signal(0.5f, "HelicopterDownAnimationEvent");
    engine::Promise<void> started = Play();
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn"}));
    EXPECT_TRUE(started.IsPending());
}

TEST_F(LevelStartAnimationTest, TheEndSignalForgetsASpawnThatNeverCame) {
    Signal(0.5f, "EndAnimationEvent");
    // Comes 0.3 s after the end signal, which has already dropped the callback, so no "spawn" is
    // recorded.
    Signal(0.8f, "HelicopterDownAnimationEvent");
    engine::Promise<void> started = Play();
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(started.IsResolved());
}

TEST_F(LevelStartAnimationTest, WithoutASequenceTheLevelStartsAtOnceWithAnError) {
    animation->playable = nullptr;
    engine::Promise<void> started = Play();
    // No frame has run: Play calls the callback and resolves the promise before it returns, so a
    // missing sequence cannot hold up the level.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn", "end"}));
    EXPECT_TRUE(started.IsResolved());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no playable"));
}

}  // namespace
