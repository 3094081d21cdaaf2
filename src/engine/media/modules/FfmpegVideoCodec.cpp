#include "engine/media/modules/FfmpegVideoCodec.h"

#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

#include "engine/media/modules/FfmpegVideoSource.h"

namespace engine {

std::unique_ptr<VideoSource> FfmpegVideoCodec::open(const std::vector<std::uint8_t>& file,
                                                    int maxSide, std::string& error) const {
    // The player reports failures in the game's log; FFmpeg's own go nowhere.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    auto source = std::make_unique<FfmpegVideoSource>();
    error = source->open(file, maxSide);
    if (!error.empty()) return nullptr;
    return source;
}

}  // namespace engine

// The module's one entry, looked up by ModuleLoader.
extern "C" __attribute__((visibility("default"))) const engine::VideoCodec*
snakegrid_video_codec_v1() {
    static const engine::FfmpegVideoCodec codec;
    return &codec;
}
