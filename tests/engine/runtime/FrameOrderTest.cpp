// Player runs its systems by FrameOrder, not by the order they were added in.
#include "engine/runtime/FrameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Player.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class FrameOrderTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        // The player outlives the test and the added systems capture this, so leaving one
        // registered would have it write into a destroyed fixture.
        for (auto id : ids) Player::Get().RemoveSystem(id);
        TestWorld::TearDown();
    }
    // Registers a system that records its name. Without a name it uses the entry's number, so two
    // unnamed systems at one entry would look like one.
    void Add(FrameOrder order, std::string name = {}) {
        if (name.empty()) name = std::to_string(static_cast<int>(order));
        ids.push_back(Player::Get().AddSystem(order, [this, name] {
            // A system may run several times in a frame, as physics does when the frame spans
            // several fixed steps, so repeats are dropped.
            if (std::find(ran.begin(), ran.end(), name) == ran.end()) ran.push_back(name);
        }));
    }
    std::vector<Player::SystemId> ids;
    std::vector<std::string> ran;  // each system once, at its first run
};

TEST_F(FrameOrderTest, SystemsRunInTheListsOrderWhateverTheOrderTheyWereAddedIn) {
    // Shuffled on purpose. The expected list is made by sorting the same entries by enum value, so
    // the value of an entry decides its place in the frame.
    const std::vector<FrameOrder> added = {
        FrameOrder::RenderFrame, FrameOrder::SceneOperations, FrameOrder::ParticleSystems,
        FrameOrder::UIEvents,    FrameOrder::Canvases,        FrameOrder::PhysicsStep,
        FrameOrder::Animators,   FrameOrder::RenderCulling,   FrameOrder::AdvertisingNetwork,
        FrameOrder::InputUpdate, FrameOrder::WarplineCulling, FrameOrder::AnimationSequences};
    for (FrameOrder order : added) Add(order);
    std::vector<FrameOrder> sorted = added;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected;
    for (FrameOrder order : sorted) expected.push_back(std::to_string(static_cast<int>(order)));

    Frame(0.1f);  // long enough for a fixed step
    EXPECT_EQ(ran, expected);
}

TEST_F(FrameOrderTest, EachEntryRunsInItsPhase) {
    // Checked at compile time, so an entry moved to another phase stops the build here.
    static_assert(PhaseOf(FrameOrder::InputUpdate) == FramePhase::Input);
    static_assert(PhaseOf(FrameOrder::UIEvents) == FramePhase::Input);
    static_assert(PhaseOf(FrameOrder::PhysicsStep) == FramePhase::Physics);
    static_assert(PhaseOf(FrameOrder::ParticleSystems) == FramePhase::Animation);
    static_assert(PhaseOf(FrameOrder::AdvertisingNetwork) == FramePhase::SceneLoading);
    static_assert(PhaseOf(FrameOrder::RenderFrame) == FramePhase::Render);
    // No fixed step in a frame shorter than one: the physics system does not run, the rest do.
    Add(FrameOrder::PhysicsStep, "physics");
    Add(FrameOrder::Animators, "animation");
    Frame(0.001f);
    EXPECT_EQ(ran, std::vector<std::string>{"animation"});
}

TEST_F(FrameOrderTest, SystemsAtOneEntryRunInTheOrderTheyWereAdded) {
    // Named explicitly, because both systems at Canvases would otherwise record the same number
    // and the second would be dropped as a repeat.
    Add(FrameOrder::Canvases, "first");
    Add(FrameOrder::RenderCulling, "culling");
    Add(FrameOrder::Canvases, "second");
    Frame();
    // culling was added between the two but belongs to an earlier entry, so it comes first; order
    // of adding only decides within Canvases.
    EXPECT_EQ(ran, (std::vector<std::string>{"culling", "first", "second"}));
}

}  // namespace
}  // namespace engine
