/*
 * Runs a small state machine on top of path walking. Sensor hits and damage set the state,
 * UpdateInternal returns it to Move once the cause has passed, and MoveCycle eases the speed
 * towards targetSpeed in the physics step. Reversals are delegated to the path module, so this
 * class decides on speed and state but not on way points. Pickup hits count only in Move, while
 * knife hits and damage replace whatever state is current.
 */
#include "game/world/mobs/ground/AvoidingGroundMob.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/mobs/ai/MobPathMoverAIModule.h"
#include "game/world/triggers/BaseSensor.h"

void AvoidingGroundMob::OnEnable() {
    MovingMob::OnEnable();
    if (knifeFrontSensor) SubscribeWhileEnabled(knifeFrontSensor->CastHit, &AvoidingGroundMob::HandleKnfeFrontSensorHit);
    if (coinFrontSensor) SubscribeWhileEnabled(coinFrontSensor->CastHit, &AvoidingGroundMob::HandleCoinFrontSensorHit);
    if (coinBackSensor) SubscribeWhileEnabled(coinBackSensor->CastHit, &AvoidingGroundMob::HandleCoinBackSensorHit);
    // Set directly, because SetAiState would also call StartMove.
    aiState = MobAIState::Move;
    targetSpeed = speed;
}

void AvoidingGroundMob::OnDisable() {
    MovingMob::OnDisable();  // the sensor subscriptions end with the enable
}

// Applies a state together with its effect on movement. It touches neither damageTimer nor
// lastKnifeDetectTime, so UpdateInternal may leave a forced Damage, Waiting or RunAway at once if
// those have already run out.
void AvoidingGroundMob::SetAiState(MobAIState newAiState) {
    aiState = newAiState;
    switch (newAiState) {
        case MobAIState::Move:
            targetSpeed = speed;
            StartMove();
            break;
        case MobAIState::Damage:
        case MobAIState::Waiting: StopMove(); break;
        case MobAIState::MoveToTarget: targetSpeed = speedOnCoinDetect; break;
        case MobAIState::RunAway: ChangeDirection(); break;
        default: break;
    }
}

void AvoidingGroundMob::HandleCoinFrontSensorHit(const engine::RaycastHit&) {
    if (aiState != MobAIState::Move) return;
    aiState = MobAIState::MoveToTarget;
    targetSpeed = speedOnCoinDetect;
}

void AvoidingGroundMob::HandleCoinBackSensorHit(const engine::RaycastHit&) {
    if (aiState != MobAIState::Move) return;
    aiState = MobAIState::MoveToTarget;
    targetSpeed = speedOnCoinDetect;
    ChangeDirection();  // turn round towards the pickup behind
}

void AvoidingGroundMob::HandleKnfeFrontSensorHit(const engine::RaycastHit&) {
    const double now = engine::Time::time;
    // Hits at 10, 12 and 16 seconds give RunAway, then Waiting after a gap of 2, then RunAway
    // again after a gap of 4. Each hit renews the time stamp, so repeated sightings prolong the
    // wait.
    if (now - lastKnifeDetectTime > STATE_CHANGE_COOLDOWN) {
        aiState = MobAIState::RunAway;
        ChangeDirection();
    } else {
        aiState = MobAIState::Waiting;  // seen again soon: stand still
        StopMove();
    }
    lastKnifeDetectTime = now;
}

void AvoidingGroundMob::ApplyDamage(DamageData damage) {
    MovingMob::ApplyDamage(damage);
    aiState = MobAIState::Damage;
    // Every hit resets the full second, so damage in quick succession keeps the walker standing.
    damageTimer = DAMAGE_COOLDOWN;
    StopMove();
}

void AvoidingGroundMob::UpdateInternal() {
    // The checks run in sequence, and BackToMove sets Move, so at most one of them ends a state
    // per call.
    if (aiState == MobAIState::MoveToTarget && !PickupSensed()) BackToMove();
    if (aiState == MobAIState::Damage) {
        damageTimer -= engine::Time::deltaTime;
        if (damageTimer <= 0.0f) BackToMove();
    }
    if (aiState == MobAIState::Waiting && KnifeForgotten()) BackToMove();
    if (aiState == MobAIState::RunAway && KnifeForgotten()) BackToMove();
}

void AvoidingGroundMob::MoveCycle(float deltaTime) {
    const engine::Vector3 offset = movePosition - BodyPosition();
    const float distance = offset.magnitude();
    const float direction = offset.x > 0.0f ? 1.0f : -1.0f;
    const float k = engine::Mathf::Clamp01(distance);
    // Approaches faster near the target and slows to a stop on arrival.
    const float factor = engine::Mathf::Clamp01((2.0f - k) * deltaTime * acceleration);
    // Far away k is 1: with targetSpeed 3, acceleration 1 and a step of 0.02, the factor is 0.02
    // and a standing walker reaches 0.06. At distance 0.5 the goal halves to 1.5 and the factor
    // rises to 0.03. Clamping the factor keeps the speed from overshooting its goal.
    currentSpeed = engine::Mathf::Lerp(currentSpeed, k * targetSpeed, factor);
    if (distance > movingDistanceThresh) {
        // The model root looks away from the travel.
        if (modelRoot) modelRoot->SetForward(engine::Vector3::right() * -direction);
        if (rigidbody) rigidbody->MovePosition(rigidbody->position() + engine::Vector3(direction * currentSpeed * deltaTime, 0, 0));
    }
    // Called within the arrival distance too, so a walker left at its target with isMoving set can
    // count as blocked.
    MeasureBlockage(deltaTime);
}

void AvoidingGroundMob::MeasureBlockage(float deltaTime) {
    const engine::Vector3 position = BodyPosition();
    if (moveMeasureTimer >= TRY_MOVE_TIME) {
        // The timer grows only together with the count, so the divisor is at least 1 here.
        if (moveMeasureDistance / static_cast<float>(moveMeasuresCount) < CHANGE_DIR_MOVE_DIST_THRESH) ChangeDirection();
        moveMeasureTimer = 0.0f;
        moveMeasuresCount = 0;
        moveMeasureDistance = 0.0f;
        startMeasurePos = position;
        return;
    }
    moveMeasureDistance += (position - startMeasurePos).magnitude();
    moveMeasuresCount += 1;
    moveMeasureTimer += deltaTime;
}

void AvoidingGroundMob::MoveTo(engine::Vector3 position) {
    MovingMob::MoveTo(position);
    // Restarts from standstill whenever the walker reverses: the root faces away from travel.
    if (modelRoot && engine::Vector3::Dot(movePosition - BodyPosition(), modelRoot->forward()) > 0.0f)
        currentSpeed = 0.0f;
}

void AvoidingGroundMob::StopMove() {
    MovingMob::StopMove();
    // The next start accelerates from rest instead of resuming the old speed.
    currentSpeed = 0.0f;
}

// Without a module nothing turns: the state still changes, but the walker keeps its course.
void AvoidingGroundMob::ChangeDirection() {
    if (MobPathMoverAIModule* module = moveModule.get()) module->ChangeDirection();
}

// Hit events begin MoveToTarget and this poll ends it. Either sensor is enough, so detection may
// pass from the back one to the front one during a turn.
bool AvoidingGroundMob::PickupSensed() const {
    return (coinFrontSensor && coinFrontSensor->DetectionStatus()) ||
           (coinBackSensor && coinBackSensor->DetectionStatus());
}

bool AvoidingGroundMob::KnifeForgotten() const {
    return engine::Time::time - lastKnifeDetectTime > STATE_CHANGE_COOLDOWN;
}

// Restores pace and motion but not direction, so a walker that fled goes on the way it turned.
void AvoidingGroundMob::BackToMove() {
    aiState = MobAIState::Move;
    targetSpeed = speed;
    StartMove();
}

void AvoidingGroundMob::Reflect(engine::TypeBuilder<AvoidingGroundMob>& t) {
    t.Base<MovingMob>()
        .Field("speedOnCoinDetect", &AvoidingGroundMob::speedOnCoinDetect)
        .Field("acceleration", &AvoidingGroundMob::acceleration)
        .Field("modelRoot", &AvoidingGroundMob::modelRoot)
        .Field("knifeFrontSensor", &AvoidingGroundMob::knifeFrontSensor)
        .Field("coinFrontSensor", &AvoidingGroundMob::coinFrontSensor)
        .Field("coinBackSensor", &AvoidingGroundMob::coinBackSensor)
        .Field("moveModule", &AvoidingGroundMob::moveModule);
}

REFLECT_TYPE(AvoidingGroundMob);
