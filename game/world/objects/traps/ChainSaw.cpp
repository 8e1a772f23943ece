/*
 * Cycles a saw between position 0 and rootPosition. Update is the state machine: isHided picks the
 * rising or the sinking branch, timer measures the wait before each move, and progress runs the
 * move from lastPos to its end. These fields belong together, so code that enters a state must set
 * timer, progress and lastPos along with the flag.
 */
#include "game/world/objects/traps/ChainSaw.h"

#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "game/ui/effects/TransformLerper.h"
#include "game/world/objects/traps/TonalChainsawMobSounds.h"

void ChainSaw::OnEnable() {
    if (hideOnStart) {
        currentPos = 0.0f;
        Place(0.0f);
        // The negative timer adds the start delay to the first hidden wait: startDelay 1 and
        // hideTimer 2 keep the saw down for 3 seconds. currentPos is set before this call because
        // OnHide copies it into lastPos.
        OnHide(-startDelay);
        return;
    }
    currentPos = rootPosition;
    Place(currentPos);
    timer = -startDelay;
    isHided = false;
    progress = 0.0f;
    lastPos = currentPos;
}

void ChainSaw::OnHide(float initTimer) {
    timer = initTimer;
    isHided = true;
    isUnHided = false;
    progress = 0.0f;
    lastPos = currentPos;
    if (engine::ParticleSystem* p = chainsEffect.get()) p->Stop(true);
    if (TonalChainsawMobSounds* s = sounds.get()) s->PlayOnHide();
}

// Does not move the saw: called in mid-rise, it makes the later sink start from the height reached
// so far.
void ChainSaw::OnShow(float initTimer) {
    timer = initTimer;
    isHided = false;
    progress = 0.0f;
    lastPos = currentPos;
}

void ChainSaw::OnUnHide() {
    if (engine::ParticleSystem* p = chainsEffect.get()) p->Play(true);
    if (TonalChainsawMobSounds* s = sounds.get()) s->PlayOnUnHide();
    isUnHided = true;
}

void ChainSaw::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime;
    if (isHided) {
        if (timer >= hideTimer && currentPos < 1.0f) {
            // The flag stays set until the next OnHide, so the effect and sound start once per
            // rise and not on every frame of it.
            if (!isUnHided) OnUnHide();
            progress += dt * speed;
            currentPos = engine::Mathf::Lerp(lastPos, rootPosition, progress);
            Place(currentPos);
            if (currentPos >= rootPosition) {
                // The timer kept running during the rise; zeroing it here makes showTimer count
                // from arrival.
                timer = 0.0f;
                isHided = false;
                progress = 0.0f;
                lastPos = currentPos;
            }
        }
    } else if (timer >= showTimer && currentPos > 0.0f) {
        progress += dt * speed;
        currentPos = engine::Mathf::Lerp(lastPos, 0.0f, progress);
        Place(currentPos);
        if (currentPos <= 0.0f) OnHide(0.0f);
    }
    timer += dt;
}

void ChainSaw::Place(float position) {
    if (TransformLerper* lerper = moveRoot.get()) lerper->Lerp(position);
}

void ChainSaw::Reflect(engine::TypeBuilder<ChainSaw>& t) {
    t.Base<engine::Behaviour>()
        .Interface<IAttackData>()
        .Field("attackPower", &ChainSaw::attackPower)
        .Field("isMoving", &ChainSaw::isMoving)
        .Field("showTimer", &ChainSaw::showTimer)
        .Field("hideTimer", &ChainSaw::hideTimer)
        .Field("startDelay", &ChainSaw::startDelay)
        .Field("speed", &ChainSaw::speed)
        .Field("hideOnStart", &ChainSaw::hideOnStart)
        .Field("moveRoot", &ChainSaw::moveRoot)
        .Field("rootPosition", &ChainSaw::rootPosition)
        .Field("chainsEffect", &ChainSaw::chainsEffect)
        .Field("sounds", &ChainSaw::sounds);
}

REFLECT_TYPE(ChainSaw);
