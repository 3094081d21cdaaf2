/*
 * Joins a worker thread and the frame loop through a bounded queue of frames. The worker opens the
 * codec, pulls pictures from the source and pushes them, sleeping on `space` while the queue is
 * full. The frame loop pops frames by their due time and sleeps on `progress` when its deadline
 * lets it wait. One mutex guards the queue, the error text and the ready and ended flags; the stop
 * flag is atomic, as the worker also reads it without the lock.
 */
#include "engine/media/VideoDecoder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"

namespace engine {

struct VideoDecoder::Work {
    Work(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop, int maxSide)
        : modules(modules), file(std::move(file)), loop(loop), maxSide(maxSide) {}

    void run();
    // False once the decoder is being closed.
    bool push(VideoFrame frame);
    void fail(std::string why);

    ModuleLoader& modules;
    // Held here because the source reads from it for as long as the worker runs.
    std::vector<std::uint8_t> file;
    bool loop;
    int maxSide;
    mutable std::mutex mutex;
    std::condition_variable space;
    std::condition_variable progress;
    std::deque<VideoFrame> frames;
    std::string error;
    // Set with the first frame and not cleared again, so it stays true when the queue runs empty.
    bool ready = false;
    bool ended = false;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

VideoDecoder::VideoDecoder(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop,
                           int maxSide)
    : work_(std::make_unique<Work>(modules, std::move(file), loop, maxSide)) {
    // The worker uses a raw pointer: Work keeps its address on the heap, and the destructor joins
    // the thread before Work is freed.
    work_->worker = std::thread([work = work_.get()] { work->run(); });
}

VideoDecoder::~VideoDecoder() {
    work_->stopping = true;
    work_->space.notify_all();
    work_->worker.join();
}

bool VideoDecoder::ready() const {
    std::lock_guard lock(work_->mutex);
    return work_->ready;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(work_->mutex);
    return work_->error;
}

bool VideoDecoder::finished() const {
    std::lock_guard lock(work_->mutex);
    return work_->ended && work_->frames.empty();
}

bool VideoDecoder::awaitFirstFrame(Clock::time_point deadline) {
    std::unique_lock lock(work_->mutex);
    // Testing `ended` too lets a video that fails before its first frame answer at once instead of
    // holding the caller until the deadline.
    work_->progress.wait_until(lock, deadline, [&] { return work_->ready || work_->ended; });
    return work_->ready;
}

std::optional<VideoFrame> VideoDecoder::takeDue(double seconds, Clock::time_point deadline) {
    std::optional<VideoFrame> latest;
    Work& work = *work_;
    std::unique_lock lock(work.mutex);
    for (;;) {
        // With frames due at 0.00, 0.04 and 0.08 and `seconds` at 0.05, the first two are popped,
        // the one due at 0.04 is answered and the last stays queued.
        while (!work.frames.empty() && work.frames.front().due <= seconds) {
            latest = std::move(work.frames.front());
            work.frames.pop_front();
            work.space.notify_all();
        }
        // A frame not yet due is decoded: every frame due by now is taken.
        if (!work.frames.empty() || work.ended) break;
        // A wake-up only says that something changed, so the loop drains and tests the queue
        // again.
        if (work.progress.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return latest;
}

bool VideoDecoder::Work::push(VideoFrame frame) {
    std::unique_lock lock(mutex);
    // Holding the worker at framesAhead queued frames bounds the memory that decoded pictures
    // take.
    space.wait(lock, [&] { return stopping || frames.size() < framesAhead; });
    if (stopping) return false;
    frames.push_back(std::move(frame));
    ready = true;
    progress.notify_all();
    return true;
}

// Frames already queued are left in place, so finished() stays false until they are taken.
void VideoDecoder::Work::fail(std::string why) {
    std::lock_guard lock(mutex);
    error = std::move(why);
    ended = true;
    progress.notify_all();
}

// Opens the video module (on the first decoder's worker, so that no frame
// waits for its libraries to load) and the video, takes every picture, and
// starts over at the end of a looping video. A pass that gave no picture ends
// the loop.
void VideoDecoder::Work::run() {
    std::string why;
    const VideoCodec* codec = modules.find<VideoCodec>(why);
    if (!codec) return fail(std::move(why));
    const std::unique_ptr<VideoSource> source = codec->open(file, maxSide, why);
    if (!source) return fail(std::move(why));
    int picturesThisPass = 0;
    while (!stopping) {
        VideoFrame out;
        const VideoSource::Step step = source->next(out);
        if (step == VideoSource::Step::Failed) return fail("cannot convert the pictures");
        if (step == VideoSource::Step::Picture) {
            ++picturesThisPass;
            if (!push(std::move(out))) return;
            continue;
        }
        // Without this a looping video that yields nothing would rewind forever.
        if (picturesThisPass == 0) return fail("the video has no pictures");
        // A rewind that fails ends the video like a normal last pass, with no error set.
        if (!loop || !source->rewind()) break;
        picturesThisPass = 0;
    }
    std::lock_guard lock(mutex);
    ended = true;
    progress.notify_all();
}

}  // namespace engine
