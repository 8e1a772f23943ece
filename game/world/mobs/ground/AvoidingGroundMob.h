#pragma once
// A path walker that speeds up towards a pickup sensed ahead or behind, turns back from the
// knife, waits when the knife shows up again soon, stops when hit and turns back when it finds
// itself blocked.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/body/MobAIState.h"
#include "game/world/mobs/body/MovingMob.h"

class BaseSensor;
class MobPathMoverAIModule;
namespace engine {
struct RaycastHit;
}

class AvoidingGroundMob : public MovingMob {
public:
    static constexpr float DAMAGE_COOLDOWN = 1.0f;
    static constexpr float STATE_CHANGE_COOLDOWN = 3.0f;
    static constexpr float TRY_MOVE_TIME = 3.0f;
    static constexpr float CHANGE_DIR_MOVE_DIST_THRESH = 0.1f;

    float speedOnCoinDetect = 0.0f;
    float acceleration = 1.0f;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<BaseSensor> knifeFrontSensor;
    engine::Ref<BaseSensor> coinFrontSensor;
    engine::Ref<BaseSensor> coinBackSensor;
    engine::Ref<MobPathMoverAIModule> moveModule;

    MobAIState AiState() const { return aiState; }
    float CurrentSpeed() const { return currentSpeed; }
    float TargetSpeed() const { return targetSpeed; }

    // The moving enable step, then listening to the three sensors while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void SetAiState(MobAIState newAiState);
    void HandleCoinFrontSensorHit(const engine::RaycastHit& hit);
    void HandleCoinBackSensorHit(const engine::RaycastHit& hit);
    void HandleKnfeFrontSensorHit(const engine::RaycastHit& hit);
    void ApplyDamage(DamageData damage) override;
    void UpdateInternal() override;
    void MoveCycle(float deltaTime) override;
    void MoveTo(engine::Vector3 position) override;
    void StopMove() override;

    static void Reflect(engine::TypeBuilder<AvoidingGroundMob>& t);

private:
    void ChangeDirection();
    bool PickupSensed() const;
    bool KnifeForgotten() const;
    void BackToMove();
    void MeasureBlockage(float deltaTime);

    float targetSpeed = 0.0f;
    float currentSpeed = 0.0f;
    MobAIState aiState = MobAIState::None;
    double lastKnifeDetectTime = 0.0;
    float damageTimer = 0.0f;
    float moveMeasureTimer = 0.0f;
    int moveMeasuresCount = 0;
    float moveMeasureDistance = 0.0f;
    engine::Vector3 startMeasurePos;
};
