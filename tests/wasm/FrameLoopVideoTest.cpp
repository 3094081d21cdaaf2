// The wasm build's video decoder (engine/media/wasm/VideoDecoder.cpp), built
// natively into this program in place of the threaded one, on a codec linked
// in with ModuleLoader::provide: the frame loop decodes as far as each call
// needs and takes the same frames the worker would hand it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ModuleLoader.h"
#include "engine/media/VideoCodec.h"
#include "engine/media/VideoDecoder.h"

namespace engine {
namespace {

// A video of `pictures` frames at 10 per second; a file starting with 'x' is
// no video, one starting with 'e' has no pictures.
class CountingSource : public VideoSource {
public:
    CountingSource(int pictures, int& steps) : pictures_(pictures), steps_(steps) {}
    Step next(VideoFrame& out) override {
        ++steps_;
        if (at_ == pictures_) return Step::PassEnded;
        out.width = 1;
        out.height = 1;
        out.rgba = {static_cast<std::uint8_t>(at_), 0, 0, 255};
        out.seconds = at_ * 0.1;
        out.due = (pass_ * pictures_ + at_) * 0.1;
        ++at_;
        return Step::Picture;
    }
    bool rewind() override {
        at_ = 0;
        ++pass_;
        return true;
    }

private:
    int pictures_;
    int& steps_;
    int at_ = 0;
    int pass_ = 0;
};

int steps = 0;

class CountingCodec : public VideoCodec {
public:
    std::unique_ptr<VideoSource> open(const std::vector<std::uint8_t>& file, int,
                                      std::string& error) const override {
        if (file.empty() || file[0] == 'x') {
            error = "not a video";
            return nullptr;
        }
        return std::make_unique<CountingSource>(file[0] == 'e' ? 0 : file.size(), steps);
    }
};

const VideoCodec* countingCodec() {
    static const CountingCodec codec;
    return &codec;
}

class FrameLoopVideoTest : public ::testing::Test {
protected:
    FrameLoopVideoTest() {
        modules.provide<VideoCodec>(&countingCodec);
        steps = 0;
    }
    // A video of `pictures` frames (the file's size).
    static std::vector<std::uint8_t> video(std::size_t pictures) {
        return std::vector<std::uint8_t>(pictures, 'v');
    }
    ModuleLoader modules;
};

TEST_F(FrameLoopVideoTest, NothingIsDecodedUntilAsked) {
    VideoDecoder decoder(modules, video(5), false, 64);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(decoder.ready());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(decoder.error().empty());
}

TEST_F(FrameLoopVideoTest, TakesTheLatestDueFrameAndDecodesOnlyOnePast) {
    VideoDecoder decoder(modules, video(5), false, 64);
    const auto first = decoder.takeDue(0.0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgba[0], 0);
    const auto third = decoder.takeDue(0.25);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->rgba[0], 2);
    EXPECT_EQ(steps, 4);  // pictures 0..3: the one after the due time waits
    EXPECT_FALSE(decoder.takeDue(0.25));
    EXPECT_FALSE(decoder.finished());
    const auto last = decoder.takeDue(10.0);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->rgba[0], 4);
    EXPECT_TRUE(decoder.finished());
}

TEST_F(FrameLoopVideoTest, ALoopingVideoGoesOnWithLaterDueTimes) {
    VideoDecoder decoder(modules, video(3), true, 64);
    const auto frame = decoder.takeDue(0.45);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rgba[0], 1);  // picture 1 of the second pass, due at 0.4
    EXPECT_DOUBLE_EQ(frame->due, 0.4);
    EXPECT_FALSE(decoder.finished());
}

TEST_F(FrameLoopVideoTest, FailuresEndTheVideoWithTheirReason) {
    struct Case {
        std::vector<std::uint8_t> file;
        std::string error;
    };
    const Case cases[] = {{{'x'}, "not a video"}, {{'e'}, "the video has no pictures"}};
    for (const Case& c : cases) {
        VideoDecoder decoder(modules, c.file, true, 64);
        EXPECT_FALSE(decoder.ready());
        EXPECT_EQ(decoder.error(), c.error);
        EXPECT_FALSE(decoder.takeDue(1.0));
        EXPECT_TRUE(decoder.finished());
    }
}

TEST_F(FrameLoopVideoTest, WithoutTheModuleTheVideoFails) {
    ModuleLoader none("/nonexistent-module-folder");
    VideoDecoder decoder(none, video(3), false, 64);
    EXPECT_FALSE(decoder.ready());
    EXPECT_NE(decoder.error().find("module snakegrid-video not loaded"), std::string::npos)
        << decoder.error();
}

}  // namespace
}  // namespace engine
