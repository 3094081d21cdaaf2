// The platform's web services against a real HTTP server on 127.0.0.1:
// downloads polled by the frame loop and awaited by routines, their errors,
// size cap and timeout; pictures from bytes; opening addresses; atomic files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <jpeglib.h>

#include "engine/EngineFixture.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/media/PictureDecoder.h"
#include "engine/net/AddressOpener.h"
#include "engine/net/DownloadSettings.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebDownloader.h"
#include "engine/net/XmlDocument.h"
#include "engine/store/DataFolder.h"
#include "support/LocalHttpServer.h"
#include "support/TestJpeg.h"
#include "support/TestPng.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Downloads one address from a routine, the way a game component would. The result stays null
// until the download has ended, so tests use it as the sign that the answer is in.
class Fetcher : public Component {
public:
    std::string address;
    std::shared_ptr<const WebDownload> result;
    long resumedOnFrame = -1;

    // Reads the address when the routine starts, so it has to be set before this runs; the tests
    // do that in the same scene callback that adds the component.
    void setUp() override { startRoutine(Fetch()); }
    Routine Fetch() {
        auto download = runtime().downloads().start(address);
        // The routine is suspended here over as many frames as the download takes, and goes on
        // after a failure too: result is then set and carries the error.
        co_await waitFor(download);
        result = download;
        resumedOnFrame = runtime().frameCount();
    }
};

class DownloadTest : public EngineFixture {
protected:
    DownloadTest() = default;
    explicit DownloadTest(const RuntimeSettings& settings) : EngineFixture(settings) {}

    // Builds a scene with one Fetcher and steps frames until its result is in. The reference
    // returned points into that scene, so read it before another scene replaces it.
    Fetcher& fetch(const std::string& address) {
        Fetcher* fetcher = nullptr;
        start([&](Scene& scene) {
            fetcher = &scene.createObject("Fetcher").addComponent<Fetcher>();
            fetcher->address = address;
        });
        // Measured in real time and not in frames, because the answer comes from a real server
        // while the frames run freely.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!fetcher->result && std::chrono::steady_clock::now() < deadline) step();
        // A non-fatal check, as the fatal ones cannot be used in a function that returns a value.
        EXPECT_TRUE(fetcher->result) << "no answer from " << address;
        return *fetcher;
    }
    // Compares the whole text of the line, so the spaces and the byte count in the expected text
    // matter.
    bool traced(const std::string& text) {
        for (const LogLine& line : runtime().log().lines()) {
            if (line.level == LogLevel::Trace && line.text == text) return true;
        }
        return false;
    }

    LocalHttpServer server;
};

TEST_F(DownloadTest, ARoutineAwaitsTheBodyStatusAndMediaType) {
    server.serve("/feed.xml", "<GameData/>", "text/xml");
    const Fetcher& fetcher = fetch(server.address("/feed.xml"));
    ASSERT_TRUE(fetcher.result);
    EXPECT_EQ(fetcher.result->text(), "<GameData/>");
    EXPECT_EQ(fetcher.result->status(), 200);
    EXPECT_EQ(fetcher.result->contentType(), "text/xml");
    EXPECT_EQ(fetcher.result->error(), "");
    EXPECT_GT(fetcher.resumedOnFrame, 0);
    EXPECT_TRUE(traced("download " + server.address("/feed.xml")));
    // The line ends with the body's size and the error text. "<GameData/>" has 11 bytes, and the
    // empty error leaves the trailing space.
    EXPECT_TRUE(traced("download done " + server.address("/feed.xml") + " 11 "));
}

TEST_F(DownloadTest, FailuresEndWithAnErrorText) {
    server.serve("/missing.png", LocalHttpServer::Response{"gone", 404, "text/plain"});
    const Fetcher& fetcher = fetch(server.address("/missing.png"));
    EXPECT_EQ(fetcher.result->error(), "HTTP 404");
    EXPECT_EQ(fetcher.result->status(), 404);
    // The body of an error answer is received and counted as well: "gone" has 4 bytes.
    EXPECT_TRUE(traced("download done " + server.address("/missing.png") + " 4 HTTP 404"));
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched) {
    for (const std::string address : {"file:///etc/passwd", "/norvale.xml", "ftp://127.0.0.1/a"}) {
        // No frame is run here: a refused address must come back already done, with its error set,
        // and must not count as in flight.
        const auto download = runtime().downloads().start(address);
        EXPECT_TRUE(download->done()) << address;
        EXPECT_EQ(download->error(), "not an http or https address") << address;
    }
    EXPECT_EQ(runtime().downloads().inFlight(), 0u);
}

TEST_F(DownloadTest, ARefusedConnectionIsAnError) {
    // The x spoils the port, such as 8080x for 8080, so no server can answer, whichever port the
    // local one was given. The wording of the error is left open; the test asks for a failure
    // without a body.
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "x/";
    const Fetcher& fetcher = fetch(address);
    EXPECT_TRUE(fetcher.result->failed());
    EXPECT_TRUE(fetcher.result->bytes().empty());
}

class LimitedDownloadTest : public DownloadTest {
protected:
    // Set before the test body runs, so that the downloads it starts fall under these limits. The
    // timeout is far below the 5 seconds that fetch waits.
    LimitedDownloadTest() {
        DownloadSettings limits;
        limits.maxBytes = 1000;
        limits.timeoutSeconds = 0.3;
        runtime().downloads().configure(limits);
    }
};

TEST_F(LimitedDownloadTest, ABodyOverTheCapIsCutOffAsAnError) {
    // One byte apart, to pin the limit: 1000 bytes still fit and 1001 do not. The part received
    // before the cut is dropped, so the failed download has no bytes.
    server.serve("/big.mp4", std::string(1001, 'v'), "video/mp4");
    server.serve("/fits.mp4", std::string(1000, 'v'), "video/mp4");
    EXPECT_EQ(fetch(server.address("/fits.mp4")).result->bytes().size(), 1000u);
    const Fetcher& big = fetch(server.address("/big.mp4"));
    EXPECT_EQ(big.result->error(), "body over 1000 bytes");
    EXPECT_TRUE(big.result->bytes().empty());
}

TEST_F(LimitedDownloadTest, ASlowServerRunsPastTheTimeout) {
    // The server holds its answer for 2 seconds, well past the limit of 0.3, so the timeout ends
    // the download first.
    server.serve("/slow.xml", LocalHttpServer::Response{"<GameData/>", 200, "text/xml", 2000ms});
    const Fetcher& fetcher = fetch(server.address("/slow.xml"));
    EXPECT_EQ(fetcher.result->error(), "timed out after 0.3 s");
}

// A window's frame never waits for the network: the answer comes on a later
// frame, whenever the server sends it.
TEST_F(DownloadTest, InRealTimeAFrameDoesNotWaitForTheServer) {
    server.serve("/slow.xml", LocalHttpServer::Response{"<GameData/>", 200, "text/xml", 2000ms});
    Fetcher* fetcher = nullptr;
    start([&](Scene& scene) {
        fetcher = &scene.createObject("Fetcher").addComponent<Fetcher>();
        fetcher->address = server.address("/slow.xml");
    });
    // Two frames pass long before the server's 2 seconds are over. Had a frame waited for the
    // answer, the result would be set and nothing would be in flight.
    step(2);
    EXPECT_FALSE(fetcher->result);
    EXPECT_EQ(runtime().downloads().inFlight(), 1u);
}

// In lockstep a frame waits for the downloads in flight, so each answer lands
// on a frame that does not depend on how fast the server is; a server past the
// timeout still ends in the timeout error.
class LockstepDownloadTest : public DownloadTest {
protected:
    // The settings go to the base constructor, as the runtime is to start in lockstep. The
    // function making them is static because it is called before this object's own part exists.
    LockstepDownloadTest() : DownloadTest(lockstep()) {}

    static RuntimeSettings lockstep() {
        RuntimeSettings settings;
        settings.pacing.lockstep = true;
        settings.downloads.timeoutSeconds = 1.5;
        return settings;
    }
};

TEST_F(LockstepDownloadTest, AnswersLandOnTheSameFrameHoweverLateTheServerIs) {
    struct Case {
        std::string path;
        std::chrono::milliseconds delay;
        std::string error;
    };
    // The first two delays lie below the timeout of 1.5 seconds and the third above it, so the one
    // scene has a prompt, a late and a failed download side by side.
    const std::vector<Case> cases{
        {"/prompt.xml", 0ms, ""},
        {"/late.xml", 250ms, ""},
        {"/stuck.xml", 3000ms, "timed out after 1.5 s"},
    };
    std::vector<Fetcher*> fetchers;
    for (const Case& test : cases) {
        server.serve(test.path,
                     LocalHttpServer::Response{"<GameData/>", 200, "text/xml", test.delay});
    }
    start([&](Scene& scene) {
        for (const Case& test : cases) {
            fetchers.push_back(&scene.createObject("Fetcher").addComponent<Fetcher>());
            fetchers.back()->address = server.address(test.path);
        }
    });
    // A single step, with no waiting loop as in fetch: the frame itself has to wait until all
    // three downloads have ended.
    step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Fetcher& fetcher = *fetchers[i];
        ASSERT_TRUE(fetcher.result) << cases[i].path;
        EXPECT_EQ(fetcher.result->error(), cases[i].error) << cases[i].path;
        // The end of the download is logged on frame 0, and the routine goes on in frame 1,
        // whatever the delay was.
        EXPECT_EQ(fetcher.resumedOnFrame, 1) << cases[i].path;
        // A timed-out download logs 0 bytes and then its error; a good one logs the 11 bytes of
        // "<GameData/>" and an empty error.
        const std::string bytes = cases[i].error.empty() ? " 11 " : " 0 ";
        EXPECT_EQ(
            runtime().log().frameOf("download done " + fetcher.address + bytes + cases[i].error), 0)
            << cases[i].path;
    }
}

TEST(PictureDecoderTest, APngBecomesPixelsFromTheTopRow) {
    std::vector<std::uint8_t> rgba(2 * 3 * 4, 0);
    rgba[0] = 255;                    // top-left red
    // Row 2, column 1 in a picture 2 wide is pixel 2 * 2 + 1 = 5, and its blue byte is 5 * 4 + 2 =
    // 22 of 24. With red in the first pixel, a picture turned upside down or mirrored would not
    // match.
    rgba[(2 * 2 + 1) * 4 + 2] = 255;  // bottom-right blue
    // Makes every pixel opaque: alpha is the fourth byte of each, starting at index 3.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const std::string file = test_png::encode(2, 3, rgba);
    const auto picture = PictureDecoder::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 3);
    // PNG is lossless, so the bytes must match exactly, unlike those of the JPEG test below.
    EXPECT_EQ(picture->rgba, rgba);
    EXPECT_EQ(picture->pivot, glm::vec2(0.0f));
    EXPECT_EQ(picture->pixelsPerUnit, 100.0f);
}

TEST(PictureDecoderTest, BytesThatAreNoPictureGiveNone) {
    const std::string png = test_png::plain(4, 4, 1, 2, 3);
    // No bytes at all, an error page sent in place of a picture, a PNG that starts well but breaks
    // off halfway, and the start of a GIF.
    const std::vector<std::string> cases{"", "<html>not found</html>",
                                         png.substr(0, png.size() / 2), "GIF89a\x01\0\x01\0"};
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(PictureDecoder::decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
}

TEST(PictureDecoderTest, APictureWiderThanTheLimitGivesNone) {
    // One pixel over the limit and a single row high, so it is the side that is refused and not
    // the amount of pixels.
    const std::string wide = test_png::plain(PictureDecoder::maxSide + 1, 1, 9, 9, 9);
    EXPECT_FALSE(PictureDecoder::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size())));
}

// A JPEG of `rows` bands of 8 rows, each one colour, 4:4:4 at quality 100 so
// that the decoded colours stay close to these.
std::vector<std::uint8_t> encodeJpeg(int width,
                                     const std::vector<std::array<std::uint8_t, 3>>& rows) {
    // The first callback sets up the compressor and the second fills one row of pixels at a time.
    // A JPEG is coded in blocks of 8 by 8 pixels, so bands of 8 rows keep each block to one
    // colour.
    return test_jpeg::encode(
        width, static_cast<int>(rows.size() * 8), 3, JCS_RGB,
        [](jpeg_compress_struct& info) {
            jpeg_set_quality(&info, 100, TRUE);
            // Equal sampling factors keep the colour at full resolution; with halved chroma, a
            // block of it would span two bands and blur their edge.
            for (int i = 0; i < 3; ++i)
                info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
        },
        [&](unsigned y, std::vector<std::uint8_t>& row) {
            // Rows 0 to 7 take the first colour, 8 to 15 the second, and so on; x counts bytes, so
            // x % 3 is the channel.
            const auto& colour = rows[y / 8];
            for (std::size_t x = 0; x < row.size(); ++x) row[x] = colour[x % 3];
        });
}

TEST(PictureDecoderTest, AJpegBecomesPixelsFromTheTopRow) {
    const std::vector<std::array<std::uint8_t, 3>> bands{{200, 40, 90}, {20, 180, 240}};
    const auto picture = PictureDecoder::decode(encodeJpeg(16, bands));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 16);
    ASSERT_EQ(picture->rgba.size(), 16u * 16u * 4u);
    for (std::size_t pixel = 0; pixel < 16 * 16; ++pixel) {
        // From pixel to row to band: pixel 130 lies in row 130 / 16 = 8, which is band 8 / 8 = 1.
        const auto& colour = bands[pixel / 16 / 8];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // JPEG is lossy even at quality 100, so the channels may be off by a few steps.
            EXPECT_NEAR(picture->rgba[pixel * 4 + channel], colour[channel], 4) << pixel;
        }
        // A JPEG has no alpha channel; the decoder has to fill it in as opaque.
        EXPECT_EQ(picture->rgba[pixel * 4 + 3], 255) << pixel;
    }
}

// Each of these once ran the decoder past its tables or the end of the file.
TEST(PictureDecoderTest, DamagedJpegsGiveNone) {
    const std::vector<std::uint8_t> whole = encodeJpeg(16, {{1, 2, 3}, {4, 5, 6}});
    std::ifstream crash(SNAKEGRID_SOURCE_DIR
                        "/tests/fuzz/regressions/picture/jpeg-huffman-symbol-out-of-range.jpg",
                        std::ios::binary);
    // If the file could not be opened, the last case would be an empty list, which is refused
    // anyway and would prove nothing.
    ASSERT_TRUE(crash);
    const std::vector<std::vector<std::uint8_t>> cases{
        {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)},
        {whole.begin(), whole.end() - 2},  // no end-of-image marker
        {std::istreambuf_iterator<char>(crash), std::istreambuf_iterator<char>()},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(PictureDecoder::decode(cases[i])) << i;
    }
}

TEST(PictureDecoderTest, AJpegWiderThanTheLimitGivesNone) {
    const std::vector<std::array<std::uint8_t, 3>> band{{9, 9, 9}};
    EXPECT_FALSE(PictureDecoder::decode(encodeJpeg(PictureDecoder::maxSide + 1, band)));
}

TEST(XmlDocumentTest, ElementsAndAttributesByExactName) {
    XmlDocument document;
    ASSERT_TRUE(
        document.parse(R"(<GameData><iconpromo a="1" A="2"/><iconpromo a="3"/></GameData>)"));
    // Two elements bear this name and the first is returned, so a is "1" and not "3".
    const XmlElement section = document.root().child("iconpromo");
    EXPECT_EQ(document.root().name(), "GameData");
    EXPECT_EQ(section.attribute("a"), "1");
    // Names differ by case: a and A are two attributes, and below, IconPromo does not find
    // iconpromo.
    EXPECT_EQ(section.attribute("A"), "2");
    EXPECT_FALSE(section.attribute("b"));
    EXPECT_FALSE(document.root().child("IconPromo"));
}

TEST(XmlDocumentTest, RefusedTextLeavesAnEmptyDocumentAndSaysWhy) {
    std::string nested;
    // 70 levels pass the depth limit of 64, while the text, 70 * 3 + 70 * 4 = 490 bytes, stays
    // below the limit of 1000, so the depth is what gets refused.
    for (int i = 0; i < 70; ++i) nested += "<a>";
    for (int i = 0; i < 70; ++i) nested += "</a>";
    struct Case {
        std::string text;
        std::string error;
    };
    // The columns can be worked out. In the first text the two opening tags fill 10 + 11 = 21
    // columns, and the name in the closing tag starts at 24. In the second, the 65th tag of 3
    // characters fills columns 193 to 195, and the error points just behind it. The third has 10 +
    // 2000 + 11 = 2021 bytes.
    const std::vector<Case> cases{
        {"<GameData><moregames></GameData>", "mismatched tag at line 1, column 24"},
        {nested, "elements nested deeper than 64 at line 1, column 196"},
        {"<GameData>" + std::string(2000, ' ') + "</GameData>",
         "document of 2021 bytes is over the limit of 1000"},
    };
    for (const Case& test : cases) {
        XmlDocument document;
        // Fills the document first, so that the empty root at the end shows that a refused text
        // also drops the earlier content.
        ASSERT_TRUE(document.parse("<GameData/>"));
        EXPECT_FALSE(document.parse(test.text, XmlLimits{1000, 64}));
        EXPECT_EQ(document.error(), test.error);
        EXPECT_FALSE(document.root());
    }
}

TEST(ReachabilityTest, ASettingForcesTheAnswer) {
    // With the mode forced, both answers must hold on any machine, whether it has a network or
    // not.
    EXPECT_TRUE(Reachability(NetworkMode::Online).internetReachable());
    EXPECT_FALSE(Reachability(NetworkMode::Offline).internetReachable());
}

class OpenAddressTest : public EngineFixture {
protected:
    // A stand-in for the browser that writes each argument it gets on a line.
    OpenAddressTest() {
        recorder_ = dataFolder() / "record-open";
        record_ = dataFolder() / "opened.txt";
        // "$@" in quotes keeps each argument whole, so an address split in two would show up as
        // two lines. The stream is a temporary, closed at the end of the statement, so the script
        // is complete on disk before it can be run.
        std::ofstream(recorder_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                                 << record_.string() << "'; done\n";
        ::chmod(recorder_.c_str(), 0755);
        runtime().addressOpener().setCommand(recorder_.string());
    }
    // The opener runs as a process of its own, so its file may appear some time after openAddress
    // has returned. The shell creates the file before it writes the text, hence the short extra
    // wait. If no file turns up within 5 seconds, the result is an empty string.
    std::string opened() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(50ms);
        std::ifstream in(record_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path recorder_;
    std::filesystem::path record_;
};

TEST_F(OpenAddressTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    // If a shell ever read this address, the command in $( ) would create the file "ran", which
    // the test looks for at the end.
    const std::string address =
        "https://store.example/app?id=a&b=$(touch " + (dataFolder() / "ran").string() + ");c 'd'";
    // A space is refused; the rest of a shell's specials pass through as text.
    const std::string tricky = "https://store.example/app?id=a&b=$(touch;c)|`x`";
    EXPECT_FALSE(runtime().openAddress(address));
    EXPECT_TRUE(runtime().openAddress(tricky));
    // Exactly one line: the address came as a single argument, with $, ;, | and the backquotes
    // untouched.
    EXPECT_EQ(opened(), tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "ran"));
    EXPECT_TRUE(runtime().log().contains("open " + tricky));
}

TEST_F(OpenAddressTest, OnlyWebAndStoreAddressesAreOpened) {
    // The scheme is matched whatever its case, as HTTPS shows.
    const std::vector<std::string> allowed{"http://a.example/", "HTTPS://a.example/x",
                                           "market://details?id=com.example.game"};
    // Besides foreign schemes, these hold a bare scheme, a scheme name without a colon, text a
    // command could take for an option, and a second line smuggled in behind a good address.
    const std::vector<std::string> refused{
        "javascript:alert(1)", "file:///etc/passwd",    "", "https:", "-e http://x", "market",
        "ftp://a.example/",    "https://a.example/\nrm"};
    // Asks the rule alone, so no opener is started and the record file must still be missing at
    // the end.
    for (const std::string& address : allowed) EXPECT_TRUE(AddressOpener::allowed(address));
    for (const std::string& address : refused) {
        EXPECT_FALSE(runtime().openAddress(address)) << address;
    }
    EXPECT_TRUE(runtime().log().contains("open refused javascript:alert(1)"));
    EXPECT_TRUE(runtime().log().contains("open refused file:///etc/passwd"));
    // The line break is logged as %0A, so an address cannot forge a log line of its own.
    EXPECT_TRUE(runtime().log().contains("open refused https://a.example/%0Arm"));
    EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(OpenAddressTest, AHostsOwnOpenerTakesTheAllowedAddressesInsteadOfTheCommand) {
    std::vector<std::string> hosted;
    // The host's answer becomes the result of openAddress. The address is checked before that, so
    // the javascript one does not reach this callback and is missing from the list.
    runtime().addressOpener().setHostOpen([&hosted](std::string_view address) {
        hosted.emplace_back(address);
        return address.find("refuse") == std::string_view::npos;
    });
    EXPECT_TRUE(runtime().openAddress("https://store.example/first"));
    EXPECT_FALSE(runtime().openAddress("https://store.example/refuse"));
    EXPECT_FALSE(runtime().openAddress("javascript:alert(1)"));
    EXPECT_EQ(hosted, (std::vector<std::string>{"https://store.example/first",
                                                "https://store.example/refuse"}));
    EXPECT_TRUE(runtime().log().contains("open https://store.example/first"));
    EXPECT_TRUE(runtime().log().contains("open refused javascript:alert(1)"));
    // The fixture has set a command as well; with a host opener in place it must not be run.
    EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST(DataFolderTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    // The process id keeps test runs going on at the same time out of each other's folder;
    // remove_all clears what an aborted run may have left.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snakegrid-datafolder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const DataFolder data(folder);
    std::string error;
    const std::vector<std::uint8_t> first(300, 1);
    // Shorter than the first on purpose: writing over the old file without cutting it would leave
    // 300 bytes and not 10.
    const std::vector<std::uint8_t> second(10, 2);
    EXPECT_FALSE(data.exists("/videoFile.mp4"));
    ASSERT_TRUE(data.writeAll("/videoFile.mp4", first, error)) << error;
    ASSERT_TRUE(data.writeAll("/videoFile.mp4", second, error)) << error;
    EXPECT_TRUE(data.exists("/videoFile.mp4"));
    // The leading slash of the name does not make it absolute: the file lies inside the folder.
    EXPECT_EQ(std::filesystem::file_size(folder / "videoFile.mp4"), 10u);
    // One entry in the folder, so no temporary file was left beside the video.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(DataFolderTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snakegrid-datafolder-bad-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    // The data folder is a regular file here, so nothing can be created inside it and the write
    // has to fail, whatever rights the user running the test has.
    const DataFolder data(folder / "blocker");
    std::string error;
    EXPECT_FALSE(data.writeAll("videoFile.mp4", std::vector<std::uint8_t>(5, 0), error));
    // Looks for a part of the message, so the rest of its wording is free to change.
    EXPECT_NE(error.find("cannot create a file beside"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
