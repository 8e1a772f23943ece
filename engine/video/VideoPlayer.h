#pragma once
// VideoPlayer: plays a WebM file (VP8 or VP9) into a texture. Preparing opens the file and decodes
// the first frame on the player's next update; playing shows the frame due at the player's clock,
// which advances on game time or real time, so headless runs decode exactly as a window does.
// Like every behaviour it works only while active and enabled: an inactive player never prepares.
// A failure (missing, unreadable or undecodable file, no decoder) raises errorReceived with the
// reason and leaves the player stopped. Sound: the engine's audio layer plays no decoded streams,
// so a clip's audio is never routed; a clip with sound plays muted and says so once in the log.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"

namespace engine {

enum class VideoAudioOutputMode : uint8_t { None = 0, Direct = 1 };
enum class VideoTimeUpdateMode : uint8_t { GameTime = 0, UnscaledGameTime = 1 };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The file to play (a path); changing it stops the player and drops the prepared clip.
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    VideoAudioOutputMode audioOutputMode() const { return audioOutputMode_; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { audioOutputMode_ = mode; }
    VideoTimeUpdateMode timeUpdateMode() const { return timeUpdateMode_; }
    void SetTimeUpdateMode(VideoTimeUpdateMode mode) { timeUpdateMode_ = mode; }

    // Opens the file on the next update; prepareCompleted or errorReceived follows.
    void Prepare();
    // Starts (preparing first when needed); started is raised once playback runs.
    void Play();
    void Pause();
    // Stops and drops the prepared clip; the texture keeps its last picture.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPreparing() const { return preparing_; }
    // Seconds of the clip played, and its whole length (0 before it is prepared).
    double time() const { return time_; }
    double length() const { return length_; }
    // Frames shown since the clip was prepared, the first one included.
    int64_t frame() const { return frame_; }
    // Whether the prepared clip has a sound track (never heard: see above).
    bool hasAudio() const { return hasAudio_; }
    // The picture; null until a clip has been prepared.
    Texture* texture() const { return texture_.get(); }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    // The clip played to its end.
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Update() override;

    static void Reflect(TypeBuilder<VideoPlayer>& t);

private:
    struct Decoder;  // the FFmpeg state, kept out of this header

    void Open();
    void Advance(double seconds);
    void Fail(const std::string& reason);

    std::string url_;
    VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::Direct;
    VideoTimeUpdateMode timeUpdateMode_ = VideoTimeUpdateMode::UnscaledGameTime;
    std::unique_ptr<Decoder> decoder_;
    std::unique_ptr<Texture> texture_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool hasAudio_ = false;
    double time_ = 0.0;
    double length_ = 0.0;
    int64_t frame_ = 0;
};

}  // namespace engine
