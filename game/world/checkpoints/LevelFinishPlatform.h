#pragma once
// The finish platform's celebration: when the knife sticks inside its stuck area it fires
// the animator's "Activate", plays the confetti and posts the activation sounds. It only
// celebrates; the level is won by its win condition.
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Component.h"
#include "game/world/geometry/RectArea.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionObject.h"

class LevelFinishPlatform : public engine::Behaviour {
public:
    static constexpr int ANIMATOR_ACTIVATE_TRIGGER = engine::Animator::StringToHash("Activate");

    engine::Ref<CollisionObject> collisionObject;
    engine::Ref<RectArea> stuckArea;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> activationEffect;

    // On collisionObject's Collided: a stuck knife whose contact lies in stuckArea activates.
    void HandleCollision(const CollisionInfo& info);
    void Activate();

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<LevelFinishPlatform>& t);
};
