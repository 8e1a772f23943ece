/*
 * Tests an area that listens to SpawnsRecorder's Added event. When a recorded point lies inside
 * the area, the history is cut down to that point and the linked object is activated. The fixture
 * registers the recorder in the container, gives it a start point at x = 0 and places a Door that
 * notes its activators, so each test reads both effects from the recorder's list and the door's
 * list.
 */
#include "game/flow/level/SpawnRecorderTriggerActivator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/flow/level/SpawnsRecorder.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace trigger_area_test {

// Records who switched it on.
class Door : public ActivatableObject {
public:
    std::vector<engine::GameObject*> activators;
    void Activate(engine::GameObject* activator) override {
        ActivatableObject::Activate(activator);
        // Stores each call rather than a flag, so the tests can count repeated activations and see
        // which object was passed.
        activators.push_back(activator);
    }
    void Deactivate(engine::GameObject*) override {}
    static void Reflect(engine::TypeBuilder<Door>& t) { t.Base<ActivatableObject>(); }
};

}  // namespace trigger_area_test

namespace {

using trigger_area_test::Door;

class SpawnRecorderTriggerActivatorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        recorder = engine::GameObject::Create("Services")->AddComponent<SpawnsRecorder>();
        // Done before any area is made, as the area gets no recorder from the test and has to find
        // it by itself.
        DIContainerTestAccess::RegisterAs<SpawnsRecorder>(recorder);
        door = engine::GameObject::Create("Door")->AddComponent<Door>();
        start = At(0);
        recorder->Init(start);
    }
    // The area covers x 8..12, y -2..2.
    SpawnRecorderTriggerActivator* MakeArea(bool checkOnce) {
        auto* go = engine::GameObject::Create("Area");
        // The object is inactive while the fields are filled in, so the area comes on with its
        // final size, checkOnce and target.
        go->SetActive(false);
        go->transform()->SetPosition({10, 0, 0});
        auto* area = go->AddComponent<SpawnRecorderTriggerActivator>();
        area->size = {4, 4};
        area->checkOnce = checkOnce;
        area->objectToActivate = door;
        go->SetActive(true);
        return area;
    }
    static TransformPointDataPtr At(float x) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition({x, 0, 0});
        return std::make_shared<TransformPointData>(go->transform());
    }

    SpawnsRecorder* recorder = nullptr;
    Door* door = nullptr;
    TransformPointDataPtr start;
};

TEST_F(SpawnRecorderTriggerActivatorTest, APointInsideCutsTheHistoryAndActivatesTheObject) {
    SpawnRecorderTriggerActivator* area = MakeArea(false);
    auto outside = At(3);
    recorder->Add(outside);
    // The start point and the outside point, x = 3, which is left of the area's edge at 8.
    EXPECT_EQ(recorder->Records().size(), 2u);
    EXPECT_TRUE(door->activators.empty());

    auto inside = At(9);
    recorder->Add(inside);
    // The points at 0 and 3 are gone, and the one that triggered the cut stays as the whole
    // history.
    EXPECT_EQ(recorder->Records(), (std::vector<TransformPointDataPtr>{inside}));
    EXPECT_EQ(door->activators, (std::vector<engine::GameObject*>{area->gameObject()}));
    EXPECT_FALSE(recorder->CanRewind()) << "a rewind cannot lead back out of the area";
}

// One row of the table: the setting, then the number of records and door activations after two
// points inside the area.
struct OnceCase {
    bool checkOnce;
    size_t historyAfterSecond;
    size_t activations;
};

class CheckOnceTest : public SpawnRecorderTriggerActivatorTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(CheckOnceTest, WithCheckOnceOnlyTheFirstPointInsideCounts) {
    MakeArea(GetParam().checkOnce);
    recorder->Add(At(9));
    // The first point cuts the history to one record in both cases. With checkOnce the second is
    // just appended, giving 2 records and 1 activation; without it the history is cut again,
    // giving 1 record and 2 activations.
    recorder->Add(At(11));
    EXPECT_EQ(recorder->Records().size(), GetParam().historyAfterSecond);
    EXPECT_EQ(door->activators.size(), GetParam().activations);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckOnceTest, ::testing::Values(OnceCase{true, 2, 1}, OnceCase{false, 1, 2}),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.checkOnce ? "checkOnce"
                                                                                   : "everyTime");
                         });

TEST_F(SpawnRecorderTriggerActivatorTest, EnablingAgainListensAgainAfterCheckOnce) {
    SpawnRecorderTriggerActivator* area = MakeArea(true);
    recorder->Add(At(9));
    area->SetEnabled(false);
    // The history goes from [9] to [9, 11], although 11 is inside the area.
    recorder->Add(At(11));
    EXPECT_EQ(recorder->Records().size(), 2u) << "a disabled area does not listen";
    area->SetEnabled(true);
    // Listening again, the area cuts [9, 11, 10] down to [10] and activates the door a second
    // time.
    recorder->Add(At(10));
    EXPECT_EQ(recorder->Records().size(), 1u);
    EXPECT_EQ(door->activators.size(), 2u);
}

TEST_F(SpawnRecorderTriggerActivatorTest, ADestroyedAreaIsNeverCalledBack) {
    SpawnRecorderTriggerActivator* area = MakeArea(false);
    // The count is compared with its earlier value, so the check does not depend on how many
    // others listen.
    const size_t listening = recorder->Added.Count();
    engine::DestroyImmediate(area->gameObject());
    EXPECT_EQ(recorder->Added.Count(), listening - 1);
    recorder->Add(At(9));
    // The start point and the new one: a leftover subscription would have cut this to one, or
    // called into a destroyed component.
    EXPECT_EQ(recorder->Records().size(), 2u);
    EXPECT_TRUE(door->activators.empty());
}

TEST_F(SpawnRecorderTriggerActivatorTest, WithoutAnObjectToActivateItOnlyTrims) {
    SpawnRecorderTriggerActivator* area = MakeArea(false);
    // The target is cleared after the area is already active, so it has to be checked when a point
    // arrives.
    area->objectToActivate = nullptr;
    recorder->Add(At(3));
    recorder->Add(At(9));
    EXPECT_EQ(recorder->Records().size(), 1u);
    EXPECT_TRUE(door->activators.empty());
}

}  // namespace
