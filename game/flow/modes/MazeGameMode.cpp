/*
 * Runs a maze level from its generation to its end on top of BaseGameLevel. Init generates the
 * chunks first, because the confiner and the score thresholds are worked out from them. In play, a
 * throw starts a routine that watches the flight, a landing stops it and may record a spawn point,
 * and a bounce, hit or dodge asks for a respawn. Meeting the win condition or running out of lives
 * sets isEnded, after which a second win or loss is ignored; a revive clears it again.
 */
#include "game/flow/modes/MazeGameMode.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/flow/level/GeneratedLevelInfo.h"
#include "game/flow/level/LevelConfiner.h"
#include "game/flow/level/LevelStartAnimation.h"
#include "game/flow/level/SpawnRecorderCustomPoint.h"
#include "game/flow/level/SpawnsRecorder.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/MazeLevelGenerator.h"
#include "game/flow/modes/ResourcesModeComponent.h"
#include "game/flow/modes/ScoreModeComponent.h"
#include "game/flow/modes/TargetStuckWinModeComponent.h"
#include "game/knife/CameraController.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/checkpoints/CheckPointTrigger.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/IDamagable.h"
#include "game/world/pickups/GatherableResource.h"

namespace {

constexpr int LEVEL_DIFFICULTY = 6;

LevelConfiner::GenerationOptions ConfinerOptions() {
    LevelConfiner::GenerationOptions options;
    options.step = 0.5f;
    options.heigthOffset = 15.0f;
    options.rayOffset = 100.0f;
    options.sidesOffset = 2.0f;
    options.minStepDistance = 5.0f;
    options.maxStepDistance = 20.0f;
    return options;
}

// A spawn point that cannot be used any more: its object is gone, switched off or killed.
bool IsUnusable(const TransformPointData& point) {
    engine::Transform* t = point.Transform();
    if (!t || !point.IsValid) return true;
    engine::GameObject* go = t->gameObject();
    // A switched-off parent makes the point unusable too. This test and the one for life go beyond
    // SpawnsRecorder::IsUsable, which looks only at the valid flag and the transform.
    if (!go->activeInHierarchy()) return true;
    const auto* damagable = go->GetComponent<DamagableObject>();
    return damagable && !damagable->IsAlive();
}

}  // namespace

// ---- set-up ----

void MazeGameMode::Init(LevelData* levelData, KnifeData* knifeData) {
    DIContainer::InjectProperties(this);

    GeneratedLevelInfo info;
    MazeLevelGenerator::Generate(this, levelData, DifficultyLevel(LEVEL_DIFFICULTY), info);
    const LevelConfiner::GenerationOptions options = ConfinerOptions();
    std::vector<LevelChunk*> chunks;
    if (const auto* placed = info.ChunksData()) {
        for (const auto& chunk : *placed)
            if (chunk) chunks.push_back(chunk.get());
    }
    // Without any placed chunk the confiner is generated from the level itself instead of a chunk
    // list.
    confiner = !chunks.empty() ? LevelConfiner::GenerateCompositeConfiner(gameObject(), &chunks, options)
                               : LevelConfiner::GenerateCompositeConfiner(this, options);
    if (cameraController) cameraController->confiner = confiner.get();
    // A confiner without any area would send every flight back; the check then skips it.
    confinerHasArea = confiner && (!confiner->paths().empty() || !confiner->sources().empty());

    // The recorder lives outside the level, so places left by an earlier level have to go before
    // this one asks for a spawn point.
    if (spawnsRecorder) spawnsRecorder->Init();

    BaseGameLevel::Init(levelData, knifeData);

    auto* resources = gameObject()->GetComponent<ResourcesModeComponent>();
    if (!resources) resources = gameObject()->AddComponent<ResourcesModeComponent>();
    gatheredResources = resources->Init();

    // The chunks exist by now, so the thresholds count every scored object of the level.
    if (auto* score = gameObject()->GetComponent<ScoreModeComponent>()) score->Init(levelData);

    auto* condition = gameObject()->GetComponent<AbstractModeWinConditionComponent>();
    if (!condition) condition = gameObject()->AddComponent<TargetStuckWinModeComponent>();
    winCondition = condition;
    // The condition holds this action until it is disposed, so the lambda captures a Ref that it
    // can test instead of a bare pointer to the level.
    condition->Init([self = engine::Ref<MazeGameMode>(this)] {
        if (self) self->Win();
    });

    if (knifeController) {
        levelSubscriptions.Subscribe(knifeController->Dodged, this, &MazeGameMode::HandleDodge);
        levelSubscriptions.Subscribe(knifeController->KnifeThrowed, this, &MazeGameMode::HandleKnifeThrow);
    }

    // Lives are optional: without the component a hit costs nothing here and only leads to a
    // respawn.
    playerLives = gameObject()->GetComponent<LivesModeComponent>();
    if (LivesModeComponent* lives = playerLives.get()) {
        levelSubscriptions.Subscribe(lives->Changed, this, &MazeGameMode::HandleLivesChanged);
        levelSubscriptions.Subscribe(lives->Revived, this, &MazeGameMode::HandleRevive);
    }
}

// Falls back in steps: the current point while it is usable, then the newest usable record, then
// the start point. The choice is stored, so a point that was replaced does not return by itself
// when its object comes back. The result is null only when all three are missing.
TransformPointDataPtr MazeGameMode::SpawnPoint() {
    if (m_spawnPoint && IsUnusable(*m_spawnPoint)) m_spawnPoint = LastUsableRecord();
    if (!m_spawnPoint && startPoint) m_spawnPoint = TransformPointData::Make(startPoint.get());
    return m_spawnPoint;
}

TransformPointDataPtr MazeGameMode::LastUsableRecord() {
    if (!spawnsRecorder) return nullptr;
    // This call pops records that are invalid or have lost their transform from the back. Records
    // that are merely switched off or killed pass its test and are left for the scan below.
    TransformPointDataPtr last = spawnsRecorder->LastValid();
    if (!last || !IsUnusable(*last)) return last;
    // The newest record may be switched off or killed too; such records stay in the history
    // (the object may come back) but are passed over.
    const auto& records = spawnsRecorder->Records();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (*it && !IsUnusable(**it)) return *it;
    }
    return nullptr;
}

engine::Promise<void> MazeGameMode::StartLevel() {
    if (!startPoint) return engine::Promise<void>::Resolved();
    if (auto* animation = gameObject()->GetComponentInChildren<LevelStartAnimation>()) {
        // The base start and the lives are left to the callback given to the animation. As in the
        // branch without an animation, the lives come second, because they are read from the knife
        // in play.
        return animation->Play(SpawnPoint(), GetKnifeData(), [self = engine::Ref<MazeGameMode>(this)] {
            if (!self) return;
            self->BaseGameLevel::StartLevel();
            self->SetLivesFromKnife();
        });
    }
    engine::Promise<void> started = BaseGameLevel::StartLevel();
    SetLivesFromKnife();
    return started;
}

// Init sets both the lives and their maximum, so a knife change refills them: with 1 of 3 left, a
// knife with 5 Hp gives 5 of 5.
void MazeGameMode::SetLivesFromKnife() {
    LivesModeComponent* lives = playerLives.get();
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (lives && knife) lives->Init(knife->Hp().Value());
}

void MazeGameMode::OnKnifeChange(Knife* /*knife*/) {
    SetLivesFromKnife();
}

// ---- the knife's moves ----

void MazeGameMode::HandleKnifePlace(TransformPointDataPtr point) {
    engine::Transform* t = point ? point->Transform() : nullptr;
    const auto* collisionObject = t ? t->gameObject()->GetComponent<CollisionObject>() : nullptr;
    // Either flag keeps the place out of the history and leaves the current spawn point as it was,
    // so a later respawn goes to an earlier place.
    const bool forbidden = collisionObject && (collisionObject->respawnKnifeOnStuck || collisionObject->doNotRespawnKnifeHere);
    if (t && !forbidden) {
        // An object that takes no damage is recorded as it is, and a living target is not recorded
        // at all. A killed one can offer its custom pivot as the record instead. In each case the
        // struck point still becomes the current spawn point, and SpawnPoint turns to the records
        // once that point is unusable.
        const IDamagable* damagable = t->gameObject()->GetComponent<IDamagable>();
        if (!damagable) {
            if (spawnsRecorder) spawnsRecorder->Add(point);
        } else if (!damagable->IsAlive()) {
            const auto* custom = t->gameObject()->GetComponent<SpawnRecorderCustomPoint>();
            if (custom && custom->pivot && spawnsRecorder) {
                spawnsRecorder->Add(TransformPointData::Make(custom->pivot->transform()));
            }
        }
        SetSpawnPoint(point);
    }
    if (cameraController) {
        cameraController->IsControlsActive = true;
        cameraController->FollowToTarget = true;
    }
    StopFlyTrack();
}

void MazeGameMode::HandleKnifeTriggerEnter(KnifeTrigger* knifeTrigger) {
    if (auto* checkpoint = dynamic_cast<CheckPointTrigger*>(knifeTrigger)) {
        // A trigger of neither kind is ignored here, and a pickup adds one unit of its resource
        // type.
        HandleKnifeCheckpointTriggerEnter(checkpoint);
    } else if (auto* pickup = dynamic_cast<GatherableResource*>(knifeTrigger)) {
        if (gatheredResources) gatheredResources->Add(pickup->GetResourceType(), 1);
    }
}

void MazeGameMode::HandleKnifeCheckpointTriggerEnter(CheckPointTrigger* trigger) {
    // Touching the trigger is enough, no landing is needed, so a miss right after passing a
    // checkpoint can still bring the knife back to it.
    auto point = TransformPointData::Make(trigger->transform());
    if (spawnsRecorder) spawnsRecorder->Add(point);
    SetSpawnPoint(point);
}

void MazeGameMode::HandleKnifeThrow(Knife* /*knife*/, engine::Vector2 /*force*/, float /*torque*/) {
    if (cameraController) cameraController->IsControlsActive = false;
    // Ends the watch of an earlier throw, so that one routine at most is running and its time
    // counts from the newest throw.
    StopFlyTrack();
    knifeFlyTrackRoutine = StartRoutine(FlyTrackRoutine());
}

engine::Routine MazeGameMode::FlyTrackRoutine() {
    const double start = engine::Time::time;
    while (true) {
        // Time and position are tested only once per step, so a flight can outlast
        // FLY_RESPAWN_TIME by about one FLY_TRACK_DELTA before it is noticed. While there is no
        // knife, the loop simply keeps waiting.
        co_await engine::WaitForSeconds(FLY_TRACK_DELTA);
        Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
        if (!knife) continue;
        const bool tooLong = engine::Time::time - start > FLY_RESPAWN_TIME;
        const engine::Vector3 p = knife->transform()->position();
        const bool outside = confinerHasArea && confiner && !confiner->OverlapPoint(engine::Vector2(p.x, p.y));
        if (tooLong || outside) {
            if (cameraController) {
                cameraController->SetTarget(nullptr);
                cameraController->Shake();
            }
            // Cleared before the respawn is requested, so that StopFlyTrack finds nothing to stop
            // while this routine is on its way out.
            knifeFlyTrackRoutine = {};
            RespawnDelayed();
            co_return;
        }
    }
}

void MazeGameMode::StopFlyTrack() {
    if (!knifeFlyTrackRoutine) return;
    StopRoutine(knifeFlyTrackRoutine);
    knifeFlyTrackRoutine = {};
}

void MazeGameMode::HandleKnifeCollisionReaction(const CollisionInfo& stuckInfo) {
    BaseGameLevel::HandleKnifeCollisionReaction(stuckInfo);
    // Tested after the base call, so an end reached in there already counts. A stuck knife stays
    // in place unless the struck object demands a respawn, in which case it is removed first; a
    // bounce leads to a respawn.
    if (!IsEnded()) {
        if (stuckInfo.isStucked) {
            engine::GameObject* struck = stuckInfo.stuckObject.get();
            const auto* collisionObject = struck ? struck->GetComponent<CollisionObject>() : nullptr;
            if (collisionObject && collisionObject->respawnKnifeOnStuck) {
                SetKnife(nullptr);
                RespawnDelayed();
            }
            if (cameraController) cameraController->IsControlsActive = true;
        } else {
            RespawnDelayed();
            if (cameraController) cameraController->FollowToTarget = false;
        }
    }
    // Done for every contact, ended level or not; otherwise the flight watch could ask for another
    // respawn after the knife has come to rest.
    StopFlyTrack();
}

void MazeGameMode::HandleDodge() {
    if (!IsEnded()) RespawnDelayed();
}

void MazeGameMode::HandleDamage(int damage, bool dodgable) {
    BaseGameLevel::HandleDamage(damage, dodgable);
    if (IsEnded()) return;
    if (cameraController) {
        cameraController->FollowToTarget = false;
        cameraController->IsControlsActive = false;
    }
    if (LivesModeComponent* lives = playerLives.get()) {
        if (lives->Lives() >= 1) {
            // A deadly hit gets from here to Lose through the Changed event and
            // HandleLivesChanged, so the level may have ended by the time the next lines run.
            lives->ApplyDamage(damage);
            if (dodgable) SetKnife(nullptr);
        }
        // Kept for the next Respawn. A hit with 0 damage grants no invincibility and also takes
        // back a grant still waiting.
        makeKnifeInvincible = damage > 0;
    }
    RespawnDelayed();
}

void MazeGameMode::Respawn() {
    BaseGameLevel::Respawn();
    // In an ended level the flag is left set, so the respawn after a revive still makes the knife
    // invincible following the deadly hit.
    if (IsEnded() || !makeKnifeInvincible) return;
    if (Knife* knife = knifeController ? knifeController->GetKnife() : nullptr) knife->MakeInvincible(INVINCIBILITY_TIME);
    makeKnifeInvincible = false;
}

void MazeGameMode::RewindSpawn() {
    // With two records the newer one is dropped and the older one used; with a single record
    // nothing happens, so the last place is not thrown away.
    if (!spawnsRecorder || !spawnsRecorder->CanRewind()) return;
    TransformPointDataPtr point = spawnsRecorder->Rewind();
    if (point && knifeController) knifeController->PlaceKnife(point);
}

// ---- the end ----

void MazeGameMode::Win() {
    if (IsEnded()) return;
    // Set before the delay starts, so a loss during the wait cannot follow the win. Lose does the
    // same the other way round.
    isEnded = true;
    SetInputActive(false);
    if (cameraController) cameraController->IsControlsActive = false;
    StartRoutine(FinishDelayed(true));
}

void MazeGameMode::Lose() {
    if (IsEnded()) return;
    isEnded = true;
    if (cameraController) cameraController->SetCameraMode(CameraMode::Death, false);
    StartRoutine(FinishDelayed(false));
}

engine::Routine MazeGameMode::FinishDelayed(bool win) {
    co_await engine::WaitForSeconds(END_DELAY);
    OnFinish(win);
}

void MazeGameMode::HandleLivesChanged(int /*lives*/, int /*maxLives*/) {
    // Changed is also raised when lives are set up or refilled, so the count decides whether this
    // is a loss.
    if (playerLives && playerLives->Lives() <= 0) Lose();
}

void MazeGameMode::HandleRevive() {
    // Has to come before Respawn, which grants the waiting invincibility only while the level has
    // not ended.
    isEnded = false;
    Respawn();
    if (cameraController) cameraController->SetCameraMode(CameraMode::Default, false);
}

// Stops the routines and drops the subscriptions before the base is disposed, so that no delayed
// finish, flight check or knife event reaches a level being taken down. Disposing the win
// condition removes its action, which turns a late report into nothing.
void MazeGameMode::Dispose() {
    StopFailRoutine();
    StopFlyTrack();
    StopAllRoutines();  // and a pending win or lose delay
    levelSubscriptions.Clear();
    if (winCondition) winCondition->Dispose();
    if (cameraController) cameraController->confiner = nullptr;
    BaseGameLevel::Dispose();
}

void MazeGameMode::Reflect(engine::TypeBuilder<MazeGameMode>& t) {
    t.Base<BaseGameLevel>()
        .Field("startPoint", &MazeGameMode::startPoint)
        .Inject("spawnsRecorder", &MazeGameMode::spawnsRecorder);
}

REFLECT_TYPE(MazeGameMode);
