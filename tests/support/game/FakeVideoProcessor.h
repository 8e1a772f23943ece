#pragma once
// A stand-in for the video window: keeps each request's path and hands back one promise the
// test settles.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/services/video/IVideoProcessor.h"

namespace testing_support {

class FakeVideoProcessor : public engine::Object, public IVideoProcessor {
public:
    engine::Promise<void> PlayVideo(const std::string& path) override {
        paths.push_back(path);
        return window;
    }
    void StopVideo() override { ++stops; }

    engine::Promise<void> window;
    std::vector<std::string> paths;
    int stops = 0;
};

}  // namespace testing_support
