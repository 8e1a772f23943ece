/*
 * Shows the remaining seconds as coloured text and posts a tick sound for updates that arrive
 * while it is active.
 */
#include "game/ui/hud/UITimeCounter.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"
#include "game/core/TimeUtility.h"

void UITimeCounter::SetActive(bool active) {
    isActive = active;
    gameObject()->SetActive(active);
}

void UITimeCounter::UpdateCounter(int seconds) {
    if (engine::Text* text = label.get()) {
        text->SetText(TimeUtility::FormatSeconds(seconds));
        // The comparison is strict: with a threshold of 10, 10 seconds keeps normalColor and 9
        // takes endColor.
        text->SetColor(seconds < EndColorThreshold ? endColor : normalColor);
    }
    // The label is refreshed even while hidden, so it is current when shown again; hiding and
    // ticking need an active counter.
    if (!isActive) return;
    if (seconds <= 0 && DeactivateOnEnd) SetActive(false);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::TIMER_TICK, gameObject());
}

void UITimeCounter::Reflect(engine::TypeBuilder<UITimeCounter>& t) {
    t.Base<engine::Behaviour>()
        .Field("label", &UITimeCounter::label)
        .Field("normalColor", &UITimeCounter::normalColor)
        .Field("endColor", &UITimeCounter::endColor)
        .Field("DeactivateOnEnd", &UITimeCounter::DeactivateOnEnd)
        .Field("EndColorThreshold", &UITimeCounter::EndColorThreshold);
}

REFLECT_TYPE(UITimeCounter);
