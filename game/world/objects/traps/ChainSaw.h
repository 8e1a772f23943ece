#pragma once
// A chain saw that rises out of the ground, stays, sinks and stays hidden, on timers. It hurts
// the knife through a knife damager that takes its attack.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/IAttackData.h"

class TonalChainsawMobSounds;
class TransformLerper;

namespace engine {
class ParticleSystem;
}

class ChainSaw : public engine::Behaviour, public IAttackData {
public:
    int attackPower = 0;
    bool isMoving = false;
    float showTimer = 0.0f;
    float hideTimer = 0.0f;
    float startDelay = 0.0f;
    float speed = 0.0f;  // progress per second of one rise or sink
    bool hideOnStart = false;
    engine::Ref<TransformLerper> moveRoot;  // 0 sunk, 1 raised
    float rootPosition = 1.0f;              // the raised position
    engine::Ref<engine::ParticleSystem> chainsEffect;
    engine::Ref<TonalChainsawMobSounds> sounds;

    int Attack() const override { return attackPower; }
    float CurrentPos() const { return currentPos; }
    bool IsHided() const { return isHided; }

    void OnHide(float initTimer);
    void OnShow(float initTimer);
    void OnUnHide();

    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ChainSaw>& t);

private:
    void Place(float position);

    float lastPos = 0.0f;
    bool isHided = false;
    bool isUnHided = false;
    float timer = 0.0f;
    float progress = 0.0f;
    float currentPos = 0.0f;
};
