/*
 * Runs one badge from its setup to its return to the pool. Init resets the state and starts Life,
 * which counts the timer down frame by frame; AddCount refills that timer, and ForceSpendLife
 * empties it. Both the hide animation and the fallback end in PushToPool, which tells the
 * listeners before giving the badge back.
 */
#include "game/ui/bars/ResourcePickElement.h"

#include "engine/core/Format.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/ui/controls/UITime.h"
#include "game/ui/effects/MultipleGraphicsAlpha.h"

REFLECT_TYPE(ResourcePickElement);

const int ResourcePickElement::HIDE_ANIM_TRIGGER = engine::Animator::StringToHash("Hide");
const int ResourcePickElement::CHANGE_ANIM_TRIGGER = engine::Animator::StringToHash("Change");

void ResourcePickElement::Reflect(engine::TypeBuilder<ResourcePickElement>& t) {
    t.Base<RectTransformBehaviour>()
        .Field("animator", &ResourcePickElement::animator)
        .Field("lifeTime", &ResourcePickElement::lifeTime)
        .Field("alphaSetter", &ResourcePickElement::alphaSetter)
        .Field("countLable", &ResourcePickElement::countLable)
        .Field("resourceIcon", &ResourcePickElement::resourceIcon)
        .Method("PushToPool", &ResourcePickElement::PushToPool);
}

void ResourcePickElement::Init(ResourceType resourceType, int count, engine::Texture* icon) {
    mResourceType = resourceType;
    lifeTimeTimer = lifeTime;
    if (resourceIcon) resourceIcon->SetSprite(icon);
    // A reused badge still holds its last total, so it is zeroed before AddCount puts in the first
    // amount.
    resCounter = 0;
    AddCount(count);
    isActive_ = true;
    // Ends a countdown left from earlier use, so that two never drain the same timer.
    StopAllRoutines();
    if (isActiveAndEnabled()) StartRoutine(Life());
}

void ResourcePickElement::AddCount(int count) {
    resCounter += count;
    if (countLable) countLable->SetText(engine::Format(COUNT_FORMAT, resCounter));
    lifeTimeTimer = lifeTime;
    if (animator) animator->SetTrigger(CHANGE_ANIM_TRIGGER);
}

engine::Routine ResourcePickElement::Life() {
    if (alphaSetter) alphaSetter->Alpha = 1.0f;
    while (lifeTimeTimer > 0.0f) {
        co_await engine::NextFrame();
        lifeTimeTimer -= UITime::DeltaTime();
    }
    if (animator) animator->SetTrigger(HIDE_ANIM_TRIGGER);
    // Cleared before the wait, so a gain arriving during the hide gets a new badge instead of
    // joining this one.
    isActive_ = false;
    // A hide animation that never calls back must not leave the badge on screen.
    co_await engine::WaitForSecondsRealtime(HIDE_FALLBACK);
    PushToPool();
}

void ResourcePickElement::PushToPool() {
    // When the animation calls first, this cancels the fallback wait, which would otherwise push
    // the badge a second time.
    StopAllRoutines();
    isActive_ = false;
    PushedToPool.Raise(this);
    PoolManager::Push(this);
}
