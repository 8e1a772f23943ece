/*
 * Checks the calls a control track makes on a component while its sequence moves through a clip. A
 * probe writes down each call and each time it is given; tests add clips to the sequence's track,
 * move the playhead with frames or SetTime, and compare the record. Times are local to the clip,
 * and a clip that is left by moving the playhead gets one last clamped time before its stop.
 */
#include "engine/render/AnimationControlTrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AnimationSequence.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Records the control calls it hears: "start", "stop" and each time given.
class ControlProbe : public Behaviour, public ITimeControl {
public:
    std::vector<std::string> calls;
    std::vector<double> times;
    void SetTime(double time) override {
        calls.push_back("time");
        times.push_back(time);
    }
    void OnControlTimeStart() override { calls.push_back("start"); }
    void OnControlTimeStop() override { calls.push_back("stop"); }
    static void Reflect(TypeBuilder<ControlProbe>& t) { t.Base<Behaviour>(); }
};
REFLECT_TYPE(ControlProbe);

using Calls = std::vector<std::string>;

class AnimationControlTrackTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = GameObject::Create("Sequence");
        sequence = go->AddComponent<AnimationSequence>();
        probe = GameObject::Create("Driven")->AddComponent<ControlProbe>();
        // Longer than the clips that end early, so the sequence is still running when the playhead
        // leaves them.
        sequence->SetDuration(2.0f);
    }
    AnimationSequence* sequence = nullptr;
    ControlProbe* probe = nullptr;
};

TEST_F(AnimationControlTrackTest, AClipStartsFeedsItsOwnTimeAndStopsWhenPassed) {
    sequence->controlTrack().AddClip(0.5f, 0.5f, probe);
    sequence->Play();
    Frames(4, 0.25f);  // 0.25, 0.5, 0.75, 1.0
    // The frame at 0.25 makes no call. The clip's end at 1.0 still belongs to it, so the fourth
    // frame sends a time and no stop.
    EXPECT_EQ(probe->calls, (Calls{"start", "time", "time", "time"}));
    EXPECT_EQ(probe->times, (std::vector<double>{0.0, 0.25, 0.5}));
    Frame(0.25f);  // 1.25: past the clip
    EXPECT_EQ(probe->calls.back(), "stop");
    EXPECT_DOUBLE_EQ(probe->times.back(), 0.5) << "the last time is clamped to the clip";
    Frames(4, 0.25f);
    // The sixth call is the stop; the fifth was a final time of 0.5, sent in the same frame.
    EXPECT_EQ(probe->calls.size(), 6u) << "nothing more once left";
}

TEST_F(AnimationControlTrackTest, AStepOverAWholeClipStillPlaysIt) {
    sequence->controlTrack().AddClip(0.1f, 0.1f, probe);
    sequence->Play();
    Frame(0.25f);  // 0 to 0.25 passes the whole clip
    EXPECT_EQ(probe->calls, (Calls{"start", "time", "stop"}));
    // The only time sent is the clip's end, 0.25 - 0.1 clamped to the length 0.1.
    EXPECT_NEAR(probe->times[0], 0.1, 1e-6);
}

TEST_F(AnimationControlTrackTest, StoppingTheSequenceOrItsEndStopsTheClip) {
    sequence->controlTrack().AddClip(0.0f, 2.0f, probe);
    sequence->Play();
    Frame(0.25f);
    sequence->Stop();
    // Stop sends no closing time, unlike a playhead that runs past the end.
    EXPECT_EQ(probe->calls, (Calls{"start", "time", "stop"}));
    probe->calls.clear();
    sequence->Play();
    Frames(10, 0.25f);
    ASSERT_FALSE(probe->calls.empty());
    EXPECT_EQ(probe->calls.front(), "start");
    EXPECT_EQ(probe->calls.back(), "stop");
    EXPECT_FALSE(sequence->isPlaying());
    EXPECT_DOUBLE_EQ(probe->times.back(), 2.0);
}

TEST_F(AnimationControlTrackTest, SettingTheSequenceTimeDrivesTheClip) {
    sequence->controlTrack().AddClip(1.0f, 0.5f, probe);
    // No Play is needed: 1.25 - 1.0 gives the clip a local time of 0.25 at once.
    sequence->SetTime(1.25);
    EXPECT_EQ(probe->calls, (Calls{"start", "time"}));
    EXPECT_DOUBLE_EQ(probe->times.back(), 0.25);
    sequence->SetTime(0.0);
    // Going back to 0 would be -1 in clip time; it is clamped to 0 and sent before the stop.
    EXPECT_EQ(probe->calls, (Calls{"start", "time", "time", "stop"}));
    EXPECT_DOUBLE_EQ(probe->times.back(), 0.0);
}

TEST_F(AnimationControlTrackTest, AComponentThatCannotBeControlledOrIsGoneIsSkipped) {
    auto* plain = GameObject::Create("Plain")->AddComponent<AnimationSequence>();
    sequence->controlTrack().AddClip(0.0f, 1.0f, plain);
    sequence->controlTrack().AddClip(0.0f, 1.0f, probe);
    sequence->Play();
    Frame(0.25f);
    Destroy(probe->gameObject());
    // With the frame above this makes 2.25 s, past the duration of 2, so the sequence also has to
    // end normally with one clip unusable and the other's target gone.
    Frames(8, 0.25f);  // no call into the destroyed probe
    EXPECT_FALSE(sequence->controlTrack().IsActive(0));
    EXPECT_FALSE(sequence->controlTrack().IsActive(1));
    EXPECT_FALSE(sequence->isPlaying());
}

}  // namespace
