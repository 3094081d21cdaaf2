/*
 * Brings a video from its web address to a display in steps driven by the frame tick. A finished
 * download is handed to a decoder, and once that has a first frame the clock runs and due frames
 * go to the display. The player holds a download or a decoder, not both at once. Playing may be
 * asked for before either is ready: the wish is remembered and a later tick acts on it.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/FramePacing.h"
#include "engine/core/NumberText.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebDownloader.h"
#include "engine/ui/RawImageDisplay.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// On the first frame, so that whoever added the player has set its fields.
void VideoPlayer::setUp() {
    if (!playOnAwake) return;
    prepare();
    play();
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::enableAudioTrack(int, bool) {}

void VideoPlayer::prepare() {
    // A repeated call changes nothing while a download or decoder exists. A failed player stays
    // failed, since stop() leaves error_ set.
    if (download_ || decoder_ || failed()) return;
    if (source != Source::Url || url.empty()) return fail("no video address");
    download_ = runtime().downloads().start(url);
}

bool VideoPlayer::isPrepared() const {
    return decoder_ && decoder_->ready();
}

void VideoPlayer::play() {
    prepare();
    wantPlay_ = true;
    if (isPrepared()) playing_ = true;
}

void VideoPlayer::stop() {
    wantPlay_ = false;
    playing_ = false;
    decoder_.reset();
    download_.reset();
    // Back to zero, so that playing again after a stop starts from the first frame's time.
    clock_ = 0.0;
    shownSeconds_ = 0.0;
}

void VideoPlayer::fail(const std::string& why) {
    if (failed()) return;
    // failed() tests for empty text, so an empty reason must be replaced or the failure would not
    // count as one.
    error_ = why.empty() ? "unknown error" : why;
    playing_ = false;
    runtime().log().warning("video " + printableText(url) +
                            " cannot be played: " + printableText(error_));
}

void VideoPlayer::startDecoding() {
    // Moving it out leaves download_ null on every path below, so the next tick does not start
    // decoding again.
    const auto download = std::move(download_);
    if (download->failed()) return fail(download->error());
    decoder_ =
        std::make_unique<VideoDecoder>(runtime().modules(), download->bytes(), isLooping, maxSide);
    // In lockstep the first picture is ready on this frame, or the video
    // fails on it (a decoding error is reported by the tick).
    const FramePacing& pacing = runtime().pacing();
    if (!pacing.lockstep || decoder_->awaitFirstFrame(waitDeadline())) return;
    if (!decoder_->error().empty()) return;
    decoder_.reset();
    fail("no picture within " + numberText(pacing.preparationBoundSeconds) + " s");
}

VideoDecoder::Clock::time_point VideoPlayer::waitDeadline() {
    const FramePacing& pacing = runtime().pacing();
    if (!pacing.lockstep) return {};
    return deadlineAfter(pacing.preparationBoundSeconds);
}

void VideoPlayer::tick() {
    if (download_ && download_->done()) startDecoding();
    if (!decoder_) return;
    // `why` is a copy of the text, so it can still be reported after the decoder is gone.
    if (const std::string why = decoder_->error(); !why.empty()) {
        decoder_.reset();
        return fail(why);
    }
    if (wantPlay_ && !playing_ && decoder_->ready()) playing_ = true;
    // Its pictures come with the clock, not with a routine's wait.
    if (wantPlay_ && !decoder_->finished()) runtime().requestNextFrame();
    if (!playing_) return;
    // The clock moves before frames are taken, so a frame that falls due within this step is shown
    // on this tick.
    clock_ += frameTime();
    showDueFrames();
    if (decoder_->finished()) playing_ = false;
}

void VideoPlayer::showDueFrames() {
    // When several frames fell due since the last tick, only the latest is shown; the earlier ones
    // are dropped.
    std::optional<VideoFrame> latest = decoder_->takeDue(clock_, waitDeadline());
    if (!latest) return;
    shownSeconds_ = latest->seconds;
    if (output_) output_->setPixels(latest->width, latest->height, std::move(latest->rgba));
}

}  // namespace engine
