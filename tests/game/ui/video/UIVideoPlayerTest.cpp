/*
 * Plays video clips in a window and checks the order of its stages: the game is muted, the open
 * tween and the clip's preparation run side by side, the clip plays, the promise settles, the
 * picture fades, and the close tween and the unmute follow. Frame counts stand for time at 60
 * frames a second, with a few frames of tolerance. A parameterized suite covers clips that do not
 * become ready: these reject the promise, whereas a finished, stopped or replaced video resolves
 * it.
 */
#include "game/ui/video/UIVideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundIds.h"
#include "game/services/video/VideoPlayerSystem.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int TWEEN_FRAMES = 12;  // the open and close tweens: 0.2 s at 60 frames a second
constexpr int CLIP_FRAMES = 120;  // the generated clip: 2 s
constexpr int FADE_FRAMES = 30;   // fadeSpeed 2: half a second

std::string Clip(const char* name) { return VideoPlayerSystem::ClipPath(name); }

// A closed video window fading in and out over 0.2 s, with its player and picture on a child.
class UIVideoPlayerTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        // Mutes and unmutes are counted from the audio record, so calls left from before must not
        // be in it.
        engine::AudioEngine::ClearRecord();
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        // The window is handed no manager directly; registration in the container is how the
        // muted-music setting can reach it.
        DIContainerTestAccess::RegisterAs<AudioManager>(audio);

        auto* go = engine::GameObject::Create("VideoWindow");
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        // Created before the tweens, because Fade reads this member when it wires them.
        group = go->AddComponent<engine::CanvasGroup>();
        window = go->AddComponent<UIVideoPlayer>();
        window->openTween = Fade(go, 0.0f, 1.0f);
        window->closeTween = Fade(go, 1.0f, 0.0f);
        // Alpha falls by 2 a second, so a full fade from 1 to 0 takes 0.5 s, the 30 frames of
        // FADE_FRAMES.
        window->fadeSpeed = 2.0f;

        // The player sits on a child object, so a test can switch it off while the window itself
        // stays active.
        auto* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
        player = screen->AddComponent<engine::VideoPlayer>();
        image = screen->AddComponent<engine::RawImage>();
        window->videoPlayer = player;
        window->image = image;
    }
    UITweenAnimation* Fade(engine::GameObject* go, float from, float to) {
        auto* tween = go->AddComponent<UITweenAnimation>();
        tween->canvas = group;
        tween->changeCanvasAlpha = true;
        tween->alphaAnimation = Curve(0.2f, from, to);
        return tween;
    }

    // How often the event was posted on the window's object.
    int Posted(uint32_t eventId) const {
        const auto& calls = engine::AudioEngine::Record();
        // The object id is part of the match, so the same event posted on another object is not
        // counted.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.kind == engine::AudioCallKind::PostEvent && c.id == eventId &&
                   c.objectId == window->gameObject()->GetInstanceID();
        }));
    }
    int Mutes() const { return Posted(SoundIds::EVENTS::MUTEALL); }
    int Unmutes() const { return Posted(SoundIds::EVENTS::UNMUTEALL); }

    // Frames until the promise settles, at most `limit`; how many were played.
    static int FramesUntilSettled(const engine::Promise<void>& promise, int limit) {
        int frames = 0;
        // A rejection ends the loop just as a resolution does, so the caller has to check which it
        // was. A result equal to `limit` may also mean that the promise is still pending.
        while (promise.IsPending() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Counts the frames until the window has closed. The limit keeps a window that stays open from
    // hanging the test, so a closed window needs its own check afterwards.
    int FramesUntilClosed(int limit) {
        int frames = 0;
        while (window->IsOpened() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    AudioManager* audio = nullptr;
    engine::CanvasGroup* group = nullptr;
    UIVideoPlayer* window = nullptr;
    engine::VideoPlayer* player = nullptr;
    engine::RawImage* image = nullptr;
};

TEST_F(UIVideoPlayerTest, AGeneratedClipPlaysAfterTheOpenTweenToItsEndAndSettlesBeforeTheFade) {
    engine::Promise<void> played = window->PlayVideo(Clip("Sample"));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(Mutes(), 1);
    EXPECT_EQ(image->color().a, 0.0f) << "transparent until it plays";

    // Ten of the tween's 12 frames: the clip is ready but held back. The four frames further down
    // pass the tween's end and let it start.
    Frames(TWEEN_FRAMES - 2);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying()) << "the video waits for the open tween";
    Frames(4);
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(image->color(), engine::Color::white());
    Frame();
    EXPECT_EQ(image->texture(), player->texture());

    const int frames = FramesUntilSettled(played, 600);
    EXPECT_TRUE(played.IsResolved());
    EXPECT_NEAR(frames, CLIP_FRAMES, 4) << "resolved when the clip stops";
    EXPECT_TRUE(window->IsOpened()) << "then the picture fades";
    // The game is still muted here: the unmute belongs to the close, which comes after the fade.
    EXPECT_EQ(Unmutes(), 0);

    // Fifteen frames at a fade speed of 2 take 15/60 * 2 = 0.5 off the alpha, so the picture is
    // about half transparent.
    Frames(FADE_FRAMES / 2);
    EXPECT_GT(image->color().a, 0.0f);
    EXPECT_LT(image->color().a, 1.0f);
    const int closing = FramesUntilClosed(200);
    // 15 frames of fade are left and the close tween takes 12, so about 27 in all.
    EXPECT_NEAR(closing, FADE_FRAMES / 2 + TWEEN_FRAMES, 4);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(Unmutes(), 1);
}

TEST_F(UIVideoPlayerTest, ASecondVideoResolvesTheFirstAndRestartsWithItsFile) {
    engine::Promise<void> first = window->PlayVideo(Clip("Sample"));
    // 42 frames cover the open tween and about half a second of the 2 s clip, so the next call
    // interrupts it in mid-play.
    Frames(TWEEN_FRAMES + 30);
    ASSERT_TRUE(player->isPlaying());
    const std::string second =
        (engine::Assets::DefaultRoot().parent_path() / "tests/data/video/sample-vp9.webm").string();
    engine::Promise<void> next = window->PlayVideo(second);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(next.IsPending());
    Frames(TWEEN_FRAMES + 4);
    EXPECT_EQ(player->url(), second);
    EXPECT_EQ(player->texture()->width(), 136);
    // About 60 frames remain, against 120 for the generated clip, so the length also shows that
    // the second file is the one playing.
    EXPECT_NEAR(FramesUntilSettled(next, 600), 60, 4);
    EXPECT_TRUE(next.IsResolved());
}

TEST_F(UIVideoPlayerTest, TheSameClipAgainStartsFromItsBeginning) {
    engine::Promise<void> first = window->PlayVideo(Clip("Sample"));
    // Plays to the end and closes before the next call, so the player has already finished this
    // same clip once.
    FramesUntilSettled(first, 600);
    FramesUntilClosed(200);
    engine::Promise<void> again = window->PlayVideo(Clip("Sample"));
    Frames(TWEEN_FRAMES + 4);
    EXPECT_TRUE(player->isPlaying());
    // Up to about 4 frames of the clip may have played during the wait, which leaves about 116. A
    // player that went on from its old position would settle almost at once.
    EXPECT_NEAR(FramesUntilSettled(again, 600), CLIP_FRAMES - 4, 4);
}

TEST_F(UIVideoPlayerTest, WithTheMusicMutedTheVideoHasNoAudio) {
    audio->SetMusicMuted(true);
    window->PlayVideo(Clip("Sample"));
    // The mode is chosen inside PlayVideo from the setting at that moment, so no frame is needed
    // and the later call picks up the change.
    EXPECT_EQ(player->audioOutputMode(), engine::VideoAudioOutputMode::None);
    audio->SetMusicMuted(false);
    window->PlayVideo(Clip("Sample"));
    EXPECT_EQ(player->audioOutputMode(), engine::VideoAudioOutputMode::Direct);
}

TEST_F(UIVideoPlayerTest, StopVideoUnmutesClosesAndResolves) {
    engine::Promise<void> played = window->PlayVideo(Clip("Sample"));
    Frames(TWEEN_FRAMES + 10);
    window->StopVideo();
    // StopVideo resolves the promise and unmutes within the call; the close tween still has to run
    // after it.
    EXPECT_TRUE(played.IsResolved());
    EXPECT_EQ(Unmutes(), 1);
    FramesUntilClosed(100);
    EXPECT_FALSE(window->IsOpened());
    // The close that StopVideo started has finished by now, and it must not post a second unmute.
    EXPECT_EQ(Unmutes(), 1) << "unmuted once";
}

// Any close unmutes: a close that bypasses StopVideo (the dispatcher's close-all) would otherwise
// leave the game muted.
TEST_F(UIVideoPlayerTest, EveryCloseUnmutesTheGameAndEndsTheVideo) {
    engine::Promise<void> played = window->PlayVideo(Clip("Sample"));
    Frames(TWEEN_FRAMES + 10);
    window->Close();
    EXPECT_TRUE(played.IsResolved());
    EXPECT_EQ(Unmutes(), 1);

    // Starts while the close tween of the first video has not yet advanced a frame, so the window
    // is reopened in mid-close.
    engine::Promise<void> forced = window->PlayVideo(Clip("Sample"));
    Frames(TWEEN_FRAMES + 10);
    window->ForceClose();
    EXPECT_TRUE(forced.IsResolved());
    // The counts carry on from the first half: each of the two plays muted once and unmuted once.
    EXPECT_EQ(Unmutes(), 2);
    EXPECT_EQ(Mutes(), 2);
}

TEST_F(UIVideoPlayerTest, AFadeSpeedOfZeroOrLessFadesAtOnce) {
    for (float speed : {0.0f, -1.0f}) {
        window->fadeSpeed = speed;
        engine::Promise<void> played = window->PlayVideo(Clip("Sample"));
        FramesUntilSettled(played, 600);
        ASSERT_TRUE(played.IsResolved());
        // 14 frames leave room for the close tween's 12 but not for the 30 frames a fade takes at
        // speed 2.
        EXPECT_LE(FramesUntilClosed(200), TWEEN_FRAMES + 2) << "speed " << speed;
        EXPECT_FALSE(window->IsOpened());
    }
}

// Clips that never become ready settle their promise within the bound, log the file and the
// reason, close the window and unmute the game.
struct NeverReadyCase {
    // Becomes the suffix of the test's name, so it must be free of spaces and punctuation.
    const char* name;
    // Prepares the case; returns the path to play.
    std::string (*arrange)(UIVideoPlayerTest& test, const testing_support::TempFolder& folder);
    // The text that must follow the path in the logged error.
    const char* reason;
    // The most frames the promise may take to settle; 0 means that it must be rejected before the
    // first frame.
    int withinFrames;
};

// The arrange functions are not members of the fixture and cannot reach its protected fields, so
// these accessors open the player and the window to them.
class UIVideoPlayerNeverReadyTest : public UIVideoPlayerTest, public testing::WithParamInterface<NeverReadyCase> {
public:
    engine::VideoPlayer* Player() const { return player; }
    UIVideoPlayer* Window() const { return window; }
};

TEST_P(UIVideoPlayerNeverReadyTest, SettlesWithinTheBoundAndClosesUnmuted) {
    // Kept for the whole test body, since a case may play a file written into it.
    testing_support::TempFolder folder("video-never-ready");
    const NeverReadyCase& c = GetParam();
    // Runs before PlayVideo, because some cases change the scene and not the file.
    const std::string path = c.arrange(*this, folder);
    engine::Promise<void> played = window->PlayVideo(path);
    bool rejected = false;
    // With a bound of 0 frames the promise is rejected before this handler is attached, and the
    // handler must still be called.
    played.Catch([&](const engine::Error&) { rejected = true; });
    // The limit is far above the longest bound, so a late rejection fails the frame check below
    // with its real count.
    const int frames = FramesUntilSettled(played, 2000);
    EXPECT_TRUE(rejected);
    EXPECT_LE(frames, c.withinFrames);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIVideoPlayer] cannot play '" + path + "': " + c.reason));
    FramesUntilClosed(100);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(Unmutes(), 1);
}

// A timeout of 5 s gives 300 frames.
constexpr int TIMEOUT_FRAMES = static_cast<int>(UIVideoPlayer::PREPARE_TIMEOUT * 60);

INSTANTIATE_TEST_SUITE_P(
    Clips, UIVideoPlayerNeverReadyTest,
    testing::Values(
        NeverReadyCase{"Missing", [](UIVideoPlayerTest&, const testing_support::TempFolder& f) {
                           // Only the path is made; no file is written there.
                           return (f / "Missing.webm").string();
                       }, "cannot open the file", 3},
        NeverReadyCase{"Undecodable", [](UIVideoPlayerTest&, const testing_support::TempFolder& f) {
                           // The file exists but its content is one repeated byte and no video;
                           // the window reports it with the same reason as a missing file.
                           return f.Write("Noise.webm", std::string(2048, '\x1a')).string();
                       }, "cannot open the file", 3},
        NeverReadyCase{"NoPlayer", [](UIVideoPlayerTest& t, const testing_support::TempFolder&) {
                           // The cast holds because this list of cases is instantiated for
                           // UIVideoPlayerNeverReadyTest alone.
                           static_cast<UIVideoPlayerNeverReadyTest&>(t).Window()->videoPlayer = nullptr;
                           return Clip("Sample");
                       }, "the window has no video player", 1},
        NeverReadyCase{"WindowUnderAnInactiveParent", [](UIVideoPlayerTest& t, const testing_support::TempFolder&) {
                           auto* parent = engine::GameObject::Create("HiddenCanvas");
                           // A window below an inactive parent cannot become active, so no later
                           // frame could end a wait. The refusal has to come inside PlayVideo,
                           // hence the bound of 0.
                           parent->SetActive(false);
                           static_cast<UIVideoPlayerNeverReadyTest&>(t).Window()->transform()->SetParent(
                               parent->transform(), false);
                           return Clip("Sample");
                       }, "the window is under an inactive parent", 0},
        NeverReadyCase{"PlayerThatNeverAnswers", [](UIVideoPlayerTest& t, const testing_support::TempFolder&) {
                           // With its object off the player does not get the clip ready, so the
                           // timeout ends the wait: 300 frames and 2 of slack.
                           static_cast<UIVideoPlayerNeverReadyTest&>(t).Player()->gameObject()->SetActive(false);
                           return Clip("Sample");
                       }, "not ready after 5 s", TIMEOUT_FRAMES + 2}),
    [](const testing::TestParamInfo<NeverReadyCase>& info) { return std::string(info.param.name); });

TEST_F(UIVideoPlayerTest, TheWaitForAClipIsRealTimeAndClampedPerFrame) {
    player->gameObject()->SetActive(false);
    engine::Promise<void> played = window->PlayVideo(Clip("Sample"));
    played.Catch([](const engine::Error&) {});
    // 150 frames of 1/60 s make 2.5 s, which count although the game is paused.
    PausedFrames(TIMEOUT_FRAMES / 2);
    EXPECT_TRUE(played.IsPending()) << "halfway";
    // Unclamped, these ten frames would add 20 s and end the wait. Clamped they add 0.5 s, for 3 s
    // in all.
    Frames(10, 2.0f);  // a hitch counts as 0.05 s a frame
    EXPECT_TRUE(played.IsPending());
    // Another 2.5 s brings the wait to 5.5 s, past the 5 s limit.
    Frames(TIMEOUT_FRAMES / 2);
    EXPECT_TRUE(played.IsRejected());
}

}  // namespace
