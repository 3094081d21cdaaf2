/*
 * Runs the picture decoder in a background task, over a download kept alive by shared ownership.
 */
#include "engine/media/PictureJob.h"

#include "engine/media/PictureDecoder.h"

namespace engine {

PictureJob::PictureJob(std::shared_ptr<const WebDownload> download, PictureSize bound)
    : download_(std::move(download)),
      bound_(bound),
      task_([this] { picture_ = PictureDecoder::decode(download_->bytes(), bound_); }) {}

}  // namespace engine
