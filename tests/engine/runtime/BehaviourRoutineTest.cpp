// The routine rules of behaviours: where a routine may start and what ends it.
#include <gtest/gtest.h>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

class RoutineCounter : public engine::Behaviour {
public:
    // Endless, so only something outside the routine can end it. The tick comes before the wait,
    // so it counts resumes, including the first run.
    engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;
    static void Reflect(engine::TypeBuilder<RoutineCounter>& t) { t.Base<engine::Behaviour>(); }
};

class BehaviourRoutineTest : public testing_support::TestWorld {};

TEST_F(BehaviourRoutineTest, NothingStartsOnAnInactiveObject) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* counter = child->AddComponent<RoutineCounter>();
    // The child's own active flag stays on; only its parent is off. The refusal therefore has to
    // look at the whole hierarchy, not just at the object itself.
    parent->SetActive(false);

    const engine::RoutineHandle handle = counter->StartRoutine(counter->Count());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Routine not started: 'Child' is inactive"));
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(counter->ticks, 0) << "activation does not start a refused routine";
    EXPECT_EQ(engine::RoutineScheduler::Main().Count(), 0u);
}

TEST_F(BehaviourRoutineTest, ARoutineForASubjectEndsWhenTheSubjectIsDestroyed) {
    auto* runnerObject = engine::GameObject::Create("Runner");
    auto* runner = runnerObject->AddComponent<RoutineCounter>();
    auto* subjectObject = engine::GameObject::Create("Subject");
    subjectObject->SetActive(false);  // the subject's own activity does not matter
    runner->StartRoutineFor(runner->Count(), subjectObject);
    Frames(2);
    // The 3 is one tick when the routine starts plus one for each of the two frames.
    EXPECT_EQ(runner->ticks, 3);
    engine::Destroy(subjectObject);
    Frames(3);
    EXPECT_LE(runner->ticks, 4) << "at most the frame of the destruction itself";
    // The tick limit alone would also accept a routine that is parked but still held, so the
    // scheduler has to be empty as well.
    EXPECT_EQ(engine::RoutineScheduler::Main().Count(), 0u);
}

}  // namespace

REFLECT_TYPE(RoutineCounter);
