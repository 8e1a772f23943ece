#pragma once
// What plays a video for the video service: the video window.
#include <string>

#include "engine/runtime/Promise.h"

class IVideoProcessor {
public:
    virtual ~IVideoProcessor() = default;
    // Plays the file at the path (a full path or address); settles when the video ends.
    virtual engine::Promise<void> PlayVideo(const std::string& path) = 0;
    virtual void StopVideo() = 0;
};
