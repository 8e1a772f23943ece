#pragma once
// Plays the game's video clips; a plain service built by the container.
#include "engine/core/Object.h"

class VideoPlayerSystem : public engine::Object {
public:
    VideoPlayerSystem() : engine::Object("VideoPlayerSystem") {}
};
