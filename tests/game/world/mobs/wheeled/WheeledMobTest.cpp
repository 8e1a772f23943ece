// Wheeled mobs on real wheel colliders: the vehicle drives to its move position over a bump,
// lets airborne wheels fade, bursts into its fragments and stops dead at death; the rolling
// wheel body rolls by torque up to its top speed in the plane of play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/audio/SoundIds.h"
#include "game/world/mobs/wheeled/PhysicalWheelsMovingMob.h"
#include "game/world/mobs/wheeled/WheelColliderRotation.h"
#include "game/world/mobs/wheeled/WheelMovingMob.h"
#include "game/world/mobs/wheeled/WheelTransform.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
// One physics step of 0.02 s. The frame counts below are times in these steps: 40 frames are 0.8 s
// and 300 frames are 6 s.
constexpr float kDt = 1.0f / 50.0f;

// Builds the ground and the vehicle that the tests share. MakeVehicle leaves activation to the
// test, so listeners and a wheel model can be attached before the mob starts.
class WheeledMobTest : public mob_test::MobScene {
protected:
    void SetUp() override {
        MobScene::SetUp();
        // The audio record is global, so it is emptied here; otherwise Posted() would also count
        // sounds from earlier tests.
        engine::AudioEngine::ClearRecord();
        // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0. It spans x from
        // -30 to 30, and each move target lies within that.
        Ground("Flat", {0, -0.5f, 0}, {60, 1, 4});
        // A sill from x = 3.7 to 4.3 whose top is at 0.08. It lies on the way to the target at 8,
        // but not on the way to -6.
        Ground("Bump", {4, 0.04f, 0}, {0.6f, 0.08f, 4});
    }
    GameObject* Ground(const std::string& name, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(name, level);
        go->transform()->SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // A 60 kg cart with a wheel at each end, the wheels' forward turned to +x; one fragment.
    PhysicalWheelsMovingMob* MakeVehicle(Vector3 position) {
        // From y = 0.75 the wheel centres start at 0.6. Radius plus suspension reach 0.5 below
        // that, so the cart drops about 0.1 m before its wheels touch. Tests must let it settle
        // before they expect grounded wheels.
        auto* mob = MakeMob<PhysicalWheelsMovingMob>("Vehicle", position, 2);
        GameObject* go = mob->gameObject();
        go->GetComponent<engine::BoxCollider>()->SetSize({1.6f, 0.3f, 0.8f});
        auto* body = go->GetComponent<engine::RigidBody>();
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetMass(60.0f);
        // A zero threshold keeps the body from falling asleep while it stands still, so a later
        // move order acts on an awake body.
        body->SetSleepThreshold(0.0f);
        mob->SetRigidbody(body);
        // This value comes out as motor torque on the wheels: the tests read +60 when driving
        // towards +x and -60 when driving back.
        mob->speed = 60.0f;
        // Death lasts 50 frames of 0.02 s. The wreck test checks just before and just after that
        // moment, so its frame counts depend on this value.
        mob->deathTime = 1.0f;
        mob->explosionForce = 5.0f;
        mob->explosionRadius = 3.0f;
        // The order fixes the indices used later: wheels[0] is the one at x = -0.6 and wheels[1]
        // the one at x = 0.6.
        for (float x : {-0.6f, 0.6f}) {
            GameObject* w = GameObject::Create("Wheel", level);
            w->transform()->SetParent(go->transform(), false);
            w->transform()->SetLocalPosition({x, -0.15f, 0});
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = 0.3f;
            wheel->suspensionDistance = 0.2f;
            wheel->suspensionSpring = {12000.0f, 1200.0f, 0.5f};
            w->AddComponent<WheelColliderRotation>()->angle = 90.0f;  // forward along +x
            mob->wheels.emplace_back(wheel);
        }
        GameObject* shard = GameObject::Create("Shard", level);
        shard->transform()->SetParent(go->transform(), false);
        // The shard sits on the +x side of the body's centre, so a blast from the body must push
        // it towards +x. The wreck test relies on that direction.
        shard->transform()->SetLocalPosition({0.5f, 0.3f, 0});
        shard->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* part = shard->AddComponent<DestructableObjectPart>();
        part->changeTransform = true;  // flies off on its own, out of the wreck
        mob->destructableParts.emplace_back(part);
        return mob;
    }
    static float Torque(const PhysicalWheelsMovingMob* mob, size_t i) { return mob->wheels[i]->motorTorque; }
    // Counts the posts of one event since SetUp emptied the record. Calls of other kinds are
    // skipped even when they carry the same id.
    static int Posted(uint32_t id) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record())
            n += call.kind == engine::AudioCallKind::PostEvent && call.id == id;
        return n;
    }
};

struct DriveCase {
    const char* name;
    float target;
};

// Drives the same trip in both directions. Multiplying by the sign of the target lets one set of
// checks serve both: torque, wheel speed and remaining distance are all measured along the
// direction of travel.
TEST_F(WheeledMobTest, VehicleDrivesToItsMovePositionOverTheBump) {
    const DriveCase cases[] = {{"right, over the bump", 8.0f}, {"left", -6.0f}};
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicalWheelsMovingMob* mob = MakeVehicle({0, 0.75f, 0});
        mob->gameObject()->SetActive(true);
        EXPECT_EQ(mob->Constraints(), PhysicalWheelsMovingMob::WHEELS_CONSTRAINTS);
        // The cart settles on its springs first. Torque fades on airborne wheels, so an order
        // given during the drop would blur the torque checks.
        Frames(40, kDt);
        ASSERT_TRUE(mob->wheels[0]->isGrounded());
        mob->MoveTo({c.target, 0, 0});
        const float sign = c.target > 0 ? 1.0f : -1.0f;
        int frames = 0;
        // The product stays negative until the target is passed. For target -6 at x = -2 it is (-2
        // + 6) * -1 = -4, so the loop goes on; at x = -6.1 it is 0.1 and the loop ends.
        while (frames < 300 && (mob->transform()->position().x - c.target) * sign < 0.0f) {
            Frame(kDt);
            ++frames;
        }
        ASSERT_LT(frames, 300) << "never got there; at x " << mob->transform()->position().x;
        EXPECT_GT(Torque(mob, 0) * sign, 0.9f * mob->speed) << "driving towards the target (a hop fades it a little)";
        EXPECT_GT(mob->wheels[0]->rpm() * sign, 10.0f) << "its wheels turn the way it drives";
        EXPECT_NEAR(mob->transform()->position().z, 0.0f, 1e-3f);
        // Rolled past (the target is at ground height, never within reach of the body's centre):
        // it drives back.
        Frames(10, kDt);
        EXPECT_FLOAT_EQ(Torque(mob, 1), -mob->speed * sign);
        // The next case starts a new vehicle in the same scene, so this one is switched off to
        // keep it from taking part.
        mob->gameObject()->SetActive(false);
    }
}

// Full torque is reached on the ground first, so that the lower value read later can only come
// from the time in the air.
TEST_F(WheeledMobTest, AirborneWheelsFadeWhileAlive) {
    PhysicalWheelsMovingMob* mob = MakeVehicle({0, 0.75f, 0});
    mob->gameObject()->SetActive(true);
    Frames(40, kDt);
    mob->MoveTo({20, 0, 0});
    Frames(10, kDt);
    ASSERT_FLOAT_EQ(Torque(mob, 0), 60.0f);
    // At 30 m the 20 frames below, 0.4 s, are far too short for the cart to fall back to the
    // ground, so the wheels stay airborne throughout.
    mob->Rigidbody()->SetPosition({mob->transform()->position().x, 30, 0});
    mob->Rigidbody()->SetVelocity(Vector3::zero());
    Frames(20, kDt);
    EXPECT_FALSE(mob->wheels[0]->isGrounded());
    EXPECT_LT(Torque(mob, 0), 45.0f);
    EXPECT_GT(Torque(mob, 0), 0.0f) << "a fade, not a cut";
}

// Death must cut the torque at once, unlike the gradual fade of a living mob. Otherwise torque
// left over from the air would drive the wreck on after landing.
TEST_F(WheeledMobTest, WreckStopsDeadEvenWhenItDiesInTheAir) {
    PhysicalWheelsMovingMob* mob = MakeVehicle({0, 0.75f, 0});
    int destructed = 0;
    mob->Destructed.AddListener([&] { ++destructed; });
    mob->gameObject()->SetActive(true);
    Frames(40, kDt);
    mob->MoveTo({30, 0, 0});
    Frames(30, kDt);
    // Thrown up by a blow and killed before it lands.
    mob->Rigidbody()->SetPosition({mob->transform()->position().x, 2.5f, 0});
    mob->Rigidbody()->SetVelocity(Vector3::zero());
    // Moving the body does not by itself renew the wheels' ground contact; these two steps let the
    // physics see them in the air.
    Frames(2, kDt);
    ASSERT_FALSE(mob->wheels[0]->isGrounded());
    // Taken before Kill(), because the burst sets the shard moving.
    const Vector3 shardStart = mob->destructableParts[0]->transform()->position();
    mob->Kill();
    // No frame runs between Kill() and this check, so zero has to be set by the kill itself. A
    // fade would still leave some torque here.
    for (size_t i = 0; i < mob->wheels.size(); ++i) EXPECT_EQ(Torque(mob, i), 0.0f) << "wheel " << i;
    EXPECT_EQ(Posted(SoundIds::EVENTS::DRILLSMOVINGLMOB_DEATH), 1);
    Frames(10, kDt);
    DestructableObjectPart* shard = mob->destructableParts[0].get();
    // The shard was built with a collider but no body, so the body found here was given to it by
    // the burst.
    ASSERT_NE(shard->Rigidbody(), nullptr);
    EXPECT_GT(shard->transform()->position().x - shardStart.x, 0.05f) << "blown away from the body";
    // With the 10 frames above this makes 0.8 s since the kill. The fall is under 2 m, about 0.6 s
    // at normal gravity, so the wreck is down when landedX is read.
    Frames(30, kDt);
    const float landedX = mob->transform()->position().x;
    Frames(5, kDt);
    // 45 frames, or 0.9 s, have passed since the kill, which is still short of the 1 s deathTime.
    EXPECT_EQ(destructed, 0);
    // The wreck does not drive on once its wheels are down.
    EXPECT_LT(std::fabs(mob->Rigidbody()->velocity().x), 0.5f);
    EXPECT_LT(std::fabs(mob->transform()->position().x - landedX), 0.2f);
    Frames(20, kDt);
    // 65 frames, or 1.3 s, have passed. Destructed was raised exactly once and the object has
    // switched itself off.
    EXPECT_EQ(destructed, 1);
    EXPECT_FALSE(mob->gameObject()->activeSelf());
}

TEST_F(WheeledMobTest, WheelModelFollowsItsPhysicsWheel) {
    PhysicalWheelsMovingMob* mob = MakeVehicle({0, 0.75f, 0});
    GameObject* model = GameObject::Create("WheelModel", level);
    auto* follower = model->AddComponent<WheelTransform>();
    follower->wheelCollider = mob->wheels[1];
    follower->offset = {0, 0, 0.5f};
    follower->rotationCorrection = {0, 0, 90};
    mob->gameObject()->SetActive(true);
    // The wheel's angle of 90 reaches the collider as its steer angle once the mob is active. That
    // turn makes positive torque drive towards +x.
    EXPECT_FLOAT_EQ(mob->wheels[1]->steerAngle, 90.0f);
    Frames(40, kDt);
    Vector3 p;
    engine::Quaternion r;
    mob->wheels[1]->GetWorldPose(p, r);
    // The offset is added along the world axes and is not turned with the wheel, which is steered
    // by 90 degrees.
    EXPECT_NEAR((model->transform()->position() - (p + Vector3(0, 0, 0.5f))).magnitude(), 0.0f, 1e-4f);
    // The correction applies first, in the wheel's own frame, and the wheel's rotation after it.
    // Euler(0, 0, 90) turns up into -x, which r then turns into the world; swapping the factors
    // would give another axis.
    const Vector3 expectedUp = r * (engine::Quaternion::Euler(0, 0, 90) * Vector3::up());
    EXPECT_NEAR(Vector3::Angle(model->transform()->up(), expectedUp), 0.0f, 0.1f);
}

class RollingWheelTest : public WheeledMobTest {
protected:
    // Builds the ball while it is inactive, so its body and settings are in place before the mob
    // starts. The test activates it.
    WheelMovingMob* MakeWheel(Vector3 position) {
        GameObject* go = GameObject::Create("Roller", level);
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetMass(10.0f);
        auto* mob = go->AddComponent<WheelMovingMob>();
        mob->SetMaxHealth(3);
        body->SetSleepThreshold(0.0f);
        // The body's own cap lies far above the mob's 6 rad/s, so the top speed measured below is
        // the mob's limit and not the engine's.
        body->SetMaxAngularVelocity(100.0f);
        body->SetAngularDrag(1.0f);  // at top speed no torque is added, so only drag slows a turn
        mob->SetRigidbody(body);
        mob->angularAcceleration = {0, 0, 40};  // direction -1 rolls towards +x
        mob->maxAngularVelocity = 6.0f;
        return mob;
    }
};

TEST_F(RollingWheelTest, RollsTheWayMoveToPicksUpToItsTopSpeedInThePlane) {
    // Starts 0.3 off the plane of play on purpose; the loop below expects z to be back at 0. At y
    // = 0.5 the ball of radius 0.5 just rests on the ground.
    WheelMovingMob* mob = MakeWheel({0, 0.5f, 0.3f});
    mob->SetMovingDistanceThresh(5.0f);
    mob->gameObject()->SetActive(true);
    Frame(kDt);
    EXPECT_EQ(mob->moveDirection, 1);
    EXPECT_FLOAT_EQ(mob->MovingDistanceThresh(), 1.0f) << "set at start whatever the data says";
    EXPECT_EQ(mob->Constraints(), WheelMovingMob::WHEEL_CONSTRAINTS);
    mob->MoveTo({10, 0, 0});
    EXPECT_EQ(mob->moveDirection, -1);
    float fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frame(kDt);
        EXPECT_NEAR(mob->transform()->position().z, 0.0f, 1e-4f);
        fastest = std::max(fastest, mob->Rigidbody()->angularVelocity().magnitude());
    }
    EXPECT_GT(mob->transform()->position().x, 3.0f);
    EXPECT_GT(fastest, 5.0f);
    // One step's torque beyond the top speed at most: 40 N m on a 1 kg m^2 ball for 0.02 s.
    EXPECT_LT(fastest, 6.0f + 0.85f);

    const float x = mob->transform()->position().x;
    mob->MoveTo({-10, 0, 0});
    EXPECT_EQ(mob->moveDirection, 1);
    // 6 s leave time to brake the spin towards +x, reverse it and still end more than 1 m behind
    // x.
    Frames(300, kDt);
    EXPECT_LT(mob->transform()->position().x, x - 1.0f) << "turned back";
    mob->ChangeDirection();
    EXPECT_EQ(mob->moveDirection, -1);
}

}  // namespace
