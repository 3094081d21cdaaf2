// The video module's entry object: FFmpeg's decoding behind VideoCodec.
#pragma once

#include "engine/media/VideoCodec.h"

namespace engine {

class FfmpegVideoCodec final : public VideoCodec {
public:
    std::unique_ptr<VideoSource> open(const std::vector<std::uint8_t>& file, int maxSide,
                                      std::string& error) const override;
};

}  // namespace engine
