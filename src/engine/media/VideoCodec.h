// The video module's entry: opens videos held in memory. The module (built
// with the game, see ModuleLoader) answers it from the function named by
// entrySymbol; its name carries the interface's version.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/VideoSource.h"

namespace engine {

class VideoCodec {
public:
    static constexpr const char* moduleName = "snakegrid-video";
    static constexpr const char* entrySymbol = "snakegrid_video_codec_v1";

    // A source reading `file`, which must outlive it, with pictures no larger
    // than `maxSide`; or nullptr with `error` saying why the file is no video.
    virtual std::unique_ptr<VideoSource> open(const std::vector<std::uint8_t>& file, int maxSide,
                                              std::string& error) const = 0;

protected:
    ~VideoCodec() = default;
};

}  // namespace engine
