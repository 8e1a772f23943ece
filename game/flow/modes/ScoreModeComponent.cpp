/*
 * Listens to damage on the objects below it and turns the player's kills into points, multiplied
 * by the bonuses active at that moment. Knife events feed the bonuses: a throw stores where the
 * distance is measured from, collisions count sticks in a row, and the flips tracker lives from
 * enable to disable. Init must run after the objects exist, because it subscribes to them and
 * derives the star thresholds from their summed base points; Stars and GetFakeCompetitionValue
 * compare the total with those thresholds.
 */
#include "game/flow/modes/ScoreModeComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/flow/modes/ScoreData.h"
#include "game/knife/Knife.h"
#include "game/progression/data/LevelData.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/mobs/BaseMob.h"

ScoreModeComponent* ScoreModeComponent::Init(LevelData* levelData) {
    damageSubscriptions.Clear();
    totalScore = 0;
    float sum = 0.0f;
    // Objects created after this call are neither listened to nor counted in the thresholds.
    for (DamagableObject* object : GetComponentsInChildren<DamagableObject>()) {
        damageSubscriptions.Subscribe(object->Damaged, this, &ScoreModeComponent::HandleDamage);
        if (const auto* score = object->gameObject()->GetComponent<ScoreData>())
            sum += static_cast<float>(score->Score());
    }
    oneStarsScoreThresh = static_cast<int>(std::ceil(sum * 0.1f));
    // Both higher thresholds sit on top of the one-star value. With a sum of 200 and level factors
    // of 0.5 and 0.75 they come to 20, 120 and 170.
    if (levelData) {
        twoStarsScoreThresh =
            oneStarsScoreThresh + static_cast<int>(std::floor(sum * levelData->twoStarsThresh));
        threeStarsScoreThresh =
            oneStarsScoreThresh + static_cast<int>(std::floor(sum * levelData->threeStarsThresh));
    } else {
        twoStarsScoreThresh = threeStarsScoreThresh = oneStarsScoreThresh;
    }
    for (BaseScoreModificator* m :
         {&mobMultiKillModificator, &distanceHitModificator, &anyStuckModificator, &fastMobDamageModificator,
          &obstacleDestroyModificator, &flipsModificator})
        m->Reset();
    initialized = true;
    return this;
}

// The list order decides, not the size of the values: the first bonus above zero is returned.
ScoreModificatorType ScoreModeComponent::GetMostValuableModificatorType() {
    for (BaseScoreModificator* m :
         {&mobMultiKillModificator, &flipsModificator, &distanceHitModificator, &fastMobDamageModificator,
          &obstacleDestroyModificator, &anyStuckModificator}) {
        if (m->CurrentValue() > 0.0f) return m->Type();
    }
    return ScoreModificatorType::None;
}

int ScoreModeComponent::GetFakeCompetitionValue() {
    // Seeding with the score gives the same number each time for the same result. With thresholds
    // of 120 and 170, a score of 171 draws from the top band, exactly 170 from the next, 120 to
    // 169 from the one starting at 70, and anything lower from the one starting at 51.
    engine::Random::InitState(static_cast<uint32_t>(totalScore));
    if (totalScore > threeStarsScoreThresh) return engine::Random::Range(94, 99);
    if (totalScore == threeStarsScoreThresh) return engine::Random::Range(85, 94);
    if (totalScore < twoStarsScoreThresh) return engine::Random::Range(51, 69);
    return engine::Random::Range(70, 84);
}

int ScoreModeComponent::Stars() const {
    // Tested first, so when both thresholds are equal, as without level data, the grade jumps from
    // 1 to 3. The one-star threshold is not consulted.
    if (totalScore >= threeStarsScoreThresh) return 3;
    if (totalScore < twoStarsScoreThresh) return 1;
    return 2;
}

void ScoreModeComponent::OnEnable() {
    flipsTracker = std::make_unique<FlipsTracker>(knifeController.get());
    if (!knifeController) return;
    SubscribeWhileEnabled(knifeController->KnifeThrowed, &ScoreModeComponent::HandleKnifeThrow);
    SubscribeWhileEnabled(knifeController->KnifeCollided, &ScoreModeComponent::HandleKnifeCollision);
}

void ScoreModeComponent::OnDisable() {
    if (flipsTracker) flipsTracker->Dispose();
    flipsTracker.reset();
}

void ScoreModeComponent::LateUpdate() {
    if (flipsTracker) flipsTracker->Update();
}

void ScoreModeComponent::HandleKnifeThrow(Knife* knife, engine::Vector2 /*force*/, float /*signedSpin*/) {
    if (knife) throwStartPosition = knife->transform()->position();
    // The distance bonus does not carry over to the next throw.
    distanceHitModificator.Reset();
}

void ScoreModeComponent::HandleKnifeCollision(const CollisionInfo& info) {
    // Counts sticks in a row; a single collision that does not stick starts it again from 0.
    stucksCount = info.isStucked ? stucksCount + 1 : 0;
}

float ScoreModeComponent::MultiplierSum() {
    return mobMultiKillModificator.CurrentValue() + anyStuckModificator.CurrentValue() +
           flipsModificator.CurrentValue() + distanceHitModificator.CurrentValue() +
           fastMobDamageModificator.CurrentValue() + obstacleDestroyModificator.CurrentValue();
}

void ScoreModeComponent::HandleDamage(DamagableObject* object, DamageData damage) {
    // Bonuses are updated before the IsAlive test below, so a hit that does not kill can still
    // activate them for a later one.
    if (!damage.fromPlayer || !object) return;
    const float distance = engine::Vector3::Distance(throwStartPosition, object->transform()->position());
    const bool isMob = dynamic_cast<BaseMob*>(object) != nullptr;
    if (distance >= HIT_DISTANCE_THRESH) distanceHitModificator.Activate();
    if (stucksCount >= STUCK_COUNT_THRESH - 1) anyStuckModificator.Activate();
    const int flips = flipsTracker ? flipsTracker->Flips() : 0;
    if (flips >= FLIPS_THRESH)
        flipsModificator.Activate();
    else
        flipsModificator.Reset();
    if (object->IsAlive()) return;
    // Activated before the points are worked out, so a broken obstacle benefits from its own
    // bonus.
    if (!isMob) obstacleDestroyModificator.Activate();
    if (const auto* score = object->gameObject()->GetComponent<ScoreData>()) {
        // Active bonuses are added together, not multiplied, and the floor of 1 keeps the base
        // points when none is active. Two bonuses standing at 1.5 each make 3.0, so 10 base points
        // become 30.
        const float multiplier = std::max(1.0f, MultiplierSum());
        // rint rounds an exact half to the even neighbour.
        const int points = static_cast<int>(std::rint(multiplier * static_cast<float>(score->Score())));
        totalScore += points;
        PointsReceived.Raise(points, GetMostValuableModificatorType());
    }
    // Comes after the scoring, so this kill does not raise its own points, only those of kills
    // that follow while the bonus lasts.
    if (isMob) mobMultiKillModificator.Activate();
}

void ScoreModeComponent::Reflect(engine::TypeBuilder<ScoreModeComponent>& t) {
    t.Base<BaseModeComponent>().Inject("knifeController", &ScoreModeComponent::knifeController);
}

REFLECT_TYPE(ScoreModeComponent);
