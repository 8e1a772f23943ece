/*
 * Checks how the video service plays a clip through a connected window and reports it by two
 * events and a promise. Each test connects a fake window or leaves it out, asks for a clip, then
 * settles the window's own promise by hand to play the part of a video finishing or failing. The
 * common rule is that a started video also ends, whether it was played, failed or refused.
 */
#include "game/services/video/VideoPlayerSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/FakeVideoProcessor.h"

namespace {

// A video service with a stand-in for the video window; the events are written down in order.
class VideoPlayerSystemTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The number of paths the window has received is written into the entry, so "started:0"
        // proves that the event came before the window was asked to play.
        videos.VideoStarted.Subscribe([this] { events.push_back("started:" + std::to_string(window.paths.size())); });
        videos.VideoEnded.Subscribe([this] { events.push_back("ended"); });
    }
    // Kept out of SetUp so that a test can also run the service with no window.
    void Connect() { videos.SetVideoProcessor(&window); }

    // Declared before the service, which is handed its address, so it is destroyed after it.
    testing_support::FakeVideoProcessor window;
    VideoPlayerSystem videos;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerSystemTest, TheWindowPlaysTheClipsFileAndEndsThePromise) {
    Connect();
    engine::Promise<void> played = videos.PlayVideo("Outro");
    EXPECT_EQ(window.paths,
              (std::vector<std::string>{engine::Assets::root().generic_string() + "/Video/Outro.webm"}));
    EXPECT_EQ(events, (std::vector<std::string>{"started:0"})) << "started before the window is asked";
    EXPECT_TRUE(played.IsPending());
    // Settling the fake window's promise stands for the video reaching its end. Until then the
    // caller's promise stays pending.
    window.window.Resolve();
    EXPECT_TRUE(played.IsResolved());
    EXPECT_EQ(events, (std::vector<std::string>{"started:0", "ended"}));
}

TEST_F(VideoPlayerSystemTest, AFailedVideoFailsThePromiseAfterItsEnd) {
    Connect();
    engine::Promise<void> played = videos.PlayVideo("Broken");
    bool endedFirst = false;
    // The order is sampled inside the handler, because after the rejection both things have
    // happened and can no longer be told apart.
    played.Catch([&](const engine::Error&) { endedFirst = events.back() == "ended"; });
    window.window.Reject(engine::Error("undecodable"));
    EXPECT_TRUE(played.IsRejected());
    EXPECT_TRUE(endedFirst);
}

// Clips that are never asked of the window: the promise is rejected and the end still raised,
// so a tutorial step or a level's end waiting for it goes on.
struct RefusedCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool connected;
    const char* clip;
    // A part of the expected warning, not necessarily the whole text.
    const char* logged;
};

class VideoPlayerSystemRefusalTest : public VideoPlayerSystemTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(VideoPlayerSystemRefusalTest, RejectsAndStillEnds) {
    if (GetParam().connected) Connect();
    engine::Promise<void> played = videos.PlayVideo(GetParam().clip);
    played.Catch([](const engine::Error&) {});
    EXPECT_TRUE(played.IsRejected());
    // A refused clip raises the same pair of events as a played one, while the window's path list
    // stays empty.
    EXPECT_EQ(events, (std::vector<std::string>{"started:0", "ended"}));
    EXPECT_TRUE(window.paths.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().logged));
}

// Except for NoWindow, each case has a window connected, so the refusal comes from the name alone.
// "Outro.." holds no separator and is still refused for its two dots.
INSTANTIATE_TEST_SUITE_P(
    Clips, VideoPlayerSystemRefusalTest,
    testing::Values(RefusedCase{"NoWindow", false, "Outro", "no video processor to play 'Outro'"},
                    RefusedCase{"Slash", true, "../Outro", "'../Outro' is not a file name"},
                    RefusedCase{"Folder", true, "levels/Outro", "'levels/Outro' is not a file name"},
                    RefusedCase{"Backslash", true, "levels\\Outro", "is not a file name"},
                    RefusedCase{"DotDot", true, "Outro..", "is not a file name"},
                    RefusedCase{"Empty", true, "", "'' is not a file name"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerSystemTest, ADestroyedWindowReadsAsNoWindow) {
    auto gone = std::make_unique<testing_support::FakeVideoProcessor>();
    videos.SetVideoProcessor(gone.get());
    // The service isn't told that the window is gone, yet it must not call through the old
    // pointer. The promise is rejected instead.
    gone.reset();
    engine::Promise<void> played = videos.PlayVideo("Outro");
    played.Catch([](const engine::Error&) {});
    EXPECT_TRUE(played.IsRejected());
}

TEST_F(VideoPlayerSystemTest, StopAsksTheWindowToStop) {
    videos.StopDialog();  // nothing connected: nothing happens
    Connect();
    videos.StopDialog();
    // One stop and not two, as the first call came before the window was connected.
    EXPECT_EQ(window.stops, 1);
}

}  // namespace
