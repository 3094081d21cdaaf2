// What a downloaded picture may cost: it is shrunk to the bound it must fit
// (a JPEG partly while decoding), decoded pictures share one memory budget,
// and a progressive JPEG of too many scans is refused before it costs seconds.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/JpegDecoder.h"
#include "engine/media/PictureBudget.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureSize.h"
#include "support/TestJpeg.h"
#include "support/TestPng.h"

namespace engine::test {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

TEST(PictureSizeTest, AFittedSizeKeepsTheShapeAndNeverGrows) {
    struct Case {
        PictureSize size;
        PictureSize bound;
        PictureSize fitted;
    };
    const std::vector<Case> cases{
        {{4096, 4096}, {1080, 1920}, {1080, 1080}}, {{4096, 1024}, {1080, 1920}, {1080, 270}},
        {{1000, 3000}, {1080, 1920}, {640, 1920}},  {{800, 600}, {1080, 1920}, {800, 600}},
        {{4096, 1}, {100, 100}, {100, 1}},          {{300, 200}, {0, 0}, {300, 200}},
        {{300, 200}, {150, 0}, {150, 100}},
    };
    for (const Case& test : cases) {
        const PictureSize fitted = test.size.fittedTo(test.bound);
        EXPECT_EQ(fitted.width, test.fitted.width) << test.size.width << "x" << test.size.height;
        EXPECT_EQ(fitted.height, test.fitted.height) << test.size.width << "x" << test.size.height;
    }
}

// Each shrunk pixel is the mean of the pixels it covers; the picture keeps
// its world size.
TEST(PictureDecoderTest, APictureOverItsBoundIsShrunkToFitIt) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) rgba.insert(rgba.end(), {std::uint8_t(x * 20), 7, 9, 255});
    }
    const std::string png = test_png::encode(8, 4, rgba);
    const auto picture = PictureDecoder::decode(bytesOf(png), {2, 100});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 1);
    EXPECT_EQ(picture->rgba, (std::vector<std::uint8_t>{30, 7, 9, 255, 110, 7, 9, 255}));
    EXPECT_FLOAT_EQ(picture->pixelsPerUnit, 25.0f);
    EXPECT_EQ(PictureDecoder::measure(bytesOf(png)), (PictureSize{8, 4}));
    EXPECT_EQ(PictureDecoder::decode(bytesOf(png), {8, 4})->rgba, rgba);
}

TEST(PictureDecoderTest, AJpegIsShrunkToExactlyItsFittedSize) {
    const std::vector<std::uint8_t> jpeg = test_jpeg::grey(200, 100, 0);
    EXPECT_EQ(PictureDecoder::measure(jpeg), (PictureSize{200, 100}));
    const auto picture = PictureDecoder::decode(jpeg, {30, 30});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 30);
    EXPECT_EQ(picture->height, 15);
    ASSERT_EQ(picture->rgba.size(), 30u * 15u * 4u);
    // The corners: the means of the source's 0..6 and 193..199 by 93..99.
    const auto grey = [&](int x, int y) { return picture->rgba[(y * 30 + x) * 4]; };
    EXPECT_NEAR(grey(0, 0), 2, 3);
    EXPECT_NEAR(grey(29, 14), 146, 3);
}

TEST(JpegDecoderTest, AProgressiveFileOfTooManyScansIsRefused) {
    const std::vector<std::uint8_t> allowed = test_jpeg::grey(64, 64, JpegDecoder::maxScans);
    const std::vector<std::uint8_t> refused = test_jpeg::grey(64, 64, JpegDecoder::maxScans + 1);
    EXPECT_TRUE(PictureDecoder::decode(allowed));
    EXPECT_FALSE(PictureDecoder::decode(refused));
    EXPECT_FALSE(PictureDecoder::decode(test_jpeg::grey(64, 64, 127)));
    // The header alone says nothing of the scans to come.
    EXPECT_EQ(PictureDecoder::measure(refused), (PictureSize{64, 64}));
}

TEST(PictureBudgetTest, PicturesShareTheBudgetAndGiveItBackWhenTheyGo) {
    Log log;
    log.setKeepLines(true);
    constexpr int quarter = 64 * 1024;  // pixels of a quarter MiB
    PictureBudget budget(log, 1024 * 1024);
    const auto picture = [](int pixels) {
        Picture made;
        made.width = pixels;
        made.height = 1;
        made.rgba.assign(static_cast<std::size_t>(pixels) * 4, 1);
        return made;
    };
    auto first = budget.admit(picture(2 * quarter), "https://a.example/1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 2 * quarter);
    auto second = budget.admit(picture(2 * quarter), "https://a.example/2");
    ASSERT_TRUE(second);
    EXPECT_EQ(budget.used(), 1024u * 1024u);
    EXPECT_FALSE(budget.fits(1, "https://a.example/3\n"));
    EXPECT_FALSE(budget.admit(picture(1), "https://a.example/4"));
    ASSERT_EQ(log.lines().size(), 1u);  // one warning for every refusal
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "picture budget of 1 MiB spent: https://a.example/3%0A and any later picture "
              "left out");
    auto shared = first;
    first.reset();
    EXPECT_EQ(budget.used(), 1024u * 1024u);  // still held
    shared.reset();
    EXPECT_EQ(budget.used(), 512u * 1024u);
    EXPECT_TRUE(budget.admit(picture(quarter), "https://a.example/5"));
    EXPECT_EQ(budget.used(), 512u * 1024u);  // that one was let go at once
    EXPECT_FALSE(budget.admit(picture(3 * quarter), "https://a.example/6"));
    EXPECT_TRUE(budget.fits(2 * 1024 * 1024 - 512 * 1024 * 3, "https://a.example/7"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine::test
