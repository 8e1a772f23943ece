/*
 * Takes a level from Init through StartLevel and Win or Lose to Dispose. Init injects the
 * services, subscribes to the knife controller and opens input; Respawn pools a knife when there
 * is none and puts it at the subclass's spawn point. Win and Lose share the ended flag, and
 * Dispose drops the subscriptions and returns pooled objects.
 */
#include "game/flow/level/BaseGameLevel.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/CameraController.h"
#include "game/knife/CameraSettings.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/KnifeData.h"

void BaseGameLevel::Init(LevelData* levelData, KnifeData* knifeData) {
    // Must come first: the subscription, camera and input steps below all use injected references.
    DIContainer::InjectProperties(this);
    this->levelData = levelData;
    this->knifeData = knifeData;
    SubscribeKnifeController();
    if (CameraController* camera = cameraController.get()) {
        if (const CameraSettings* settings = cameraSettings.get()) camera->Init(settings->data, CameraMode::Default);
        camera->SetPosition(SpawnPoint(), true);
    }
    SetInputActive(true);
    isEnded = false;
}

engine::Promise<void> BaseGameLevel::StartLevel() {
    // Done before the event, so listeners to Started find the knife already placed.
    Respawn();
    Started.Raise(this);
    return engine::Promise<void>::Resolved();
}

void BaseGameLevel::Win() {
    // The first result stands: a later Win or Lose is ignored, so one level is not finished and
    // paid twice.
    if (isEnded) return;
    isEnded = true;
    SetInputActive(false);
    OnFinish(true);
}

void BaseGameLevel::Lose() {
    if (isEnded) return;
    // Input is left on here, whereas a win switches it off.
    isEnded = true;
    OnFinish(false);
}

void BaseGameLevel::Dispose() {
    // Unsubscribed before the knife is removed, so nothing its removal raises reaches this level's
    // handlers.
    knifeControllerSubscriptions.Clear();
    SetInputActive(false);
    SetKnife(nullptr);
    // Pooled objects parented under the level or left at its scene's root must outlive the
    // scene's unload.
    PoolManager::PushAllChilds(this, true);
    PoolManager::PushAllRoots(gameObject()->scene());
}

void BaseGameLevel::Respawn() {
    // Cancels a waiting delayed respawn even if the level has ended, so the knife is not placed a
    // second time when the wait runs out.
    StopFailRoutine();
    if (isEnded) return;
    KnifeController* controller = knifeController.get();
    if (!controller) return;
    // The first respawn after Init makes the knife; later ones keep it and only aim the camera at
    // it again.
    if (!controller->GetKnife()) {
        SetKnife(knifeData.get());
    } else if (cameraController) {
        cameraController->SetTarget(controller->GetKnife()->gameObject());
    }
    controller->PlaceKnife(SpawnPoint());
    if (cameraController) cameraController->accelerationMult = 2.0f;
    Respawned.Raise();
}

void BaseGameLevel::SetKnife(KnifeData* data) {
    KnifeController* controller = knifeController.get();
    if (controller) {
        // The old knife goes back to the pool before its replacement is taken. With null data the
        // method stops after this clearing, which is how Dispose uses it.
        if (Knife* old = controller->GetKnife()) old->PushToPool();
        controller->SetKnife(nullptr);
    }
    if (cameraController) cameraController->SetTarget(nullptr);
    if (!data) return;

    engine::GameObject* prefab = data->Prefab();
    const Knife* prefabKnife = prefab ? prefab->GetComponent<Knife>() : nullptr;
    // On this failure the level is left without a knife, and knifeData keeps its earlier value
    // because it is set only further down.
    if (!prefabKnife) {
        engine::Log::Error("[BaseGameLevel] knife '" + data->name() + "' has no knife template");
        return;
    }
    Knife* knife = PoolManager::Pool(prefabKnife, gameObject()->scene());
    knife->Init(data);
    // The hook runs before the controller and camera receive the knife, so a subclass can prepare
    // it first.
    OnKnifeSet(knife);
    knifeData = data;
    if (controller) controller->SetKnife(knife);
    if (cameraController) cameraController->SetTarget(knife->gameObject());
}

void BaseGameLevel::ChangeKnife(KnifeData* data) {
    SetKnife(data);
    // Passes the controller's knife, not the request: it is null when the template was missing.
    OnKnifeChange(knifeController ? knifeController->GetKnife() : nullptr);
}

void BaseGameLevel::RespawnDelayed() {
    if (failRoutine) return;
    failRoutine = StartRoutine(RespawnDelayedRoutine());
}

engine::Routine BaseGameLevel::RespawnDelayedRoutine() {
    co_await engine::WaitForSeconds(FAIL_DELAY);
    // Cleared before Respawn, whose StopFailRoutine would otherwise stop this very routine while
    // it is running.
    failRoutine = {};
    Respawn();
}

bool BaseGameLevel::StopFailRoutine() {
    if (!failRoutine) return false;
    StopRoutine(failRoutine);
    failRoutine = {};
    return true;
}

bool BaseGameLevel::IsRespawnPending() const {
    return static_cast<bool>(failRoutine);
}

void BaseGameLevel::HandleKnifeCollisionReaction(const CollisionInfo& stuckInfo) {
    if (!cameraController) return;
    if (stuckInfo.isStucked) {
        // The camera is pushed against the contact normal: (0, 1) gives a hit of (0, -1). A
        // contact that does not stick only shakes it.
        cameraController->Hit(-stuckInfo.contact.normal);
    } else {
        cameraController->Shake();
    }
}

void BaseGameLevel::HandleDamage(int /*damage*/, bool /*dodgable*/) {
    if (cameraController) cameraController->Shake();
}

void BaseGameLevel::OnFinish(bool win) {
    Finished.Raise(this, win);
}

void BaseGameLevel::SetInputActive(bool active) {
    if (inputSystem) inputSystem->IsActive = active;
}

void BaseGameLevel::SubscribeKnifeController() {
    auto& subscriptions = knifeControllerSubscriptions;
    // Keeps a repeated Init from subscribing twice and handling each knife event twice.
    subscriptions.Clear();
    KnifeController* controller = knifeController.get();
    if (!controller) return;
    // Member pointers dispatch to the subclass's overrides.
    subscriptions.Subscribe(controller->KnifeReactedToCollision, this,
                            &BaseGameLevel::HandleKnifeCollisionReaction);
    subscriptions.Subscribe(controller->KnifePlaced, this, &BaseGameLevel::HandleKnifePlace);
    subscriptions.Subscribe(controller->TriggerEntered, this, &BaseGameLevel::HandleKnifeTriggerEnter);
    subscriptions.Subscribe(controller->Damaged, this, &BaseGameLevel::HandleDamage);
}

void BaseGameLevel::Reflect(engine::TypeBuilder<BaseGameLevel>& t) {
    t.Base<engine::Behaviour>()
        .Field("cameraSettings", &BaseGameLevel::cameraSettings)
        .Inject("knifeController", &BaseGameLevel::knifeController)
        .Inject("cameraController", &BaseGameLevel::cameraController)
        .Inject("inputSystem", &BaseGameLevel::inputSystem);
}

REFLECT_TYPE(BaseGameLevel);
// Knife triggers, which stand below the level, reach it through its respawn interface.
DI_FACTORY(IKnifeRespawnLevel, []() -> engine::Object* { return DIContainer::Get<BaseGameLevel>(); });
