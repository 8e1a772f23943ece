#pragma once
// Something a magnet pulls in: once attracted it waits until it has settled (its body slower
// than RIGIDBODY_VEL_THRESH and its delay over), turns kinematic, then flies into the magnet
// with constant acceleration while its visual part scales by a curve of the squared distance.
// The flight ends only when the object is collected (deactivated) or disabled.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/core/AnimationCurveScriptableObject.h"

class Magnet;

class MagnetableObject : public engine::Behaviour {
public:
    static constexpr float RIGIDBODY_VEL_THRESH = 0.05f;  // speed under which the body has settled
    static constexpr float ACCELERATION = 50.0f;          // units per second squared
    static constexpr float SCALE_SPEED = 5.0f;            // scale blend per second

    engine::Ref<engine::Transform> scaleTransform;           // the part that scales in flight
    engine::Ref<AnimationCurveScriptableObject> scaleCurve;  // scale by squared distance to the magnet
    float delay = 0.0f;                                      // seconds after enabling before a flight
    bool autoCollectOnEnable = false;                        // attract to the first magnet when enabled

    // The magnet it flies to, or none.
    Magnet* GetMagnet() const;
    // Starts the flight to m unless it already flies to a live magnet.
    void AttractTo(Magnet* m);
    // Simulated body and solid collider (true), or kinematic without the solid collider.
    void SetPhysical(bool physical);
    bool IsPhysical() const { return isPhysical; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<MagnetableObject>& t);

private:
    struct Flight {
        float speed = 0.0f;
        float scaleProgress = 0.0f;
    };

    engine::Routine FlightRoutine();
    bool IsSettling() const;
    void Step(const Magnet& target, Flight& flight, float dt);
    void ScaleTo(float sqrDistance, float progress);

    engine::Ref<Magnet> magnet;
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<engine::Collider> collider;  // the first solid collider of the object or below
    float initTime = 0.0f;
    bool isPhysical = false;  // simulated when created
};
