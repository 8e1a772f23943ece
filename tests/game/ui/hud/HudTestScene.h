/*
 * Gives the in-level display tests a base fixture with a working pool, game controller and level.
 * SetUp runs in a fixed order: templates are written, the global asset root is pointed at them and
 * its cache emptied, then the managers are added and woken, and last the level is made. Derived
 * fixtures write further templates into the same folder and reach them through resource paths
 * without the file ending. TearDown takes the world down before the former asset root comes back.
 */
#pragma once
// The in-level display's test scene: the game controller among the managers, templates of
// the display's pooled pieces in a temporary asset folder, and a level root to fill.
#include <filesystem>
#include <string>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/KnifeController.h"
#include "game/world/damage/DamagableObject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

// The smallest level that can be created: it has no spawn point to give and drops one that is set,
// so code using this level must cope with null.
class HudTestLevel : public BaseGameLevel {
public:
    TransformPointDataPtr SpawnPoint() override { return nullptr; }
    static void Reflect(engine::TypeBuilder<HudTestLevel>& t) { t.Base<BaseGameLevel>(); }

protected:
    void SetSpawnPoint(TransformPointDataPtr /*point*/) override {}
};

namespace hud_test {

// A bar 2 wide with a margin of 0.2, so a full health sprite is 1.8 wide.
inline const char* kBarTemplate =
    R"({"name": "Bar", "components": [{"type": "WorldUIBar", "back": {"ref": "back"}, "bar": {"ref": "bar"},)"
    R"( "burnBar": {"ref": "burn"}, "indent": 0.2}],)"
    R"( "children": [{"name": "Back", "id": "back", "components": [{"type": "SpriteRenderer", "size": [2, 0.3]}]},)"
    R"( {"name": "Health", "id": "bar", "transform": {"position": [-0.9, 0, 0]},)"
    R"(  "components": [{"type": "SpriteRenderer", "size": [1.8, 0.2]}]},)"
    R"( {"name": "Burn", "id": "burn", "components": [{"type": "SpriteRenderer", "size": [0, 0.2], "enabled": false}]}]})";
inline const char* kNumberTemplate =
    R"({"name": "Number", "components": [{"type": "UIDamageNumberEffect", "text": {"ref": "label"}}],)"
    R"( "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]})";

class HudTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The root is global to the process, so the one in force is remembered here for TearDown
        // to restore.
        previousRoot = engine::Assets::root();
        assets.Write("templates/Bar.json", kBarTemplate);
        assets.Write("templates/Number.json", kNumberTemplate);
        engine::Assets::SetRoot(assets.path());
        // The same template paths are used in each test while the folder differs. Without emptying
        // the cache, a template loaded earlier could be returned in place of the one just written.
        engine::Assets::Clear();
        barResource.path = "templates/Bar";
        numberResource.path = "templates/Number";

        testing_support::ServicesScene managers;
        managers.PlainServices({});
        knifeController = managers.Add<KnifeController>();
        game = managers.Add<GameController>();
        // Called only after both controllers are added, so each is already present when the others
        // wake.
        managers.Wake();

        level = engine::GameObject::Create("Level")->AddComponent<HudTestLevel>();
    }
    void TearDown() override {
        // The world goes first, so its objects are torn down while the test's assets are still the
        // current ones.
        TestWorld::TearDown();
        engine::Assets::SetRoot(previousRoot);
        engine::Assets::Clear();
    }

    // A damageable object below the level at a point, at full health.
    template <class T = DamagableObject>
    T* AddObject(int maxHealth, engine::Vector3 at = {}, const std::string& name = "Target") {
        auto* go = engine::GameObject::Create(name);
        // Inactive until the parent, position and full health are set, so whatever reacts to
        // activation sees the finished object and not one at the origin without health.
        go->SetActive(false);
        go->transform()->SetParent(level->transform());
        go->transform()->SetPosition(at);
        T* object = go->AddComponent<T>();
        object->SetMaxHealth(maxHealth);
        go->SetActive(true);
        return object;
    }
    // Objects of this template resting in its pool.
    template <class T>
    static size_t Resting(ScriptableResource& resource) {
        // Pools are keyed by the prefab's instance id, so the count covers this one template and
        // leaves out objects that are still in use.
        return PoolManager::StackSize(resource.GetPoolablePrefab<T>()->GetInstanceID());
    }

    std::filesystem::path previousRoot;
    testing_support::TempFolder assets{"hud-test"};
    ScriptableResource barResource;
    ScriptableResource numberResource;
    KnifeController* knifeController = nullptr;
    GameController* game = nullptr;
    HudTestLevel* level = nullptr;
};

}  // namespace hud_test
