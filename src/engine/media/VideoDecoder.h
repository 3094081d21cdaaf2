// Decodes a video held in memory on a worker thread into RGBA frames no larger
// than a size limit, with the video module (FFmpeg), which the first decoder's
// worker opens. The frame loop takes the frames that are due; the worker keeps
// a few ready and waits while they are not taken. Sound is not decoded. A
// frame loop in lockstep waits for the worker instead of taking what happens
// to be ready. Without the video module every video fails (error() says why).
// Where there are no threads (wasm32-wasi) the frame loop decodes instead, as
// far as each call needs: the same frames, only decoded later.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    // The decoding and what it hands the frame loop: a worker thread and its
    // locks natively (media/VideoDecoder.cpp), the frame loop's own steps in
    // the wasm build (media/wasm/VideoDecoder.cpp).
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace engine
