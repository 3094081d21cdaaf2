// Video module: any downloaded bytes either are refused as no playable video
// or decode, over two passes, into pictures within the display limit whose
// pixels cover them exactly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Opens the input bytes as a video, decodes it, rewinds and decodes it again, checking the size
// and byte count of each picture. Both limits keep a single input short: maxSide goes to the codec
// and to the picture check, maxPictures bounds the two passes together.
constexpr int maxSide = 64;
constexpr int maxPictures = 16;

const engine::VideoCodec& codec() {
    // Static, so the loader lasts as long as the codec pointer got from it; the search runs once,
    // on the first input.
    static engine::ModuleLoader modules;
    static const engine::VideoCodec* found = [] {
        std::string error;
        const engine::VideoCodec* codec = modules.find<engine::VideoCodec>(error);
        fuzz::require(codec != nullptr, error);
        return codec;
    }();
    return *found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    std::string error;
    const std::unique_ptr<engine::VideoSource> source = codec().open(file, maxSide, error);
    if (!source) {
        fuzz::require(!error.empty(), "a refused video without a reason");
        return 0;
    }
    // Counted over both passes: a video of 10 pictures gives 10 in the first and at most 6 in the
    // second.
    int pictures = 0;
    for (int pass = 0; pass < 2 && pictures < maxPictures; ++pass) {
        if (pass > 0 && !source->rewind()) break;
        engine::VideoFrame frame;
        while (pictures < maxPictures) {
            const engine::VideoSource::Step step = source->next(frame);
            if (step != engine::VideoSource::Step::Picture) break;
            fuzz::requirePicture(frame.width, frame.height, frame.rgba.size(), maxSide);
            ++pictures;
        }
    }
    return 0;
}
