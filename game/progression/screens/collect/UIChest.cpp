/*
 * Sets the chest's animator triggers, posts its sounds and turns the opening moment into a
 * promise. PlayOpenAnimation hands that promise out, and either OpenAnimationEvent or a real-time
 * routine resolves it, whichever comes first.
 */
#include "game/progression/screens/collect/UIChest.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundIds.h"

REFLECT_TYPE(UIChest);

const int UIChest::OPEN_ANIM_TRIGGER = engine::Animator::StringToHash("Open");
const int UIChest::PICK_ANIM_TRIGGER = engine::Animator::StringToHash("Pick");
const int UIChest::CLOSE_ANIM_TRIGGER = engine::Animator::StringToHash("Close");

void UIChest::Reflect(engine::TypeBuilder<UIChest>& t) {
    t.Base<PoolableBehaviour>()
        .Field("animator", &UIChest::animator)
        .Field("landingSFX", &UIChest::landingSFX)
        .Method("OpenAnimationEvent", &UIChest::OpenAnimationEvent)
        .Method("PlayLandingSFX", &UIChest::PlayLandingSFX)
        .Method("PlayOpenSFX", &UIChest::PlayOpenSFX)
        .Method("PlayCloseSFX", &UIChest::PlayCloseSFX);
}

engine::Promise<> UIChest::PlayOpenAnimation() {
    if (animator) animator->SetTrigger(OPEN_ANIM_TRIGGER);
    // Settles the earlier promise before it is replaced, since openPromise then no longer reaches
    // it.
    if (openPromise && openPromise->IsPending()) openPromise->Reject();
    engine::Promise<> promise;
    openPromise = promise;
    // An inactive chest gets no fallback, so its promise waits for the animation event or a later
    // open.
    if (isActiveAndEnabled()) StartRoutine(OpenFallback(promise));
    return promise;
}

// Holds its own promise instead of reading openPromise, so an older routine cannot resolve a newer
// open. With opens at 0 and 2 seconds, the first routine wakes at 3, finds its promise rejected
// and does nothing; the second acts at 5.
engine::Routine UIChest::OpenFallback(engine::Promise<> promise) {
    co_await engine::WaitForSecondsRealtime(OPEN_FALLBACK);
    if (promise.IsPending()) promise.Resolve();
}

void UIChest::OpenAnimationEvent() {
    if (openPromise && openPromise->IsPending()) openPromise->Resolve();
}

void UIChest::PlayPickAnimation() {
    if (animator) animator->SetTrigger(PICK_ANIM_TRIGGER);
}

void UIChest::PlayCloseAnimation() {
    if (animator) animator->SetTrigger(CLOSE_ANIM_TRIGGER);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::CHEST_GOODJOB, gameObject());
}

void UIChest::PlayLandingSFX() {
    // An id of 0 means no landing sound.
    if (landingSFX) engine::AudioEngine::PostEvent(landingSFX, gameObject());
}

void UIChest::PlayOpenSFX() { engine::AudioEngine::PostEvent(SoundIds::EVENTS::STORECHEST_OPEN, gameObject()); }

void UIChest::PlayCloseSFX() { engine::AudioEngine::PostEvent(SoundIds::EVENTS::STORECHEST_CLOSE, gameObject()); }
