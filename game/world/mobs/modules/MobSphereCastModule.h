#pragma once
// A sphere cast in front of the mob on a cool-down; what it hits goes to HandleCastHit, and
// every hitting cast raises OnCastHit.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"
#include "game/world/objects/SceneEvent.h"

namespace engine {
class GameObject;
class Transform;
}

class MobSphereCastModule : public MobAIModuleBase {
public:
    engine::Ref<engine::Transform> root;  // the space of position and direction
    float radius = 1.0f;
    engine::Vector3 position;
    engine::Vector3 direction;  // its length is the cast distance; never zero
    float castCoolDown = 0.0f;
    uint32_t mask = 0;
    SceneEvent OnCastHit;

    bool IsUpdating() const { return isUpdating; }

    void Init(BaseMob*) override {}
    void UpdateAI() override;
    virtual void HandleCastHit(engine::GameObject* /*hitObject*/) {}
    void CheckGatherableObjects();
    void StartUpdate() { isUpdating = true; }
    void StopUpdate() { isUpdating = false; }

    static void Reflect(engine::TypeBuilder<MobSphereCastModule>& t);

protected:
    engine::Transform* Root() const;

private:
    bool isUpdating = true;
    double lastCastTime = 0.0;
};
