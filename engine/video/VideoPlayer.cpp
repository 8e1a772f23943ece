/*
 * Plays a video file into a texture through FFmpeg. On an unprepared player, Play and Prepare only
 * set flags; the next Update opens the clip, shows its first frame and decodes one more ahead.
 * Later updates move the clock and convert each frame that has fallen due, so at most one decoded
 * frame waits at a time. Errors end in Fail, which stops the player before reporting. Flags are
 * set before the matching event is raised, because a listener may call straight back into the
 * player.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

REFLECT_TYPE(VideoPlayer);

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
    t.Base<Behaviour>()
        .Field("url", &VideoPlayer::url_)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode_)
        .Field("timeUpdateMode", &VideoPlayer::timeUpdateMode_);
}

namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// One open clip: its demuxer, its video decoder and the frame decoded but not yet shown.
struct VideoPlayer::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    int64_t startPts = 0;
    double frameDuration = 1.0 / 30.0;
    double lastFrameTime = 0.0;
    bool inputEnded = false;

    // Also runs after an Open that failed halfway: these FFmpeg calls accept members that are
    // still null. The scratch picture is a single allocation, so freeing its first plane frees it
    // all.
    ~Decoder() {
        av_freep(&scratch[0]);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Open(const std::string& path, std::string& error) {
        // Failures come back as errors with their reason; FFmpeg's own console chatter stays off.
        static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
        (void)quiet;
        int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        if (rc < 0) {
            error = "cannot open the file (" + ErrorText(rc) + ")";
            return false;
        }
        if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
            error = "cannot read its streams (" + ErrorText(rc) + ")";
            return false;
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        // A missing decoder is also a negative result, so it has to be tested before the general
        // check for no stream.
        if (stream == AVERROR_DECODER_NOT_FOUND || (stream >= 0 && !decoder)) {
            error = "no decoder for its video stream";
            return false;
        }
        if (stream < 0) {
            error = "it has no video stream";
            return false;
        }
        AVStream* video = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0) {
            error = "cannot set up the decoder";
            return false;
        }
        if ((rc = avcodec_open2(codec, decoder, nullptr)) < 0) {
            error = std::string("cannot open the ") + decoder->name + " decoder (" + ErrorText(rc) + ")";
            return false;
        }
        timeBase = av_q2d(video->time_base);
        // Subtracted from each timestamp so that the clip's clock starts at zero. With a time base
        // of 1/1000 and a start of 500, a frame stamped 540 is due at 0.04 s.
        startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
        const AVRational rate = av_guess_frame_rate(format, video, nullptr);
        // The inverse of the frame rate: 25/1 gives 0.04 s. An unknown rate keeps the default of
        // 1/30 s.
        if (rate.num > 0 && rate.den > 0) frameDuration = av_q2d(av_inv_q(rate));
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) {
            error = "out of memory";
            return false;
        }
        return true;
    }

    bool HasAudio() const { return av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0; }

    // Seconds of the container's own length, 0 when it does not say.
    double Length() const {
        const AVStream* video = format->streams[stream];
        // The stream counts its duration in its own time base, the container in AV_TIME_BASE
        // units, hence the two conversions.
        if (video->duration != AV_NOPTS_VALUE) return static_cast<double>(video->duration) * timeBase;
        if (format->duration != AV_NOPTS_VALUE) return static_cast<double>(format->duration) / AV_TIME_BASE;
        return 0.0;
    }

    // The next frame into `frame`; false at the end of the clip (error empty) or on a failure.
    bool Decode(std::string& error) {
        // Asks the decoder for a frame first and feeds it a packet only when it wants more input.
        // One frame may need several packets, so the loop runs until a frame, the end or an error.
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) {
                const int64_t pts = frame->best_effort_timestamp;
                // A frame without a timestamp is placed one frame duration after the one before
                // it.
                lastFrameTime = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * timeBase
                                                      : lastFrameTime + frameDuration;
                return true;
            }
            if (rc == AVERROR_EOF) return false;
            if (rc != AVERROR(EAGAIN)) {
                error = "cannot decode a frame (" + ErrorText(rc) + ")";
                return false;
            }
            rc = av_read_frame(format, packet);
            if (rc == AVERROR_EOF) {
                inputEnded = true;
                avcodec_send_packet(codec, nullptr);  // drains the frames the decoder still holds
                continue;
            }
            if (rc < 0) {
                error = "cannot read the file (" + ErrorText(rc) + ")";
                return false;
            }
            // For a packet of another stream, rc still holds the successful read, so the packet is
            // dropped without an error.
            if (packet->stream_index == stream) rc = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (rc < 0) {
                error = "cannot decode a packet (" + ErrorText(rc) + ")";
                return false;
            }
        }
    }

    // Scales the current frame to the texture's size, so a frame whose size differs from the first
    // one's still fits. If the scaler or the buffer cannot be had, the texture keeps its previous
    // picture.
    void Convert(Texture& texture) {
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      texture.width(), texture.height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                      nullptr, nullptr);
        if (!scaler || !EnsureScratch(texture.width(), texture.height())) return;
        // The scaler's vector code writes past a row's end, so it fills an aligned, padded
        // buffer and the rows are copied from there.
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, scratch, scratchStrides);
        // Texture rows are packed at four bytes a pixel while scratch rows are padded to 64 bytes,
        // so they are copied one by one. At width 100 a row has 400 bytes and the scratch stride
        // is 448.
        const size_t row = static_cast<size_t>(texture.width()) * 4;
        uint8_t* out = texture.pixels().data();
        for (int y = 0; y < texture.height(); ++y)
            std::memcpy(out + row * static_cast<size_t>(y), scratch[0] + static_cast<ptrdiff_t>(scratchStrides[0]) * y, row);
        texture.MarkChanged();
    }

    bool EnsureScratch(int width, int height) {
        if (scratch[0] && scratchWidth == width && scratchHeight == height) return true;
        // Also nulls the pointer, so the old size fields cannot pass for a valid buffer if the
        // allocation below fails.
        av_freep(&scratch[0]);
        // Room for one more row than the picture has: the scaler's last row may overrun too.
        if (av_image_alloc(scratch, scratchStrides, width, height + 1, AV_PIX_FMT_RGBA, 64) < 0) return false;
        scratchWidth = width;
        scratchHeight = height;
        return true;
    }

    uint8_t* scratch[4] = {};
    int scratchStrides[4] = {};
    int scratchWidth = 0, scratchHeight = 0;

    bool pending = false;  // `frame` holds a decoded frame that is not shown yet
};

// Constructor and destructor are defined here because the unique_ptr needs the complete Decoder to
// delete it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    // Stop also cancels a queued Prepare or Play, so one of them must be called again for the new
    // file.
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (playing_) return;
    if (!prepared_) {
        // Remembered until Open finishes. If preparation is already under way, Prepare returns at
        // once and only this flag changes.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    playing_ = true;
    started.Raise(this);
}

// Keeps the clock and the decoder, so Play resumes where it left off. A preparation under way
// still completes, but no longer starts playback.
void VideoPlayer::Pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::Update() {
    if (preparing_) {
        Open();
        return;  // the clip's clock starts with the next frame
    }
    if (!playing_) return;
    Advance(timeUpdateMode_ == VideoTimeUpdateMode::GameTime ? Time::deltaTime : Time::unscaledDeltaTime);
}

void VideoPlayer::Open() {
    preparing_ = false;
    if (url_.empty()) return Fail("no file is set");
    // Stays local until the first frame has been decoded and converted, so an early failure frees
    // it on return.
    auto decoder = std::make_unique<Decoder>();
    std::string error;
    if (!decoder->Open(url_, error)) return Fail(error);
    if (!decoder->Decode(error)) return Fail(error.empty() ? "it has no frames" : error);
    const int width = decoder->frame->width, height = decoder->frame->height;
    // A texture of the same size is reused. Otherwise the old one is destroyed, and pointers
    // obtained from texture() must be fetched again.
    if (!texture_ || texture_->width() != width || texture_->height() != height) {
        texture_ = std::make_unique<Texture>(width, height);
        texture_->SetName(url_);
    }
    decoder->Convert(*texture_);
    hasAudio_ = decoder->HasAudio();
    if (hasAudio_ && audioOutputMode_ == VideoAudioOutputMode::Direct)
        Log::Info("VideoPlayer: " + url_ + " has a sound track; video sound has no output, so it plays muted");
    // An unknown length comes back as 0 and is raised to one frame's duration.
    length_ = std::max(decoder->Length(), decoder->frameDuration);
    decoder->pending = false;
    decoder_ = std::move(decoder);
    time_ = 0.0;
    frame_ = 1;
    // Decodes the second frame ahead. A clip with a single frame ends here with an empty error and
    // still counts as prepared.
    if (!decoder_->Decode(error)) {
        if (!error.empty()) return Fail(error);
    } else {
        decoder_->pending = true;
    }
    prepared_ = true;
    prepareCompleted.Raise(this);
    // prepared_ is tested again because a prepareCompleted listener may have stopped the player or
    // changed its file.
    if (playWhenPrepared_ && prepared_) {
        playWhenPrepared_ = false;
        Play();
    }
}

void VideoPlayer::Advance(double seconds) {
    time_ += std::max(seconds, 0.0);
    std::string error;
    // A long step catches up by showing several frames in a row. At 25 frames a second, a step
    // from 0 to 0.1 s converts the frames due at 0.04 and 0.08 and leaves the one at 0.12 pending.
    while (decoder_ && decoder_->pending && decoder_->lastFrameTime <= time_) {
        decoder_->Convert(*texture_);
        ++frame_;
        decoder_->pending = decoder_->Decode(error);
        // Fail destroys the decoder, so nothing after it may touch decoder_.
        if (!error.empty()) return Fail(error);
    }
    if (!decoder_ || decoder_->pending) return;
    // Past the last frame: the clip ends once its last frame has had its time on screen.
    const double end = std::max(length_, decoder_->lastFrameTime + decoder_->frameDuration * 0.5);
    if (time_ < end) return;
    time_ = std::min(time_, length_);
    playing_ = false;
    loopPointReached.Raise(this);
}

void VideoPlayer::Fail(const std::string& reason) {
    // Comes first so that errorReceived listeners find a stopped player and can prepare again.
    // Stop leaves url_ alone, so the log can still name the file.
    Stop();
    Log::Error("VideoPlayer: cannot play '" + url_ + "': " + reason);
    errorReceived.Raise(this, reason);
}

}  // namespace engine
