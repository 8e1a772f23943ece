#include "game/services/video/VideoPlayerSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "game/core/DIContainer.h"

engine::Promise<void> VideoPlayerSystem::PlayVideo(const std::string& clipName) {
    if (!videoProcessor) {
        // Nothing can show it (no user interface yet, or a headless run): the caller goes on.
        engine::Log::Info("VideoPlayerSystem: no video processor, skipped clip " + clipName);
        return engine::Promise<void>::Resolved();
    }
    const std::string folder = engine::Assets::root().generic_string();
    return videoProcessor(engine::Format(VIDEO_URL_FORMAT, folder, clipName));
}

DI_SERVICE(VideoPlayerSystem);
