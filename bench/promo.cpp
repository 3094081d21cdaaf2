// Cross-promotion costs: decoding a downloaded picture, decoding the test
// clip's frames on the video worker, and one feed parse with its sections.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ModuleLoader.h"
#include "engine/PictureDecoder.h"
#include "engine/VideoDecoder.h"
#include "promo/PromotionFeed.h"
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
