// The level's tally of gathered resources.
#include "game/flow/modes/ResourcesModeComponent.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Change = std::tuple<ResourceType, int, int>;  // type, total, amount

// Feeds amounts into the level's tally and compares the stored totals with the events it raises.
// Add and Set go in, Changed comes out as type, new total and amount, and the fixture records
// these in order in `changes`. Init returns the component itself, which lets SetUp chain it before
// subscribing.
class ResourcesModeComponentTest : public mode_test::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        tally = Make<ResourcesModeComponent>("Level")->Init();
        tally->Changed.Subscribe(
            [this](ResourceType t, int total, int added) { changes.emplace_back(t, total, added); });
    }
    ResourcesModeComponent* tally = nullptr;
    std::vector<Change> changes;
};

TEST_F(ResourcesModeComponentTest, AddingAnEmptyValueChangesNothing) {
    // A value is empty when its amount is zero or negative, or when its type is None even with a
    // positive amount. Such an Add neither moves a total nor raises an event.
    const ResourceValue empties[] = {
        {ResourceType::Coin, 0}, {ResourceType::Coin, -3}, {ResourceType::None, 5}};
    for (const ResourceValue& v : empties) tally->Add(v);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(tally->Get(ResourceType::Coin), 0);
    EXPECT_EQ(tally->Get(ResourceType::None), 0);
}

TEST_F(ResourcesModeComponentTest, AddsSumPerTypeAndSetReplaces) {
    tally->Add(ResourceType::Coin, 3);
    tally->Add(ResourceValue(ResourceType::Coin, 2));
    EXPECT_EQ(tally->Get(ResourceType::Coin), 5);
    EXPECT_EQ(tally->Get(ResourceType::Gem), 0);
    tally->Set(ResourceType::Coin, 1);
    // Set reports the new value as both total and amount: going from 5 to 1 gives (1, 1) and not a
    // change of -4.
    EXPECT_EQ(changes,
              (std::vector<Change>{
                  {ResourceType::Coin, 3, 3}, {ResourceType::Coin, 5, 2}, {ResourceType::Coin, 1, 1}}));
    EXPECT_EQ(tally->Resources().Get(ResourceType::Coin), 1);
}

TEST_F(ResourcesModeComponentTest, InitEmptiesTheTallyWithoutEvents) {
    tally->Add(ResourceType::Gem, 4);
    // Drops the event of the Add above, so anything found afterwards must come from Init.
    changes.clear();
    EXPECT_EQ(tally->Init(), tally);
    EXPECT_EQ(tally->Get(ResourceType::Gem), 0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
