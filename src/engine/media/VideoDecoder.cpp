#include "engine/media/VideoDecoder.h"

#include <mutex>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"

namespace engine {

VideoDecoder::VideoDecoder(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop,
                           int maxSide)
    : modules_(modules), file_(std::move(file)), loop_(loop), maxSide_(maxSide) {
    worker_ = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
    stopping_ = true;
    space_.notify_all();
    worker_.join();
}

bool VideoDecoder::ready() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool VideoDecoder::finished() const {
    std::lock_guard lock(mutex_);
    return ended_ && frames_.empty();
}

bool VideoDecoder::awaitFirstFrame(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    progress_.wait_until(lock, deadline, [&] { return ready_ || ended_; });
    return ready_;
}

std::optional<VideoFrame> VideoDecoder::takeDue(double seconds, Clock::time_point deadline) {
    std::optional<VideoFrame> latest;
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!frames_.empty() && frames_.front().due <= seconds) {
            latest = std::move(frames_.front());
            frames_.pop_front();
            space_.notify_all();
        }
        // A frame not yet due is decoded: every frame due by now is taken.
        if (!frames_.empty() || ended_) break;
        if (progress_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return latest;
}

bool VideoDecoder::push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    space_.wait(lock, [&] { return stopping_ || frames_.size() < framesAhead; });
    if (stopping_) return false;
    frames_.push_back(std::move(frame));
    ready_ = true;
    progress_.notify_all();
    return true;
}

void VideoDecoder::fail(std::string why) {
    std::lock_guard lock(mutex_);
    error_ = std::move(why);
    ended_ = true;
    progress_.notify_all();
}

// Opens the video module (on the first decoder's worker, so that no frame
// waits for its libraries to load) and the video, takes every picture, and
// starts over at the end of a looping video. A pass that gave no picture ends
// the loop.
void VideoDecoder::run() {
    std::string why;
    const VideoCodec* codec = modules_.find<VideoCodec>(why);
    if (!codec) return fail(std::move(why));
    const std::unique_ptr<VideoSource> source = codec->open(file_, maxSide_, why);
    if (!source) return fail(std::move(why));
    int picturesThisPass = 0;
    while (!stopping_) {
        VideoFrame out;
        const VideoSource::Step step = source->next(out);
        if (step == VideoSource::Step::Failed) return fail("cannot convert the pictures");
        if (step == VideoSource::Step::Picture) {
            ++picturesThisPass;
            if (!push(std::move(out))) return;
            continue;
        }
        if (picturesThisPass == 0) return fail("the video has no pictures");
        if (!loop_ || !source->rewind()) break;
        picturesThisPass = 0;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    progress_.notify_all();
}

}  // namespace engine
