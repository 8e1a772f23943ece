// The knife's magnet: taken from the pool for each current knife with a magnet radius, given
// back for a knife without one, and kept on the knife's centre of mass late in every frame.
#include "game/knife/KnifeMagnetController.h"

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/Magnet.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// Moves an object in its per-frame update, as a moving platform carries a stuck knife.
class PerFrameMover : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 step;
    // Runs in the ordinary per-frame update, so a magnet placed before it would trail the target
    // by one step.
    void Update() override { target->SetPosition(target->position() + step); }
    static void Reflect(engine::TypeBuilder<PerFrameMover>& t) { t.Base<engine::Behaviour>(); }
};

namespace {

using engine::Vector3;

class KnifeMagnetControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Services");
        knifeController = services->AddComponent<KnifeController>();
        DIContainerTestAccess::RegisterAs<KnifeController>(knifeController);

        auto* magnetObject = engine::GameObject::Create("Magnet", engine::World::Get().dormantScene());
        // Kinematic, so that physics forces do not move the magnet; the controller sets its place.
        magnetObject->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        auto* sphere = magnetObject->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        prefab = magnetObject->AddComponent<Magnet>();
        prefab->sphereCollider = sphere;

        auto* go = engine::GameObject::Create("KnifeMagnet");
        // Kept inactive until the prefab is assigned, so the controller becomes active with it in
        // place.
        go->SetActive(false);
        controller = go->AddComponent<KnifeMagnetController>();
        controller->magnetPrefab = prefab;
        go->SetActive(true);
    }

    // The knife is not loaded with data; its radius is set directly. Callers finish this, buffs
    // included, before SetKnife, because the magnet is set up at the change of knife.
    static Knife* KnifeWithRadius(float radius, Vector3 position = {}) {
        Knife* knife = knife_test::MakeKnife({}, position);
        knife->MagnetRadius().SetBaseValue(radius);
        return knife;
    }
    // The pool's stacks are looked up by the prefab's instance id, so this counts the returned
    // copies of this one prefab.
    size_t Pooled() const { return PoolManager::StackSize(prefab->GetInstanceID()); }
    static float Radius(Magnet* magnet) { return magnet->sphereCollider->radius(); }

    KnifeController* knifeController = nullptr;
    KnifeMagnetController* controller = nullptr;
    Magnet* prefab = nullptr;
};

// One magnet goes through the whole cycle: in use, returned, taken again, returned. The pool count
// of 0 after the third knife and 1 at the end shows that no second magnet was made. The third
// knife's radius is 2 * 1.5 = 3, and having no knife is treated like a knife without a radius.
TEST_F(KnifeMagnetControllerTest, AKnifeWithoutRadiusGivesTheMagnetBackAndTheNextTakesAFreshOne) {
    knifeController->SetKnife(KnifeWithRadius(2.0f));
    Magnet* magnet = controller->GetMagnet();
    ASSERT_NE(magnet, nullptr);
    EXPECT_TRUE(magnet->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Radius(magnet), 2.0f);
    EXPECT_EQ(Magnet::GetNearestMagnet({}), magnet);

    Knife* plain = KnifeWithRadius(0.0f);
    knifeController->SetKnife(plain);
    EXPECT_EQ(controller->GetMagnet(), nullptr);
    EXPECT_EQ(controller->CurrentKnife(), plain);
    EXPECT_FALSE(magnet->gameObject()->activeSelf());
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_TRUE(Magnet::Magnets.empty()) << "a pooled magnet pulls nothing";

    Knife* buffed = KnifeWithRadius(2.0f);
    buffed->MagnetRadius().AddBuff(0.5f);  // the radius with its buffs
    knifeController->SetKnife(buffed);
    ASSERT_NE(controller->GetMagnet(), nullptr);
    EXPECT_TRUE(controller->GetMagnet()->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Radius(controller->GetMagnet()), 3.0f);
    EXPECT_EQ(Pooled(), 0u) << "taken from the pool, not made anew";

    knifeController->SetKnife(nullptr);
    EXPECT_EQ(controller->GetMagnet(), nullptr);
    EXPECT_EQ(Pooled(), 1u);
}

// The order matters: the old magnet is returned before the new one is taken, so the same object
// serves both knives. The other way round, a second magnet would be made and the pool would end
// with 1.
TEST_F(KnifeMagnetControllerTest, AChangeBetweenMagneticKnivesSwapsTheMagnet) {
    knifeController->SetKnife(KnifeWithRadius(1.0f));
    knifeController->SetKnife(KnifeWithRadius(4.0f));
    ASSERT_NE(controller->GetMagnet(), nullptr);
    EXPECT_FLOAT_EQ(Radius(controller->GetMagnet()), 4.0f);
    EXPECT_EQ(Magnet::Magnets.size(), 1u) << "the old magnet went back first";
    EXPECT_EQ(Pooled(), 0u);
}

TEST_F(KnifeMagnetControllerTest, TheMagnetSitsOnTheKnifesCentreOfMassAfterEveryUpdate) {
    Knife* knife = KnifeWithRadius(1.0f, {1, 2, 0});
    knifeController->SetKnife(knife);
    auto* mover = engine::GameObject::Create("Platform")->AddComponent<PerFrameMover>();
    mover->target = knife->transform();
    mover->step = {0.5f, 0, 0};
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        const Vector3 expected = knife->transform()->position() + knife->rigidbody->centerOfMass();
        const Vector3 at = controller->GetMagnet()->transform()->position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(knife->transform()->position().x, 2.5f, 1e-4f) << "the mover ran each frame";
}

// Disabling has to do two things: return the magnet in use and stop reacting to knife changes, or
// the second knife would take one. After enabling, another knife is set to show that changes are
// heard again.
TEST_F(KnifeMagnetControllerTest, ADisabledControllerGivesItsMagnetBackAndIgnoresChanges) {
    knifeController->SetKnife(KnifeWithRadius(1.0f));
    controller->SetEnabled(false);
    EXPECT_EQ(controller->GetMagnet(), nullptr);
    EXPECT_EQ(Pooled(), 1u);
    knifeController->SetKnife(KnifeWithRadius(2.0f));
    EXPECT_EQ(controller->GetMagnet(), nullptr);

    controller->SetEnabled(true);
    knifeController->SetKnife(KnifeWithRadius(2.0f));
    EXPECT_NE(controller->GetMagnet(), nullptr);
}

}  // namespace
