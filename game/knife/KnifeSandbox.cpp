/*
 * Runs the sandbox's cycle of throw, outcome and respawn. Awake finds the controller and the
 * platform's origin, then Start subscribes to the controller's events and spawns the knife. From
 * there events drive the state: a throw sets flying, a collision reaction or damage clears it, and
 * a bounce, damage or dodge schedules a respawn. Update catches flights that end in no event.
 * spawnPointData links the steps, since a good stick replaces it and Respawn places the knife
 * there.
 */
#include "game/knife/KnifeSandbox.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/knife/CameraController.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/CollisionObject.h"

namespace {

std::string NameOf(const engine::GameObject* go) {
    return go ? go->name() : std::string("nothing");
}

const char* PowerName(DamagePowerType power) {
    switch (power) {
        case DamagePowerType::Scratch:
            return "scratch";
        case DamagePowerType::Critical:
            return "critical";
        // Every power type without a case of its own is logged as normal.
        default:
            return "normal";
    }
}

}  // namespace

void KnifeSandbox::Awake() {
    // An injected controller takes precedence; the scene is searched only when there is none.
    if (!knifeController) knifeController = engine::FindObjectOfType<KnifeController>();
    // Taken before FixedUpdate first moves the body, because each swing is an offset from this
    // point.
    if (engine::RigidBody* body = platform.get()) platformOrigin = body->transform()->position();
}

void KnifeSandbox::Start() {
    KnifeController* controller = knifeController.get();
    if (!controller) {
        engine::Log::Error("[Sandbox] no KnifeController in the scene");
        return;
    }
    // The handlers are attached before SpawnKnife at the end, so events raised by the first
    // placement are not missed.
    controller->KnifeThrowed.Subscribe(this, &KnifeSandbox::HandleThrow);
    controller->KnifeReactedToCollision.Subscribe(this, &KnifeSandbox::HandleReaction);
    controller->OtherObjectDamaged.Subscribe(this, &KnifeSandbox::HandleHit);
    controller->Damaged.Subscribe(this, &KnifeSandbox::HandleDamage);
    controller->Dodged.Subscribe(this, &KnifeSandbox::HandleDodge);
    controller->KnifePlaced.Subscribe(this, &KnifeSandbox::HandlePlace);
    platformStartTime = engine::Time::time;
    // Without a spawn point the sandbox's own transform serves as the start.
    spawnPointData = TransformPointData::Make(spawnPoint ? spawnPoint.get() : transform());
    if (CameraController* camera = cameraController.get()) {
        if (const CameraSettings* settings = cameraSettings.get())
            camera->Init(*settings, CameraMode::Default);
        camera->SetConfiner(confiner.get());
        camera->SetPosition(spawnPointData, true);
    }
    SpawnKnife();
}

Knife* KnifeSandbox::CurrentKnife() const {
    return knifeController ? knifeController->GetKnife() : nullptr;
}

void KnifeSandbox::SpawnKnife() {
    KnifeData* data = knifeData.get();
    engine::GameObject* prefab = data ? data->Prefab() : nullptr;
    const Knife* prefabKnife = prefab ? prefab->GetComponent<Knife>() : nullptr;
    // A template found here also proves that data is set, which is why data is used unchecked
    // below.
    if (!prefabKnife) {
        engine::Log::Error("[Sandbox] the knife data has no knife template");
        return;
    }
    Knife* knife = PoolManager::Pool(prefabKnife, gameObject()->scene());
    // Init precedes SetKnife so that the controller receives a knife that already has its data.
    // Respawn comes last, as it places the controller's knife.
    knife->Init(data);
    knifeController->SetKnife(knife);
    Respawn();
    engine::Log::Info("[Sandbox] knife " + data->name() + " ready, " + std::to_string(knife->Hp().Value()) +
                      " hp");
}

void KnifeSandbox::Respawn() {
    StopRoutine(respawnRoutine);
    // Emptied together with the routine, so the next failed throw can schedule a respawn of its
    // own.
    respawnRoutine = {};
    // Otherwise Update would go on timing a flight that is over.
    flying = false;
    // A spawn point that went away (its object destroyed) falls back to the start.
    if (!spawnPointData || !spawnPointData->Transform())
        spawnPointData = TransformPointData::Make(spawnPoint ? spawnPoint.get() : transform());
    knifeController->PlaceKnife(spawnPointData);
    if (CameraController* camera = cameraController.get()) {
        Knife* knife = CurrentKnife();
        // Passing through no target makes the next call a real change of target, even when the
        // same knife comes back.
        camera->SetTarget(nullptr);
        camera->SetTarget(knife ? knife->gameObject() : nullptr);
        camera->accelerationMult = 2.0f;
    }
}

void KnifeSandbox::RespawnDelayed() {
    // A failure during the wait neither adds a respawn nor restarts the delay: a bounce at 0 s and
    // damage at 0.3 s give one respawn, about 0.7 s after the bounce.
    if (!engine::RoutineScheduler::Main().IsRunning(respawnRoutine))
        respawnRoutine = StartRoutine(RespawnRoutine());
}

engine::Routine KnifeSandbox::RespawnRoutine() {
    co_await engine::WaitForSeconds(RESPAWN_DELAY);
    Respawn();
}

void KnifeSandbox::HandleThrow(Knife*, engine::Vector2 force, float signedSpin) {
    ++throws;
    // Starts the watch in Update, which measures from flightStartTime. The camera controls
    // switched off here come back in HandlePlace.
    flying = true;
    if (CameraController* camera = cameraController.get()) camera->IsControlsActive = false;
    flightStartTime = engine::Time::time;
    engine::Log::Info("[Sandbox] throw " + std::to_string(throws) + ": force (" + std::to_string(force.x) +
                      ", " + std::to_string(force.y) + "), spin " + std::to_string(signedSpin));
}

// A bounce shakes the camera and schedules a respawn. A stick either does the same without the
// shake, when the struck object asks for it, or becomes the next spawn point.
void KnifeSandbox::HandleReaction(const CollisionInfo& info) {
    flying = false;
    const engine::GameObject* struck = info.stuckObject.get();
    const std::string prefix = "[Sandbox] throw " + std::to_string(throws) + ": ";
    CameraController* camera = cameraController.get();
    if (!info.isStucked) {
        engine::Log::Info(prefix + "bounced off " + NameOf(struck));
        if (camera) camera->Shake();
        RespawnDelayed();
        return;
    }
    engine::Log::Info(prefix + "stuck into " + NameOf(struck));
    if (camera) camera->Hit(-info.contact.normal);
    const CollisionObject* receiver = struck ? struck->GetComponent<CollisionObject>() : nullptr;
    const Knife* knife = info.knife.get();
    if (receiver && receiver->respawnKnifeOnStuck)
        RespawnDelayed();
    else if (knife && knife->IsStucked() && !(receiver && receiver->doNotRespawnKnifeHere))
        spawnPointData = knife->CurrentPointData();
}

void KnifeSandbox::HandleHit(const CollisionInfo& info, DamageData damage) {
    const engine::GameObject* struck = info.stuckObject.get();
    std::string line = "[Sandbox] hit " + NameOf(struck) + " for " + std::to_string(damage.Damage()) + " (" +
                       PowerName(damage.powerType) + ")";
    if (const auto* target = struck ? struck->GetComponent<DamagableObject>() : nullptr)
        line += ", " + std::to_string(std::max(target->Health(), 0)) + " hp left";
    engine::Log::Info(line);
}

void KnifeSandbox::HandleDamage(int damage, bool) {
    flying = false;
    engine::Log::Info("[Sandbox] knife damaged by " + std::to_string(damage));
    if (CameraController* camera = cameraController.get()) camera->Shake();
    RespawnDelayed();
}

// The flying flag stays set here and is cleared by the respawn.
void KnifeSandbox::HandleDodge() {
    engine::Log::Info("[Sandbox] knife dodged");
    RespawnDelayed();
}

void KnifeSandbox::HandlePlace(TransformPointDataPtr) {
    if (CameraController* camera = cameraController.get()) {
        camera->IsControlsActive = true;
        camera->FollowToTarget = true;
    }
}

void KnifeSandbox::FixedUpdate() {
    engine::RigidBody* body = platform.get();
    // A period of zero or less holds the platform still and avoids the division below.
    if (!body || platformPeriod <= 0.0f) return;
    // Phase counts whole swings. With a period of 4 s the platform is at origin plus travel after
    // 1 s, back at the origin after 2 s and at origin minus travel after 3 s.
    const double phase = (engine::Time::time - platformStartTime) / platformPeriod;
    const float s = static_cast<float>(std::sin(phase * 2.0 * engine::Mathf::PI));
    body->MovePosition(platformOrigin + platformTravel * s);
}

void KnifeSandbox::Update() {
    const Knife* knife = CurrentKnife();
    // A stuck knife is not lost, however long ago it was thrown.
    if (!flying || !knife || knife->IsStucked()) return;
    if (engine::Time::time - flightStartTime > MAX_FLIGHT_TIME) {
        flying = false;
        engine::Log::Info("[Sandbox] throw " + std::to_string(throws) + ": lost in flight");
        Respawn();
    }
}

void KnifeSandbox::Reflect(engine::TypeBuilder<KnifeSandbox>& t) {
    t.Base<engine::Behaviour>()
        .Field("knifeData", &KnifeSandbox::knifeData)
        .Field("cameraSettings", &KnifeSandbox::cameraSettings)
        .Field("spawnPoint", &KnifeSandbox::spawnPoint)
        .Field("confiner", &KnifeSandbox::confiner)
        .Field("platform", &KnifeSandbox::platform)
        .Field("platformTravel", &KnifeSandbox::platformTravel)
        .Field("platformPeriod", &KnifeSandbox::platformPeriod)
        .Inject("knifeController", &KnifeSandbox::knifeController)
        .Inject("cameraController", &KnifeSandbox::cameraController);
}

REFLECT_TYPE(KnifeSandbox);
