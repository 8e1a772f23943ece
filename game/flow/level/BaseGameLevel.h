#pragma once
// The root component of a level scene: the level's contract with the rest of the game.
// It listens to the knife while the level lives, owns the level's knife instance, sets the
// camera up, keeps the ended flag and runs the delayed respawn. Where the knife respawns
// and how the level is won or lost are the subclass's.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/knife/IKnifeRespawnLevel.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"

class BaseInputSystem;
class CameraController;
class CameraSettings;
class Knife;
class KnifeController;
class KnifeData;
class KnifeTrigger;
struct LevelData;

class BaseGameLevel : public engine::Behaviour, public IKnifeRespawnLevel {
public:
    static constexpr float FAIL_DELAY = 0.7f;  // seconds of game time before a delayed respawn

    engine::Ref<CameraSettings> cameraSettings;

    engine::Event<BaseGameLevel*> Started;
    engine::Event<BaseGameLevel*, bool> Finished;  // level, won
    engine::Event<> Respawned;

    bool IsEnded() const { return isEnded; }
    LevelData* GetLevelData() const { return levelData; }
    KnifeData* GetKnifeData() const { return knifeData.get(); }

    virtual TransformPointDataPtr SpawnPoint() = 0;

    virtual void Init(LevelData* levelData, KnifeData* knifeData);
    // Respawns the knife, raises Started and gives an already resolved promise.
    virtual engine::Promise<void> StartLevel();
    virtual void Win();
    virtual void Lose();
    virtual void Dispose();
    virtual void RewindSpawn() {}
    void Respawn() override;

    void SetKnife(KnifeData* knifeData);
    void ChangeKnife(KnifeData* knifeData);
    // Respawns 0.7 s of game time later; a call while one waits does not restart the wait.
    void RespawnDelayed() override;
    // True when a delayed respawn was waiting and is now stopped.
    bool StopFailRoutine() override;
    bool IsRespawnPending() const;

    static void Reflect(engine::TypeBuilder<BaseGameLevel>& t);

protected:
    engine::Ref<KnifeController> knifeController;  // injected
    engine::Ref<CameraController> cameraController;  // injected
    engine::Ref<BaseInputSystem> inputSystem;        // injected

    bool isEnded = false;

    virtual void SetSpawnPoint(TransformPointDataPtr point) = 0;
    virtual void HandleKnifeCollisionReaction(const CollisionInfo& stuckInfo);
    virtual void HandleKnifePlace(TransformPointDataPtr /*transformPointData*/) {}
    virtual void HandleKnifeTriggerEnter(KnifeTrigger* /*knifeTrigger*/) {}
    virtual void OnKnifeSet(Knife* /*knife*/) {}
    virtual void OnKnifeChange(Knife* /*knife*/) {}
    virtual void HandleDamage(int damage, bool dodgable);

    void OnFinish(bool win);
    void SetInputActive(bool active);

private:
    engine::Routine RespawnDelayedRoutine();
    void SubscribeKnifeController();

    LevelData* levelData = nullptr;  // owned by its level set, which outlives the level
    engine::Ref<KnifeData> knifeData;
    engine::RoutineHandle failRoutine;
    engine::SubscriptionList knifeControllerSubscriptions;  // until the level is disposed
};
