// Lockstep pacing on the promotion path, as a headless run plays it: with a
// server that answers late and a video decoder made slow on purpose, every
// download, the saved video, the video's preparation and each picture it shows
// land on the same frames as with neither; a decoder stuck past the bound
// fails the video on the frame its decoding began.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "PromoFixture.h"
#include "engine/ui/RawImageDisplay.h"
#include "support/TestData.h"

namespace {

std::atomic<int> openingDelayMs{0};
std::atomic<int> pictureDelayMs{0};

void sleepFor(const std::atomic<int>& milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds.load()));
}

// FFmpeg's own definition of `name` in `library`, which the video module
// has loaded by the time it calls one of the stand-ins below.
template <class Function>
Function realFunction(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) std::abort();
    return reinterpret_cast<Function>(dlsym(handle, name));
}

}  // namespace

// The slow worker of a loaded machine, made on purpose: defined in the test
// program and exported from it (tests/CMakeLists.txt), these take the place
// of FFmpeg's functions for the video module's calls to open a video and to
// convert each picture, hold them back, and hand on to FFmpeg's own.
extern "C" int avformat_open_input(AVFormatContext** format, const char* url,
                                   const AVInputFormat* input, AVDictionary** options) {
    static const auto real = realFunction<decltype(&avformat_open_input)>(
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "avformat_open_input");
    sleepFor(openingDelayMs);
    return real(format, url, input, options);
}

extern "C" int sws_scale(SwsContext* context, const std::uint8_t* const source[],
                         const int sourceStride[], int sliceY, int sliceHeight,
                         std::uint8_t* const target[], const int targetStride[]) {
    static const auto real = realFunction<decltype(&sws_scale)>(
        "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "sws_scale");
    sleepFor(pictureDelayMs);
    return real(context, source, sourceStride, sliceY, sliceHeight, target, targetStride);
}

namespace {

using namespace std::chrono_literals;

const std::string clip = readTestData("promo-clip.mp4");

struct Slowness {
    std::string name;
    std::chrono::milliseconds server{0};
    int opening = 0;
    int picture = 0;
};

// Where each step of the promotion path landed.
struct Landing {
    std::vector<long> frames;
    // The video display's picture count after each frame of play.
    std::vector<unsigned> shown;
};

class LockstepPacing : public PromoFixture {
protected:
    ~LockstepPacing() override {
        openingDelayMs = 0;
        pictureDelayMs = 0;
    }

    void serveAll(std::chrono::milliseconds delay) {
        const auto serve = [&](const std::string& path, const std::string& body, const char* type) {
            server.serve(path, LocalHttpServer::Response{body, 200, type, delay});
            sizes_[path] = body.size();
        };
        serve("/first.png", test_png::plain(8, 6, 210, 10, 20), "image/png");
        serve("/second.png", test_png::plain(8, 6, 120, 10, 20), "image/png");
        serve("/clip.mp4", clip, "video/mp4");
        serve("/norvale.xml",
              "<GameData><moregames mgImgLink1=\"" + at("/first.png") + "\" mgImgLink2=\"" +
                  at("/second.png") +
                  "\" mgLinkto1=\"https://store.example/first\""
                  " mgLinkto2=\"https://store.example/second\"/><iconpromo iconimg1=\"" +
                  at("/clip.mp4") + "\" iconLinkto1=\"https://store.example/icon\"/></GameData>",
              "text/xml");
    }

    // Loads the feed, saves the video, goes back to the home screen and plays
    // the video there, in fixed numbers of frames.
    Landing play(const Slowness& slowness) {
        std::filesystem::remove_all(dataFolder());
        serveAll(slowness.server);
        openingDelayMs = slowness.opening;
        pictureDelayMs = slowness.picture;
        start();
        frames(90);
        runtime().loadScene(0);
        frames(5);
        Landing landing;
        const auto* display = object("VideoXML")->getComponent<engine::RawImageDisplay>();
        for (int i = 0; i < 40; ++i) {
            frames(1);
            landing.shown.push_back(display->version);
        }
        for (const char* path : {"/norvale.xml", "/first.png", "/second.png", "/clip.mp4"}) {
            landing.frames.push_back(frameOf("download " + at(path)));
            landing.frames.push_back(frameOf(doneLine(path)));
        }
        for (const char* line : {"File Saved!", "Done Preparing Video", "Playing Video"})
            landing.frames.push_back(frameOf(line));
        return landing;
    }

    std::string doneLine(const std::string& path) {
        return "download done " + at(path) + " " + std::to_string(sizes_[path]) + " ";
    }
    long lastFrameOf(const std::string& text) {
        long found = -1;
        for (const engine::LogLine& line : runtime().log().lines()) {
            if (line.text == text) found = line.frame;
        }
        return found;
    }

private:
    std::map<std::string, std::size_t> sizes_;
};

TEST_F(LockstepPacing, EveryStepLandsOnTheSameFrameHoweverSlowTheServerAndTheDecoder) {
    const Landing prompt = play({"Prompt"});
    for (long frame : prompt.frames) EXPECT_GE(frame, 0);
    EXPECT_GT(prompt.shown.back(), prompt.shown.front()) << "the video did not move on";
    const std::vector<Slowness> cases{
        {"LateServer", 300ms},
        {"SlowOpening", 0ms, 300},
        {"SlowPictures", 0ms, 0, 25},
    };
    for (const Slowness& slowness : cases) {
        const Landing slow = play(slowness);
        EXPECT_EQ(slow.frames, prompt.frames) << slowness.name;
        EXPECT_EQ(slow.shown, prompt.shown) << slowness.name;
    }
}

TEST_F(LockstepPacing, ADecoderStuckPastTheBoundFailsTheVideoOnTheFrameItBegan) {
    settings.pacing.preparationBoundSeconds = 0.2;
    openingDelayMs = 800;
    serveAll(0ms);
    start();
    ASSERT_TRUE(runUntil([&] { return iconsLoaded(); }));
    runtime().loadScene(0);
    frames(10);
    const std::string warning =
        "video " + at("/clip.mp4") + " cannot be played: no picture within 0.2 s";
    EXPECT_TRUE(logged(warning));
    EXPECT_EQ(levelOf(warning), engine::LogLevel::Warning);
    // The video's download comes in on the frame that builds the home screen;
    // the player starts decoding on the next.
    EXPECT_EQ(frameOf(warning), lastFrameOf("scene start 0 Home") + 1);
    EXPECT_FALSE(logged("Done Preparing Video"));
}

// Without the video module (the web module beside it) the video fails the
// way an unplayable one does, on the frame its decoding began, with the
// module's path and the loader's reason; the home screen goes on.
TEST_F(LockstepPacing, WithoutTheVideoModuleTheVideoFailsOnTheFrameItBegan) {
    const std::filesystem::path modules = dataFolder().parent_path() / "modules";
    std::filesystem::create_directories(modules);
    std::filesystem::create_symlink(SNAKEGRID_BINARY_DIR "/snakegrid-web.so",
                                    modules / "snakegrid-web.so");
    settings.moduleFolder = modules;
    serveAll(0ms);
    start();
    ASSERT_TRUE(runUntil([&] { return iconsLoaded(); }));
    runtime().loadScene(0);
    frames(10);
    const std::string warning = "video " + at("/clip.mp4") +
                                " cannot be played: module snakegrid-video not loaded: " +
                                (modules / "snakegrid-video.so").string() +
                                ": cannot open shared object file: No such file or directory";
    EXPECT_EQ(levelOf(warning), engine::LogLevel::Warning);
    EXPECT_EQ(frameOf(warning), lastFrameOf("scene start 0 Home") + 1);
    EXPECT_FALSE(logged("Done Preparing Video"));
    const long before = runtime().frameCount();
    frames(60);
    EXPECT_EQ(runtime().frameCount(), before + 60);
    EXPECT_TRUE(object("VideoXML"));
}

}  // namespace
