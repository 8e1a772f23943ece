/*
 * Checks that OnStuck is raised for contacts that stick, not for bounces, and only while the
 * component is enabled. Contacts are fed straight into the receiver on the same object, and one
 * counter runs through the whole sequence.
 */
#include "game/world/objects/CollisionObjectEvent.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class CollisionObjectEventTest : public testing_support::TestWorld {
protected:
    static CollisionInfo Contact(bool stuck) {
        CollisionInfo info;
        info.isStucked = stuck;
        return info;
    }
};

TEST_F(CollisionObjectEventTest, RaisesOnStuckForSticksOnlyWhileEnabled) {
    auto* go = engine::GameObject::Create("Target");
    auto* receiver = go->AddComponent<CollisionObject>();
    auto* events = go->AddComponent<CollisionObjectEvent>();
    int stuck = 0;
    events->OnStuck.AddListener([&] { ++stuck; });
    receiver->OnCollision(Contact(false));
    EXPECT_EQ(stuck, 0);
    receiver->OnCollision(Contact(true));
    EXPECT_EQ(stuck, 1);
    // Only the event component is off; the receiver still handles the next contact.
    events->SetEnabled(false);
    receiver->OnCollision(Contact(true));
    EXPECT_EQ(stuck, 1);
    events->SetEnabled(true);
    receiver->OnCollision(Contact(true));
    EXPECT_EQ(stuck, 2) << "re-enabling subscribes once again, not twice";
}

}  // namespace
