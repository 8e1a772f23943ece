#include "game/services/video/VideoPlayerSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "tests/support/TestWorld.h"

namespace {

// A video service with a stand-in for the video window that keeps each request's promise.
class VideoPlayerSystemTest : public testing_support::TestWorld {
protected:
    void Connect() {
        videos.SetVideoProcessor([this](const std::string& path) {
            paths.push_back(path);
            return window;
        });
    }

    VideoPlayerSystem videos;
    engine::Promise<void> window;
    std::vector<std::string> paths;
};

TEST_F(VideoPlayerSystemTest, WithoutAWindowTheClipIsSkippedAtOnce) {
    engine::Promise<void> played = videos.PlayVideo("Outro");
    EXPECT_TRUE(played.IsResolved());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Outro"));
}

TEST_F(VideoPlayerSystemTest, TheWindowPlaysTheClipsFileAndEndsThePromise) {
    Connect();
    engine::Promise<void> played = videos.PlayVideo("Outro");
    EXPECT_EQ(paths,
              (std::vector<std::string>{engine::Assets::root().generic_string() + "/Video/Outro.webm"}));
    EXPECT_TRUE(played.IsPending());
    window.Resolve();
    EXPECT_TRUE(played.IsResolved());
}

TEST_F(VideoPlayerSystemTest, AFailedVideoFailsThePromise) {
    Connect();
    engine::Promise<void> played = videos.PlayVideo("Broken");
    window.Reject();
    EXPECT_TRUE(played.IsRejected());
    played.Catch([](const engine::Error&) {});
}

TEST_F(VideoPlayerSystemTest, DisconnectingTheWindowSkipsClipsAgain) {
    Connect();
    videos.SetVideoProcessor(nullptr);
    EXPECT_TRUE(videos.PlayVideo("Outro").IsResolved());
    EXPECT_TRUE(paths.empty());
}

}  // namespace
