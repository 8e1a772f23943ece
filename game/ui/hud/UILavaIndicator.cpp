/*
 * Shows or hides the warning object. It is activated before the sound is posted on it, and each
 * call with true posts the sound again.
 */
#include "game/ui/hud/UILavaIndicator.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"

void UILavaIndicator::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (active) engine::AudioEngine::PostEvent(SoundIds::EVENTS::TIMER_RUNSOUT, gameObject());
}

void UILavaIndicator::Reflect(engine::TypeBuilder<UILavaIndicator>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(UILavaIndicator);
