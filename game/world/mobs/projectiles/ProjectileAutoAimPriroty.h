#pragma once
// A marker a batted projectile may be steered to. Every enabled marker is in one registry, in
// the order enabled; a search picks one of those in reach and ahead, weighted by priority.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace engine {
class GameObject;
}

class ProjectileAutoAimPriroty : public engine::Behaviour {
public:
    static constexpr int PRIORITY_NORM_VALUE = 101;  // shifts priorities -100..100 to weights 1..201

    int priority = 0;

    // The object chosen for a shot batted at position along direction, or null.
    static engine::GameObject* GetAimTargetObject(engine::Vector3 position, engine::Vector3 direction,
                                                  float maxDistance, float dotThresh);
    // Every enabled marker, in the order enabled; null until the first is enabled.
    static const std::vector<ProjectileAutoAimPriroty*>* Targets() { return targets; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ProjectileAutoAimPriroty>& t);

private:
    static inline std::vector<ProjectileAutoAimPriroty*>* targets = nullptr;
    static inline std::vector<ProjectileAutoAimPriroty*> tempTargets;
    static inline std::vector<float> targetsProbs;
};
