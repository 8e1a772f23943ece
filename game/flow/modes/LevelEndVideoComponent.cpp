/*
 * Plays the configured clip through an injected video service and gives the caller a promise to
 * wait on. Play runs Init itself, so no earlier call is needed.
 */
#include "game/flow/modes/LevelEndVideoComponent.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/services/video/VideoPlayerSystem.h"

REFLECT_TYPE(LevelEndVideoComponent);

void LevelEndVideoComponent::Reflect(engine::TypeBuilder<LevelEndVideoComponent>& t) {
    t.Base<BaseModeComponent>()
        .Field("clipName", &LevelEndVideoComponent::clipName)
        .Inject("videoPlayerSystem", &LevelEndVideoComponent::videoPlayerSystem);
}

void LevelEndVideoComponent::Init() {
    if (isInitialized) return;
    DIContainer::InjectProperties(this);
    // Set without looking at what the injection delivered, so a service still missing at this
    // point is not looked for again.
    isInitialized = true;
}

engine::Promise<void> LevelEndVideoComponent::Play() {
    Init();
    if (!videoPlayerSystem) {
        // The level's end must not hang on a missing service: the host unloads when this settles.
        engine::Log::Warning("LevelEndVideoComponent on '" + gameObject()->name() +
                             "': no VideoPlayerSystem");
        return engine::Promise<void>::Resolved();
    }
    return videoPlayerSystem->PlayVideo(clipName);
}
