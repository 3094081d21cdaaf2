// One video being decoded, as the video module gives it to the decoder's
// worker: the pictures of a pass one by one, scaled to fit a size limit, and
// a rewind for looping.
#pragma once

#include "engine/media/VideoFrame.h"

namespace engine {

class VideoSource {
public:
    enum class Step { Picture, PassEnded, Failed };

    virtual ~VideoSource() = default;

    // The next picture of this pass into `out` (Picture), the end of the
    // pass, or a picture that could not be converted (Failed).
    virtual Step next(VideoFrame& out) = 0;
    // Starts a new pass from the first picture; its pictures come due after
    // the last pass's. False when the video cannot be rewound.
    virtual bool rewind() = 0;
};

}  // namespace engine
