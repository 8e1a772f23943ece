/*
 * Checks that placing and removing a knife on the receiver raises the matching event with that
 * same knife, by logging one word per event and comparing the whole log.
 */
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "tests/support/TestWorld.h"

namespace {

class PlaceTransformNotificationRecieverTest : public testing_support::TestWorld {};

TEST_F(PlaceTransformNotificationRecieverTest, PlaceAndRemoveTellTheKnife) {
    auto* knife = engine::GameObject::Create("Knife")->AddComponent<Knife>();
    auto* lift = engine::GameObject::Create("Lift")->AddComponent<PlaceTransformNotificationReciever>();
    std::vector<std::string> heard;
    // A different pointer is logged as other text, so the final comparison checks identity and
    // order together.
    lift->Placed.Subscribe([&](Knife* k) { heard.push_back(k == knife ? "placed" : "placed other"); });
    lift->Removed.Subscribe([&](Knife* k) { heard.push_back(k == knife ? "removed" : "removed other"); });
    lift->OnPlace(knife);
    lift->OnRemove(knife);
    EXPECT_EQ(heard, (std::vector<std::string>{"placed", "removed"}));
}

}  // namespace
