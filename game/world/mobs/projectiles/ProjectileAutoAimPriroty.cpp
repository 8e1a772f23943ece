/*
 * Keeps the marker registry and draws a target from it by weight. Enabling adds a marker and
 * disabling removes it. A search filters the registry by distance and angle into a scratch list,
 * builds running shares of the total weight, then compares one random number with them. The
 * scratch lists are static, so searches share them and must not overlap.
 */
#include "game/world/mobs/projectiles/ProjectileAutoAimPriroty.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"

void ProjectileAutoAimPriroty::OnEnable() {
    // Made once and never dropped: markers of every scene share it.
    if (!targets) targets = new std::vector<ProjectileAutoAimPriroty*>();
    targets->push_back(this);
}

void ProjectileAutoAimPriroty::OnDisable() {
    if (!targets) return;
    auto it = std::find(targets->begin(), targets->end(), this);
    if (it != targets->end()) targets->erase(it);
}

engine::GameObject* ProjectileAutoAimPriroty::GetAimTargetObject(engine::Vector3 position, engine::Vector3 direction,
                                                                 float maxDistance, float dotThresh) {
    if (!targets) return nullptr;
    tempTargets.clear();
    targetsProbs.clear();
    int sum = 0;
    const engine::Vector3 n = direction.normalized();
    for (ProjectileAutoAimPriroty* target : *targets) {
        const engine::Vector3 v = target->transform()->position() - position;
        if (v.sqrMagnitude() > maxDistance * maxDistance) continue;
        const engine::Vector3 u = v.normalized();
        // The test uses x and y alone; for vectors in that plane, a threshold of 0.5 admits
        // markers up to 60 degrees off the flight line.
        if (u.x * n.x + u.y * n.y < dotThresh) continue;
        tempTargets.push_back(target);
        sum += target->priority + PRIORITY_NORM_VALUE;
    }
    if (tempTargets.empty()) return nullptr;
    float cumulative = 0.0f;
    for (ProjectileAutoAimPriroty* candidate : tempTargets) {
        // Priorities 0 and 100 weigh 101 and 201 of 302, giving bounds of about 0.33 and 1, so a
        // draw of 0.5 takes the second.
        cumulative += static_cast<float>(candidate->priority + PRIORITY_NORM_VALUE) / static_cast<float>(sum);
        targetsProbs.push_back(cumulative);
    }
    const float r = engine::Random::value();
    for (size_t i = 0; i < tempTargets.size(); ++i)
        if (r <= targetsProbs[i]) return tempTargets[i]->gameObject();
    return nullptr;
}

void ProjectileAutoAimPriroty::Reflect(engine::TypeBuilder<ProjectileAutoAimPriroty>& t) {
    t.Base<engine::Behaviour>().Field("priority", &ProjectileAutoAimPriroty::priority);
}

REFLECT_TYPE(ProjectileAutoAimPriroty);
