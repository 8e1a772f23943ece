/*
 * Checks how a struck object handles a contact: it spawns the particles its material names, then
 * raises Collided, and a receiver can extend this to its child colliders. Most tests build a
 * CollisionInfo by hand and pass it to OnCollision(), so no physics is needed; the last one lets a
 * real ball meet a floor. The child tests depend on activation, because that is when a parent
 * gives its children receivers that forward contacts to it.
 */
#include "game/world/objects/CollisionObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class CollisionObjectTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        wood = std::make_unique<CollisionMaterial>();
        wood->SetName("Wood");
        wood->stuckParticlesPrefab = MakeParticles("Chips");
        wood->hitParticlesPrefab = MakeParticles("Sparks");
    }
    // Makes a particle template in the dormant scene, where LiveParticles() does not find it.
    // Searches therefore return only spawned copies, which is why a test can expect none at all.
    static PoolableParticles* MakeParticles(const char* name) {
        auto* go = engine::GameObject::Create(name, engine::World::Get().dormantScene());
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->main().playOnAwake = false;
        auto* p = go->AddComponent<PoolableParticles>();
        p->particleSystem = system;
        return p;
    }
    // The struck object travels in the info as stuckObject, which the forwarding test reads back.
    // There is no knife in these contacts, so the receiver has to cope with null there.
    static CollisionInfo Contact(bool stuck, engine::GameObject* struck, Vector3 point = {1, 2, 0},
                                 Vector3 normal = {0, 1, 0}) {
        engine::ContactPoint contact;
        contact.point = point;
        contact.normal = normal;
        return CollisionInfo(nullptr, nullptr, struck, nullptr, contact, {}, {0, 1}, 0.1f, 0.0f, stuck,
                             false);
    }
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test. A copy with a suffix after the template's name still counts.
    static std::vector<PoolableParticles*> LiveParticles(const std::string& name) {
        std::vector<PoolableParticles*> out;
        for (auto* p : engine::FindObjectsOfType<PoolableParticles>())
            if (p->gameObject()->name().rfind(name, 0) == 0) out.push_back(p);
        return out;
    }
    // The fixture owns the material; receivers are handed the plain pointer.
    std::unique_ptr<CollisionMaterial> wood;
};

TEST_F(CollisionObjectTest, StickSpawnsStuckParticlesBeforeCollided) {
    auto* wall = engine::GameObject::Create("Wall");
    auto* receiver = wall->AddComponent<CollisionObject>();
    receiver->collisionMaterial = wood.get();
    // Filled inside the handler, so it records how many particles existed at the moment Collided
    // was raised. Counting after the call could not show the order.
    size_t particlesWhenRaised = 0;
    bool stuckFlag = false;
    receiver->Collided.Subscribe([&](CollisionInfo info) {
        particlesWhenRaised = LiveParticles("Chips").size();
        stuckFlag = info.isStucked;
    });
    receiver->OnCollision(Contact(true, wall, {1, 2, 0}, {0, 1, 0}));
    EXPECT_EQ(particlesWhenRaised, 1u);
    EXPECT_TRUE(stuckFlag);
    auto chips = LiveParticles("Chips");
    ASSERT_EQ(chips.size(), 1u);
    const engine::Transform* t = chips[0]->transform();
    EXPECT_NEAR((t->position() - Vector3(1, 2, 0)).magnitude(), 0.0f, 1e-5f);
    // The particles' forward axis follows the contact normal, so they spray away from the surface.
    EXPECT_NEAR((t->forward() - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(LiveParticles("Sparks").empty());
}

TEST_F(CollisionObjectTest, BounceSpawnsHitParticles) {
    auto* wall = engine::GameObject::Create("Wall");
    auto* receiver = wall->AddComponent<CollisionObject>();
    receiver->collisionMaterial = wood.get();
    // Starts as true so that reading false also proves the handler ran.
    bool stuckFlag = true;
    receiver->Collided.Subscribe([&](CollisionInfo info) { stuckFlag = info.isStucked; });
    receiver->OnCollision(Contact(false, wall, {0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(stuckFlag);
    EXPECT_EQ(LiveParticles("Sparks").size(), 1u);
    EXPECT_TRUE(LiveParticles("Chips").empty());
}

// Effects are optional and the event is not: each of the two contacts lacks something different,
// and both must still be raised.
TEST_F(CollisionObjectTest, MissingMaterialOrTemplateStillRaisesCollided) {
    auto* wall = engine::GameObject::Create("Wall");
    auto* receiver = wall->AddComponent<CollisionObject>();
    int raised = 0;
    receiver->Collided.Subscribe([&](CollisionInfo) { ++raised; });
    receiver->OnCollision(Contact(true, wall));  // no material
    wood->hitParticlesPrefab = nullptr;
    receiver->collisionMaterial = wood.get();
    receiver->OnCollision(Contact(false, wall));  // no hit template
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(engine::FindObjectsOfType<PoolableParticles>().empty());
}

// A cart with four children, one for each case: a plain collider, two colliders, a trigger, and a
// child that already has its own receiver.
class ChildReceiversTest : public CollisionObjectTest {
protected:
    void SetUp() override {
        CollisionObjectTest::SetUp();
        metal = std::make_unique<CollisionMaterial>();
        parent = engine::GameObject::Create("Cart");
        // Kept inactive until a test activates it, so the children and all the receiver's settings
        // are in place when the receivers are handed out.
        parent->SetActive(false);
        parent->AddComponent<engine::BoxCollider>();  // on the receiver's own object: left alone
        a = Child("A");
        b = Child("B");
        b->AddComponent<engine::SphereCollider>();  // two colliders, still one receiver
        trigger = Child("Trigger");
        trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        own = Child("Own");
        ownReceiver = own->AddComponent<CollisionObject>();
        ownReceiver->collisionMaterial = metal.get();
        receiver = parent->AddComponent<CollisionObject>();
        receiver->collisionMaterial = wood.get();
        receiver->applyToChildColliders = true;
        receiver->respawnKnifeOnStuck = true;
        // Set so that the test can tell copied flags from uncopied ones: respawnKnifeOnStuck goes
        // to the children, this one does not.
        receiver->doNotRespawnKnifeHere = true;
    }
    // Children are attached in the order of the calls, so A is child 0; the copy test finds it by
    // that index.
    engine::GameObject* Child(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->AddComponent<engine::BoxCollider>();
        return go;
    }

    std::unique_ptr<CollisionMaterial> metal;
    engine::GameObject *parent = nullptr, *a = nullptr, *b = nullptr, *trigger = nullptr, *own = nullptr;
    CollisionObject* receiver = nullptr;
    CollisionObject* ownReceiver = nullptr;
};

TEST_F(ChildReceiversTest, ChildrenGetReceiversWithTheParentsMaterialAndRespawnFlag) {
    parent->SetActive(true);
    // The cart's own box must not earn it a second receiver.
    EXPECT_EQ(parent->GetComponents<CollisionObject>().size(), 1u);
    for (auto* child : {a, b}) {
        auto receivers = child->GetComponents<CollisionObject>();
        ASSERT_EQ(receivers.size(), 1u) << child->name();
        EXPECT_EQ(receivers[0]->collisionMaterial.get(), wood.get());
        EXPECT_TRUE(receivers[0]->respawnKnifeOnStuck);
        EXPECT_FALSE(receivers[0]->doNotRespawnKnifeHere) << "a stick there can become a spawn point";
        EXPECT_FALSE(receivers[0]->applyToChildColliders);
    }
    // Triggers are passed over, so contacts with one are not forwarded.
    EXPECT_EQ(trigger->GetComponent<CollisionObject>(), nullptr);
    EXPECT_EQ(own->GetComponents<CollisionObject>().size(), 1u);
    EXPECT_EQ(ownReceiver->collisionMaterial.get(), metal.get())
        << "an existing receiver is not re-configured";
}

// The child handles the contact first and then passes it on. The info keeps the child as the
// struck object, so a listener on the parent can tell which part was hit.
TEST_F(ChildReceiversTest, ChildContactRaisesChildThenParentOnceWithOneEffect) {
    parent->SetActive(true);
    std::vector<std::string> order;
    CollisionObject* childReceiver = a->GetComponent<CollisionObject>();
    childReceiver->Collided.Subscribe([&](CollisionInfo) { order.push_back("child"); });
    receiver->Collided.Subscribe([&](CollisionInfo info) {
        order.push_back("parent");
        EXPECT_EQ(info.stuckObject.get(), a);
    });
    childReceiver->OnCollision(Contact(true, a));
    EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));
    // Both receivers share the wood material, so if the parent spawned effects for the forwarded
    // contact too, there would be two.
    EXPECT_EQ(LiveParticles("Chips").size(), 1u);

    order.clear();
    ownReceiver->OnCollision(Contact(true, own));
    EXPECT_TRUE(order.empty()) << "an object with its own receiver is not forwarded";
}

TEST_F(ChildReceiversTest, CopiesKeepForwardingToTheirOwnParent) {
    parent->SetActive(true);
    // Copied after activation, so the children in the copy already carry receivers. Activating the
    // copy must neither add a second one nor leave the forwarding tied to the original cart.
    engine::GameObject* copy = engine::Instantiate(parent);
    auto* copyReceiver = copy->GetComponent<CollisionObject>();
    engine::GameObject* copyA = copy->transform()->GetChild(0)->gameObject();
    ASSERT_EQ(copyA->GetComponents<CollisionObject>().size(), 1u);
    int original = 0, copied = 0;
    receiver->Collided.Subscribe([&](CollisionInfo) { ++original; });
    copyReceiver->Collided.Subscribe([&](CollisionInfo) { ++copied; });
    // Hits the child of the copy only; a link still pointing at the original would raise the wrong
    // counter.
    copyA->GetComponent<CollisionObject>()->OnCollision(Contact(false, copyA));
    EXPECT_EQ(original, 0);
    EXPECT_EQ(copied, 1);
}

// A receiver with contact work of its own, which forwarded contacts must not reach.
class CountingReceiver : public CollisionObject {
public:
    int ownContacts = 0;
    // Counts full contact handling on this object. A forwarded contact that went through this
    // virtual method would raise the count.
    void OnCollision(CollisionInfo info) override {
        CollisionObject::OnCollision(info);
        ++ownContacts;
    }
    static void Reflect(engine::TypeBuilder<CountingReceiver>& t) { t.Base<CollisionObject>(); }
};

// Forwarding raises the parent's Collided event without calling its OnCollision(). Subclass work
// placed in that override therefore runs only for direct contacts.
TEST_F(CollisionObjectTest, ForwardedContactsSkipTheParentsOwnContactWork) {
    auto* parent = engine::GameObject::Create("Platform");
    parent->SetActive(false);
    auto* child = engine::GameObject::Create("Plank");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<engine::BoxCollider>();
    auto* counting = parent->AddComponent<CountingReceiver>();
    counting->applyToChildColliders = true;
    // The plank gets its receiver here, which the lookup below depends on.
    parent->SetActive(true);
    int raised = 0;
    counting->Collided.Subscribe([&](CollisionInfo) { ++raised; });
    child->GetComponent<CollisionObject>()->OnCollision(Contact(true, child));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(counting->ownContacts, 0);
}

// The physics callback and the knife path are separate: any body raises CollisionEntered, while
// Collided needs a call to OnCollision().
TEST_F(CollisionObjectTest, ContactBeginRaisesCollisionEnteredForAnyBody) {
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetLocalScale({10, 1, 10});
    floor->AddComponent<engine::BoxCollider>();
    auto* receiver = floor->AddComponent<CollisionObject>();
    auto* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 1.0f, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::RigidBody>();
    std::vector<engine::GameObject*> entered;
    receiver->CollisionEntered.Subscribe(
        [&](const engine::Collision& c) { entered.push_back(c.gameObject); });
    int collided = 0;
    receiver->Collided.Subscribe([&](CollisionInfo) { ++collided; });
    Frames(60);
    // One entry after 60 frames means the event marks the start of the contact and is not repeated
    // while the ball stays on the floor.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], ball);
    EXPECT_EQ(collided, 0) << "only knife contacts raise Collided";
}

}  // namespace
