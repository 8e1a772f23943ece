/*
 * Plays a named clip through the connected processor and brackets the request with VideoStarted
 * and VideoEnded. PlayVideo checks the name, then the processor, then hands over the full path.
 * Both refusals go through Refuse, which raises VideoEnded before it returns a rejected promise.
 */
#include "game/services/video/VideoPlayerSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "game/core/DIContainer.h"

DI_SERVICE(VideoPlayerSystem);

bool VideoPlayerSystem::IsClipName(std::string_view clipName) {
    return !clipName.empty() && clipName.find_first_of("/\\") == std::string_view::npos &&
           clipName.find("..") == std::string_view::npos;
}

// Does not check the name itself; PlayVideo calls IsClipName first. With the root "/data", "intro"
// gives "/data/Video/intro.webm".
std::string VideoPlayerSystem::ClipPath(std::string_view clipName) {
    // The game ships its clips unpacked beside its other assets.
    return engine::Format(VIDEO_URL_FORMAT, engine::Assets::root().generic_string(), std::string(clipName));
}

engine::Promise<void> VideoPlayerSystem::PlayVideo(const std::string& clipName) {
    // Raised before the checks, so the VideoEnded from Refuse also has a VideoStarted before it.
    VideoStarted.Raise();
    if (!IsClipName(clipName)) return Refuse("the clip name '" + clipName + "' is not a file name");
    IVideoProcessor* processor = videoProcessor.get();
    if (!processor) return Refuse("no video processor to play '" + clipName + "'");
    // Both callbacks raise VideoEnded first, and the second passes the error on, so the caller
    // still sees the failure.
    return processor->PlayVideo(ClipPath(clipName))
        .Then(
            &lifetime_,
            [this] {
                VideoEnded.Raise();
                return engine::Promise<void>::Resolved();
            },
            [this](const engine::Error& error) {
                VideoEnded.Raise();
                return engine::Promise<void>::Rejected(error);
            });
}

void VideoPlayerSystem::StopDialog() {
    if (IVideoProcessor* processor = videoProcessor.get()) processor->StopVideo();
}

engine::Promise<void> VideoPlayerSystem::Refuse(const std::string& reason) {
    // Whoever waits for the video hears that it ended, and that it never played.
    engine::Log::Warning("[VideoPlayerSystem] " + reason);
    VideoEnded.Raise();
    return engine::Promise<void>::Rejected(engine::Error(reason));
}
