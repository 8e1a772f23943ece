#pragma once
// The video clip a level shows after it is won; the in-level host plays it before unloading.
#include <string>

#include "engine/runtime/Promise.h"
#include "game/flow/modes/BaseModeComponent.h"

class VideoPlayerSystem;

class LevelEndVideoComponent : public BaseModeComponent {
public:
    std::string clipName;

    // Fills the injected service on the first call only.
    void Init();
    // Settles when the clip is over; resolved at once without a video service.
    engine::Promise<void> Play();

    static void Reflect(engine::TypeBuilder<LevelEndVideoComponent>& t);

private:
    engine::Ref<VideoPlayerSystem> videoPlayerSystem;  // injected
    bool isInitialized = false;
};
