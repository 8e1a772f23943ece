#pragma once
// Plays the game's video clips for the tutorial graph and the level's end; a plain service built
// by the container. The display is the video processor's (the video window, connected by the
// user-interface root).
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"
#include "game/services/video/IVideoProcessor.h"

class VideoPlayerSystem : public engine::Object {
public:
    // {0}: the folder of files shipped unpacked with the game; {1}: the clip's name.
    static constexpr const char* VIDEO_URL_FORMAT = "{0}/Video/{1}.webm";

    VideoPlayerSystem() : engine::Object("VideoPlayerSystem") {}

    engine::Event<> VideoStarted;
    engine::Event<> VideoEnded;

    // The processor must be an engine object; it reads as none once destroyed; null disconnects.
    void SetVideoProcessor(IVideoProcessor* processor) { videoProcessor = processor; }
    IVideoProcessor* VideoProcessor() const { return videoProcessor.get(); }
    // Raises VideoStarted, then plays the clip's file; settles as the processor's video does,
    // after VideoEnded. Rejected, with VideoEnded still raised, without a processor or for a
    // name that is a path (a separator or "..").
    engine::Promise<void> PlayVideo(const std::string& clipName);
    // Stops the video (the processor's StopVideo).
    void StopDialog();

    // The clip's file under the streaming-assets folder.
    static std::string ClipPath(std::string_view clipName);
    // A clip name is a file name: no separators, no "..", not empty.
    static bool IsClipName(std::string_view clipName);

private:
    engine::Promise<void> Refuse(const std::string& reason);

    engine::Ref<IVideoProcessor> videoProcessor;
    engine::Lifetime lifetime_;
};
