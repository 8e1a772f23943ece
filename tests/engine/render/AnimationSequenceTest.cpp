/*
 * Checks when a sequence calls its signals and how play, pause, stop, loop and finish change that.
 * Probes on the sequence's object record each call with the frame number, so a test can compare
 * both the order and the exact frame. Most tests step by 0.25 s, which floating point holds
 * exactly, so frames land on signal times without rounding; the frame count is 0 until the first
 * frame runs.
 */
#include "engine/render/AnimationSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Records each signal it receives with the frame it came in.
class SequenceProbe : public Behaviour {
public:
    std::vector<std::pair<int, std::string>> calls;
    void Mark(std::string label) { calls.emplace_back(Time::frameCount, label); }
    void Ping() { calls.emplace_back(Time::frameCount, "ping"); }
    // Stops the sequence from inside one of its own signals. It looks the sequence up on its own
    // object, so the probe must sit beside it.
    void StopIt() { GetComponent<AnimationSequence>()->Stop(); }

    // Signals name their method by a string, so a method can be a target only under a name listed
    // here.
    static void Reflect(TypeBuilder<SequenceProbe>& t) {
        t.Base<Behaviour>()
            .Method("Mark", &SequenceProbe::Mark)
            .Method("Ping", &SequenceProbe::Ping)
            .Method("StopIt", &SequenceProbe::StopIt);
    }
};
REFLECT_TYPE(SequenceProbe);

// A plain component (not a behaviour) that signals may target too.
class SequenceCounter : public Component {
public:
    int count = 0;
    void Bump(int by) { count += by; }
    static void Reflect(TypeBuilder<SequenceCounter>& t) {
        t.Base<Component>().Method("Bump", &SequenceCounter::Bump);
    }
};
REFLECT_TYPE(SequenceCounter);

using Call = std::pair<int, std::string>;

class AnimationSequenceTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* go = GameObject::Create("Intro");
        probe = go->AddComponent<SequenceProbe>();
        sequence = go->AddComponent<AnimationSequence>();
        // Counts natural endings, which lets tests tell a finished sequence from a stopped one.
        sequence->finished.Subscribe([this] { ++finishedCount; });
    }
    void Mark(float time, const char* label) {
        sequence->AddSignal(time, probe, "Mark", AnimationArgument::String(label));
    }

    SequenceProbe* probe = nullptr;
    AnimationSequence* sequence = nullptr;
    int finishedCount = 0;
};

TEST_F(AnimationSequenceTest, SignalsFireOnceEachInTimeOrder) {
    Mark(0.5f, "b");
    Mark(0.25f, "a");
    Mark(0.5f, "c");
    Mark(0.0f, "start");
    sequence->SetDuration(1.0f);
    sequence->Play();
    Frames(6, 0.25f);  // frames land exactly on the signal times
    // Added out of order, the signals come out by time, and the two at 0.5 keep the order they
    // were added in. The one at 0 waits for the first frame; Play itself calls nothing.
    EXPECT_EQ(probe->calls, (std::vector<Call>{{1, "start"}, {1, "a"}, {2, "b"}, {2, "c"}}));
    EXPECT_FALSE(sequence->isPlaying());
    EXPECT_EQ(finishedCount, 1);
    // The playhead rests on the duration although two more frames ran after the end in frame 4.
    EXPECT_DOUBLE_EQ(sequence->time(), 1.0);
}

TEST_F(AnimationSequenceTest, WithoutADurationItEndsAtTheLastSignal) {
    Mark(0.5f, "last");
    sequence->Play();
    // Two steps reach 0.5, the time of the last signal, which serves as the end here.
    Frames(2, 0.25f);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_FALSE(sequence->isPlaying());
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(AnimationSequenceTest, PauseHoldsThePlayheadAndPlayResumes) {
    Mark(0.25f, "a");
    Mark(0.75f, "b");
    sequence->SetDuration(1.0f);
    sequence->Play();
    Frames(2, 0.25f);
    sequence->Pause();
    EXPECT_TRUE(sequence->isPaused());
    EXPECT_FALSE(sequence->isPlaying());
    Frames(8, 0.25f);
    EXPECT_DOUBLE_EQ(sequence->time(), 0.5);
    EXPECT_EQ(probe->calls.size(), 1u);

    sequence->Play();
    Frames(1, 0.25f);
    // Two frames played and eight paused make ten. Frame 11 moves the playhead from 0.5 to 0.75,
    // and "a" is not repeated.
    EXPECT_EQ(probe->calls.back(), (Call{11, "b"}));
}

TEST_F(AnimationSequenceTest, StopRewindsWithoutFinishingAndPlayStartsOver) {
    Mark(0.0f, "start");
    Mark(0.5f, "mid");
    sequence->SetDuration(1.0f);
    sequence->Play();
    Frames(1, 0.25f);
    sequence->Stop();
    EXPECT_FALSE(sequence->isPlaying());
    EXPECT_DOUBLE_EQ(sequence->time(), 0.0);
    Frames(4, 0.25f);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(finishedCount, 0);

    sequence->Play();
    Frames(2, 0.25f);
    // Stop put the playhead back at 0, so "start" fires again in frame 6, the first after the four
    // idle ones.
    EXPECT_EQ(probe->calls, (std::vector<Call>{{1, "start"}, {6, "start"}, {7, "mid"}}));
}

TEST_F(AnimationSequenceTest, LoopFiresEverySignalOnEveryPassAndNeverFinishes) {
    Mark(0.0f, "start");
    Mark(0.5f, "half");
    sequence->SetDuration(1.0f);
    sequence->SetLoop(true);
    sequence->Play();
    Frames(12, 0.25f);  // three passes, ending exactly on the fourth's start
    std::vector<std::string> labels;
    for (const auto& c : probe->calls) labels.push_back(c.second);
    // The twelfth frame ends on 3.0, which is both the end of the third pass and the start of the
    // next, so "start" fires a fourth time.
    EXPECT_EQ(labels, (std::vector<std::string>{"start", "half", "start", "half", "start", "half", "start"}));
    EXPECT_TRUE(sequence->isPlaying());
    EXPECT_EQ(finishedCount, 0);
    EXPECT_NEAR(sequence->time(), 0.0, 1e-9);
}

TEST_F(AnimationSequenceTest, SignalToAllBehavioursReachesEachOneThatHasTheMethod) {
    auto* second = sequence->gameObject()->AddComponent<SequenceProbe>();
    sequence->AddSignalToAll(0.1f, "Ping");
    sequence->Play();
    // Ten default steps of 1/60 s make 0.17 s, enough to pass the signal at 0.1.
    Frames(10);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
}

TEST_F(AnimationSequenceTest, ASignalMayTargetAnyComponentWithAnArgument) {
    auto* counter = GameObject::Create("Counter")->AddComponent<SequenceCounter>();
    sequence->AddSignal(0.25f, counter, "Bump", AnimationArgument::Int(3));
    sequence->AddSignal(0.5f, counter, "Bump", AnimationArgument::Int(4));
    sequence->Play();
    Frames(4, 0.25f);
    EXPECT_EQ(counter->count, 7);
}

TEST_F(AnimationSequenceTest, AMissingTargetIsLoggedOnceAndTheRestStillFire) {
    GameObject* other = GameObject::Create("Other");
    auto* gone = other->AddComponent<SequenceProbe>();
    sequence->AddSignal(0.1f, gone, "Ping");
    sequence->AddSignal(0.2f, probe, "Ping");
    sequence->SetLoop(true);
    sequence->SetDuration(0.5f);
    // The target goes before Play, so its signal is already dead on the first pass.
    DestroyImmediate(other);
    sequence->Play();
    Frames(60);
    // One second is two passes of 0.5 s. The live signal fires in both, while the dead one is met
    // twice and warned about once.
    EXPECT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(AnimationSequenceTest, AHandlerThatStopsTheSequenceEndsTheBatch) {
    sequence->AddSignal(0.25f, probe, "StopIt");
    Mark(0.25f, "after");
    // The duration equals the signal time, so the frame that runs StopIt also reaches the end. The
    // stop wins: "after" is dropped and finished is not raised.
    sequence->SetDuration(0.25f);
    sequence->Play();
    Frames(3, 0.25f);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(AnimationSequenceTest, UnscaledSequencePlaysOnEnableAtTimeScaleZero) {
    Mark(0.5f, "a");
    sequence->SetUseUnscaledTime(true);
    sequence->SetPlayOnEnable(true);
    // The component was already enabled when the option was set, so it is switched off and on to
    // get an enable that starts it.
    sequence->SetEnabled(false);
    sequence->SetEnabled(true);
    EXPECT_TRUE(sequence->isPlaying());
    Time::timeScale = 0.0f;
    // 31 steps of 1/60 s go just past 0.5, leaving a frame to spare for rounding.
    Frames(31);
    EXPECT_EQ(probe->calls.size(), 1u);

    // A scaled sequence stands still at time scale 0.
    sequence->SetUseUnscaledTime(false);
    sequence->Stop();
    sequence->Play();
    Frames(60);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_DOUBLE_EQ(sequence->time(), 0.0);
}

}  // namespace
