#pragma once
// Health bars over the level's damageable objects and flying numbers for their hits. Bars are
// made for the objects active when the level is initialised, and leave with the object's
// death, its destruction or its return to a pool, or with the level.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "game/core/ScriptableResource.h"
#include "game/world/objects/DamageData.h"

class BaseGameLevel;
class DamagableObject;
class GameController;
class WorldUIBar;

class UIHpSystem : public engine::Behaviour {
public:
    engine::Ref<GameController> gameController;         // injected
    engine::Ref<ScriptableResource> resource;           // the bar template
    engine::Ref<ScriptableResource> damageNumResource;  // the number template
    engine::Color mobsColor = engine::Color::red();
    engine::Color obstaclesColor = engine::Color::white();
    engine::Color damageColor = engine::Color::white();
    engine::Color criticalDamageColor = engine::Color::red();
    engine::Ref<engine::Transform> damageNumsRoot;
    float criticalDamageNumScale = 1.0f;

    size_t BarCount() const { return bars.size(); }
    // The bar over the object, or none.
    WorldUIBar* BarOf(const DamagableObject* object) const;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UIHpSystem>& t);

private:
    struct Entry {
        const DamagableObject* key = nullptr;
        engine::Ref<DamagableObject> object;
        engine::Ref<WorldUIBar> bar;
        engine::Subscription damaged;
        engine::Subscription healed;
    };

    void HandleLevelInitialized(BaseGameLevel* level);
    void HandleLevelDisposed(BaseGameLevel* level);
    void HandleDamaged(DamagableObject* object, DamageData damage);
    void HandleHealed(DamagableObject* object, int amount);
    Entry* Find(const DamagableObject* object);
    // Stops listening and sends the bar home, after its burn or at once.
    void Release(const DamagableObject* object, bool afterAnimation);
    static float Fraction(const DamagableObject& object);

    std::vector<Entry> bars;  // one per tracked object
};
