/*
 * Drives a video player through real files, one simulated frame at a time, and checks what it
 * announces and shows. The fixture turns the player's four signals into counters, which both the
 * assertions and the playing loop read. A file is opened on the player's next update, so the tests
 * run a frame before they look at the result. Two parameterised suites run one body each, over
 * good clips and over files that cannot be played.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

std::string SampleClip() { return (Assets::DefaultRoot() / "Video" / "Sample.webm").string(); }
// The test clips lie beside the asset root, not inside it, so the path goes up one folder first.
std::string Vp9Clip() { return (Assets::DefaultRoot().parent_path() / "tests/data/video/sample-vp9.webm").string(); }
std::string ClipWithSound() {
    return (Assets::DefaultRoot().parent_path() / "tests/data/video/sample-audio.webm").string();
}

// A player on its own object that counts what it announces.
class VideoPlayerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        // Each handler only counts. The counters start at zero for each test, and a test that
        // plays twice has to reset what it checks again.
        player->prepareCompleted.Subscribe([this](VideoPlayer*) { ++prepared; });
        player->started.Subscribe([this](VideoPlayer*) { ++started; });
        player->loopPointReached.Subscribe([this](VideoPlayer*) { ++ended; });
        player->errorReceived.Subscribe([this](VideoPlayer*, const std::string& reason) {
            ++errors;
            lastError = reason;
        });
    }
    void TearDown() override {
        // The time scale is global and one test sets it to zero; left so, game time would stand
        // still in the tests that follow.
        Time::timeScale = 1.0f;
        TestWorld::TearDown();
    }

    // Frames of 1/60 s until the clip ends, at most `limit`; the number of frames played.
    int PlayToTheEnd(int limit) {
        int frames = 0;
        // An error stops the loop as well, so a failing clip does not run on to the limit. `ended`
        // must be zero on entry, or the loop returns 0 without playing a frame.
        while (ended == 0 && errors == 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    VideoPlayer* player = nullptr;
    int prepared = 0, started = 0, ended = 0, errors = 0;
    std::string lastError;
};

struct ClipCase {
    const char* name;
    // A function instead of a path, so the asset root is looked up when the test runs and not when
    // the parameters are built.
    std::string (*file)();
    int width, height;
    double seconds;
};

class VideoPlayerClipTest : public VideoPlayerTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(VideoPlayerClipTest, AClipPreparesPlaysEveryFrameAndEnds) {
    const ClipCase& c = GetParam();
    player->SetUrl(c.file());
    player->Prepare();
    EXPECT_FALSE(player->isPrepared()) << "the file opens on the player's next update";
    Frame();
    ASSERT_TRUE(player->isPrepared()) << lastError;
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player->texture(), nullptr);
    EXPECT_EQ(player->texture()->width(), c.width);
    EXPECT_EQ(player->texture()->height(), c.height);
    EXPECT_NEAR(player->length(), c.seconds, 0.05);
    EXPECT_FALSE(player->hasAudio());
    // Frames count from 1, so the number at the end of a clip equals its number of pictures.
    EXPECT_EQ(player->frame(), 1) << "the first frame is shown once prepared";

    const uint32_t firstPicture = player->texture()->revision();
    player->Play();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(player->isPlaying());
    // The limit of 600 frames is ten seconds, far beyond either clip, and only keeps a clip that
    // never ends from hanging the test.
    const int frames = PlayToTheEnd(600);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(errors, 0) << lastError;
    EXPECT_FALSE(player->isPlaying());
    // A clip of 2.0 s takes about 120 frames of 1/60 s; the tolerance of 0.05 s is three frames
    // either way.
    EXPECT_NEAR(frames / 60.0, c.seconds, 0.05) << "the clip plays in its own time";
    // Adding a half before the cast rounds to the nearest whole number: 2.0 * 30 + 0.5 is 60.5,
    // which becomes 60, and the one-second clip gives 30.
    EXPECT_EQ(player->frame(), static_cast<int64_t>(c.seconds * 30 + 0.5)) << "every frame of the 30 fps clip shown";
    EXPECT_GT(player->texture()->revision(), firstPicture);
    // Ten frames past the end give a repeated announcement the chance to show up.
    Frames(10);
    EXPECT_EQ(ended, 1) << "the end is announced once";
}

INSTANTIATE_TEST_SUITE_P(Clips, VideoPlayerClipTest,
                         testing::Values(ClipCase{"Vp8", &SampleClip, 270, 480, 2.0},
                                         ClipCase{"Vp9", &Vp9Clip, 136, 240, 1.0}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, ThePictureChangesAsTheClipPlays) {
    player->SetUrl(SampleClip());
    player->Play();
    Frame();
    ASSERT_TRUE(player->isPlaying());
    const auto first = player->texture()->pixels();
    // Thirty frames are half a second, in which a 30 fps clip moves on by about 15 pictures.
    Frames(30);
    EXPECT_NE(player->texture()->pixels(), first) << "the test picture moves";
    EXPECT_NE(player->texture()->GetPixel(10, 10).a, 0) << "an opaque picture";
}

TEST_F(VideoPlayerTest, PlayingBeforePreparingPreparesFirst) {
    player->SetUrl(SampleClip());
    player->Play();
    // The request to play is kept until the file is open: nothing has started yet, and the next
    // frame both prepares and starts.
    EXPECT_EQ(started, 0);
    Frame();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, GameTimeStandsStillWhilePausedAndRealTimeGoesOn) {
    player->SetUrl(SampleClip());
    player->SetTimeUpdateMode(VideoTimeUpdateMode::GameTime);
    player->Play();
    Frame();
    // Time is stopped only after the frame that opens the clip, so the player already shows frame
    // 1 at time 0 and has to stay there.
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_EQ(player->frame(), 1);
    // The scale is still zero, but this mode ignores it: 30 frames of 1/60 s move the clip on by
    // 0.5 s, or 15 pictures.
    player->SetTimeUpdateMode(VideoTimeUpdateMode::UnscaledGameTime);
    Frames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_GE(player->frame(), 15);
}

TEST_F(VideoPlayerTest, StopDropsTheClipAndANewUrlStartsOver) {
    player->SetUrl(SampleClip());
    player->Play();
    Frames(10);
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    // 200 frames are more than the clip's 120, so an end still on its way would have been counted
    // by now.
    Frames(200);
    EXPECT_EQ(ended, 0);
    player->SetUrl(Vp9Clip());
    player->Play();
    Frame();
    EXPECT_EQ(player->texture()->width(), 136);
    // The frame above opened the clip and started it; the one second of pictures then takes 60
    // more frames.
    EXPECT_EQ(PlayToTheEnd(600), 60);
}

TEST_F(VideoPlayerTest, AnInactivePlayerNeverPrepares) {
    player->SetUrl(SampleClip());
    // The object is switched off before the request, so no update comes to open the file, and the
    // result is neither a success nor an error.
    player->gameObject()->SetActive(false);
    player->Prepare();
    Frames(30);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(prepared + errors, 0);
}

// Files that never play: each one reports its reason once, logs the file and leaves the player stopped.
struct BrokenCase {
    const char* name;
    // Writes the file into the folder; returns its path.
    std::filesystem::path (*make)(const testing_support::TempFolder&);
    // Looked for as a part of the reported reason, so a case gives only the words that matter.
    const char* reason;
};

// The first `count` bytes of the sample clip, or all of them if the clip is shorter.
std::string ClipBytes(size_t count) {
    std::ifstream in(SampleClip(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.substr(0, count);
}

class VideoPlayerBrokenTest : public VideoPlayerTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(VideoPlayerBrokenTest, ReportsWhyAndStaysStopped) {
    // The folder has to live to the end of the test, since the player opens the file during a
    // later frame and not in SetUrl.
    testing_support::TempFolder folder("video-broken");
    const std::string file = GetParam().make(folder).string();
    player->SetUrl(file);
    player->Play();
    // One frame is enough to fail; the other two would show an error that is reported again on
    // each update.
    Frames(3);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(lastError.find(GetParam().reason), std::string::npos) << lastError;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'" + file + "'"));
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(prepared + started + ended, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, VideoPlayerBrokenTest,
    testing::Values(
        BrokenCase{"Missing", [](const testing_support::TempFolder& f) { return f / "Missing.webm"; },
                   "cannot open the file"},
        BrokenCase{"Empty", [](const testing_support::TempFolder& f) { return f.Write("Empty.webm", ""); },
                   "cannot open the file"},
        BrokenCase{"NotAVideo",
                   [](const testing_support::TempFolder& f) {
                       return f.Write("Text.webm", std::string(4096, 'x'));
                   },
                   "cannot open the file"},
        BrokenCase{"CutAfterItsHeader",
                   [](const testing_support::TempFolder& f) { return f.Write("Cut.webm", ClipBytes(300)); },
                   ""},
        BrokenCase{"AFolder",
                   [](const testing_support::TempFolder& f) {
                       // The path exists and ends like a clip, so a check for existence alone
                       // would not turn it down.
                       std::filesystem::create_directories(f / "Folder.webm");
                       return f / "Folder.webm";
                   },
                   "cannot"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The engine's audio layer plays no decoded streams: a sound track is skipped, and said so when
// the sound was asked for.
TEST_F(VideoPlayerTest, AClipWithSoundPlaysItsPicturesMuted) {
    for (VideoAudioOutputMode mode : {VideoAudioOutputMode::Direct, VideoAudioOutputMode::None}) {
        // One player serves both rounds. Without these resets the first round's message could
        // answer for the second, and PlayToTheEnd would return 0 at once.
        log.Clear();
        ended = 0;
        player->SetAudioOutputMode(mode);
        player->SetUrl(ClipWithSound());
        // Stop leaves the player unprepared, so Play has to open the file again under the new
        // output mode.
        player->Stop();
        player->Play();
        Frame();
        ASSERT_TRUE(player->isPlaying()) << lastError;
        EXPECT_TRUE(player->hasAudio());
        EXPECT_EQ(log.Contains(LogLevel::Info, "has a sound track"), mode == VideoAudioOutputMode::Direct);
        EXPECT_NEAR(PlayToTheEnd(600), 60, 2);
        EXPECT_EQ(player->frame(), 30);
        EXPECT_EQ(errors, 0) << lastError;
    }
}

TEST_F(VideoPlayerTest, NoFileIsAnError) {
    player->Prepare();
    Frame();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(lastError, "no file is set");
}

}  // namespace
}  // namespace engine
