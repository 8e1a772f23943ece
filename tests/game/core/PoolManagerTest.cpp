/*
 * Checks the object pool. Pool pops the newest pushed object for a template, or clones the
 * template when the stack is empty, and Push switches an object off and stores it again. Stacks
 * are keyed by the template component's instance id, which a copy carries as its PoolId. Further
 * tests follow the variants that place, reparent or move an object, the pushes into the main scene
 * that let objects outlive a level, and the spawner built on top.
 */
#include "game/core/PoolManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolableBehaviour.h"
#include "game/core/PoolableObjectSpawner.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace pool_test {

class Bullet : public PoolableBehaviour {
public:
    static void Reflect(engine::TypeBuilder<Bullet>& t) { t.Base<PoolableBehaviour>(); }
};

class Spark : public PoolableBehaviour {
public:
    static void Reflect(engine::TypeBuilder<Spark>& t) { t.Base<PoolableBehaviour>(); }
};

}  // namespace pool_test

namespace {

using engine::Quaternion;
using engine::Vector3;
using pool_test::Bullet;
using pool_test::Spark;

// Templates live in the dormant scene; a level scene is active.
class PoolManagerTest : public testing_support::TestWorld {
protected:
    // The main scene is noted before the level becomes active, since afterwards activeScene gives
    // the level. Copies taken without a target land in that active level.
    void SetUp() override {
        TestWorld::SetUp();
        auto& world = engine::World::Get();
        mainScene = world.activeScene();
        bullet = engine::GameObject::Create("Bullet", world.dormantScene())->AddComponent<Bullet>();
        spark = engine::GameObject::Create("Spark", world.dormantScene())->AddComponent<Spark>();
        level = world.CreateScene("Level");
        world.SetActiveScene(level);
    }
    // The application controller in the main scene, registered in the container.
    void AddApplication() {
        // The main-scene pushes depend on the registered controller, so it is placed in mainScene
        // and not in the active level.
        testing_support::ServicesScene main("Main", mainScene);
        main.Add<ApplicationController>();
        main.Wake();
    }

    engine::Scene* mainScene = nullptr;
    engine::Scene* level = nullptr;
    Bullet* bullet = nullptr;
    Spark* spark = nullptr;
};

TEST_F(PoolManagerTest, TakingCreatesActiveCopiesThatRememberTheirTemplate) {
    Bullet* a = PoolManager::Pool(bullet);
    Bullet* b = PoolManager::Pool(bullet);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->PoolId(), bullet->GetInstanceID());
    EXPECT_EQ(b->PoolId(), bullet->GetInstanceID());
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(a->gameObject()->scene(), level);
}

// Pushes a then b and gets b then a. The unchanged object count proves that both came from the
// stack and no copy was made.
TEST_F(PoolManagerTest, ThePushedLastIsTakenFirst) {
    Bullet* a = PoolManager::Pool(bullet);
    Bullet* b = PoolManager::Pool(bullet);
    PoolManager::Push(a);
    PoolManager::Push(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    size_t objects = engine::World::Get().objectCount();

    EXPECT_EQ(PoolManager::Pool(bullet), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(PoolManager::Pool(bullet), a);
    EXPECT_EQ(engine::World::Get().objectCount(), objects);
}

// A second entry for the same object would let two callers hold it at once. With one entry, the
// take that follows a finds the stack empty and makes another object.
TEST_F(PoolManagerTest, PushingTwiceKeepsOneEntry) {
    Bullet* a = PoolManager::Pool(bullet);
    PoolManager::Push(a);
    PoolManager::Push(a);
    EXPECT_EQ(PoolManager::StackSize(bullet->GetInstanceID()), 1u);
    EXPECT_EQ(PoolManager::Pool(bullet), a);
    EXPECT_NE(PoolManager::Pool(bullet), a);
}

// The position is applied on both paths: the first placed take reuses a, and the second finds the
// stack empty and clones.
TEST_F(PoolManagerTest, AReusedObjectIsPlacedBeforeItWakes) {
    Bullet* a = PoolManager::Pool(bullet);
    PoolManager::Push(a);
    Bullet* again = PoolManager::Pool(bullet, Vector3(1, 2, 0), Quaternion::Euler(0, 0, 90));
    ASSERT_EQ(again, a);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 0));
    Bullet* fresh = PoolManager::Pool(bullet, Vector3(3, 4, 0), Quaternion::identity());
    EXPECT_EQ(fresh->transform()->position(), Vector3(3, 4, 0));
}

// An id names a stack but gives no template to clone, so an empty stack yields null and no object
// is made.
TEST_F(PoolManagerTest, TakingByIdOnlyPops) {
    size_t objects = engine::World::Get().objectCount();
    EXPECT_EQ(PoolManager::Pool<Bullet>(bullet->GetInstanceID()), nullptr);
    EXPECT_EQ(engine::World::Get().objectCount(), objects);

    Bullet* a = PoolManager::Pool(bullet);
    PoolManager::Push(a);
    EXPECT_EQ(PoolManager::Pool<Bullet>(bullet->GetInstanceID()), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

// The count is a target and not an amount to add: 3 then 5 creates 2 more, and 4 afterwards
// changes nothing because 5 are already stored.
TEST_F(PoolManagerTest, PreloadFillsTheStackUpToTheCount) {
    PoolManager::Preload(bullet, 3);
    size_t objects = engine::World::Get().objectCount();
    PoolManager::Preload(bullet, 5);
    EXPECT_EQ(engine::World::Get().objectCount(), objects + 2);
    EXPECT_EQ(PoolManager::StackSize(bullet->GetInstanceID()), 5u);
    PoolManager::Preload(bullet, 4);
    EXPECT_EQ(PoolManager::StackSize(bullet->GetInstanceID()), 5u);
}

// The object dies while it is stored, so Pool must not hand out the dead entry and has to clone.
// The main scene is made active first because the level that was active is gone.
TEST_F(PoolManagerTest, AnObjectThatDiedWithItsSceneIsReplacedByANewOne) {
    engine::Ref<Bullet> a = PoolManager::Pool(bullet);
    PoolManager::Push(a.get());  // a plain push keeps it in the level scene
    engine::World::Get().DestroyScene(level);
    ASSERT_FALSE(a);
    engine::World::Get().SetActiveScene(mainScene);

    Bullet* fresh = PoolManager::Pool(bullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

// The push detaches the object from its holder, moves it out of the level and switches it off, so
// destroying the level takes the holder and leaves the pooled object usable.
TEST_F(PoolManagerTest, PushingToTheMainSceneRootOutlivesTheLevel) {
    AddApplication();
    auto* holder = engine::GameObject::Create("Holder", level);
    Bullet* a = PoolManager::Pool(bullet, holder->transform(), false);
    ASSERT_EQ(a->transform()->parent(), holder->transform());

    PoolManager::PushToMainSceneRoot(a);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->gameObject()->scene(), mainScene);
    EXPECT_FALSE(a->gameObject()->activeSelf());

    engine::World::Get().DestroyScene(level);
    EXPECT_EQ(PoolManager::Pool(bullet), a);
}

// The fixture registers no controller by itself, so here the call leaves the object active and
// unstored, still in the caller's hands.
TEST_F(PoolManagerTest, WithoutAnApplicationControllerPushingToTheMainSceneDoesNothing) {
    Bullet* a = PoolManager::Pool(bullet);
    PoolManager::PushToMainSceneRoot(a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(PoolManager::StackSize(bullet->GetInstanceID()), 0u);
}

// The component passed in is itself poolable but stays where it is; its descendants are taken. The
// hidden bullet is inactive and sits below child, so the walk must reach deeper levels and, called
// with true, inactive objects. Both end in one stack of 2.
TEST_F(PoolManagerTest, PushAllChildsTakesEveryPoolableBelowAComponent) {
    AddApplication();
    auto* root = engine::GameObject::Create("Root", level);
    auto* self = root->AddComponent<Spark>();
    Bullet* child = PoolManager::Pool(bullet, root->transform(), false);
    Bullet* hidden = PoolManager::Pool(bullet, child->transform(), false);
    hidden->gameObject()->SetActive(false);

    PoolManager::PushAllChilds(self, true);

    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(child->gameObject()->scene(), mainScene);
    EXPECT_EQ(hidden->gameObject()->scene(), mainScene);
    EXPECT_EQ(PoolManager::StackSize(bullet->GetInstanceID()), 2u);
}

// The plain object has no poolable component, so it remains as the level's one root after a and b
// have moved.
TEST_F(PoolManagerTest, PushAllRootsTakesTheRootsThatArePoolable) {
    AddApplication();
    Bullet* a = PoolManager::Pool(bullet);
    Bullet* b = PoolManager::Pool(bullet);
    auto* plain = engine::GameObject::Create("Plain", level);
    PoolManager::PushAllRoots(level);
    EXPECT_EQ(a->gameObject()->scene(), mainScene);
    EXPECT_EQ(b->gameObject()->scene(), mainScene);
    EXPECT_EQ(plain->scene(), level);
    EXPECT_EQ(level->rootCount(), 1);
}

TEST_F(PoolManagerTest, TakingIntoASceneDetachesAndMovesTheObject) {
    auto* holder = engine::GameObject::Create("Holder", level);
    Bullet* a = PoolManager::Pool(bullet, holder->transform(), true);
    PoolManager::Push(a);
    Bullet* again = PoolManager::Pool(bullet, mainScene);
    ASSERT_EQ(again, a);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->gameObject()->scene(), mainScene);
}

// Relabels a spark with the bullet's id, so the push files it in the bullet stack. Taking it as a
// Bullet throws instead of returning null, which could pass for an ordinary missing object.
TEST_F(PoolManagerTest, AnEntryOfTheWrongTypeIsAProgrammingFault) {
    Spark* s = PoolManager::Pool(spark);
    s->SetPoolId(bullet->GetInstanceID());
    PoolManager::Push(s);
    EXPECT_THROW(PoolManager::Pool(bullet), std::logic_error);
}

TEST_F(PoolManagerTest, NoTemplateGivesNothing) {
    EXPECT_EQ(PoolManager::Pool<Bullet>(static_cast<const Bullet*>(nullptr)), nullptr);
    EXPECT_EQ(PoolManager::Pool<Bullet>(static_cast<const ScriptablePrefab*>(nullptr)), nullptr);
    PoolManager::Push<Bullet>(nullptr);
}

// The stack id comes from the Bullet component on the prefab object, so taking through the asset
// and through the template use the same id.
TEST_F(PoolManagerTest, AScriptablePrefabPoolsItsTemplatesComponent) {
    ScriptablePrefab asset;
    asset.prefab = bullet->gameObject();
    Bullet* a = PoolManager::Pool<Bullet>(&asset);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->PoolId(), bullet->GetInstanceID());
    ScriptablePrefab empty;
    EXPECT_EQ(PoolManager::Pool<Bullet>(&empty), nullptr);
}

TEST_F(PoolManagerTest, TheSpawnerTakesItsTemplateAtItsPlace) {
    auto* go = engine::GameObject::Create("Spawner", level);
    go->transform()->SetPosition(Vector3(5, 6, 0));
    go->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* spawner = go->AddComponent<PoolableObjectSpawner>();
    spawner->prefab = bullet;

    spawner->Spawn();
    auto* first = engine::FindObjectOfType<Bullet>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->position(), Vector3(5, 6, 0));
    // The spawner is turned by 45 degrees and scaled by 2, yet the copy gets just its position;
    // affectScale later adds the scale.
    EXPECT_EQ(first->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(first->transform()->localScale(), Vector3::one());

    PoolManager::Push(first);
    spawner->affectScale = true;
    spawner->Spawn();
    EXPECT_EQ(first->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
