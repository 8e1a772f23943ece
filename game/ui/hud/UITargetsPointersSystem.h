#pragma once
// Markers over the targets of a destroy-the-targets mission, each until its target dies,
// is destroyed or goes back to a pool, or the level is disposed.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/core/ScriptableResource.h"

class BaseGameLevel;
class DamagableObject;
class GameController;
class WorldUIArrow;

class UITargetsPointersSystem : public engine::Behaviour {
public:
    engine::Ref<GameController> gameController;  // injected
    engine::Ref<ScriptableResource> resource;    // the marker template

    size_t Count() const { return pointers.size(); }
    WorldUIArrow* PointerOf(const DamagableObject* target) const;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UITargetsPointersSystem>& t);

private:
    struct Entry {
        const DamagableObject* key = nullptr;
        engine::Ref<DamagableObject> target;
        engine::Ref<WorldUIArrow> arrow;
        engine::Subscription died;
    };

    void HandleLevelInitialized(BaseGameLevel* level);
    void HandleLevelDisposed(BaseGameLevel* level);
    void HandleTargetDied(DamagableObject* target);
    void Release(size_t index);

    std::vector<Entry> pointers;
};
