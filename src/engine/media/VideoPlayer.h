// A video player fed by a web address: prepare fetches the file with the
// runtime's downloader and starts decoding it on a worker; once the first
// picture is ready it is prepared, and playing hands the pictures that are
// due to a raw-image display in the frame loop, in scaled game time. Sound
// tracks are not played. In lockstep the frame that starts the decoding waits
// for the first picture, and each frame waits for the pictures due in it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/VideoDecoder.h"
#include "engine/net/WebDownload.h"

namespace engine {

class RawImageDisplay;

class VideoPlayer : public Component {
public:
    enum class Source { Url, Clip };
    enum class AudioOutput { None, AudioSource, Direct };
    static constexpr int defaultMaxSide = 720;

    bool playOnAwake = true;
    bool isLooping = false;
    Source source = Source::Url;
    std::string url;
    AudioOutput audioOutputMode = AudioOutput::AudioSource;
    // Pictures larger than this on either side are scaled down.
    int maxSide = defaultMaxSide;

    VideoPlayer();
    ~VideoPlayer() override;

    std::string_view typeName() const override { return "VideoPlayer"; }
    void setUp() override;
    void onDisable() override;
    void tick() override;

    void enableAudioTrack(int track, bool enabled);
    void prepare();
    bool isPrepared() const;
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass of the video.
    double time() const { return shownSeconds_; }
    // The video cannot be played; error() says why (logged once as a warning).
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void showOutputOn(RawImageDisplay* display) { output_ = display; }

private:
    void fail(const std::string& why);
    void startDecoding();
    void showDueFrames();
    // How long this frame may wait for the decoder: not at all in real time.
    VideoDecoder::Clock::time_point waitDeadline();

    RawImageDisplay* output_ = nullptr;
    std::shared_ptr<const WebDownload> download_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::string error_;
    bool playing_ = false;
    bool wantPlay_ = false;
    double clock_ = 0.0;
    double shownSeconds_ = 0.0;
};

}  // namespace engine
