#pragma once
// The sandbox scene's stand-in for a level: creates the knife from its data and places it
// at the spawn point, keeps the last stick as the next spawn point, respawns the knife after
// a bounce, damage or a lost flight, points the camera at the knife, moves the sandbox's
// platform to and fro, and logs the outcome of every throw and every hit.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/knife/CameraSettings.h"
#include "game/progression/data/KnifeData.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/DamageData.h"

class CameraController;
class Knife;
class KnifeController;

class KnifeSandbox : public engine::Behaviour {
public:
    static constexpr float RESPAWN_DELAY = 0.7f;    // game seconds after a failed throw
    static constexpr float MAX_FLIGHT_TIME = 4.0f;  // a knife flying longer is lost

    engine::Ref<KnifeData> knifeData;
    engine::Ref<CameraSettings> cameraSettings;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::CompositeCollider2D> confiner;  // the camera's bounds
    engine::Ref<engine::RigidBody> platform;            // kinematic; swings along platformTravel
    engine::Vector3 platformTravel;                     // offset at the far end of the swing
    float platformPeriod = 4.0f;                        // seconds per swing there and back

    Knife* CurrentKnife() const;
    int Throws() const { return throws; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<KnifeSandbox>& t);

private:
    void SpawnKnife();
    void Respawn();
    void RespawnDelayed();
    engine::Routine RespawnRoutine();

    void HandleThrow(Knife* knife, engine::Vector2 force, float signedSpin);
    void HandleReaction(const CollisionInfo& info);
    void HandleHit(const CollisionInfo& info, DamageData damage);
    void HandleDamage(int damage, bool dodgable);
    void HandleDodge();
    void HandlePlace(TransformPointDataPtr point);

    engine::Ref<KnifeController> knifeController;    // injected, else found in the scene
    engine::Ref<CameraController> cameraController;  // injected; the sandbox plays without one
    TransformPointDataPtr spawnPointData;
    engine::Vector3 platformOrigin;
    double platformStartTime = 0;
    double flightStartTime = 0;
    bool flying = false;
    int throws = 0;
    engine::RoutineHandle respawnRoutine;
};
