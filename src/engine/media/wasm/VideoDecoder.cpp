/*
 * Decodes a video inside the calls that ask about it: ready and takeDue run Work::step until they
 * can answer, while error only opens the source. Decoded pictures queue in Work::frames until
 * takeDue removes them. The const questions still advance the decoding, since they change the Work
 * behind work_ and not the decoder object itself.
 */
#include "engine/media/VideoDecoder.h"

#include <deque>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"

namespace engine {

// With no worker thread, each question the frame loop asks decodes as far as
// its answer needs, one picture at a time, in the worker's order.
struct VideoDecoder::Work {
    Work(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop, int maxSide)
        : modules(modules), file(std::move(file)), loop(loop), maxSide(maxSide) {}

    void open();
    // One picture more, or the end of the video (a looping one starts over).
    void step();
    void fail(std::string why) {
        error = std::move(why);
        ended = true;
    }
    void startOnce() {
        if (!source && !ended) open();
    }

    ModuleLoader& modules;
    std::vector<std::uint8_t> file;
    bool loop;
    int maxSide;
    // Declared after file and so destroyed before it: the source may read from those bytes for as
    // long as it lives.
    std::unique_ptr<VideoSource> source;
    std::deque<VideoFrame> frames;
    std::string error;
    bool ready = false;
    bool ended = false;
    int picturesThisPass = 0;
};

void VideoDecoder::Work::open() {
    std::string why;
    const VideoCodec* codec = modules.find<VideoCodec>(why);
    if (!codec) return fail(std::move(why));
    source = codec->open(file, maxSide, why);
    if (!source) fail(std::move(why));
}

void VideoDecoder::Work::step() {
    startOnce();
    if (ended) return;
    VideoFrame out;
    const VideoSource::Step next = source->next(out);
    if (next == VideoSource::Step::Failed) return fail("cannot convert the pictures");
    if (next == VideoSource::Step::Picture) {
        ++picturesThisPass;
        frames.push_back(std::move(out));
        ready = true;
        return;
    }
    // Without this check a looping video that holds no pictures would be rewound endlessly inside
    // ready or takeDue.
    if (picturesThisPass == 0) return fail("the video has no pictures");
    if (!loop || !source->rewind()) {
        ended = true;
        return;
    }
    picturesThisPass = 0;
}

VideoDecoder::VideoDecoder(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop,
                           int maxSide)
    : work_(std::make_unique<Work>(modules, std::move(file), loop, maxSide)) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::ready() const {
    while (!work_->ready && !work_->ended) work_->step();
    return work_->ready;
}

std::string VideoDecoder::error() const {
    work_->startOnce();
    return work_->error;
}

bool VideoDecoder::finished() const {
    return work_->ended && work_->frames.empty();
}

bool VideoDecoder::awaitFirstFrame(Clock::time_point) {
    return ready();
}

// Pictures already overtaken are dropped and only the newest due one is returned. With pictures
// due at 0.00, 0.04 and 0.08, a first call at 0.05 returns the second and leaves the third queued,
// which ends the loop. Nothing is returned when none is due.
std::optional<VideoFrame> VideoDecoder::takeDue(double seconds, Clock::time_point) {
    std::optional<VideoFrame> latest;
    Work& work = *work_;
    for (;;) {
        while (!work.frames.empty() && work.frames.front().due <= seconds) {
            latest = std::move(work.frames.front());
            work.frames.pop_front();
        }
        if (!work.frames.empty() || work.ended) break;
        work.step();
    }
    return latest;
}

}  // namespace engine
