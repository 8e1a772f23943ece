// Which behaviours get the frame calls, in which order, and component lookups by type.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Shared by the behaviours below, which append "object.Call" entries, so one comparison checks who
// was called and in what order.
std::vector<std::string> calls;

class Counted : public Behaviour {
public:
    void Update() override { calls.push_back(gameObject()->name() + ".Update"); }
    void LateUpdate() override { calls.push_back(gameObject()->name() + ".LateUpdate"); }
};

// Overrides declared private, or only in a base class, are still overrides.
class PrivateUpdate : public Behaviour {
    void Update() override { calls.push_back(gameObject()->name() + ".PrivateUpdate"); }
};
class InheritsUpdate : public Counted {};
class OnlyFixed : public Behaviour {
public:
    void FixedUpdate() override { calls.push_back(gameObject()->name() + ".FixedUpdate"); }
};

// Runs act from inside Update, which lets a test switch behaviours on or off while the frame's
// calls are being made. The entry is recorded before act runs.
class Acting : public Behaviour {
public:
    void Update() override {
        calls.push_back(gameObject()->name() + ".Update");
        if (act) act();
    }
    std::function<void()> act;
};

class FrameCallsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The expected lists hold one FixedUpdate per frame, which depends on how this step
        // compares with the length of Frame().
        Time::fixedDeltaTime = 1.0f / 60.0f;
        calls.clear();
    }
    template <class B>
    B* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<B>();
    }
};

TEST_F(FrameCallsTest, OverridesAreFoundWhereverTheyAreDeclared) {
    Make<PrivateUpdate>("p");
    Make<InheritsUpdate>("i");
    Make<OnlyFixed>("f");
    Frame();
    calls.clear();
    Frame();
    // f was created last but comes first, because fixed updates precede the others. Within Update,
    // p and i keep their order of creation, and LateUpdate follows once the updates are finished.
    EXPECT_EQ(calls, (std::vector<std::string>{"f.FixedUpdate", "p.PrivateUpdate", "i.Update", "i.LateUpdate"}));
}

TEST_F(FrameCallsTest, ReenabledBehaviourKeepsItsPlaceInTheOrder) {
    Make<Counted>("a");
    auto* b = Make<Counted>("b");
    Make<Counted>("c");
    Frame();
    b->SetEnabled(false);
    // A whole frame passes with b disabled, so its return is a real re-entry. It has to land
    // between a and c again, not at the end.
    Frame();
    b->SetEnabled(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                               "c.LateUpdate"}));
}

TEST_F(FrameCallsTest, EnabledDuringUpdateGetsItOnlyWhenStillAhead) {
    auto* a = Make<Acting>("a");
    auto* b = Make<Acting>("b");
    auto* c = Make<Acting>("c");
    Frame();
    a->SetEnabled(false);
    c->SetEnabled(false);
    // b brings back both: c is still ahead of the walk, a was passed.
    b->act = [&] {
        a->SetEnabled(true);
        c->SetEnabled(true);
    };
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "c.Update"}));
    // The second frame runs without b's action, so it shows that a only missed the frame in which
    // its turn had passed.
    b->act = nullptr;
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(FrameCallsTest, DisabledOrDeactivatedDuringUpdateIsNotCalled) {
    auto* a = Make<Acting>("a");
    auto* b = Make<Acting>("b");
    auto* c = Make<Acting>("c");
    Frame();
    // Takes out b through its own flag and c through its object. Both are still ahead of a, so
    // each has to be checked again when its turn comes, not just when the frame starts.
    a->act = [&] {
        b->SetEnabled(false);
        c->gameObject()->SetActive(false);
    };
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update"}));
}

// ---- lookups ----

struct IProbe {
    // Not a Component, so looking it up depends on the object's real type. The virtual functions
    // are what make dynamic_cast possible.
    virtual ~IProbe() = default;
    virtual int probe() const = 0;
};
class Plain : public Behaviour {};
class Probed : public Behaviour, public IProbe {
public:
    int probe() const override { return 1; }
};
// The interface sits at another offset in this one.
class Padded : public Behaviour {
public:
    // Pushes the IProbe part further into the object than in Probed, so an offset learnt from one
    // type would give a wrong pointer for the other.
    double pad[5] = {};
};
class PaddedProbed : public Padded, public IProbe {
public:
    int probe() const override { return 2; }
};

TEST_F(FrameCallsTest, LookupsGiveWhatACastGivesEveryTime) {
    auto* first = GameObject::Create("first");
    first->AddComponent<Plain>();
    auto* padded = first->AddComponent<PaddedProbed>();
    auto* second = GameObject::Create("second");
    auto* probed = second->AddComponent<Probed>();
    auto* renderer = second->AddComponent<MeshRenderer>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
        SCOPED_TRACE(round);
        EXPECT_EQ(first->GetComponent<IProbe>(), dynamic_cast<IProbe*>(padded));
        EXPECT_EQ(first->GetComponent<IProbe>()->probe(), 2);
        EXPECT_EQ(second->GetComponent<IProbe>(), dynamic_cast<IProbe*>(probed));
        EXPECT_EQ(second->GetComponent<IProbe>()->probe(), 1);
        EXPECT_EQ(first->GetComponent<Padded>(), padded);
        // A miss has to stay a miss in the second round, when the answer may come from memory.
        EXPECT_EQ(first->GetComponent<Probed>(), nullptr);
        EXPECT_EQ(second->GetComponent<Renderer>(), renderer);
        EXPECT_EQ(second->GetComponent<Behaviour>(), probed);
        // The transform comes with the object, before any added component, so it is the first
        // match for Component.
        EXPECT_EQ(second->GetComponent<Component>(), second->transform());
        EXPECT_EQ(first->GetComponents<IProbe>().size(), 1u);
        // Plain and PaddedProbed count; the transform is not a Behaviour.
        EXPECT_EQ(first->GetComponents<Behaviour>().size(), 2u);
    }
}

}  // namespace
}  // namespace engine
