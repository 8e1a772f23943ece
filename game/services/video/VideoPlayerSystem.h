#pragma once
// Plays the game's video clips; a plain service built by the container. The display is the
// video processor's (the video window, connected by the user-interface root).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Promise.h"

class VideoPlayerSystem : public engine::Object {
public:
    // {0}: the folder of files shipped unpacked with the game; {1}: the clip's name.
    static constexpr const char* VIDEO_URL_FORMAT = "{0}/Video/{1}.webm";

    // Plays the video file at a path; the promise settles when the video is over.
    using VideoProcessor = std::function<engine::Promise<void>(const std::string& path)>;

    VideoPlayerSystem() : engine::Object("VideoPlayerSystem") {}

    // An empty processor disconnects the display.
    void SetVideoProcessor(VideoProcessor processor) { videoProcessor = std::move(processor); }
    // The processor's promise for the clip's file; resolved at once when no processor is connected.
    engine::Promise<void> PlayVideo(const std::string& clipName);

private:
    VideoProcessor videoProcessor;
};
