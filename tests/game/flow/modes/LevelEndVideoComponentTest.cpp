/*
 * Checks that a level's end video plays through the video service and that the promise from Play
 * settles when the video window closes. The service is looked up in the container, so a test first
 * registers it, then calls Play, and finally resolves the fake window's promise to end the video.
 * Without a registered service, Play must still resolve, or the end of the level would wait for
 * good.
 */
#include "game/flow/modes/LevelEndVideoComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/services/video/VideoPlayerSystem.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/game/FakeVideoProcessor.h"
#include "tests/support/TestWorld.h"

namespace {

// A level root with an end video; the container hands out the video service through a
// factory that counts how often it is asked.
class LevelEndVideoComponentTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        videos = std::make_unique<VideoPlayerSystem>();
        videos->SetVideoProcessor(&window);
        endVideo = engine::GameObject::Create("Level")->AddComponent<LevelEndVideoComponent>();
        endVideo->clipName = "Outro";
    }
    // This is left out of SetUp so that one test can run with no service registered. The factory
    // returns a plain pointer; the fixture stays the owner.
    void RegisterVideos() {
        DIContainerTestAccess::RegisterDynamicAs<VideoPlayerSystem>([this]() -> engine::Object* {
            ++lookups;
            return videos.get();
        });
    }

    std::unique_ptr<VideoPlayerSystem> videos;
    testing_support::FakeVideoProcessor window;
    // Bound to the fake's own list, so it has to be declared after window: members are initialised
    // in declaration order.
    std::vector<std::string>& paths = window.paths;
    int lookups = 0;
    LevelEndVideoComponent* endVideo = nullptr;
};

TEST_F(LevelEndVideoComponentTest, PlaysItsClipAndEndsWithTheVideo) {
    RegisterVideos();
    engine::Promise<void> played = endVideo->Play();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("/Video/Outro.webm"), std::string::npos);
    EXPECT_TRUE(played.IsPending());
    window.window.Resolve();
    EXPECT_TRUE(played.IsResolved());
}

TEST_F(LevelEndVideoComponentTest, PlayingTwiceAsksForTheServiceOnce) {
    RegisterVideos();
    endVideo->Play();
    // A repeated Init must not drop the service already found, so the count of lookups stays at 1
    // while two clips are played.
    endVideo->Init();
    endVideo->Play();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(paths.size(), 2u);
}

TEST_F(LevelEndVideoComponentTest, WithoutTheServiceTheLevelEndGoesOn) {
    engine::Promise<void> played = endVideo->Play();
    EXPECT_TRUE(played.IsResolved());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no VideoPlayerSystem"));
}

}  // namespace
