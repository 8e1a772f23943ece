#pragma once
// Scenes for the mob tests: a mob object built inactive (so fields are set before its creation
// step), a stand-in for a stuck knife that records when it is freed, and a pooled part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableBehaviour.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/objects/IStuckBody.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace mob_test {

// Stands for a knife stuck in a mob: freeing it records whether the watched object (the mob,
// or the part it stuck in) was still active, and moves it out to the scene root, as a real
// unstuck knife leaves what it stuck in.
class FakeStuckBody : public engine::Behaviour, public IStuckBody {
public:
    void Unstuck() override {
        activeWhenFreed.push_back(watched->activeInHierarchy());
        transform()->SetParent(nullptr, true);
    }
    engine::GameObject* watched = nullptr;
    std::vector<bool> activeWhenFreed;
    static void Reflect(engine::TypeBuilder<FakeStuckBody>& t) {
        t.Base<engine::Behaviour>().Interface<IStuckBody>();
    }
};

class PooledPart : public PoolableBehaviour {
public:
    static void Reflect(engine::TypeBuilder<PooledPart>& t) { t.Base<PoolableBehaviour>(); }
};

class MobScene : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto& world = engine::World::Get();
        mainScene = world.activeScene();
        testing_support::ServicesScene main("Main", mainScene);
        main.Add<ApplicationController>();
        main.Wake();
        level = world.CreateScene("Level");
        world.SetActiveScene(level);
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    // An inactive mob object with a kinematic box body; activate it when its fields are set.
    template <class T>
    T* MakeMob(const std::string& name, engine::Vector3 position, int maxHealth = 3) {
        auto* go = engine::GameObject::Create(name, level);
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        T* mob = go->AddComponent<T>();
        mob->SetMaxHealth(maxHealth);
        return mob;
    }

    FakeStuckBody* StickInto(engine::GameObject* mob, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create("StuckKnife", level);
        go->transform()->SetParent((parent ? parent : mob)->transform(), false);
        auto* stuck = go->AddComponent<FakeStuckBody>();
        stuck->watched = parent ? parent : mob;
        return stuck;
    }

    // A pooled part below the mob, taken from its template.
    PooledPart* PoolPartUnder(engine::GameObject* mob) {
        if (!partTemplate)
            partTemplate = engine::GameObject::Create("Part", engine::World::Get().dormantScene())
                               ->AddComponent<PooledPart>();
        return PoolManager::Pool(partTemplate, mob->transform(), false);
    }
    size_t PartsInPool() const {
        return partTemplate ? PoolManager::StackSize(partTemplate->GetInstanceID()) : 0;
    }

    engine::Scene* mainScene = nullptr;
    engine::Scene* level = nullptr;
    PooledPart* partTemplate = nullptr;
};

}  // namespace mob_test
