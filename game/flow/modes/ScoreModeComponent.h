#pragma once
// Scores the player's kills and breakages with timed bonuses and grades the level in stars.
// Init readies it for one level once the level's objects exist; the inherited Value is unused.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector3.h"
#include "game/flow/modes/BaseScoreModificator.h"
#include "game/flow/modes/BaseValueModeComponent.h"
#include "game/flow/modes/FlipsTracker.h"
#include "game/knife/KnifeController.h"
#include "game/world/objects/DamageData.h"

class DamagableObject;
struct LevelData;

class ScoreModeComponent : public BaseValueModeComponent<int> {
public:
    static constexpr float HIT_DISTANCE_THRESH = 5.0f;  // world units
    static constexpr int STUCK_COUNT_THRESH = 3;
    static constexpr int FLIPS_THRESH = 3;

    engine::Event<int, ScoreModificatorType> PointsReceived;  // points, strongest active bonus
    engine::Ref<KnifeController> knifeController;             // injected

    // Thresholds from the base points of the objects below, bonuses new, score 0. A second
    // call drops the first one's subscriptions. levelData may be none.
    ScoreModeComponent* Init(LevelData* levelData);
    ScoreModificatorType GetMostValuableModificatorType();
    // The share of players beaten shown on the win screen; re-seeds the shared generator
    // with the score, which fixes every later draw of it.
    int GetFakeCompetitionValue();

    int TotalScore() const { return totalScore; }
    void SetTotalScore(int score) { totalScore = score; }
    int OneStarsScoreThresh() const { return oneStarsScoreThresh; }
    void SetOneStarsScoreThresh(int v) { oneStarsScoreThresh = v; }
    int TwoStarsScoreThresh() const { return twoStarsScoreThresh; }
    void SetTwoStarsScoreThresh(int v) { twoStarsScoreThresh = v; }
    int ThreeStarsScoreThresh() const { return threeStarsScoreThresh; }
    void SetThreeStarsScoreThresh(int v) { threeStarsScoreThresh = v; }
    int MaxScore() const { return threeStarsScoreThresh; }
    int Stars() const;  // 1 to 3, never 0
    bool IsInitialized() const { return initialized; }
    const FlipsTracker* Tracker() const { return flipsTracker.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<ScoreModeComponent>& t);

private:
    void HandleKnifeThrow(Knife* knife, engine::Vector2 force, float signedSpin);
    void HandleKnifeCollision(const CollisionInfo& info);
    void HandleDamage(DamagableObject* object, DamageData damage);
    float MultiplierSum();

    std::unique_ptr<FlipsTracker> flipsTracker;
    engine::SubscriptionList damageSubscriptions;  // end with the component or the next Init
    engine::Vector3 throwStartPosition;
    int stucksCount = 0;
    int totalScore = 0;
    int oneStarsScoreThresh = 0;
    int twoStarsScoreThresh = 0;
    int threeStarsScoreThresh = 0;
    bool initialized = false;

    BaseScoreModificator mobMultiKillModificator{ScoreModificatorType::MobMultiKill, 2.0f, 7.0f};
    BaseScoreModificator distanceHitModificator{ScoreModificatorType::DistanceHit, 1.5f, 7.0f};
    BaseScoreModificator anyStuckModificator{ScoreModificatorType::AnyStuck, 2.0f, 10.0f};
    BaseScoreModificator fastMobDamageModificator{ScoreModificatorType::FastMobDamage, 2.0f, 1.5f};
    BaseScoreModificator obstacleDestroyModificator{ScoreModificatorType::ObstacleDestroy, 1.5f, 5.0f};
    BaseScoreModificator flipsModificator{ScoreModificatorType::Flip, 1.5f, 7.0f};
};
