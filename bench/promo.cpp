// Cross-promotion costs: decoding a downloaded picture, the hostile big ones
// (what the frame loop still pays for one, its header, and what the
// background task pays), decoding the test clip's frames on the video worker,
// and one feed parse with its sections.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ModuleLoader.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/VideoDecoder.h"
#include "promo/PromotionFeed.h"
#include "support/TestJpeg.h"
#include "support/TestPng.h"

namespace {

// The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> clipBytes() {
    std::ifstream in(SNAKEGRID_SOURCE_DIR "/tests/data/promo-clip.mp4", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void DecodePromotionPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4));
    // The cast wraps at 256, so index 37 stores 3 (259 - 256). The pattern repeats after 256
    // bytes, which is 64 pixels.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    const std::string png = test_png::encode(side, side, rgba);
    // Only a view of png's storage, so png has to stay alive and unchanged while the loop runs.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    for (auto _ : state) benchmark::DoNotOptimize(engine::PictureDecoder::decode(bytes));
    // Counts the compressed PNG bytes, not the decoded pixels, so the reported rate also depends
    // on how well the pattern compresses.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * png.size()));
}
BENCHMARK(DecodePromotionPicture)->Arg(256)->Arg(1024);

std::vector<std::uint8_t> bigPng() {
    std::ifstream in(SNAKEGRID_SOURCE_DIR "/tests/data/grey-4096.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 4096x4096 picture: its header on the frame loop; its decoding, shrunk to
// a 1080x1920 window, on a background task.
void MeasureBigPicture(benchmark::State& state) {
    const std::vector<std::uint8_t> png = bigPng();
    for (auto _ : state) benchmark::DoNotOptimize(engine::PictureDecoder::measure(png));
}
BENCHMARK(MeasureBigPicture)->Unit(benchmark::kMicrosecond);

void DecodeBigPictureForTheWindow(benchmark::State& state) {
    const std::vector<std::uint8_t> png = bigPng();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PictureDecoder::decode(png, {1080, 1920}));
}
BENCHMARK(DecodeBigPictureForTheWindow)->Unit(benchmark::kMillisecond);

// A 4096x4096 progressive grey JPEG of as many scans as the decoder takes,
// and of one more (refused once the scan past the limit begins).
void DecodeProgressiveJpeg(benchmark::State& state) {
    const std::vector<std::uint8_t> jpeg =
        test_jpeg::grey(4096, 4096, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PictureDecoder::decode(jpeg, {1080, 1920}));
}
BENCHMARK(DecodeProgressiveJpeg)->Arg(64)->Arg(65)->Unit(benchmark::kMillisecond);

// The clip's ten frames, one pass, taken as fast as the worker gives them.
void DecodeVideoClip(benchmark::State& state) {
    const std::vector<std::uint8_t> clip = clipBytes();
    engine::ModuleLoader modules;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A new decoder for each pass, since a finished one ends the loop below at once; its setup
        // and teardown are therefore part of the measured time.
        engine::VideoDecoder decoder(modules, clip, false, 720);
        // Polls without sleeping: when takeDue has nothing to give, the loop simply asks again.
        // The error test is needed as well, or a clip that fails to decode could keep the loop
        // running forever.
        while (!decoder.finished() && decoder.error().empty()) {
            if (decoder.takeDue(1e9)) ++frames;
        }
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(DecodeVideoClip)->Unit(benchmark::kMillisecond);

// The text is built before the timed loop, so only the parse is measured. It has ten numbered
// picture and link pairs on one element and a single pair on a second one.
void ParsePromotionFeed(benchmark::State& state) {
    std::string feed = "<GameData><moregames";
    for (int n = 1; n <= 10; ++n) {
        feed += " mgImgLink" + std::to_string(n) + "=\"https://cdn.example/p" + std::to_string(n) +
                ".png\" mgLinkto" + std::to_string(n) + "=\"https://store.example/" +
                std::to_string(n) + "\"";
    }
    feed += "/><iconpromo iconimg1=\"https://cdn.example/i.mp4\" iconLinkto1=\"x\"/></GameData>";
    for (auto _ : state) benchmark::DoNotOptimize(PromotionFeed::parse(feed));
}
BENCHMARK(ParsePromotionFeed);

}  // namespace
