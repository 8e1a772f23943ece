/*
 * PlayVideo opens the window, mutes the game and starts PlayRoutine, which prepares the clip,
 * waits for it and for the window's tween, plays it and fades the picture out. A failure goes
 * through Fail, which rejects the promise before closing; other endings resolve it. Close and
 * OnDisable both resolve the promise and unmute, and the empty promise and the muted_ flag make
 * the repeated calls harmless.
 */
#include "game/ui/video/UIVideoPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/manager/AudioManager.h"
#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"
#include "game/services/video/VideoPlayerSystem.h"
#include "game/ui/tweens/TweenTime.h"

REFLECT_TYPE(UIVideoPlayer);

namespace {
// User-interface timing advances at most this much real time a frame.
constexpr float MAX_FRAME_STEP = 0.05f;
}  // namespace

void UIVideoPlayer::Reflect(engine::TypeBuilder<UIVideoPlayer>& t) {
    t.Base<UITweenWindow>()
        .Field("videoPlayer", &UIVideoPlayer::videoPlayer)
        .Field("image", &UIVideoPlayer::image)
        .Field("fadeSpeed", &UIVideoPlayer::fadeSpeed)
        .Inject("audioManager", &UIVideoPlayer::audioManager)
        .Method("PlayClip", &UIVideoPlayer::PlayClip);
}

void UIVideoPlayer::InitializeInternal() {
    DIContainer::InjectProperties(this);
}

engine::Promise<void> UIVideoPlayer::PlayVideo(const std::string& path) {
    Open();
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::MUTEALL, gameObject());
    muted_ = true;
    // A video that is replaced counts as ended for its caller; its promise has to be settled
    // before the member takes the new one.
    ResolveEndPromise();
    engine::Promise<void> promise;
    videoEndPromise = promise;
    // The earlier routine must not go on, or it would drive the shared player and close the window
    // under the new clip.
    StopAllRoutines();
    // Nothing runs under an inactive parent: the clip could never play, so it ends now.
    if (!gameObject()->activeInHierarchy()) {
        // The promise is already stored here, so the caller gets it back rejected.
        Fail(path, "the window is under an inactive parent");
        return promise;
    }
    StartRoutine(PlayRoutine(path));
    return promise;
}

void UIVideoPlayer::PlayClip(const std::string& clipName) {
    if (!VideoPlayerSystem::IsClipName(clipName)) {
        engine::Log::Error("[UIVideoPlayer] '" + clipName + "' is not a clip name");
        return;
    }
    PlayVideo(VideoPlayerSystem::ClipPath(clipName));
}

// The path is taken by value, because the routine goes on over many frames, after the caller's
// string may be gone.
engine::Routine UIVideoPlayer::PlayRoutine(std::string path) {
    // The picture stays transparent until the clip plays, so a texture left from an earlier clip
    // is not seen.
    SetImageColor(engine::Color::clear());
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) {
        Fail(path, "the window has no video player");
        co_return;
    }
    // A player who has muted the music gets the clip without sound as well; without an audio
    // manager the sound stays on.
    const bool musicMuted = audioManager && audioManager->MusicMuted();
    player->SetAudioOutputMode(musicMuted ? engine::VideoAudioOutputMode::None : engine::VideoAudioOutputMode::Direct);
    player->Stop();  // the same clip again starts from its beginning
    player->SetUrl(path);
    // Cleared before the subscription, so an error left from an earlier clip cannot fail this one.
    playerError_.reset();
    // The handler only records the reason; the routine acts on it at its next check, where it can
    // end itself.
    engine::Subscription errors = player->errorReceived.Track(player->errorReceived.Subscribe(
        this, [this](engine::VideoPlayer*, const std::string& reason) { playerError_ = reason; }));
    player->Prepare();

    float waited = 0.0f;
    while (!player->isPrepared() || InTweenTransition()) {
        if (!Ready(path, waited)) co_return;
        co_await engine::NextFrame();
        // Only time spent on preparing counts, so a long open tween does not use up the timeout. A
        // frame adds at most 0.05 seconds: a freeze of 2 seconds costs 0.05 of the 5, and the
        // timeout takes about 100 frames or more.
        if (!player->isPrepared()) waited += tween_time::ClampedRealStep(MAX_FRAME_STEP);
    }

    player->Play();
    SetImageColor(engine::Color::white());
    while (player->isPlaying()) {
        // Looked at every frame, so a texture that the player replaces or provides late still
        // reaches the image.
        if (image && image->texture() != player->texture()) image->SetTexture(player->texture());
        co_await engine::NextFrame();
    }
    // The loop above ends the same way for a finished clip and a broken one; the recorded error
    // tells them apart.
    if (playerError_) {
        Fail(path, *playerError_);
        co_return;
    }
    // Resolved before the fade, so whoever waits for the video can go on while the picture
    // disappears. The sound stays muted until StopVideo.
    ResolveEndPromise();

    // A speed of 0 or less would never fade: the picture goes at once.
    float progress = fadeSpeed > 0.0f ? 0.0f : 1.0f;
    while (progress < 1.0f) {
        // With a fadeSpeed of 2 the fade takes about half a second.
        progress += tween_time::ClampedRealStep(MAX_FRAME_STEP) * fadeSpeed;
        SetImageColor(engine::Color::Lerp(engine::Color::white(), engine::Color::clear(), progress));
        co_await engine::NextFrame();
    }
    StopVideo();
}

// One check for each frame of the wait. It has already reported the failure and closed the window
// when it returns false, so the routine only has to leave.
bool UIVideoPlayer::Ready(const std::string& path, float waited) {
    if (playerError_) {
        Fail(path, *playerError_);
        return false;
    }
    if (waited >= PREPARE_TIMEOUT) {
        Fail(path, engine::Format("not ready after {0} s", PREPARE_TIMEOUT));
        return false;
    }
    return true;
}

void UIVideoPlayer::Fail(const std::string& path, const std::string& reason) {
    engine::Log::Error("[UIVideoPlayer] cannot play '" + path + "': " + reason);
    // Rejected and forgotten before StopVideo, because Close resolves a promise that is still
    // stored and the failure would then look like a normal end.
    if (videoEndPromise) {
        engine::Promise<void> promise = *videoEndPromise;
        videoEndPromise.reset();
        promise.Reject(engine::Error("cannot play '" + path + "': " + reason));
    }
    if (engine::VideoPlayer* player = videoPlayer.get()) player->Stop();
    StopVideo();
}

void UIVideoPlayer::StopVideo() {
    Unmute();
    Close();
}

void UIVideoPlayer::Close() {
    UITweenWindow::Close();
    ResolveEndPromise();
    // The game must not stay muted whichever way the window closes.
    Unmute();
}

void UIVideoPlayer::OnDisable() {
    // A close that skips Close (a forced close, a parent switched off) still ends the video.
    Unmute();
    ResolveEndPromise();
    UITweenWindow::OnDisable();
}

void UIVideoPlayer::ResolveEndPromise() {
    if (!videoEndPromise) return;
    engine::Promise<void> promise = *videoEndPromise;
    videoEndPromise.reset();
    promise.Resolve();
}

// The flag is cleared before the event is posted, and later calls do nothing until a video mutes
// the game again.
void UIVideoPlayer::Unmute() {
    if (!muted_) return;
    muted_ = false;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::UNMUTEALL, gameObject());
}

void UIVideoPlayer::SetImageColor(engine::Color color) {
    if (image) image->SetColor(color);
}
