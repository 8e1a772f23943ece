#pragma once
// A brain that attacks: among the swipes recorded at the chosen position it takes the one
// whose recorded move lands nearest the nearest living mob.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/knife/BotBrainBase.h"

class BaseMob;

class BotAttackBrain : public BotBrainBase {
public:
    static constexpr float UPDATE_TARGET_DELTA = 3.0f;  // game seconds between target scans

    float allowedMoveDeltaSqrError = 0.25f;  // squared world distance: a move this near ends the search

    // (0, 0) without a target, so the thrower waits and asks again; the angle is not used.
    engine::Vector2 GetPositionInput(const KnifePositionTrainData& positionData, float angle) override;
    // The active, living mob nearest this brain (earlier ones win ties); none without one.
    BaseMob* NearestTarget() const;
    const std::vector<engine::Ref<BaseMob>>& Targets() const { return targets; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<BotAttackBrain>& t);

private:
    void UpdateTargets();

    std::vector<engine::Ref<BaseMob>> targets;
    std::vector<BaseMob*> found;      // reused by every scan
    double updateTargetTime = -1e30;  // never scanned yet: the first frame scans
};
