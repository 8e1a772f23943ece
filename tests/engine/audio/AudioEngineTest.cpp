/*
 * Checks the audio engine from two sides: the record of calls it keeps, and the sounds it plays.
 * The basic fixture runs in batch mode, where no device opens and tests read back the record,
 * states, switches and bus mutes. The device fixture turns batch mode off and plays through SDL's
 * dummy driver, so that playing sounds can be counted. The engine is static and shared by all
 * tests, so fixtures clear the record around each test and put back the settings they change.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEventReference.h"
#include "engine/audio/AudioId.h"
#include "engine/audio/SynthSound.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// There is no default case, so a compiler that checks switches can point out a newly added kind;
// the "?" is for a value outside the list.
const char* KindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PostEvent:
            return "PostEvent";
        case AudioCallKind::SetState:
            return "SetState";
        case AudioCallKind::SetSwitch:
            return "SetSwitch";
        case AudioCallKind::SetParameter:
            return "SetParameter";
        case AudioCallKind::StopAll:
            return "StopAll";
        case AudioCallKind::Suspend:
            return "Suspend";
        case AudioCallKind::WakeUp:
            return "WakeUp";
    }
    return "?";
}

// One line per call, so a failure shows the whole record readably.
std::vector<std::string> Lines(const std::vector<AudioCall>& record) {
    // Comparing text needs no equality operator or printer for AudioCall. Amounts are written with
    // six decimals, so 0.75 reads 0.750000 and smaller differences do not show.
    std::vector<std::string> lines;
    for (const auto& c : record) {
        lines.push_back(std::string(KindName(c.kind)) + " id=" + std::to_string(c.id) +
                        " value=" + std::to_string(c.value) + " amount=" + std::to_string(c.amount) +
                        " object=" + std::to_string(c.objectId));
    }
    return lines;
}

// A tone long enough to be still playing whenever a test looks.
SynthSound LongTone() {
    SynthTone tone;
    tone.seconds = 5.0f;
    return {{tone}};
}

// Clears the record on both sides of a test. It does not remove event mappings itself, so tests
// that map an event unmap it again.
class AudioEngineTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AudioEngine::ClearRecord();
    }
    void TearDown() override {
        // Waking comes before the clearing because WakeUp is itself a recorded call. It also
        // undoes a Suspend that a test left behind.
        AudioEngine::WakeUp();
        AudioEngine::ClearRecord();
        TestWorld::TearDown();
    }
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrder) {
    GameObject* knife = GameObject::Create("Knife");
    GameObject* chest = GameObject::Create("Chest");
    const uint64_t k = knife->GetInstanceID();
    const uint64_t c = chest->GetInstanceID();

    AudioEngine::PostEvent(11, knife);
    AudioEngine::SetSwitch(21, 22, chest);
    AudioEngine::SetState(31, 32);
    AudioEngine::SetParameter(41, 0.75f, knife);
    AudioEngine::PostEvent(12, nullptr);
    AudioEngine::StopAll(chest);
    AudioEngine::Suspend();
    AudioEngine::WakeUp();

    // Fields that a call does not use are 0, and so is the object id of a call made without an
    // object.
    const std::vector<AudioCall> expected = {
        {AudioCallKind::PostEvent, 11, 0, 0.0f, k}, {AudioCallKind::SetSwitch, 21, 22, 0.0f, c},
        {AudioCallKind::SetState, 31, 32, 0.0f, 0}, {AudioCallKind::SetParameter, 41, 0, 0.75f, k},
        {AudioCallKind::PostEvent, 12, 0, 0.0f, 0}, {AudioCallKind::StopAll, 0, 0, 0.0f, c},
        {AudioCallKind::Suspend, 0, 0, 0.0f, 0},    {AudioCallKind::WakeUp, 0, 0, 0.0f, 0},
    };
    EXPECT_EQ(Lines(AudioEngine::Record()), Lines(expected));
}

TEST_F(AudioEngineTest, ClearRecordEmptiesItButKeepsStates) {
    AudioEngine::SetState(501, 7);
    AudioEngine::ClearRecord();
    EXPECT_TRUE(AudioEngine::Record().empty());
    // The record is only a log; clearing it must not change what the engine remembers of its
    // states.
    EXPECT_EQ(AudioEngine::GetState(501), 7u);
}

TEST_F(AudioEngineTest, StateIsTheLastValueSetPerGroup) {
    // A group that was never set reads 0.
    EXPECT_EQ(AudioEngine::GetState(601), 0u);
    AudioEngine::SetState(601, 1);
    AudioEngine::SetState(602, 5);
    AudioEngine::SetState(601, 2);
    EXPECT_EQ(AudioEngine::GetState(601), 2u);
    EXPECT_EQ(AudioEngine::GetState(602), 5u);
}

TEST_F(AudioEngineTest, SwitchIsTheLastValueSetPerObjectAndGroup) {
    GameObject* knife = GameObject::Create("Knife");
    GameObject* chest = GameObject::Create("Chest");
    EXPECT_EQ(AudioEngine::GetSwitch(701, knife), 0u);

    AudioEngine::SetSwitch(701, 1, knife);
    AudioEngine::SetSwitch(701, 3, chest);
    AudioEngine::SetSwitch(702, 5, knife);
    // Replaces the 1 set above for this object and group only; the chest's 3 and the knife's other
    // group must stay.
    AudioEngine::SetSwitch(701, 2, knife);

    EXPECT_EQ(AudioEngine::GetSwitch(701, knife), 2u);
    EXPECT_EQ(AudioEngine::GetSwitch(702, knife), 5u);
    EXPECT_EQ(AudioEngine::GetSwitch(701, chest), 3u) << "switches are per object";
    EXPECT_EQ(AudioEngine::GetSwitch(702, chest), 0u);
    EXPECT_EQ(AudioEngine::GetSwitch(701, nullptr), 0u) << "the global object is an object of its own";
}

TEST_F(AudioEngineTest, ResetForgetsStatesSwitchesAndTheRecordButKeepsTheSounds) {
    GameObject* knife = GameObject::Create("Knife");
    AudioEngine::MapEvent(801, LongTone());
    AudioEngine::SetState(802, 4);
    AudioEngine::SetSwitch(803, 6, knife);

    // Unlike ClearRecord, this also drops states and switches. The mapping survives it, so the
    // event has to be unmapped by hand at the end.
    AudioEngine::Reset();

    EXPECT_EQ(AudioEngine::GetState(802), 0u);
    EXPECT_EQ(AudioEngine::GetSwitch(803, knife), 0u);
    EXPECT_TRUE(AudioEngine::Record().empty());
    EXPECT_TRUE(AudioEngine::IsMapped(801));
    AudioEngine::UnmapEvent(801);
}

TEST_F(AudioEngineTest, PostingABusActionsEventMutesOrUnmutesItsBus) {
    // Event 811 mutes bus 820 and event 812 unmutes it. Mapping alone changes nothing; the bus
    // changes when the event is posted.
    AudioEngine::MapBusMute(811, 820, true);
    AudioEngine::MapBusMute(812, 820, false);
    EXPECT_FALSE(AudioEngine::IsBusMuted(820));

    AudioEngine::PostEvent(811, nullptr);
    EXPECT_TRUE(AudioEngine::IsBusMuted(820));
    EXPECT_FALSE(AudioEngine::IsBusMuted(821));
    AudioEngine::PostEvent(811, nullptr);
    EXPECT_TRUE(AudioEngine::IsBusMuted(820)) << "muting twice stays muted";
    // Muting is a flag and not a count: one unmute undoes the two mutes before it.
    AudioEngine::PostEvent(812, nullptr);
    EXPECT_FALSE(AudioEngine::IsBusMuted(820));

    // Muted once more so that the reset has something to undo.
    AudioEngine::PostEvent(811, nullptr);
    AudioEngine::Reset();
    EXPECT_FALSE(AudioEngine::IsBusMuted(820)) << "a reset unmutes";
    EXPECT_EQ(AudioEngine::Record().size(), 0u);
}

// A reference's name and id, whether it should be valid, and the id that should reach the record.
// For an invalid one `posted` is not looked at.
struct ReferenceCase {
    const char* label;
    std::string name;
    uint32_t id;
    bool valid;
    uint32_t posted;
};

class AudioEventReferenceTest : public AudioEngineTest,
                                public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(AudioEventReferenceTest, PostsItsIdOrNothing) {
    const auto& p = GetParam();
    GameObject* target = GameObject::Create("Target");
    AudioEventReference reference{p.name, p.id};

    EXPECT_EQ(reference.IsValid(), p.valid);
    reference.Post(target);

    // An unset reference posts nothing at all, rather than an event with id 0.
    if (!p.valid) {
        EXPECT_TRUE(AudioEngine::Record().empty());
        return;
    }
    ASSERT_EQ(AudioEngine::Record().size(), 1u);
    const AudioCall& call = AudioEngine::Record().front();
    EXPECT_EQ(call.kind, AudioCallKind::PostEvent);
    EXPECT_EQ(call.id, p.posted);
    EXPECT_EQ(call.objectId, target->GetInstanceID());
}

// An id of 0 means unset, and the name is used instead; any other id wins over the name. NameOnly
// expects the id of the lower-case spelling, so letter case must not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioEventReferenceTest,
    ::testing::Values(ReferenceCase{"NameOnly", "Knife_Stuck", 0, true, AudioIdFromName("knife_stuck")},
                      ReferenceCase{"IdWinsOverName", "KNIFE_STUCK", 1234, true, 1234},
                      ReferenceCase{"IdOnly", "", 99, true, 99}, ReferenceCase{"Unset", "", 0, false, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioEngineTest, RecordKeepsTheNewestCallsInOrderWhenFull) {
    // More than twice the 4096 calls the record may hold, so older ones have to be dropped.
    constexpr uint32_t POSTS = 10000;
    for (uint32_t i = 1; i <= POSTS; ++i) AudioEngine::PostEvent(i, nullptr);

    const auto& record = AudioEngine::Record();
    ASSERT_FALSE(record.empty());
    EXPECT_LE(record.size(), 4096u);
    EXPECT_EQ(record.back().id, POSTS);
    // Ids rise by one per post, so a lost or swapped call among those kept shows as a step other
    // than 1.
    for (size_t i = 1; i < record.size(); ++i) ASSERT_EQ(record[i].id, record[i - 1].id + 1) << i;
}

TEST_F(AudioEngineTest, MappingAnEventIsRemembered) {
    // Mapped events and switch groups are kept apart, so 701 here has nothing to do with the
    // switch group 701 above.
    AudioEngine::MapEvent(701, SynthSound::Click());
    EXPECT_TRUE(AudioEngine::IsMapped(701));
    EXPECT_FALSE(AudioEngine::IsMapped(702));
    AudioEngine::UnmapEvent(701);
    EXPECT_FALSE(AudioEngine::IsMapped(701));
}

TEST_F(AudioEngineTest, BatchModeOpensNoDeviceAndOnlyRecords) {
    // The test depends on this flag, which the device fixture turns off and must put back.
    ASSERT_TRUE(Application::isBatchMode);
    AudioEngine::MapEvent(801, LongTone());

    // False is the expected answer here, not a failure: in batch mode even a mapped event is only
    // recorded, and SDL's audio part is never started.
    EXPECT_FALSE(AudioEngine::Initialize());
    AudioEngine::PostEvent(801, nullptr);

    EXPECT_FALSE(AudioEngine::HasDevice());
    EXPECT_EQ(AudioEngine::PlayingSounds(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_EQ(AudioEngine::Record().size(), 1u);
    EXPECT_EQ(AudioEngine::Record().front().id, 801u);
    AudioEngine::UnmapEvent(801);
}

TEST_F(AudioEngineTest, SuspendAndWakeUpToggleTheOutput) {
    AudioEngine::Suspend();
    EXPECT_TRUE(AudioEngine::IsSuspended());
    AudioEngine::WakeUp();
    EXPECT_FALSE(AudioEngine::IsSuspended());
}

// Plays through SDL's "dummy" driver, which takes samples in real time and drops them.
class AudioEngineDeviceTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // Batch mode has to be off and the driver chosen before Initialize, which opens no device
        // in batch mode and lets SDL pick the driver as audio starts.
        Application::isBatchMode = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        AudioEngine::MapEvent(EVENT, LongTone());
        // Skips instead of failing where SDL lacks the driver. TearDown still runs after a skip,
        // so the settings changed above are put back.
        if (!AudioEngine::Initialize()) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    }
    void TearDown() override {
        // The output closes first, while the event is still mapped. Then the hint and batch mode
        // return to what the other tests expect.
        AudioEngine::Shutdown();
        AudioEngine::UnmapEvent(EVENT);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        Application::isBatchMode = true;
        AudioEngineTest::TearDown();
    }

    // The one event this fixture maps to a sound. Tests use the numbers just above it for events
    // of their own, mapped or not.
    static constexpr uint32_t EVENT = 901;
};

TEST_F(AudioEngineDeviceTest, MappedEventsPlayAndOthersDoNot) {
    GameObject* knife = GameObject::Create("Knife");
    AudioEngine::PostEvent(EVENT + 1, knife);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 0u);
    AudioEngine::PostEvent(EVENT, knife);
    // A second post of the same event starts a second sound beside the first instead of restarting
    // it.
    AudioEngine::PostEvent(EVENT, knife);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 2u);
    // The unmapped event is recorded too, so there are three calls for two sounds.
    EXPECT_EQ(AudioEngine::Record().size(), 3u);
}

TEST_F(AudioEngineDeviceTest, StopAllStopsOnlyTheObjectsSounds) {
    GameObject* knife = GameObject::Create("Knife");
    GameObject* chest = GameObject::Create("Chest");
    AudioEngine::PostEvent(EVENT, knife);
    AudioEngine::PostEvent(EVENT, chest);
    AudioEngine::PostEvent(EVENT, nullptr);

    AudioEngine::StopAll(knife);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 2u);
    // Without an object it stops everything: the chest's sound ends as well as the one posted
    // without an object.
    AudioEngine::StopAll(nullptr);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 0u);
}

TEST_F(AudioEngineDeviceTest, EventsPostedWhileSuspendedStaySilent) {
    AudioEngine::Suspend();
    AudioEngine::PostEvent(EVENT, nullptr);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 0u);
    AudioEngine::WakeUp();
    AudioEngine::PostEvent(EVENT, nullptr);
    // The post made while suspended is dropped and not kept for later; had it been held back, two
    // sounds would play now.
    EXPECT_EQ(AudioEngine::PlayingSounds(), 1u);
}

TEST_F(AudioEngineDeviceTest, SoundsOfAMutedBusDoNotStart) {
    // The third argument puts the sound on bus 930. The fixture's own EVENT is on no bus and so
    // cannot be muted this way.
    AudioEngine::MapEvent(EVENT + 2, LongTone(), 930);
    AudioEngine::MapBusMute(EVENT + 3, 930, true);
    AudioEngine::MapBusMute(EVENT + 4, 930, false);

    AudioEngine::PostEvent(EVENT + 3, nullptr);
    AudioEngine::PostEvent(EVENT + 2, nullptr);
    AudioEngine::PostEvent(EVENT, nullptr);
    EXPECT_EQ(AudioEngine::PlayingSounds(), 1u) << "only the sound on no bus";
    AudioEngine::PostEvent(EVENT + 4, nullptr);
    AudioEngine::PostEvent(EVENT + 2, nullptr);
    // The new post adds one to the sound already playing. The post made while the bus was muted is
    // not caught up, or there would be three.
    EXPECT_EQ(AudioEngine::PlayingSounds(), 2u);
    // TearDown unmaps only EVENT, so this mapping has to go here.
    AudioEngine::UnmapEvent(EVENT + 2);
}

TEST_F(AudioEngineDeviceTest, ShutdownClosesTheOutput) {
    AudioEngine::PostEvent(EVENT, nullptr);
    // Closes the device in the middle of the test; TearDown calls it a second time, which must do
    // no harm.
    AudioEngine::Shutdown();
    EXPECT_FALSE(AudioEngine::HasDevice());
    EXPECT_EQ(AudioEngine::PlayingSounds(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioEngine::PostEvent(EVENT, nullptr);  // still recorded, silent: the lazy open is spent
    EXPECT_FALSE(AudioEngine::HasDevice());
    // Closing the output does not clear the record: one call from before it and one from after.
    EXPECT_EQ(AudioEngine::Record().size(), 2u);
}

}  // namespace
}  // namespace engine
