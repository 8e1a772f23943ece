#pragma once
// A pooled sphere trigger that follows a knife and pulls magnetable objects into it.
// Enabled magnets sit in a registry; a magnet attracts from the frame after its enabling,
// so an object is never pulled by a magnet that is still being placed.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"

class Magnet : public PoolableBehaviour {
public:
    // The enabled magnets in enabling order; emptied when the world resets.
    static std::vector<engine::Ref<Magnet>> Magnets;

    engine::Ref<engine::SphereCollider> sphereCollider;  // must be a trigger

    // The first registered magnet, or none; the position is not used.
    static Magnet* GetNearestMagnet(engine::Vector3 pos);

    void SetRadius(float radius);
    // True from the frame after the enabling until the disabling.
    bool IsInitialized() const { return initialized; }
    // The registration step again; nothing while the magnet is not enabled.
    void Init();

    void OnEnable() override;
    void OnDisable() override;
    // Pulls the MagnetableObject of the collider's object, once initialized.
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Magnet>& t);

private:
    void Register();
    engine::Routine InitializeNextFrame();

    bool initialized = false;
    engine::RoutineHandle initRoutine;
};
