// The video module's decoding of downloaded files: the codecs promotion
// videos come in, pictures of odd widths that FFmpeg's scaler writes in whole
// blocks, and files in other codecs refused before any decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"
#include "support/TestData.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

const fs::path videoInputs =
    fs::path(SNAKEGRID_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / "video";

// Converts char by char, so bytes above 127 come out as their unsigned values.
std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    const std::string text = readFile(path);
    return {text.begin(), text.end()};
}

// The loader is static, so it lives on after the call and the returned reference can be used by
// later tests. If the module is not found, the exception carries the loader's reason into the
// failed test.
const VideoCodec& codec() {
    static ModuleLoader modules;
    std::string error;
    const VideoCodec* found = modules.find<VideoCodec>(error);
    if (!found) throw std::runtime_error(error);
    return *found;
}

// Each picture is exactly its size, and nothing is written past its pixels:
// the bytes after them (the picture's own spare capacity) keep their marks.
TEST(VideoSourceTest, OddWidthsDecodeWithinTheirPictures) {
    struct Clip {
        std::string file;
        int width;
        int height;
    };
    // None of these widths is a multiple of eight, so a row written in whole blocks of that size
    // would run past its end.
    const std::vector<Clip> clips{{"h264-30x30.mp4", 30, 30},
                                  {"h264-62x8.mp4", 62, 8},
                                  {"vp8-6x7.webm", 6, 7},
                                  {"vp8-30x31.webm", 30, 31},
                                  {"vp9-14x15.webm", 14, 15}};
    constexpr std::size_t spare = 256;
    constexpr std::uint8_t mark = 0xA5;
    for (const Clip& clip : clips) {
        const std::vector<std::uint8_t> file = bytesOf(videoInputs / clip.file);
        std::string error;
        const std::unique_ptr<VideoSource> source = codec().open(file, 720, error);
        ASSERT_TRUE(source) << clip.file << ": " << error;
        const std::size_t size = static_cast<std::size_t>(clip.width) * clip.height * 4;
        int pictures = 0;
        for (;;) {
            VideoFrame frame;
            frame.rgba.assign(size + spare, mark);
            // Emptying the vector keeps its storage and the marks in it. The decoder can then grow
            // it to the picture's size without allocating, and the marks behind the pixels stay in
            // place to be checked.
            frame.rgba.resize(0);
            const std::uint8_t* const start = frame.rgba.data();
            const VideoSource::Step step = source->next(frame);
            // The loop ends on whatever is not a picture, and the check tells a regular end of the
            // clip from a failure.
            if (step != VideoSource::Step::Picture) {
                EXPECT_EQ(step, VideoSource::Step::PassEnded) << clip.file;
                break;
            }
            ++pictures;
            EXPECT_EQ(frame.width, clip.width) << clip.file;
            EXPECT_EQ(frame.height, clip.height) << clip.file;
            // Both are fatal on purpose: with another size or other storage, the pointer below
            // would not lead to the marks.
            ASSERT_EQ(frame.rgba.size(), size) << clip.file;
            ASSERT_EQ(frame.rgba.data(), start) << clip.file;  // the same storage
            const std::uint8_t* past = start + size;
            const auto written =
                std::count_if(past, past + spare, [](std::uint8_t byte) { return byte != mark; });
            EXPECT_EQ(written, 0) << clip.file << " picture " << pictures;
            EXPECT_EQ(frame.rgba[3], 255) << clip.file;  // opaque
        }
        // The comparison adds 1 for the one clip of three pictures; the others have two.
        EXPECT_EQ(pictures, 2 + (clip.file == "h264-30x30.mp4")) << clip.file;
    }
}

TEST(VideoSourceTest, OnlyH264Vp8AndVp9AreDecoded) {
    std::string error;
    const std::vector<std::uint8_t> mpeg4 =
        bytesOf(fs::path(SNAKEGRID_SOURCE_DIR) / "tests" / "data" / "mpeg4-visual.mp4");
    // Without this, an empty file would be refused as well and the test would say nothing about
    // the codec.
    ASSERT_FALSE(mpeg4.empty());
    EXPECT_FALSE(codec().open(mpeg4, 720, error));
    EXPECT_EQ(error, "not an H.264, VP8 or VP9 video");
    // The counterpart: an H.264 file opened with the same arguments is accepted, so the refusal
    // above comes from the file.
    const std::vector<std::uint8_t> h264 = bytesOf(videoInputs / "h264-30x30.mp4");
    EXPECT_TRUE(codec().open(h264, 720, error)) << error;
}

}  // namespace
}  // namespace engine::test
