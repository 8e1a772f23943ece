/*
 * Checks that the hook set through Behaviour::SetBeforeAwake is called right before a behaviour's
 * Awake, and once per behaviour. The hook and the Waking component append to one shared list, so a
 * single comparison covers both order and count. The fixture empties that list and swaps the hook
 * around the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> calls;

class Waking : public engine::Behaviour {
public:
    void Awake() override { calls.push_back("Awake " + gameObject()->name()); }
};

void NoteHook(engine::Behaviour* b) {
    calls.push_back("hook " + b->gameObject()->name());
}

// The hook in place for one test; the one installed before (the game's) comes back after.
class BeforeAwakeHookTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        calls.clear();
        previous_ = engine::Behaviour::beforeAwake();
        engine::Behaviour::SetBeforeAwake(&NoteHook);
    }
    void TearDown() override {
        engine::Behaviour::SetBeforeAwake(previous_);
        TestWorld::TearDown();
    }

private:
    engine::Behaviour::AwakeHook previous_ = nullptr;
};

TEST_F(BeforeAwakeHookTest, RunsJustBeforeEachAwakeAndOnlyOnce) {
    auto* go = engine::GameObject::Create("A");
    go->AddComponent<Waking>();
    auto* later = engine::GameObject::Create("B");
    // Deactivated before Waking is added, so adding it must log nothing for B yet.
    later->SetActive(false);
    later->AddComponent<Waking>();
    EXPECT_EQ(calls, (std::vector<std::string>{"hook A", "Awake A"}));  // not before the object is active

    // The first activation wakes B; the second one must add no entries.
    later->SetActive(true);
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hook A", "Awake A", "hook B", "Awake B"}));
}

}  // namespace
