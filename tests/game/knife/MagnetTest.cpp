// Magnets and what they pull: the registry of enabled magnets, the wait until an attracted
// object has settled, the accelerating flight that lands on the magnet, the scale curve, and
// which magnet an object follows.
#include "game/knife/Magnet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/knife/MagnetableObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// One frame at 60 per second; the expected flight distances below are worked out from it.
constexpr float kDt = 1.0f / 60.0f;

// The defaults describe a pickup at the origin without a body or a delay, so each test names only
// what differs.
struct PickupSetup {
    Vector3 position;
    float delay = 0.0f;
    bool body = false;  // a simulated body without gravity
    bool autoCollect = false;
};

// The fixture builds magnets and pickups by hand. A test either lets a pickup enter a magnet's
// sphere or calls AttractTo itself, which leaves the trigger out of the picture.
class MagnetTest : public testing_support::TestWorld {
protected:
    // A magnet with a kinematic body and a trigger sphere, as its template has them.
    Magnet* MakeMagnet(Vector3 position, float radius = 1.0f) {
        auto* go = engine::GameObject::Create("Magnet");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        // The object is inactive while the magnet gets its sphere and radius, because enabling it
        // puts it on the shared list at once.
        go->SetActive(false);
        auto* magnet = go->AddComponent<Magnet>();
        magnet->sphereCollider = sphere;
        magnet->SetRadius(radius);
        go->SetActive(true);
        return magnet;
    }
    // A pickup with a solid box, a child part that scales, and optionally a body.
    MagnetableObject* MakePickup(const PickupSetup& setup) {
        auto* go = engine::GameObject::Create("Pickup");
        go->SetActive(false);
        go->transform()->SetPosition(setup.position);
        if (setup.body) {
            auto* body = go->AddComponent<engine::RigidBody>();
            // Without gravity, drag or sleep the body keeps the velocity a test gives it, so the
            // test alone decides when it counts as settled.
            body->SetUseGravity(false);
            body->SetDrag(0.0f);
            body->SetSleepThreshold(0.0f);
        }
        go->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* trigger = go->AddComponent<engine::SphereCollider>();  // what the knife enters
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.1f);
        // The scaled part is a child, so shrinking it leaves the scale of the root, which carries
        // the colliders, alone.
        auto* visual = engine::GameObject::Create("Visual");
        visual->transform()->SetParent(go->transform(), false);
        auto* pickup = go->AddComponent<MagnetableObject>();
        pickup->scaleTransform = visual->transform();
        pickup->delay = setup.delay;
        pickup->autoCollectOnEnable = setup.autoCollect;
        go->SetActive(true);
        return pickup;
    }
    // The fixture owns the curve and pickups get a plain pointer. Each curve has its own
    // allocation, so earlier pointers stay valid when the vector grows.
    AnimationCurveScriptableObject* Curve(engine::AnimationCurve curve) {
        curves.push_back(std::make_unique<AnimationCurveScriptableObject>());
        curves.back()->Value = std::move(curve);
        return curves.back().get();
    }
    static Vector3 Position(const engine::Component* c) { return c->transform()->position(); }
    // Reads x only, which is enough as long as the pickup scales evenly on its axes. The pickup
    // must have a scaleTransform.
    static float Scale(const MagnetableObject* pickup) { return pickup->scaleTransform->localScale().x; }

    std::vector<std::unique_ptr<AnimationCurveScriptableObject>> curves;
};

TEST_F(MagnetTest, AnEnabledMagnetIsListedAtOnceAndAttractsFromTheNextFrame) {
    EXPECT_EQ(Magnet::GetNearestMagnet({}), nullptr) << "no magnet yet";
    Magnet* first = MakeMagnet({10, 0, 0});
    Magnet* second = MakeMagnet({-10, 0, 0});
    ASSERT_EQ(Magnet::Magnets.size(), 2u);
    EXPECT_FALSE(first->IsInitialized());
    // Being listed and being ready are two states: the magnet is on the list as soon as it is
    // enabled, but it is initialized only after a frame has run.
    EXPECT_EQ(Magnet::GetNearestMagnet({-10, 0, 0}), first) << "the first listed, wherever asked";

    Frame();
    EXPECT_TRUE(first->IsInitialized());
    first->Init();
    EXPECT_EQ(Magnet::Magnets.size(), 2u) << "registering again adds no second entry";

    first->gameObject()->SetActive(false);
    EXPECT_FALSE(first->IsInitialized());
    ASSERT_EQ(Magnet::Magnets.size(), 1u);
    EXPECT_EQ(Magnet::GetNearestMagnet({}), second);
    first->Init();
    EXPECT_EQ(Magnet::Magnets.size(), 1u) << "a disabled magnet stays out";

    // The list is static and outlives a world, so the reset has to empty it; otherwise the next
    // test would find pointers to destroyed magnets.
    engine::World::Reset();
    EXPECT_TRUE(Magnet::Magnets.empty()) << "a new world starts without magnets";
}

TEST_F(MagnetTest, OnlyAnInitializedMagnetPullsWhatEntersItsSphere) {
    const float step = 0.021f;  // one physics step per frame
    // This pickup overlaps the magnet from the start, so its one entry falls in the first physics
    // step, when the magnet still refuses it. Staying inside raises no new entry, hence it is
    // never pulled here.
    MagnetableObject* early = MakePickup({.position = {0, 0, 0}});
    MakeMagnet({0, 0, 0}, 1.0f);
    Frame(step);  // entered during the physics step, before the magnet is ready
    EXPECT_EQ(early->GetMagnet(), nullptr);

    // By now the magnet is ready, and a pickup created 0.5 from its center, inside the radius of
    // 1, still counts as entering at the next physics step.
    MagnetableObject* late = MakePickup({.position = {0.5f, 0, 0}});
    Frame(step);
    Frame(step);
    EXPECT_NE(late->GetMagnet(), nullptr);
    EXPECT_EQ(early->GetMagnet(), nullptr) << "still inside: no second entry";
}

struct SettleCase {
    const char* name;
    PickupSetup pickup;
    Vector3 velocity;
    int framesStill;  // frames after the attraction during which it must not fly
};

// GoogleTest finds this function by its name and argument type, and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter, since MagnetTest already brings the test base class;
// TestWithParam would bring in a second one.
class MagnetSettleTest : public MagnetTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(MagnetSettleTest, TheFlightStartsOnceTheDelayIsOverAndTheBodyIsSlow) {
    const SettleCase& c = GetParam();
    Magnet* magnet = MakeMagnet({5, 0, 0});
    MagnetableObject* pickup = MakePickup(c.pickup);
    auto* body = pickup->GetComponent<engine::RigidBody>();
    if (body) body->SetVelocity(c.velocity);
    pickup->AttractTo(magnet);

    for (int i = 0; i < c.framesStill; ++i) {
        Frame(kDt);
        // A body drifts by its own velocity, so its position can't tell whether the flight has
        // begun; turning kinematic can. Without a body, any movement is the flight.
        if (body) {
            EXPECT_FALSE(body->isKinematic()) << "frame " << i;
        } else {
            EXPECT_FLOAT_EQ(Position(pickup).x, 0.0f) << "frame " << i;
        }
    }
    // The threshold lies between this speed and the 0.2 of the last case. The velocity is along y,
    // so it adds nothing to the x checked below.
    if (body) body->SetVelocity({0, 0.04f, 0});  // below the threshold
    for (int i = 0; i < 6; ++i) Frame(kDt);
    if (body) {
        EXPECT_TRUE(body->isKinematic()) << "the flight makes it kinematic";
    }
    // A single step of flight already covers 50 / 3600 = 0.0139, so 0.01 is passed as soon as the
    // flight has started.
    EXPECT_GT(Position(pickup).x, 0.01f) << "flying";
}

// The delay case stays still for 27 frames, 0.45 s of its 0.5 s, and the 6 frames after them carry
// it past the end. The last case waits 30 frames, 0.5 s, well beyond its 0.2 s delay, so only its
// speed can be holding it back.
INSTANTIATE_TEST_SUITE_P(
    Settle, MagnetSettleTest,
    ::testing::Values(SettleCase{"Delay", {.delay = 0.5f}, {}, 27},
                      SettleCase{"MovingBody", {.body = true}, {0, 1, 0}, 40},
                      SettleCase{
                          "MovingBodyAfterTheDelay", {.delay = 0.2f, .body = true}, {0, -0.2f, 0}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagnetTest, TheFlightSpeedGrowsByFiftyPerSecond) {
    Magnet* magnet = MakeMagnet({100, 0, 0});
    MagnetableObject* pickup = MakePickup({});
    Frame(kDt);  // past the zero delay, so the first step comes with the attraction
    // AttractTo takes the first step itself, so the steps add up to 1 + 10 + 1 = 12. The magnet is
    // far enough away not to be reached.
    pickup->AttractTo(magnet);
    for (int i = 0; i < 10; ++i) Frame(kDt);
    const float before = Position(pickup).x;
    Frame(kDt);  // the 12th step: 0.2 s of flight
    const float speed = (Position(pickup).x - before) / kDt;
    EXPECT_NEAR(speed, 10.0f, 1e-2f);
    // Step k covers 50 * k / 3600, and 1 to 12 add up to 78, so the distance is 50 * 78 / 3600 =
    // 1.083.
    EXPECT_NEAR(Position(pickup).x, 50.0f * kDt * kDt * 12 * 13 / 2, 1e-3f) << "constant acceleration";
    EXPECT_FLOAT_EQ(Position(pickup).y, 0.0f) << "straight at the magnet";
}

TEST_F(MagnetTest, AnObjectCloseToTheMagnetLandsExactlyOnItAndStaysThere) {
    // Apart by 0.0099: here p + (m - p) rounds away from m in single precision.
    Magnet* magnet = MakeMagnet({0.0031f, 2, 0});
    // The gap of 0.0099 is shorter than the first step of 0.0139, so the pickup arrives within
    // AttractTo. The exact comparison holds only if the magnet's position is taken over as it is,
    // not reached by adding the difference.
    MagnetableObject* pickup = MakePickup({.position = {-0.0068f, 2, 0}});
    Frame(kDt);
    pickup->AttractTo(magnet);
    EXPECT_EQ(Position(pickup).x, Position(magnet).x) << "bit for bit";
    EXPECT_EQ(Position(pickup).y, Position(magnet).y);
    Frame(kDt);
    EXPECT_EQ(Position(pickup).x, Position(magnet).x) << "no overshoot, no NaN at distance 0";
}

TEST_F(MagnetTest, TheScaleFollowsTheCurveOfTheSquaredDistance) {
    // Flat at 1 beyond distance 1, down to 0 at the magnet.
    AnimationCurveScriptableObject* shrink = Curve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    AnimationCurveScriptableObject* flat = Curve(engine::AnimationCurve::Constant(0, 1, 1));
    Magnet* magnet = MakeMagnet({3, 0, 0});
    MagnetableObject* shrinking = MakePickup({});
    MagnetableObject* keeping = MakePickup({.position = {0, 0.001f, 0}});
    shrinking->scaleCurve = shrink;
    keeping->scaleCurve = flat;
    Frame(kDt);
    shrinking->AttractTo(magnet);
    keeping->AttractTo(magnet);

    float smallest = 1.0f;
    // The 3 units take 21 steps, as 50 / 3600 * 231 = 3.21, so the later frames also check that
    // the scale stays put after the arrival.
    for (int i = 0; i < 40; ++i) {
        Frame(kDt);
        EXPECT_FLOAT_EQ(Scale(keeping), 1.0f) << "frame " << i;
        // Short of x = 1.5 the pickup is more than 1.5 from the magnet, so the curve is read above
        // 2.25, on its flat part.
        if (Position(shrinking).x < 1.5f) {
            EXPECT_FLOAT_EQ(Scale(shrinking), 1.0f) << "still far, frame " << i;
        }
        smallest = std::min(smallest, Scale(shrinking));
    }
    EXPECT_EQ(Position(shrinking), Position(magnet));
    EXPECT_FLOAT_EQ(Scale(shrinking), 0.0f) << "nothing left once it arrived";
    EXPECT_FLOAT_EQ(smallest, 0.0f);

    shrinking->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(shrinking), 1.0f) << "disabling gives the size back";
    EXPECT_EQ(shrinking->GetMagnet(), nullptr) << "and forgets the magnet";
}

TEST_F(MagnetTest, ASecondMagnetDoesNotRedirectAnObjectInFlight) {
    Magnet* first = MakeMagnet({10, 0, 0});
    Magnet* second = MakeMagnet({5, 0, 0}, 1.0f);  // across the flight path
    MagnetableObject* flying = MakePickup({});
    Frame(kDt);
    flying->AttractTo(first);
    MagnetableObject* idle = MakePickup({.position = {5, 0.5f, 0}});  // enters the ready second magnet
    idle->GetComponent<engine::BoxCollider>()->SetEnabled(false);     // by its trigger, as the flying one
    bool crossed = false;
    for (int i = 0; i < 60; ++i) {
        Frame(kDt);
        // Near x = 5 a step is at most 50 / 3600 * 28 = 0.39 long, so the flight can't jump over
        // this window, which is 1 wide.
        crossed = crossed || std::fabs(Position(flying).x - 5.0f) < 0.5f;
        EXPECT_EQ(flying->GetMagnet(), first) << "frame " << i;
    }
    // Had the flight missed the second sphere, keeping the first magnet would prove nothing.
    EXPECT_TRUE(crossed) << "it flew through the second magnet's sphere";
    EXPECT_EQ(idle->GetMagnet(), second) << "the second magnet does pull what is free";
    EXPECT_EQ(Position(flying), Position(first));
    flying->AttractTo(second);
    EXPECT_EQ(flying->GetMagnet(), first) << "asked directly, still the first";
}

TEST_F(MagnetTest, AnObjectWhoseMagnetWentBackToThePoolWaitsForTheNextOne) {
    Magnet* gone = MakeMagnet({10, 0, 0});
    MagnetableObject* pickup = MakePickup({});
    Frame(kDt);
    pickup->AttractTo(gone);
    Frame(kDt);
    gone->gameObject()->SetActive(false);  // what returning it to the pool does
    const Vector3 stopped = Position(pickup);
    Frame(kDt);
    EXPECT_EQ(Position(pickup), stopped) << "a magnet in the pool pulls nothing";

    Magnet* next = MakeMagnet({0, 10, 0});
    // The pickup is free again because its old magnet was disabled. The new one has not run a
    // frame yet: a direct call works without that, only the sphere waits for it.
    pickup->AttractTo(next);
    EXPECT_EQ(pickup->GetMagnet(), next);
    for (int i = 0; i < 60; ++i) Frame(kDt);
    EXPECT_EQ(Position(pickup), Position(next));
}

TEST_F(MagnetTest, AutoCollectingObjectsFlyToTheFirstMagnetOrWait) {
    MagnetableObject* alone = MakePickup({.autoCollect = true});
    EXPECT_EQ(alone->GetMagnet(), nullptr);
    for (int i = 0; i < 10; ++i) Frame(kDt);
    EXPECT_EQ(Position(alone), Vector3::zero()) << "no magnet: it stays where it is";

    Magnet* magnet = MakeMagnet({0, 4, 0});
    MagnetableObject* eager = MakePickup({.position = {1, 0, 0}, .autoCollect = true});
    // The pickup finds its magnet while being enabled. The magnet has not run a frame yet, so
    // being on the list is enough here.
    EXPECT_EQ(eager->GetMagnet(), magnet);
    alone->AttractTo(magnet);
    for (int i = 0; i < 60; ++i) Frame(kDt);
    EXPECT_EQ(Position(eager), Position(magnet));
    EXPECT_EQ(Position(alone), Position(magnet)) << "the waiting one follows a magnet that reaches it";
}

TEST_F(MagnetTest, PhysicsIsOffDuringTheFlightAndBackOnTheNextEnabling) {
    auto* go = engine::GameObject::Create("Pickup");
    go->SetActive(false);
    auto* body = go->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    // The solid collider sits on a child and the trigger on the root, so the test shows that the
    // switch reaches below the pickup's own object.
    auto* solidObject = engine::GameObject::Create("Solid");
    solidObject->transform()->SetParent(go->transform(), false);
    auto* solid = solidObject->AddComponent<engine::BoxCollider>();
    auto* pickup = go->AddComponent<MagnetableObject>();
    go->SetActive(true);
    EXPECT_TRUE(pickup->IsPhysical());

    Magnet* magnet = MakeMagnet({5, 0, 0});
    Frame(kDt);
    pickup->AttractTo(magnet);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(solid->enabled()) << "the child's solid collider is the one switched off";
    EXPECT_TRUE(trigger->enabled()) << "triggers stay on for the knife";

    // A reused pickup goes through the same off and on, so enabling has to undo what the last
    // flight changed.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(solid->enabled());
}

}  // namespace
