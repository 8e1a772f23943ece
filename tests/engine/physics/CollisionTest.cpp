// Collision enter/stay/exit: what each side hears, and changes made from inside the calls.
#include "engine/physics/Collision.h"

#include "engine/physics/ContactTracker.h"
#include "engine/runtime/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class CollisionTest : public PhysicsFixture {
protected:
    // A static wall whose left face is at x = 2.5, and a unit box at the origin moving
    // towards it at 5 m/s without gravity.
    void SetUp() override {
        PhysicsFixture::SetUp();
        wall = MakeBox("Wall", {3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        wallLog = wall->AddComponent<ContactLog>();
        box = MakeBox("Box", Vector3::zero());
        boxBody = AddBody(box, 2.0f, false);
        boxLog = box->AddComponent<ContactLog>();
        boxBody->SetVelocity({5.0f, 0.0f, 0.0f});
    }
    // Steps until the box first hears something; the number of steps taken.
    int StepUntilContact(int maxSteps = 60) {
        for (int i = 1; i <= maxSteps; ++i) {
            Step();
            if (!boxLog->entries.empty()) return i;
        }
        return -1;
    }

    GameObject* wall = nullptr;
    ContactLog* wallLog = nullptr;
    GameObject* box = nullptr;
    RigidBody* boxBody = nullptr;
    ContactLog* boxLog = nullptr;
};

TEST_F(CollisionTest, ThrownBoxEntersStaysAndExitsOnBothSides) {
    const int first = StepUntilContact();
    // 2 m of gap at 5 m/s is 20 steps of 0.02 s; contact shows within a step of touching.
    ASSERT_GE(first, 19);
    ASSERT_LE(first, 21);
    EXPECT_EQ(boxLog->Kinds(), std::vector<std::string>{"collision enter"});
    EXPECT_EQ(wallLog->Kinds(), std::vector<std::string>{"collision enter"});

    Step(5);
    EXPECT_EQ(boxLog->Count("collision stay"), 5);
    EXPECT_EQ(wallLog->Count("collision stay"), 5);
    EXPECT_LT(box->transform()->position().x, 2.0f + 0.02f) << "the box must not sink into the wall";

    boxBody->SetVelocity({-3.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(boxLog->Count("collision exit"), 1);
    EXPECT_EQ(wallLog->Count("collision exit"), 1);
    const size_t before = boxLog->entries.size();
    Step(3);
    EXPECT_EQ(boxLog->entries.size(), before) << "nothing after the exit";
}

TEST_F(CollisionTest, EnterCarriesNormalsRelativeVelocityAndImpulseFromEachSide) {
    ASSERT_GT(StepUntilContact(), 0);
    const ContactLog::Entry* onBox = boxLog->First("collision enter");
    const ContactLog::Entry* onWall = wallLog->First("collision enter");
    ASSERT_TRUE(onBox && onWall);

    EXPECT_EQ(onBox->other, wall->GetComponent<Collider>());
    EXPECT_EQ(onBox->otherBody, nullptr);
    EXPECT_EQ(onWall->otherBody, boxBody);
    EXPECT_EQ(onWall->otherObject, box);
    ASSERT_FALSE(onBox->contacts.empty());
    ASSERT_EQ(onBox->contacts.size(), onWall->contacts.size());
    for (const ContactPoint& p : onBox->contacts) {
        // Out of the wall's surface, towards the box.
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(p.point.x, 2.5f, 0.02f);
        EXPECT_LE(p.separation, 0.01f);
        EXPECT_EQ(p.thisCollider, box->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider, wall->GetComponent<Collider>());
    }
    for (const ContactPoint& p : onWall->contacts) EXPECT_NEAR(p.normal.x, 1.0f, 1e-3f);

    // The other body's velocity minus this one's, as it was before the solver stopped the box.
    EXPECT_NEAR(onBox->relativeVelocity.x, -5.0f, 1e-3f);
    EXPECT_NEAR(onWall->relativeVelocity.x, 5.0f, 1e-3f);
    // The impulse stopped a 2 kg box from 5 m/s (give or take the solver's slop).
    const float pushOnBox = Vector3::Dot(onBox->impulse, onBox->contacts[0].normal);
    EXPECT_GT(pushOnBox, 0.0f);
    EXPECT_NEAR(onBox->impulse.magnitude(), 10.0f, 2.0f);
    EXPECT_NEAR(onWall->impulse.x, -onBox->impulse.x, 1e-4f);
}

TEST_F(CollisionTest, ChildCollidersReportToTheirOwnObjectAndToTheBodysObject) {
    // A body whose only collider sits on a child, falling onto a floor.
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.0f, 3.0f, 5.0f});
    RigidBody* body = AddBody(root);
    auto* rootLog = root->AddComponent<ContactLog>();
    GameObject* child = MakeBox("Child", {0.0f, 3.0f, 5.0f}, {0.5f, 0.5f, 0.5f});
    child->transform()->SetParent(root->transform());
    auto* childLog = child->AddComponent<ContactLog>();
    GameObject* floor = MakeBox("Floor", {0.0f, 0.0f, 5.0f}, {4.0f, 1.0f, 4.0f});
    auto* floorLog = floor->AddComponent<ContactLog>();

    Step(100);
    EXPECT_EQ(rootLog->Count("collision enter"), 1);
    EXPECT_EQ(childLog->Count("collision enter"), 1);
    ASSERT_EQ(floorLog->Count("collision enter"), 1);
    const ContactLog::Entry* onFloor = floorLog->First("collision enter");
    EXPECT_EQ(onFloor->other, child->GetComponent<Collider>());
    EXPECT_EQ(onFloor->otherBody, body);
    EXPECT_EQ(onFloor->otherObject, root) << "the other side is named by its body's object";
    EXPECT_NEAR(child->transform()->position().y, 0.75f, 0.03f) << "the child rests on the floor";
}

TEST_F(CollisionTest, DestroyingTheOtherSideInsideACallbackStopsItsCalls) {
    auto destroyOther = [](const std::string& what, Collider* other) {
        if (what == "collision enter" && other) DestroyImmediate(other->gameObject());
    };
    boxLog->react = destroyOther;
    wallLog->react = destroyOther;
    const Ref<GameObject> boxRef(box), wallRef(wall);
    for (int i = 0; i < 40 && boxRef && wallRef; ++i) Step();
    Step(5);
    // Whichever side heard first destroyed the other before it could hear anything.
    const bool boxAlive = boxRef != nullptr;
    const bool wallAlive = wallRef != nullptr;
    EXPECT_NE(boxAlive, wallAlive);
    if (boxAlive) {
        EXPECT_EQ(boxLog->Kinds(), std::vector<std::string>{"collision enter"});
    }
    if (wallAlive) {
        EXPECT_EQ(wallLog->Kinds(), std::vector<std::string>{"collision enter"});
    }
}

TEST_F(CollisionTest, DestroyingItsOwnColliderOrObjectInsideACallbackIsSafe) {
    // Two listeners on the box: the first destroys what the second would hear about.
    auto* second = box->AddComponent<ContactLog>();
    boxLog->react = [this](const std::string& what, Collider*) {
        if (what == "collision enter") DestroyImmediate(box->GetComponent<Collider>());
    };
    ASSERT_GT(StepUntilContact(), 0);
    EXPECT_LE(second->Count("collision enter"), 1);
    Step(3);
    EXPECT_EQ(wallLog->Count("collision exit"), 0) << "a destroyed collider leaves without exit";
    const Ref<GameObject> wallRef(wall);
    wallLog->react = [this](const std::string&, Collider*) { DestroyImmediate(wall); };
    GameObject* other = MakeBox("Other", {1, 0, 0});
    AddBody(other, 1.0f, false)->SetVelocity({5, 0, 0});
    Step(20);
    EXPECT_EQ(wallRef, nullptr) << "the wall destroyed itself on the next contact";
}

TEST_F(CollisionTest, DeactivatingAnObjectRemovesItsContactsWithoutExit) {
    ASSERT_GT(StepUntilContact(), 0);
    Step(2);
    box->SetActive(false);
    Step(3);
    EXPECT_EQ(wallLog->Count("collision exit"), 0);
    EXPECT_EQ(boxLog->Count("collision exit"), 0);
    // Back again, it starts a fresh contact.
    box->SetActive(true);
    Step(1);
    EXPECT_EQ(wallLog->Count("collision enter"), 2);
}

TEST_F(CollisionTest, DeactivatingItselfInsideEnterEndsItsContactQuietly) {
    boxLog->react = [this](const std::string& what, Collider*) {
        if (what == "collision enter") box->SetActive(false);
    };
    ASSERT_GT(StepUntilContact(), 0);
    Step(3);
    EXPECT_EQ(boxLog->Kinds(), std::vector<std::string>{"collision enter"});
    EXPECT_EQ(wallLog->Count("collision exit"), 0);
}

TEST_F(CollisionTest, ACallbackCanStickTheBoxToWhatItHit) {
    // Like a knife: on contact the box turns kinematic and becomes a child of the wall.
    boxLog->react = [this](const std::string& what, Collider*) {
        if (what != "collision enter") return;
        boxBody->SetIsKinematic(true);
        box->transform()->SetParent(wall->transform());
    };
    ASSERT_GT(StepUntilContact(), 0);
    const Vector3 offset = box->transform()->position() - wall->transform()->position();
    wall->transform()->SetPosition({3.0f, 2.0f, 0.0f});
    Step(3);
    EXPECT_NEAR((box->transform()->position() - wall->transform()->position() - offset).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(boxBody->position().y, 2.0f, 1e-4f) << "the body follows its new parent";
}

TEST_F(CollisionTest, LayerChangedInsideACallbackLetsTheBoxThroughAtTheNextStep) {
    Project::Get().SetLayersCollide(0, 9, false);
    boxLog->react = [this](const std::string& what, Collider*) {
        if (what == "collision enter") box->SetLayer(9);
    };
    ASSERT_GT(StepUntilContact(), 0);
    Step(1);
    EXPECT_EQ(boxLog->Count("collision exit"), 1);
    EXPECT_EQ(boxLog->Count("collision stay"), 0);
    boxBody->SetVelocity({5.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_GT(box->transform()->position().x, 4.0f) << "it passed through the wall";
}

TEST_F(CollisionTest, AHitTheSolverStopsJustShortOfTouchingIsReportedWithItsPush) {
    // A ball 0.015 above a floor closing at 2 m/s: the solver meets it at the start of the
    // step, before the gap (more than the contact offset) has closed.
    GameObject* floor = MakeBox("Floor", {0.0f, -10.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    floor->AddComponent<ContactLog>();
    GameObject* ball = MakeSphere("Ball", {0.0f, -9.5f + 0.015f, 0.0f});
    RigidBody* ballBody = AddBody(ball, 1.0f, false);
    auto* ballLog = ball->AddComponent<ContactLog>();
    ballBody->SetVelocity({0.0f, -2.0f, 0.0f});
    Step(1);
    EXPECT_EQ(ballLog->Kinds(), std::vector<std::string>{"collision enter"}) << "heard in the step that stopped it";
    const ContactLog::Entry* enter = ballLog->First("collision enter");
    ASSERT_NE(enter, nullptr);
    ASSERT_FALSE(enter->contacts.empty());
    EXPECT_GT(enter->contacts[0].separation, ContactTracker::kContactOffset);
    EXPECT_GT(enter->impulse.y, 0.5f) << "the floor pushed the ball up";
    EXPECT_GT(ballBody->velocity().y, -1.0f) << "the solver acted on the point";
}

}  // namespace
}  // namespace physics_test
