#pragma once
// The level root of every level scene. It builds the level from chunks at Init, keeps the
// spawn point where the knife last came to rest (unless the object forbids it), respawns a
// missed knife 0.7 s later, and ends the level 1.75 s after the win condition fires or the
// lives run out.
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/runtime/Transform.h"
#include "game/flow/level/BaseGameLevel.h"

class AbstractModeWinConditionComponent;
class CheckPointTrigger;
class LivesModeComponent;
class ResourcesModeComponent;
class SpawnsRecorder;

class MazeGameMode : public BaseGameLevel {
public:
    static constexpr float FLY_TRACK_DELTA = 0.5f;   // seconds of game time between flight checks
    static constexpr float FLY_RESPAWN_TIME = 4.0f;  // a longer flight is a miss
    static constexpr float END_DELAY = 1.75f;        // from the decisive moment to Finished
    static constexpr float INVINCIBILITY_TIME = 4.0f;

    engine::Ref<engine::Transform> startPoint;

    engine::Transform* StartPoint() const { return startPoint.get(); }
    void SetStartPoint(engine::Transform* point) { startPoint = point; }
    engine::CompositeCollider2D* Confiner() const { return confiner.get(); }
    ResourcesModeComponent* GatheredResources() const { return gatheredResources.get(); }
    AbstractModeWinConditionComponent* WinCondition() const { return winCondition.get(); }
    LivesModeComponent* PlayerLives() const { return playerLives.get(); }

    TransformPointDataPtr SpawnPoint() override;
    void Init(LevelData* levelData, KnifeData* knifeData) override;
    engine::Promise<void> StartLevel() override;
    void Win() override;
    void Lose() override;
    void Dispose() override;
    void RewindSpawn() override;
    void Respawn() override;

    static void Reflect(engine::TypeBuilder<MazeGameMode>& t);

protected:
    void SetSpawnPoint(TransformPointDataPtr point) override { m_spawnPoint = std::move(point); }
    void HandleKnifeCollisionReaction(const CollisionInfo& stuckInfo) override;
    void HandleKnifePlace(TransformPointDataPtr transformPointData) override;
    void HandleKnifeTriggerEnter(KnifeTrigger* knifeTrigger) override;
    void OnKnifeChange(Knife* knife) override;
    void HandleDamage(int damage, bool dodgable) override;

private:
    void HandleKnifeCheckpointTriggerEnter(CheckPointTrigger* trigger);
    void HandleKnifeThrow(Knife* knife, engine::Vector2 force, float torque);
    void HandleDodge();
    void HandleLivesChanged(int lives, int maxLives);
    void HandleRevive();
    void SetLivesFromKnife();
    TransformPointDataPtr LastUsableRecord();
    void StopFlyTrack();
    engine::Routine FlyTrackRoutine();
    engine::Routine FinishDelayed(bool win);

    engine::Ref<SpawnsRecorder> spawnsRecorder;  // injected
    engine::Ref<ResourcesModeComponent> gatheredResources;
    engine::Ref<AbstractModeWinConditionComponent> winCondition;
    engine::Ref<LivesModeComponent> playerLives;
    engine::Ref<engine::CompositeCollider2D> confiner;
    TransformPointDataPtr m_spawnPoint;
    bool makeKnifeInvincible = false;
    bool confinerHasArea = false;
    engine::RoutineHandle knifeFlyTrackRoutine;
    engine::SubscriptionList levelSubscriptions;  // from Init until Dispose
};
