// The knife's body and states: throwing, the launch that frees it, sticking and placing,
// parenting, dummies and copies, trigger volumes, and the self-steering knife.
#include "game/knife/Knife.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/KnifeTrigger.h"
#include "game/knife/StableKnife.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/objects/PolygonCollider.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// A trigger volume that records what the knife tells it.
class RecordingKnifeTrigger : public KnifeTrigger {
public:
    // Must be set before the knife reaches the trigger, since Activate and Deactivate write
    // through it unchecked.
    std::vector<std::string>* log = nullptr;
    void Activate(Knife*) override { log->push_back(gameObject()->name() + " activated"); }
    void Deactivate(Knife*) override { log->push_back(gameObject()->name() + " deactivated"); }
    static void Reflect(engine::TypeBuilder<RecordingKnifeTrigger>& t) { t.Base<KnifeTrigger>(); }
};

namespace {

using engine::Vector3;
using Events = std::vector<std::string>;
using namespace knife_test;

const Vector3 kUp{0, 1, 0};

class KnifeTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        // With its centre at y = -0.5 and a height of 1, the floor has its top at y = 0.
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {20, 1, 1}, materials.Make({}));
    }
    void TearDown() override {
        TestWorld::TearDown();
        // Undoes project changes made for these tests, such as the layer setup, so that they do
        // not carry over into other tests.
        engine::Project::Get().ResetToDefaults();
    }

    // Throw refuses a knife that is not stuck, so the throwing tests start from here. PlaceTo
    // leaves the knife stuck with the floor as its parent.
    Knife* StuckKnife(KnifeSetup setup = {}) {
        Knife* knife = MakeKnife(setup, {0, 1, 0});
        knife->PlaceTo(PointOn(floor->transform(), {0, 1, 0}, kUp));
        return knife;
    }
    static int Layer(Knife* knife, const std::string& child) {
        return knife->transform()->Find(child)->gameObject()->layer();
    }
    // Advances by exactly one fixed interval, which lets a test count physics steps; Frames counts
    // rendered frames instead.
    static void FixedStep() { engine::Player::Get().Step(engine::Time::fixedDeltaTime); }

    Materials materials;
    engine::GameObject* floor = nullptr;
};

TEST_F(KnifeTest, AThrowNeedsAForceLongerThanTheMinimum) {
    Knife* knife = StuckKnife({.minForce = 5.0f});
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2, float, CollisionMaterial*) { ++throws; });
    // The buff would turn a force of 5 into 10, yet the throw below is refused: the minimum is
    // compared with the force before the buff.
    knife->SetThrowBuff(2.0f);
    knife->Throw({3, 4, 0}, Vector3::forward());  // exactly 5
    EXPECT_EQ(throws, 0);
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 2.0f) << "a refused throw keeps the buff";
    // The length is about 5.008, just over the minimum. Together with the refusal at exactly 5 it
    // shows that the comparison is strict.
    knife->Throw({3, 4.01f, 0}, Vector3::forward());
    EXPECT_EQ(throws, 1);
    // Consumed means back to the neutral factor of 1, not 0.
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 1.0f) << "every throw consumes the buff";
}

TEST_F(KnifeTest, AKnifeThatIsNotStuckIsNotThrown) {
    Knife* knife = MakeKnife();
    knife->SetThrowBuff(3.0f);
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2, float, CollisionMaterial*) { ++throws; });
    knife->Throw({10, 0, 0}, Vector3::forward());
    EXPECT_EQ(throws, 0);
    // The refusal happens before the buff is touched, as with a throw that is too weak.
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 3.0f);
}

TEST_F(KnifeTest, TheSpinFollowsTheThrowSide) {
    const struct {
        Vector3 force;
        float spin;
    } cases[] = {{{-3, 3, 0}, 200.0f}, {{3, 3, 0}, -200.0f}, {{0, 5, 0}, -200.0f}, {{-0.5f, -5, 0}, 200.0f}};
    // The spin has the opposite sign to the force's x, so a throw to the left turns
    // counterclockwise. An x of 0 counts as a throw to the right, and the last case shows that a
    // much larger y has no say.
    for (const auto& c : cases) {
        // A new knife for each force, because one that is still launching would ignore the next
        // throw.
        Knife* knife = StuckKnife({.angularSpeed = 200.0f});
        float reported = 0.0f;
        knife->Throwed.Subscribe(
            [&](Knife*, engine::Vector2, float spin, CollisionMaterial*) { reported = spin; });
        knife->Throw(c.force, Vector3::forward());
        EXPECT_FLOAT_EQ(knife->SignedAngularSpeed(), c.spin) << c.force.x << "," << c.force.y;
        EXPECT_FLOAT_EQ(reported, c.spin);
        EXPECT_NEAR(knife->rigidbody->angularVelocity().z, c.spin * engine::Mathf::Deg2Rad, 1e-4f);
    }
}

TEST_F(KnifeTest, ABuffMultipliesImpulseAndSpinButNotTheSpinLimit) {
    Knife* knife = StuckKnife({.mass = 2.0f, .angularSpeed = 90.0f});
    engine::Vector2 reported;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2 force, float, CollisionMaterial* left) {
        reported = force;
        EXPECT_NE(left, nullptr) << "the floor's material";
    });
    knife->SetThrowBuff(2.0f);
    knife->Throw({6, 0, 0}, Vector3::forward());
    EXPECT_EQ(reported, engine::Vector2(6, 0)) << "the event carries the force before the buff";
    // The spin is -90 x 2 = -180 degrees per second, twice the limit checked on the next line. It
    // is read before any step, so this is the value that Throw itself sets.
    EXPECT_NEAR(knife->rigidbody->angularVelocity().z, -180.0f * engine::Mathf::Deg2Rad, 1e-4f);
    EXPECT_NEAR(knife->rigidbody->maxAngularVelocity(), 90.0f * engine::Mathf::Deg2Rad, 1e-6f);
    // The impulse shows up in the velocity after a physics step: 6 x 2 = 12, divided by the mass
    // of 2, gives 6.
    FixedStep();
    EXPECT_NEAR(knife->rigidbody->velocity().x, 6.0f * 2.0f / 2.0f, 1e-4f) << "buffed impulse / mass";
}

TEST_F(KnifeTest, ThrownAwayFromItsSurfaceTheBodyLeavesFirstAndTheBladesAStepLater) {
    Knife* knife = StuckKnife();
    knife->Throw({0, 5, 0}, Vector3::forward());
    // Layer 9 is the one the colliders rest on and 8 the one they are released to. The handle
    // changes in the third step and the blade in the fourth, so the blade cannot hit the floor it
    // is still leaving.
    const struct { int handle, blade; } afterStep[] = {{9, 9}, {9, 9}, {8, 9}, {8, 8}};
    for (size_t i = 0; i < 4; ++i) {
        FixedStep();
        EXPECT_EQ(Layer(knife, "Handle"), afterStep[i].handle) << "after step " << i + 1;
        EXPECT_EQ(Layer(knife, "Blade0"), afterStep[i].blade) << "after step " << i + 1;
        // The knife counts as stuck until the whole launch is over, even after its colliders have
        // been released. Code that waits for free flight must not go by the layers.
        EXPECT_TRUE(knife->IsStucked()) << "still launching after step " << i + 1;
    }
    Frames(4);  // the last 0.05 s of the launch
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_FALSE(knife->IsFailed());
}

TEST_F(KnifeTest, ThrownIntoItsSurfaceAllCollidersWakeAtOnce) {
    Knife* knife = StuckKnife();
    // The force points against the surface normal (0, 1, 0), so the knife is not leaving the floor
    // and the staggered release does not apply. The layers are checked with no step in between.
    knife->Throw({1, -5, 0}, Vector3::forward());
    EXPECT_EQ(Layer(knife, "Handle"), Knife::ACTIVE_LAYER);
    EXPECT_EQ(Layer(knife, "Blade0"), Knife::ACTIVE_LAYER);
    EXPECT_TRUE(knife->IsStucked());
}

TEST_F(KnifeTest, ASecondSwipeDuringTheLaunchAddsNoSecondImpulse) {
    Knife* knife = StuckKnife();
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2, float, CollisionMaterial*) { ++throws; });
    knife->Throw({5, 0, 0}, Vector3::forward());
    // The knife still counts as stuck, so that check alone would let the second throw through. The
    // launch in progress has to block it.
    ASSERT_TRUE(knife->IsStucked());
    knife->Throw({0, 5, 0}, Vector3::forward());
    FixedStep();
    EXPECT_EQ(throws, 1);
    const Vector3 v = knife->rigidbody->velocity();
    EXPECT_NEAR(v.x, 5.0f, 1e-4f);
    // A second impulse of (0, 5, 0) would show up here as a y velocity of 5.
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(KnifeTest, PlacedAgainDuringItsLaunchItStaysStuckAndCanBeThrownAfresh) {
    Knife* knife = StuckKnife();
    knife->Throw({0, 5, 0}, Vector3::forward());
    FixedStep();
    // Placing has to cancel the launch under way. If it kept running, it would free the knife
    // during the frames below.
    knife->PlaceTo(PointOn(floor->transform(), {2, 1, 0}, kUp));
    // Longer than what remains of the launch, so a leftover release would have happened by now.
    Frames(20);
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_TRUE(knife->rigidbody->isKinematic());
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2, float, CollisionMaterial*) { ++throws; });
    // Accepted because placing also ended the launching state; otherwise this would be ignored
    // like a second swipe.
    knife->Throw({0, 5, 0}, Vector3::forward());
    EXPECT_EQ(throws, 1);
}

TEST_F(KnifeTest, PlaceTellsTheOldParentThenTheNewOneBeforeMovingTheKnife) {
    Events events;
    auto parentName = [](Knife* k) {
        engine::Transform* p = k->transform()->parent();
        return p ? p->gameObject()->name() : std::string("none");
    };
    // `go` is captured by value because it is a parameter that ends with this call, while the
    // handlers run later.
    auto watch = [&](engine::GameObject* go) {
        auto* r = go->AddComponent<PlaceTransformNotificationReciever>();
        r->Placed.Subscribe(
            [&, go](Knife* k) { events.push_back(go->name() + " placed, parent " + parentName(k)); });
        r->Removed.Subscribe(
            [&, go](Knife* k) { events.push_back(go->name() + " removed, parent " + parentName(k)); });
    };
    auto* a = MakeSurface("A", {-3, 0, 0}, {1, 1, 1}, nullptr);
    auto* b = MakeSurface("B", {3, 0, 0}, {1, 1, 1}, nullptr);
    watch(a);
    watch(b);
    Knife* knife = MakeKnife();
    knife->PlaceTo(PointOn(a->transform(), {-3, 0.5f, 0}, kUp));
    // Drops the events of the first placement, leaving those of the move from A to B.
    events.clear();
    knife->PlaceTo(PointOn(b->transform(), {3, 0.5f, 0}, kUp));
    // Both entries name A as the parent: the old and the new object are told before the knife is
    // reparented, so a handler for Placed still sees the previous parent.
    EXPECT_EQ(events, (Events{"A removed, parent A", "B placed, parent A"}));
    EXPECT_EQ(knife->transform()->parent(), b->transform());
}

TEST_F(KnifeTest, PlacedOnAnInactiveObjectTheKnifeIsStuckButKeepsItsParent) {
    auto* hidden = MakeSurface("Hidden", {3, 0, 0}, {1, 1, 1}, nullptr);
    int told = 0;
    hidden->AddComponent<PlaceTransformNotificationReciever>()->Placed.Subscribe([&](Knife*) { ++told; });
    hidden->SetActive(false);
    Knife* knife = StuckKnife();
    knife->PlaceTo(PointOn(hidden->transform(), {3, 0.5f, 0}, kUp));
    EXPECT_TRUE(knife->IsStucked());
    // The inactive object is still notified and the knife still becomes stuck; what is skipped is
    // the reparenting, so the floor keeps the knife.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(knife->transform()->parent(), floor->transform());
}

TEST_F(KnifeTest, PlacingAlignsTheAnchorOntoThePointOrThePivot) {
    Knife* knife = MakeKnife();
    auto* anchor = knife->gameObject()->AddComponent<CustomPivot>();
    anchor->localPosition = {0, -0.6f, 0};  // the tip
    knife->defaultStuckAnchor = anchor;

    // Onto a point on a slope: the tip on the point, the knife's up along the normal.
    const Vector3 normal = Vector3(1, 1, 0).normalized();
    // The knife's up axis turns to (0.707, 0.707, 0). For the tip to sit on (2, 0, 0), the origin
    // must end 0.6 along that axis, near (2.42, 0.42, 0).
    knife->PlaceTo(PointOn(floor->transform(), {2, 0, 0}, normal));
    const Vector3 tip = knife->transform()->TransformPoint({0, -0.6f, 0});
    EXPECT_NEAR(tip.x, 2.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(knife->transform()->up(), normal), 0.0f, 1e-2f);

    // Onto an object's pivot, whatever the point says.
    auto* post = MakeSurface("Post", {-4, 2, 0}, {1, 1, 1}, nullptr);
    auto* pivot = post->AddComponent<CustomPivot>();
    pivot->localPosition = {0, 0.5f, 0};
    // The post stands at (-4, 2, 0) and its pivot adds 0.5 in y, so the tip belongs at (-4, 2.5,
    // 0). The anchor is what lands there, not the knife's origin.
    knife->PlaceTo(std::make_shared<TransformPointData>(post->transform()));
    const Vector3 onPivot = knife->transform()->TransformPoint({0, -0.6f, 0});
    EXPECT_NEAR(onPivot.x, -4.0f, 1e-4f);
    EXPECT_NEAR(onPivot.y, 2.5f, 1e-4f);
}

TEST_F(KnifeTest, WithoutAnAnchorTheKnifeGoesToThePivotOrStays) {
    Knife* knife = MakeKnife({}, {1, 1, 0});
    auto* post = MakeSurface("Post", {-4, 2, 0}, {1, 1, 1}, nullptr);
    knife->PlaceTo(std::make_shared<TransformPointData>(post->transform()));
    EXPECT_NEAR(knife->transform()->position().x, 1.0f, 1e-5f) << "no pivot: it stays";
    post->AddComponent<CustomPivot>()->localPosition = {0, 1, 0};
    knife->PlaceTo(std::make_shared<TransformPointData>(post->transform()));
    // With no anchor the knife's own origin goes to the pivot: (-4, 2, 0) plus (0, 1, 0) is (-4,
    // 3, 0).
    EXPECT_NEAR(knife->transform()->position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(knife->transform()->position().y, 3.0f, 1e-5f);
}

TEST_F(KnifeTest, UnstuckFreesTheKnifeSilently) {
    Knife* knife = StuckKnife();
    // Sets the failed state first, so the check below proves that Unstuck clears it.
    knife->Fail();
    int events = 0;
    // Subscribed after the knife was placed, so that placement is not counted.
    knife->Placed.Subscribe([&](TransformPointDataPtr) { ++events; });
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2, float, CollisionMaterial*) { ++events; });
    knife->Unstuck();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_FALSE(knife->IsFailed());
    EXPECT_FALSE(knife->rigidbody->isKinematic());
    EXPECT_EQ(knife->transform()->parent(), nullptr);
    for (const auto& go : knife->CollidersObjects()) EXPECT_EQ(go->layer(), Knife::ACTIVE_LAYER);
}

TEST_F(KnifeTest, ColliderObjectsComeFromCollidersThenPolygonOutlines) {
    Knife* knife = MakeKnife();
    auto* outline = engine::GameObject::Create("Outline");
    // Must come before AddComponent, since adding the outline to an active object would wake it.
    // The object has to be found through its PolygonCollider alone, which is why it is last in the
    // list.
    outline->SetActive(false);  // not woken, so it has no mesh collider yet
    outline->transform()->SetParent(knife->transform(), false);
    outline->AddComponent<PolygonCollider>();
    std::vector<std::string> names;
    for (const auto& go : Knife::GetKnifeCollidersObjects(knife->gameObject())) names.push_back(go->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Handle", "Blade0", "Outline"}));
}

TEST_F(KnifeTest, ADummyMovesAllColliderObjectsToTheDummyLayer) {
    Knife* source = StuckKnife();
    Knife* dummy = MakeKnife();
    dummy->CopyPropertiesFrom(source);
    dummy->SetAsDummy();
    for (const auto& go : dummy->CollidersObjects()) EXPECT_EQ(go->layer(), Knife::DUMMY_LAYER);
    // The dummy takes over the parent as well as the local position, and the two together put it
    // in the same place as the source.
    EXPECT_EQ(dummy->transform()->parent(), floor->transform());
    EXPECT_EQ(dummy->transform()->localPosition(), source->transform()->localPosition());
    EXPECT_FALSE(Knife::IsOnKnifeLayer(dummy->CollidersObjects().front().get()));
    // The source is stuck, so its resting layer counts as a knife layer too; the dummy layer does
    // not.
    EXPECT_TRUE(Knife::IsOnKnifeLayer(source->CollidersObjects().front().get()));
}

TEST_F(KnifeTest, DragRotationSlowsAFreeKnifeOnly) {
    Knife* knife = MakeKnife();
    knife->rigidbody->SetAngularVelocity({0, 0, 10});
    knife->DragRotation(0.1f);
    EXPECT_NEAR(knife->rigidbody->angularVelocity().z, 5.0f, 1e-4f);
}

// The tests call the knife's trigger callbacks directly and set the clock by hand, so no physics
// step decides when an entry or exit happens.
class KnifeTriggerTest : public KnifeTest {
protected:
    RecordingKnifeTrigger* Trigger(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* trigger = go->AddComponent<RecordingKnifeTrigger>();
        // The triggers and the knife's own events write to one list, which makes their relative
        // order visible: the trigger is activated before TriggerEntered is raised.
        trigger->log = &events;
        return trigger;
    }
    void Watch(Knife* knife) {
        knife->TriggerEntered.Subscribe(
            [this](KnifeTrigger* t) { events.push_back("entered " + t->gameObject()->name()); });
        knife->TriggerExited.Subscribe(
            [this](KnifeTrigger* t) { events.push_back("exited " + t->gameObject()->name()); });
    }
    // Being a member, it outlives TearDown, so a trigger that is still told something while the
    // world is destroyed has a valid list to write to.
    Events events;
};

TEST_F(KnifeTriggerTest, EntriesExitsAndTheOneSecondThreshold) {
    Knife* knife = MakeKnife();
    Watch(knife);
    auto* a = Trigger("A");
    auto* b = Trigger("B");
    // The one-second threshold is measured from an entry's time, so the clock starts at a known
    // value.
    engine::Time::time = 5.0;
    knife->OnTriggerEnter(a->Trigger());
    knife->OnTriggerEnter(a->Trigger());  // a second collider of the knife, still inside
    EXPECT_EQ(events, (Events{"A activated", "entered A"}));
    knife->OnTriggerEnter(b->Trigger());  // another trigger: at once
    // The knife remembers one trigger, the last it entered. After B that is no longer A, so
    // leaving A is not reported.
    knife->OnTriggerExit(a->Trigger());   // not the last one entered: nothing
    EXPECT_EQ(events, (Events{"A activated", "entered A", "B activated", "entered B"}));
    knife->OnTriggerExit(b->Trigger());
    // Leaving clears the last trigger, so coming back in is a new entry even within a second.
    knife->OnTriggerEnter(b->Trigger());
    EXPECT_EQ(events, (Events{"A activated", "entered A", "B activated", "entered B", "B deactivated",
                              "exited B", "B activated", "entered B"}));
    // 1.5 seconds after the last entry into B at 5.0. There was no exit in between, so it is the
    // elapsed time that makes the next call a new entry.
    engine::Time::time = 6.5;
    events.clear();
    knife->OnTriggerEnter(b->Trigger());  // the same trigger after more than a second
    EXPECT_EQ(events, (Events{"B activated", "entered B"}));
}

TEST_F(KnifeTriggerTest, AKnifeDisabledInsideATriggerLeavesIt) {
    Knife* knife = MakeKnife();
    Watch(knife);
    auto* a = Trigger("A");
    knife->OnTriggerEnter(a->Trigger());
    // No exit callback is made here, so disabling the knife has to deactivate the trigger itself
    // and raise TriggerExited; otherwise the trigger would stay active.
    knife->gameObject()->SetActive(false);
    EXPECT_EQ(events, (Events{"A activated", "entered A", "A deactivated", "exited A"}));
}

TEST_F(KnifeTriggerTest, ObjectsWithoutATriggerComponentAreIgnored) {
    Knife* knife = MakeKnife();
    Watch(knife);
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::BoxCollider>();
    knife->OnTriggerEnter(plain);
    EXPECT_TRUE(events.empty());
}

TEST_F(KnifeTest, AStableKnifeWindsItsSpinDownThenPointsItsTipAlongItsFlight) {
    auto* root = MakeKnife({.angularSpeed = 360.0f}, {0, 1, 0})->gameObject();
    // The same body with the self-steering knife in place of the plain one.
    std::vector<Blade> blades = root->GetComponent<Knife>()->blades;
    // The blades were copied first because the vector dies with the component. Immediate removal
    // keeps the object from carrying two knife components at once.
    engine::DestroyImmediate(root->GetComponent<Knife>());
    auto* knife = root->AddComponent<StableKnife>();
    knife->rigidbody = root->GetComponent<engine::RigidBody>();
    knife->angularSpeed = 360.0f;
    knife->minForce = 0.5f;
    knife->blades = blades;
    knife->stabilisationDelay = 0.5f;
    knife->stabilisationTime = 0.25f;
    knife->stabilisationSpeed = 8.0f;
    // The new component starts out not stuck, and Throw would refuse it without this placement.
    knife->PlaceTo(PointOn(floor->transform(), {0, 1, 0}, kUp));
    knife->Throw({4, 0, 0}, Vector3::forward());
    // The steering is measured from the start of free flight, so the launch has to end first.
    ASSERT_TRUE(engine::Player::Get().RunUntil([&] { return !knife->IsStucked(); }, 60));

    FixedStep();
    const float afterOne = knife->rigidbody->angularVelocity().z * engine::Mathf::Rad2Deg;
    // Progress starts at minus the delay and grows by the step divided by the stabilisation time:
    // -0.5 + 0.02 / 0.25 = -0.42. That is 0.08 / 0.5 = 0.16 of the way to zero, so the spin falls
    // from -360 to about -302.4 degrees per second.
    const float progress = -0.5f + 0.02f / 0.25f;
    EXPECT_NEAR(afterOne, -360.0f * (1.0f - (progress + 0.5f) / 0.5f), 1.0f)
        << "the delay winds the spin down";

    // Long enough for the wind-down to end and the steering to settle. The velocity keeps turning
    // downwards as the knife falls, so the tip has to follow a moving direction, hence the
    // tolerance of 3 degrees.
    engine::Player::Get().RunSeconds(2.0f);
    const Vector3 down = -knife->transform()->up();
    EXPECT_LT(Vector3::Angle(down, knife->rigidbody->velocity()), 3.0f);
}

}  // namespace
