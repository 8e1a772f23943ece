// The trainer: each swipe that ends in a stick becomes a sample of where the knife was thrown
// from (its placement pivot or its last contact point), its angle, the swipe and the move.
#include "game/knife/BotTrainer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/BotTrainFrame.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/geometry/CustomPivot.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace knife_test;

// The fixture puts a controller and a trainer on one object and places a knife, turned 30 degrees,
// on a spawn with its own pivot. A test then plays the level's part by hand: InputReceived
// announces a swipe, Contact reports where the knife touched, and the trainer writes the finished
// samples into train.
class BotTrainerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Trainer");
        // The object stays inactive until the output is assigned, so the trainer is first enabled
        // with its data already in place.
        services->SetActive(false);
        controller = services->AddComponent<KnifeController>();
        trainer = services->AddComponent<BotTrainer>();
        train = std::make_unique<BotTrainData>();
        trainer->outputTrainData = train.get();
        services->SetActive(true);

        spawn = engine::GameObject::Create("Spawn");
        spawn->transform()->SetPosition({2, 3, 0});
        // The pivot lies half a unit above the spawn's origin, at (2, 3.5, 0) in the world, so a
        // test can tell it from the placement point (2, 3, 0).
        spawn->AddComponent<CustomPivot>()->localPosition = {0, 0.5f, 0};
        knife = MakeKnife({}, {0, 0, 0});
        knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 30));
        controller->SetKnife(knife);
        controller->PlaceKnife(PointOn(spawn->transform(), {2, 3, 0}, Vector3::up()));
    }

    // A contact of the current knife at a world point.
    void Contact(Vector3 point, bool stuck, engine::GameObject* struck = nullptr) {
        // The event is raised by hand with just these fields filled in, so a test picks the exact
        // contact point and needs no physics step.
        CollisionInfo info;
        info.knife = knife;
        info.isStucked = stuck;
        info.stuckObject = struck;
        info.contact.point = point;
        knife->ReactedToCollision.Raise(info);
    }

    KnifeController* controller = nullptr;
    BotTrainer* trainer = nullptr;
    std::unique_ptr<BotTrainData> train;
    engine::GameObject* spawn = nullptr;
    Knife* knife = nullptr;
};

TEST_F(BotTrainerTest, ASwipeThatSticksIsRecordedFromThePlacedPivot) {
    EXPECT_EQ(trainer->trainerController.get(), controller) << "the controller beside it";
    controller->InputReceived.Raise({0, 3});
    // The swipe alone already fixes the start and the angle; the sample itself waits for the
    // stick.
    EXPECT_NEAR(trainer->LastPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(trainer->LastPosition().y, 3.5f, 1e-4f);
    EXPECT_NEAR(trainer->LastAngle(), 30.0f, 1e-3f);
    Contact({2, 6, 0}, true);

    ASSERT_EQ(train->data.size(), 1u);
    EXPECT_NEAR(train->data[0].position.y, 3.5f, 1e-4f);
    ASSERT_EQ(train->data[0].angleInputData.size(), 1u);
    const AngleInputData& sample = train->data[0].angleInputData[0];
    EXPECT_NEAR(sample.angle, 30.0f, 1e-3f);
    EXPECT_EQ(sample.input, Vector2(0, 3));
    // The move runs from the pivot to the contact: (2, 6) - (2, 3.5) = (0, 2.5).
    EXPECT_NEAR(sample.resultMove.x, 0.0f, 1e-4f);
    EXPECT_NEAR(sample.resultMove.y, 2.5f, 1e-4f);
}

TEST_F(BotTrainerTest, AThrowFromAChunkIsRecordedInTheChunksFrameAndMovesInTheWorld) {
    auto* chunk = engine::GameObject::Create("mines/Mine02");
    chunk->AddComponent<BotTrainFrame>();
    chunk->transform()->SetPosition({24, 0, 0});
    auto* ledge = engine::GameObject::Create("Ledge");
    // The ledge carries no BotTrainFrame of its own, so the frame has to be found through its
    // parent.
    ledge->transform()->SetParent(chunk->transform(), false);
    controller->InputReceived.Raise({0, 3});
    Contact({26, 1, 0}, true, ledge);    // the knife lands in the chunk
    controller->InputReceived.Raise({1, 1});
    Contact({28, 1.5f, 0}, true, ledge);  // and is thrown on from there

    ASSERT_EQ(train->data.size(), 2u);
    EXPECT_EQ(train->data[0].frame, "") << "the placed pivot belongs to no chunk";
    EXPECT_EQ(train->data[1].frame, "mines/Mine02");
    // The contact (26, 1) less the chunk's place (24, 0) gives (2, 1). The frame is that of the
    // place thrown from, which is why the first sample does not name the chunk it landed in.
    EXPECT_NEAR(train->data[1].position.x, 2.0f, 1e-4f) << "in the chunk's space";
    EXPECT_NEAR(train->data[1].position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(train->data[1].angleInputData[0].resultMove.x, 2.0f, 1e-4f);
    EXPECT_NEAR(train->data[1].angleInputData[0].resultMove.y, 0.5f, 1e-4f);
}

TEST_F(BotTrainerTest, TheNextSampleStartsFromTheContactPointAndBouncesAddNothing) {
    controller->InputReceived.Raise({0, 3});
    Contact({2, 6, 0}, true);
    controller->InputReceived.Raise({4, 0});
    Contact({6, 6, 0}, false);  // a bounce
    EXPECT_EQ(train->data.size(), 1u);
    Contact({7, 6.5f, 0}, true);  // then a stick, still from the last stuck point

    ASSERT_EQ(train->data.size(), 2u);
    EXPECT_NEAR(train->data[1].position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(train->data[1].position.y, 6.0f, 1e-4f);
    // The move is (7, 6.5) - (2, 6) = (5, 0.5). Had the bounce at (6, 6) become the new start, it
    // would be (1, 0.5).
    EXPECT_NEAR(train->data[1].angleInputData[0].resultMove.x, 5.0f, 1e-4f);
    EXPECT_NEAR(train->data[1].angleInputData[0].resultMove.y, 0.5f, 1e-4f);
}

TEST_F(BotTrainerTest, ADisabledTrainerRecordsNothing) {
    trainer->SetEnabled(false);
    controller->InputReceived.Raise({0, 3});
    Contact({2, 6, 0}, true);
    EXPECT_TRUE(train->data.empty());
    trainer->SetEnabled(true);
    controller->InputReceived.Raise({0, 3});
    Contact({2, 6, 0}, true);
    // Exactly one sample shows that the swipe and the stick raised while the trainer was disabled
    // were not kept for later.
    EXPECT_EQ(train->data.size(), 1u);
}

}  // namespace
