#pragma once
// The window that plays the game's videos for the video service: it mutes the game's sound while
// it plays, shows the clip once its open tween is over, resolves its promise when the clip stops
// and closes after fading the picture out.
//
// A clip that never becomes ready (an error from the player, a window under an inactive parent,
// or no picture within PREPARE_TIMEOUT seconds of real time) is logged with its file and reason,
// rejects the promise and closes the window. Every close unmutes the game, whichever way it comes.
#include <optional>
#include <string>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/video/IVideoProcessor.h"
#include "game/ui/windows/UITweenWindow.h"

class AudioManager;

class UIVideoPlayer : public UITweenWindow, public IVideoProcessor {
public:
    // Seconds of real time a clip may take to become ready.
    static constexpr float PREPARE_TIMEOUT = 5.0f;

    engine::Ref<engine::VideoPlayer> videoPlayer;  // set in the editor
    engine::Ref<engine::RawImage> image;           // shows the video texture
    float fadeSpeed = 1.0f;                        // fade-out progress per second of real time; <= 0: at once
    engine::Ref<AudioManager> audioManager;        // injected

    engine::Promise<void> PlayVideo(const std::string& path) override;
    // Plays one of the game's clips by name, for a button wired in data; a name that is not a
    // plain file name is refused with a log line.
    void PlayClip(const std::string& clipName);
    // Unmutes the sound and closes the window.
    void StopVideo() override;
    // The tween close, then the video-end promise resolved and forgotten.
    void Close() override;
    void ResolveEndPromise();

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIVideoPlayer>& t);

protected:
    void InitializeInternal() override;

private:
    engine::Routine PlayRoutine(std::string path);
    // Waits until the clip is ready and the window's tween is over; false when it never will be.
    bool Ready(const std::string& path, float waited);
    void Fail(const std::string& path, const std::string& reason);
    void Unmute();
    void SetImageColor(engine::Color color);

    std::optional<engine::Promise<void>> videoEndPromise;
    std::optional<std::string> playerError_;  // the player's error for the current clip
    bool muted_ = false;                        // MUTEALL posted and not yet undone
};
