/*
 * Fills a pooled card with one resource, lets it fly in and later takes it off screen. Init sets
 * the contents and puts the flight at its start; PlayHideAnimation starts a routine that waits for
 * the arrival, triggers the hide animation and then waits for its end. The animation's end event
 * and the routine's last wait both lead to OnAnimationEnd, so whichever comes first returns the
 * card to its pool.
 */
#include "game/progression/screens/collect/DropResourceItem.h"

#include "engine/core/Format.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/ui/effects/PositionLerper.h"

REFLECT_TYPE(DropResourceItem);

const int DropResourceItem::HIDE_ANIM_TRIGGER = engine::Animator::StringToHash("Hide");

void DropResourceItem::Reflect(engine::TypeBuilder<DropResourceItem>& t) {
    t.Base<PoolableBehaviour>()
        .Field("icon", &DropResourceItem::icon)
        .Field("countLabel", &DropResourceItem::countLabel)
        .Field("format", &DropResourceItem::format)
        .Field("nameLabel", &DropResourceItem::nameLabel)
        .Field("positionLerper", &DropResourceItem::positionLerper)
        .Field("animator", &DropResourceItem::animator)
        .Method("OnAnimationEnd", &DropResourceItem::OnAnimationEnd);
}

void DropResourceItem::Init(engine::Texture* iconTexture, const std::string& resKey, int amount,
                            engine::Transform* from, engine::Transform* to) {
    resIcon = iconTexture;
    resName = resKey;
    count = amount;
    if (countLabel) countLabel->SetText(format.empty() ? std::to_string(amount) : engine::Format(format, amount));
    if (icon) icon->SetSprite(iconTexture);
    if (nameLabel) nameLabel->SetKey(resKey);
    if (positionLerper) {
        positionLerper->InitSelf(from, to);
        positionLerper->progress = 0.0f;
    }
}

// A repeated call restarts the wait instead of running two side by side. An inactive card starts
// no routine.
void DropResourceItem::PlayHideAnimation() {
    StopAllRoutines();
    if (isActiveAndEnabled()) StartRoutine(DelayedHide());
}

engine::Routine DropResourceItem::DelayedHide() {
    // Without a lerper the wait ends at once. A flight stuck at 0.4 gets its trigger after 2
    // seconds and ends about 2 seconds later.
    const double arrivalEnd = engine::Time::realtimeSinceStartup + ARRIVAL_WAIT_LIMIT;
    co_await engine::WaitWhile([this, arrivalEnd] {
        return positionLerper && positionLerper->progress < 1.0f && engine::Time::realtimeSinceStartup < arrivalEnd;
    });
    if (animator) animator->SetTrigger(HIDE_ANIM_TRIGGER);
    // A hide animation that never reaches its end must not keep the card on screen.
    co_await engine::WaitForSecondsRealtime(HIDE_FALLBACK);
    OnAnimationEnd();
}

void DropResourceItem::OnAnimationEnd() {
    // Ends a DelayedHide still waiting, which would otherwise push the same card a second time.
    StopAllRoutines();
    PushToPool();
}
