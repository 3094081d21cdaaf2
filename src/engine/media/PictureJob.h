// One picture decoded off the frame loop: the downloaded bytes go to a
// background task (so in lockstep the frame's poll waits for it, as for a
// download) and the picture, shrunk to its bound, is there once done().
#pragma once

#include <memory>
#include <optional>

#include "engine/core/BackgroundTask.h"
#include "engine/core/Routine.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureSize.h"
#include "engine/net/WebDownload.h"

namespace engine {

class PictureJob {
public:
    PictureJob(std::shared_ptr<const WebDownload> download, PictureSize bound);
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

    bool done() const { return task_.done(); }
    // The decoded picture, or nothing when the bytes are no picture; only
    // once done().
    std::optional<Picture> take() { return std::move(picture_); }

private:
    std::shared_ptr<const WebDownload> download_;
    PictureSize bound_;
    std::optional<Picture> picture_;
    // Last: it is made once the rest is there, and waits for the work to
    // end before the rest goes.
    BackgroundTask task_;
};

// Resumes the routine on the first frame after the picture is decoded.
inline WaitUntil waitFor(std::shared_ptr<const PictureJob> job) {
    return waitUntil([job = std::move(job)] { return job->done(); });
}

}  // namespace engine
