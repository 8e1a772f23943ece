/*
 * Fills a pooled pop-up and sees that it goes back to its pool, either through PushToPool, exposed
 * by name through reflection, or through the Fallback timer.
 */
#include "game/ui/hud/ScoreIndicatorElement.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"

void ScoreIndicatorElement::Init(int score, const std::string& name) {
    if (scoreLabel) scoreLabel->SetText(std::to_string(score));
    if (engine::Text* label = nameLabel.get()) {
        label->gameObject()->SetActive(!name.empty());
        if (!name.empty()) label->SetText(name);
    }
    if (!name.empty()) engine::AudioEngine::PostEvent(SoundIds::EVENTS::SCOREELEMENT, gameObject());
    // A pop-up initialised again must not be sent home by its earlier timer.
    if (fallback) StopRoutine(fallback);
    if (gameObject()->activeInHierarchy()) fallback = StartRoutine(Fallback());
}

void ScoreIndicatorElement::PushToPool() {
    // A timer left running could return the element later, when it already serves another pop-up.
    if (fallback) StopRoutine(fallback);
    fallback = {};
    PoolableBehaviour::PushToPool();
}

engine::Routine ScoreIndicatorElement::Fallback() {
    // A template whose animation lacks its end event would pile pop-ups up forever.
    co_await engine::WaitForSecondsRealtime(MAX_LIFETIME);
    // Dropping the handle and calling the base method keeps the routine from trying to stop
    // itself.
    fallback = {};
    PoolableBehaviour::PushToPool();
}

void ScoreIndicatorElement::Reflect(engine::TypeBuilder<ScoreIndicatorElement>& t) {
    t.Base<PoolableBehaviour>()
        .Field("scoreLabel", &ScoreIndicatorElement::scoreLabel)
        .Field("nameLabel", &ScoreIndicatorElement::nameLabel)
        .Method("PushToPool", &ScoreIndicatorElement::PushToPool);
}

REFLECT_TYPE(ScoreIndicatorElement);
