// Decodes a video held in memory on a worker thread into RGBA frames no larger
// than a size limit, with the video module (FFmpeg), which the first decoder's
// worker opens. The frame loop takes the frames that are due; the worker keeps
// a few ready and waits while they are not taken. Sound is not decoded. A
// frame loop in lockstep waits for the worker instead of taking what happens
// to be ready. Without the video module every video fails (error() says why).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/VideoFrame.h"

namespace engine {

class ModuleLoader;

class VideoDecoder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t framesAhead = 4;

    // `modules` must outlive the decoder.
    VideoDecoder(ModuleLoader& modules, std::vector<std::uint8_t> file, bool loop, int maxSide);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // True once the first frame is ready.
    bool ready() const;
    // Waits until the first frame is ready or the decoding has failed, until
    // `deadline` at the latest; answers ready().
    bool awaitFirstFrame(Clock::time_point deadline);
    // Why the video cannot be decoded, or empty.
    std::string error() const;
    // True when the last frame of a video that does not loop has been taken.
    bool finished() const;
    // Takes every frame due by `seconds` of playing and answers the latest.
    // Until `deadline` it waits for the worker to decode past `seconds` (or to
    // end), so that the answer does not depend on the worker's speed; with a
    // deadline already past it takes what is there.
    std::optional<VideoFrame> takeDue(double seconds, Clock::time_point deadline = {});

private:
    void run();
    // False once the decoder is being closed.
    bool push(VideoFrame frame);
    void fail(std::string why);

    ModuleLoader& modules_;
    std::vector<std::uint8_t> file_;
    bool loop_;
    int maxSide_;
    mutable std::mutex mutex_;
    std::condition_variable space_;
    std::condition_variable progress_;
    std::deque<VideoFrame> frames_;
    std::string error_;
    bool ready_ = false;
    bool ended_ = false;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
