// The promotion feed from a real HTTP server: the sections' numbered
// attributes, the picture chains one download after another, duplicate reuse,
// the completion steps, the sibling app's entries, and every way a load fails.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/media/JpegDecoder.h"
#include "engine/media/PictureBudget.h"
#include "engine/net/NetworkMode.h"
#include "promo/PromotionFeed.h"
#include "promo/XMLReader.h"
#include "support/TestData.h"
#include "support/TestJpeg.h"

namespace {

using Strings = std::vector<std::string>;

// Adds nothing to PromoFixture; the separate type gives these tests a suite name of their own, and
// the trailing underscore keeps that name apart from the PromotionFeed class under test.
class PromotionFeed_ : public PromoFixture {};

TEST_F(PromotionFeed_, NumberedAttributesFillTheListsByPosition) {
    // There is no /p3.png because the only attributes numbered 3 and 5 differ from the real name
    // in case, and number 11 lies past the last one read. None of those three may reach the list
    // or cause a request.
    for (const char* path : {"/p1.png", "/p2.png", "/p4.png"}) servePicture(path, 90);
    startWithFeed(R"(<GameData>
        <moregames mgImgLink1=")" +
                  at("/p1.png") + R"(" mgImgLink2=")" + at("/p2.png") + R"(" mgImgLink4=")" +
                  at("/p4.png") + R"(" mgImgLink11="/p11.png"
            MgImgLink3="/case.png" mgimglink5="/case.png"
            mgLinkto1="L1" mgLinkto2="L2" mgLinkto3="L3" mgLinkto4="L4"/>
        <moregames mgImgLink1="/second-section.png" mgLinkto1="S"/>
        <landscapepromo landscImgLink1="/land.png" landLinkto1="land"/>
    </GameData>)");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    EXPECT_EQ(manager().MgImgLinkList, (Strings{at("/p1.png"), at("/p2.png"), at("/p4.png")}));
    // The picture list closes the gap at number 3, and store links stop at the number of pictures.
    // Three pictures were found, so L1 to L3 are kept and L4 is dropped; /p4.png is therefore
    // paired with L3. The second moregames section adds neither its picture nor its link S.
    EXPECT_EQ(manager().MgLinkToList, (Strings{"L1", "L2", "L3"}));
    EXPECT_TRUE(manager().LandLinkList.empty());  // a portrait manager ignores landscape
    EXPECT_EQ(pictureRequests(), (Strings{"/p1.png", "/p2.png", "/p4.png"}));
    ASSERT_EQ(manager().MgImgList.size(), 3u);
    for (const auto& slot : manager().MgImgList) {
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->width, 8);
    }
    // A feed whose text arrived logs this line twice whether or not it parses; the failure cases
    // further down expect 2 for bad text and 0 when no text arrived.
    EXPECT_EQ(countOf("---------- ReadingXmlData ------------"), 2);
    EXPECT_TRUE(logged("implement code"));
}

TEST_F(PromotionFeed_, PicturesComeOneAfterAnotherAndARepeatedAddressIsFetchedOnce) {
    // The two portrait pictures get different first colour values, 200 and 100, so that a slot's
    // first byte tells which file it was filled from.
    servePicture("/a.png", 200);
    servePicture("/b.png", 100);
    server.serve("/i.png", test_png::plain(4, 4, 1, 2, 3), "image/png");
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/a.png") + "\" mgImgLink2=\"" +
                  at("/a.png") + "\" mgImgLink3=\"" + at("/b.png") +
                  "\" mgLinkto1=\"1\" mgLinkto2=\"2\" mgLinkto3=\"3\"/>"
                  "<iconpromo iconimg1=\"" +
                  at("/i.png") + "\" iconLinkto1=\"i\"/></GameData>");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded() && iconsLoaded(); }));
    EXPECT_EQ(server.requestCount("/a.png"), 1);
    EXPECT_EQ(server.requestCount("/b.png"), 1);
    // Icons have a chain of their own, and where its request falls among the portrait ones is left
    // open. Dropping it leaves an order that can be compared exactly.
    Strings portrait;
    for (const std::string& path : pictureRequests()) {
        if (path != "/i.png") portrait.push_back(path);
    }
    EXPECT_EQ(portrait, (Strings{"/a.png", "/b.png"}));
    const auto& slots = manager().MgImgList;
    EXPECT_EQ(slots[0], slots[1]);  // the same picture, shared
    ASSERT_TRUE(slots[2]);
    EXPECT_EQ(slots[2]->rgba[0], 100);
    // The second download starts only once the first one is done.
    const std::string aDone = "download done " + at("/a.png") + " " +
                              std::to_string(test_png::plain(8, 6, 200, 10, 20).size()) + " ";
    // A negative frame would pass the comparison below without proving anything, so it is ruled
    // out first.
    ASSERT_GE(frameOf(aDone), 0);
    // Equal frames are accepted, since the next download may start in the very frame that finished
    // the one before. The text "download " followed directly by the address does not match a
    // "download done" line.
    EXPECT_LE(frameOf(aDone), frameOf("download " + at("/b.png")));
    EXPECT_EQ(manager().Iconlist.size(), 1u);
}

TEST_F(PromotionFeed_, OnlyEntriesWithAStoreLinkAreFetchedThenTheKindCompletes) {
    for (const char* path : {"/a.png", "/b.png", "/c.png"}) servePicture(path, 50);
    // Three pictures but one store link: the chain has to stop after the first entry and still
    // report the kind as loaded, instead of waiting for two pictures that are never requested.
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/a.png") + "\" mgImgLink2=\"" +
                  at("/b.png") + "\" mgImgLink3=\"" + at("/c.png") +
                  "\" mgLinkto1=\"https://store.example/a\"/></GameData>");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    EXPECT_EQ(pictureRequests(), (Strings{"/a.png"}));
    EXPECT_TRUE(manager().MgImgList[0]);
    // Indexing up to 2 relies on a slot existing for every picture address, including those that
    // have no store link.
    EXPECT_FALSE(manager().MgImgList[1]);
    EXPECT_FALSE(manager().MgImgList[2]);
}

TEST_F(PromotionFeed_, TheKindCompletesWhenItsLastEntryReusesAnEarlierPicture) {
    servePicture("/a.png", 50);
    // In both kinds the last entry repeats the address before it and so has no download of its
    // own. Completion must also be reached from the reuse step; if it depended on a download
    // finishing, the wait below would run out.
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/a.png") + "\" mgImgLink2=\"" +
                  at("/a.png") + "\" mgLinkto1=\"x\" mgLinkto2=\"y\"/><iconpromo iconimg1=\"" +
                  at("/a.png") + "\" iconimg2=\"" + at("/a.png") +
                  "\" iconLinkto1=\"x\" iconLinkto2=\"y\"/></GameData>");
    EXPECT_TRUE(runUntil([&] { return portraitLoaded() && iconsLoaded(); }));
    EXPECT_EQ(manager().MgImgList[1], manager().MgImgList[0]);
    EXPECT_EQ(manager().Iconlist[1], manager().Iconlist[0]);
}

TEST_F(PromotionFeed_, AFailedOrNonPictureDownloadLeavesItsSlotEmptyAndTheChainGoesOn) {
    // The two bad entries fail at different steps. /missing.png is not served at all, while
    // /text.png downloads well and is labelled image/png, so only decoding its bytes can show that
    // it is no picture.
    server.serve("/text.png", "<html>this is no picture</html>", "image/png");
    servePicture("/good.png", 70);
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/missing.png") + "\" mgImgLink2=\"" +
                  at("/text.png") + "\" mgImgLink3=\"" + at("/good.png") +
                  "\" mgLinkto1=\"1\" mgLinkto2=\"2\" mgLinkto3=\"3\"/></GameData>");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    // Both failures come before the good entry, so its request proves that the chain goes on after
    // each kind of failure.
    EXPECT_EQ(pictureRequests(), (Strings{"/missing.png", "/text.png", "/good.png"}));
    EXPECT_FALSE(manager().MgImgList[0]);
    EXPECT_FALSE(manager().MgImgList[1]);
    EXPECT_TRUE(manager().MgImgList[2]);
}

// After a removal the entry that moved into its place is not examined in that
// pass: of two sibling entries in a row the second stays, and the four links
// are checked three times.
TEST_F(PromotionFeed_, TheSiblingAppsEntriesGoFiveSecondsLaterOneCheckPerPosition) {
    for (const char* path : {"/a.png", "/b.png", "/c.png", "/d.png"}) servePicture(path, 50);
    // The feed writes this link with &amp;, which the parser turns into a plain &, so the expected
    // text holds the decoded form.
    const std::string second = "https://store.example/?id=com.NorvaleGames.PebbleToss&x=1";
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/a.png") + "\" mgImgLink2=\"" +
                  at("/b.png") + "\" mgImgLink3=\"" + at("/c.png") + "\" mgImgLink4=\"" +
                  at("/d.png") +
                  "\" mgLinkto1=\"https://store.example/keep\""
                  " mgLinkto2=\"market://details?id=com.NorvaleGames.PebbleToss\""
                  " mgLinkto3=\"https://store.example/?id=com.NorvaleGames.PebbleToss&amp;x=1\""
                  " mgLinkto4=\"https://store.example/also\"/></GameData>");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    EXPECT_EQ(manager().MgLinkToList.size(), 4u);
    // 4.9 seconds and then 0.2 more enclose the five-second delay with a tenth of a second on
    // either side, counted from when the portrait kind was seen to be loaded.
    runSeconds(4.9);
    EXPECT_EQ(manager().MgLinkToList.size(), 4u);
    EXPECT_EQ(countOf("checking"), 0);
    runSeconds(0.2);
    EXPECT_EQ(manager().MgLinkToList,
              (Strings{"https://store.example/keep", second, "https://store.example/also"}));
    // Address, link and picture lists must lose the same position, or the remaining pictures would
    // open the wrong store page. Here /b.png goes together with its link and its slot.
    EXPECT_EQ(manager().MgImgLinkList, (Strings{at("/a.png"), at("/c.png"), at("/d.png")}));
    ASSERT_EQ(manager().MgImgList.size(), 3u);
    // Position 0 is kept. Position 1 is removed, which moves the second sibling link into its
    // place. The pass goes on at position 2, which now holds the last link, and ends there: three
    // checks for four links.
    EXPECT_EQ(countOf("checking"), 3);
    EXPECT_EQ(countOf("+++++++++++++++++++++++"), 3);
}

TEST_F(PromotionFeed_, ALandscapeManagerReadsTheLandscapeSectionAndLeavesThePortraitOne) {
    servePicture("/land.png", 30);
    // The portrait entry names a picture that is not served, because a landscape manager has no
    // use for that section.
    server.serve("/brisklark.xml",
                 "<GameData><moregames mgImgLink1=\"/p.png\" mgLinkto1=\"p\"/>"
                 "<landscapepromo landscImgLink1=\"" +
                     at("/land.png") + "\" landLinkto1=\"https://store.example/land\"/></GameData>",
                 "text/xml");
    // The scene is built by hand because the manager needs another channel. Its addresses are
    // pointed at the local server, and the test makes no load call itself but relies on
    // loadOnSetUp.
    startOnOwnScene([&](engine::Scene& scene) {
        auto& manager = scene.createObject("Promotions").addComponent<AdManager>();
        manager.channelName = AdManager::ChannelName::Brisklark;
        manager.channelBases = AdManager::ChannelBases::allAt(server.base());
        scene.createObject("Page").addComponent<MenuAdPage>();
        scene.createObject("Reader").addComponent<XMLReader>().loadOnSetUp = true;
    });
    ASSERT_TRUE(runUntil([&] { return MenuAdPage::instance->LandscapeLoaded; }));
    EXPECT_EQ(manager().AllCommonUrl, at("/brisklark.xml"));
    EXPECT_EQ(manager().LandToList, (Strings{"https://store.example/land"}));
    ASSERT_TRUE(manager().LandList[0]);
    EXPECT_TRUE(manager().MgLinkToList.empty());
    EXPECT_FALSE(MenuAdPage::instance->portraitloaded);
    // The page reads the portrait lists, which are empty: it stays hidden,
    // and no sibling check runs for landscape promotions.
    runSeconds(6.0);
    EXPECT_FALSE(MenuAdPage::instance->object().activeSelf());
    // Six seconds go past the five after which the portrait check runs, so a missing line means
    // that no check was made, not that it is still to come.
    EXPECT_FALSE(logged("checking"));
}

// Twenty entries at one 4096x4096 picture, each under its own query so that
// none is taken for a repeat: every picture is shrunk to what the 1080x1920
// window can show (1080x1080, 4.45 MiB), and once the budget is spent the
// remaining slots stay empty, with one warning for all of them. The budget
// is set to 16 MiB so that only three of these big decodings run (the
// default 64 MiB takes fourteen; docs/reliability.md has that run).
TEST_F(PromotionFeed_, BigPicturesAreShrunkToTheWindowAndStopAtTheBudget) {
    // Unshrunk, one picture would take 4096 x 4096 x 4 bytes, 64 MiB, and would not fit this
    // budget even once.
    settings.pictureBudgetBytes = 16u * 1024u * 1024u;
    const std::string big = readTestData("grey-4096.png");
    std::string portrait = "<moregames";
    std::string icons = "<iconpromo";
    // Ten entries per section is the highest number the feed reader takes. Portrait uses queries 1
    // to 10 and icons 11 to 20, so no address is shared between the two kinds either.
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        const std::string second = std::to_string(n + 10);
        server.serve("/big.png?n=" + number, big, "image/png");
        server.serve("/big.png?n=" + second, big, "image/png");
        portrait += " mgImgLink" + number + "=\"" + at("/big.png?n=" + number) + "\" mgLinkto" +
                    number + "=\"https://store.example/" + number + "\"";
        icons += " iconimg" + number + "=\"" + at("/big.png?n=" + second) + "\" iconLinkto" +
                 number + "=\"https://store.example/" + second + "\"";
    }
    startWithFeed("<GameData>" + portrait + "/>" + icons + "/></GameData>");
    // In lockstep the frames do not depend on how long each decoding takes.
    for (int frame = 0; frame < 600 && !(portraitLoaded() && iconsLoaded()); ++frame) frames(1);
    // The loop above also ends after 600 frames, so completion has to be checked separately.
    ASSERT_TRUE(portraitLoaded() && iconsLoaded());
    // All twenty are still downloaded: a spent budget leaves slots empty but does not cut the
    // chains short.
    EXPECT_EQ(pictureRequests().size(), 20u);
    // This is 4,665,600 bytes. Three pictures take 13,996,800 of the 16,777,216 allowed; a fourth
    // would bring the sum to 18,662,400, so it is turned away.
    constexpr std::size_t shrunk = 1080u * 1080u * 4u;
    int filled = 0;
    // The test does not fix which entries get the budget, as that depends on how the two chains
    // interleave; it counts filled slots over both lists.
    for (const auto* list : {&manager().MgImgList, &manager().Iconlist}) {
        for (const PromotionPicture& slot : *list) {
            if (!slot) continue;
            ++filled;
            EXPECT_EQ(slot->width, 1080);
            EXPECT_EQ(slot->height, 1080);
            EXPECT_EQ(slot->rgba[0], 128);
        }
    }
    EXPECT_EQ(filled, 3);  // 16 MiB / 4.45 MiB
    // The budget is charged with the shrunken size, and entries that were turned away leave
    // nothing charged.
    EXPECT_EQ(runtime().pictures().used(), 3 * shrunk);
    int warnings = 0;
    for (const engine::LogLine& line : runtime().log().lines()) {
        // rfind with position 0 can match only at the start of the text, which makes this a prefix
        // test. The prefix stops before the query's number, so the warning counts whichever entry
        // ran out first.
        if (line.text.rfind("picture budget of 16 MiB spent: " + at("/big.png?n="), 0) != 0)
            continue;
        ++warnings;
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
    }
    EXPECT_EQ(warnings, 1);
}

// The picture is decoded on a background task: the frame that receives the
// download ends with the decoding in flight and the slot still empty. In
// lockstep the next frame's poll waits for it, so the picture lands on the
// frame after its download, however long the decoding takes.
TEST_F(PromotionFeed_, APictureIsDecodedOffTheFrameLoop) {
    servePicture("/a.png", 60);
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/a.png") +
                  "\" mgLinkto1=\"https://store.example/a\"/></GameData>");
    // The size in the log line is found by building the same PNG again.
    const std::string done = "download done " + at("/a.png") + " " +
                             std::to_string(test_png::plain(8, 6, 60, 10, 20).size()) + " ";
    ASSERT_TRUE(runUntilLogged(done));
    // The wait must have stopped right after the frame that logged the download, the last one run.
    // Had another frame passed, the picture could already be in its slot and the next two checks
    // would mean nothing.
    EXPECT_EQ(frameOf(done), runtime().frameCount() - 1);
    EXPECT_FALSE(manager().MgImgList[0]);
    // Background tasks are looked up per thread, so this works because the test drives the frames
    // from its own thread.
    EXPECT_EQ(engine::BackgroundTasks::onThisThread().inFlight(), 1u);
    frames(1);
    ASSERT_TRUE(manager().MgImgList[0]);
    EXPECT_EQ(manager().MgImgList[0]->rgba[0], 60);
    EXPECT_EQ(engine::BackgroundTasks::onThisThread().inFlight(), 0u);
}

// In real time a frame never waits for a decoding: frames go on while a
// 64-scan progressive JPEG decodes, and one of more scans than the decoder
// takes is refused, its slot empty, while the next entry comes in.
TEST_F(PromotionFeed_, FramesGoOnWhileAProgressiveJpegDecodesAndTooManyScansAreRefused) {
    // Both files differ only in their number of scans, so nothing but the scan limit can explain
    // why one is refused and the other shown.
    const auto serveJpeg = [&](const std::string& path, int scans) {
        const std::vector<std::uint8_t> file = test_jpeg::grey(1024, 1024, scans);
        server.serve(path, std::string(file.begin(), file.end()), "image/jpeg");
    };
    // The refused file comes first, so that the accepted one also proves the chain goes on after a
    // refusal.
    serveJpeg("/many.jpg", engine::JpegDecoder::maxScans + 1);
    serveJpeg("/fine.jpg", engine::JpegDecoder::maxScans);
    // Lockstep makes a frame's poll wait for the decoding, which is exactly what must not happen
    // here.
    settings.pacing.lockstep = false;
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/many.jpg") + "\" mgImgLink2=\"" +
                  at("/fine.jpg") + "\" mgLinkto1=\"1\" mgLinkto2=\"2\"/></GameData>");
    int framesWhileDecoding = 0;
    ASSERT_TRUE(runUntil([&] {
        // The comparison adds 1 each time the condition is evaluated with a decoding in flight, so
        // the total counts looks, not time.
        framesWhileDecoding += engine::BackgroundTasks::onThisThread().inFlight() > 0;
        return portraitLoaded();
    }));
    // Only a lower bound can be asked for, because the number of frames that fit into a decoding
    // depends on the machine.
    EXPECT_GE(framesWhileDecoding, 2);
    EXPECT_EQ(pictureRequests(), (Strings{"/many.jpg", "/fine.jpg"}));
    EXPECT_FALSE(manager().MgImgList[0]);
    ASSERT_TRUE(manager().MgImgList[1]);
    // A width of 1024 is within the 1080 of the window, so this picture keeps its size.
    EXPECT_EQ(manager().MgImgList[1]->width, 1024);
}

// One way for a load to fail, with the traces it must leave. The same test body runs for each
// value, so a new failure needs only a new entry in one of the tables below.
struct FailedLoad {
    const char* name;
    // Runs before the load starts, and sets up the failure through the settings, the server or
    // both.
    std::function<void(engine::RuntimeSettings&, LocalHttpServer&)> arrange;
    // Both ends the wait and is checked afterwards.
    std::string logLine;
    engine::LogLevel level;
    // Tells how far the load got: 0 when no feed text arrived, 2 when the text reached the parser.
    int readingLines;
};

// GoogleTest finds this overload through the type's namespace and uses it in messages; without it
// the parameter would be printed as raw bytes.
void PrintTo(const FailedLoad& load, std::ostream* out) {
    *out << load.name;
}

// PromoFixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FailedFeedLoad : public PromoFixture, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedFeedLoad, LeavesTheListsAsTheyWere) {
    GetParam().arrange(settings, server);
    start(true);
    // The second condition ends the wait when a feed gets through that should have failed, so that
    // the checks below name the difference instead of the wait running out.
    ASSERT_TRUE(runUntil([&] {
        return logged(GetParam().logLine) || countOf("---------- ReadingXmlData ------------") >= 2;
    }));
    // Further frames give late effects, such as a picture request, time to show; the emptiness
    // checks could otherwise pass just because they came too early.
    frames(30);
    EXPECT_TRUE(logged(GetParam().logLine)) << GetParam().logLine;
    EXPECT_EQ(levelOf(GetParam().logLine), GetParam().level);
    EXPECT_EQ(countOf("---------- ReadingXmlData ------------"), GetParam().readingLines);
    EXPECT_TRUE(manager().MgImgLinkList.empty());
    EXPECT_TRUE(manager().IconLinkList.empty());
    EXPECT_TRUE(pictureRequests().empty());
}

// Well formed, with an icon and its link: if a failure case let it through, IconLinkList would be
// filled and the test would notice.
const std::string usableFeed =
    "<GameData><iconpromo iconimg1=\"http://127.0.0.1:9/i.png\" iconLinkto1=\"x\"/></GameData>";

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedFeedLoad,
    ::testing::Values(
        FailedLoad{"NoInternet",
                   [](engine::RuntimeSettings& settings, LocalHttpServer& server) {
                       // The feed is served all the same, so the empty lists come from the network
                       // mode and not from a missing file.
                       settings.network = engine::NetworkMode::Offline;
                       server.serve("/norvale.xml", usableFeed, "text/xml");
                   },
                   "No Internet Connection to get XML data", engine::LogLevel::Info, 0},
        FailedLoad{"FeedMissing", [](engine::RuntimeSettings&, LocalHttpServer&) {},
                   "---------- error DoSomething", engine::LogLevel::Error, 0},
        FailedLoad{"Malformed",
                   [](engine::RuntimeSettings&, LocalHttpServer& server) {
                       // The text is 34 characters long and ends with both elements open; the
                       // parser reports the position just after it, column 35.
                       server.serve("/norvale.xml", "<GameData><iconpromo iconimg1='x'>",
                                    "text/xml");
                   },
                   "----------------Error loading :\nno element found at line 1, column 35",
                   engine::LogLevel::Error, 2},
        FailedLoad{"WrongRoot",
                   [](engine::RuntimeSettings&, LocalHttpServer& server) {
                       // The text is well formed, so no error is logged. The section is passed
                       // over only because it is not under a GameData root.
                       server.serve("/norvale.xml",
                                    "<Games><iconpromo iconimg1=\"/i.png\" iconLinkto1=\"x\"/>"
                                    "</Games>",
                                    "text/xml");
                   },
                   "implement code", engine::LogLevel::Info, 2},
        FailedLoad{"OverTheSizeCap",
                   [](engine::RuntimeSettings& settings, LocalHttpServer& server) {
                       // usableFeed is 85 bytes long, so a cap of 64 stops it.
                       settings.downloads.maxBytes = 64;
                       server.serve("/norvale.xml", usableFeed, "text/xml");
                   },
                   "---------- error DoSomething", engine::LogLevel::Error, 0},
        FailedLoad{"SlowServer",
                   [](engine::RuntimeSettings& settings, LocalHttpServer& server) {
                       // The answer is held back for 3 seconds, ten times the timeout.
                       settings.downloads.timeoutSeconds = 0.3;
                       server.serve("/norvale.xml",
                                    LocalHttpServer::Response{usableFeed, 200, "text/xml",
                                                              std::chrono::milliseconds(3000)});
                   },
                   "---------- error DoSomething", engine::LogLevel::Error, 0}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return info.param.name; });

// Text that is not well-formed XML fails as a whole, with the parser's
// description and where it stopped; nothing it names outside itself is fetched.
FailedLoad notWellFormed(const char* name, std::function<std::string(LocalHttpServer&)> feed,
                         const std::string& description) {
    // The download itself succeeds in these cases, hence two reading lines, and the description
    // follows the heading on a new line of the same log entry.
    return {name,
            [feed](engine::RuntimeSettings&, LocalHttpServer& server) {
                // The feed is made when the test runs, not when the table is built, because some
                // texts contain the address of that test's server.
                server.serve("/norvale.xml", feed(server), "text/xml");
            },
            "----------------Error loading :\n" + description, engine::LogLevel::Error, 2};
}

// Gives a fixed text the function form that notWellFormed expects; the server is ignored.
std::function<std::string(LocalHttpServer&)> text(std::string feed) {
    return [feed](LocalHttpServer&) { return feed; };
}

// Nine levels of ten references each would expand lol9 to a billion copies of "lol", about 3 GB.
// The expected error is at the opening quote of lol0's value, the first declaration, so nothing is
// ever expanded.
std::string billionLaughs() {
    std::string feed = "<?xml version=\"1.0\"?>\n<!DOCTYPE GameData [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        feed += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) feed += "&lol" + std::to_string(i - 1) + ";";
        feed += "\">\n";
    }
    return feed + "]>\n<GameData><iconpromo iconimg1=\"&lol9;\" iconLinkto1=\"x\"/></GameData>";
}

// Positions count from 1. The duplicate is reported where the second iconimg1 begins, after 57
// characters; the undefined entity at the start of its tag, column 11; the mismatched tag at the
// name after "</", column 24. The invalid UTF-8 is an overlong form of "/", reported at its first
// byte. The NUL case passes its length, 22, because a string built from the bare literal would end
// at the NUL.
INSTANTIATE_TEST_SUITE_P(
    NotWellFormed, FailedFeedLoad,
    ::testing::Values(
        notWellFormed("DuplicateAttribute",
                      text("<GameData><iconpromo iconimg1=\"http://127.0.0.1:9/a.png\""
                           " iconimg1=\"http://127.0.0.1:9/b.png\" iconLinkto1=\"x\"/></GameData>"),
                      "duplicate attribute at line 1, column 58"),
        notWellFormed(
            "UndefinedEntity",
            text("<GameData><iconpromo iconimg1=\"&nope;\" iconLinkto1=\"x\"/></GameData>"),
            "undefined entity at line 1, column 11"),
        notWellFormed("ElementAfterTheRoot",
                      text("<GameData/><GameData><iconpromo iconimg1=\"http://127.0.0.1:9/a.png\""
                           " iconLinkto1=\"x\"/></GameData>"),
                      "junk after document element at line 1, column 12"),
        notWellFormed("TextAfterTheRoot", text("<GameData/>\nmore"),
                      "junk after document element at line 2, column 1"),
        notWellFormed(
            "InvalidUtf8",
            text("<GameData><iconpromo iconimg1=\"\xC0\xAF\" iconLinkto1=\"x\"/></GameData>"),
            "not well-formed (invalid token) at line 1, column 32"),
        notWellFormed("NulByte", text(std::string("<GameData>\0</GameData>", 22)),
                      "not well-formed (invalid token) at line 1, column 11"),
        notWellFormed("Unclosed", text("<GameData><iconpromo iconimg1='x'>"),
                      "no element found at line 1, column 35"),
        notWellFormed("MismatchedTag", text("<GameData><moregames></GameData>"),
                      "mismatched tag at line 1, column 24"),
        notWellFormed("BillionLaughs", text(billionLaughs()),
                      "entity declarations are not accepted at line 3, column 15"),
        notWellFormed(
            "ExternalEntity",
            [](LocalHttpServer& server) {
                return "<!DOCTYPE GameData [<!ENTITY x SYSTEM \"" + server.address("/secret") +
                       "\"\n>]><GameData><iconpromo iconimg1=\"&x;\""
                       " iconLinkto1=\"x\"/></GameData>";
            },
            "entity declarations are not accepted at line 2, column 1"),
        notWellFormed(
            "ExternalParameterEntity",
            [](LocalHttpServer& server) {
                // A parameter entity is refused at its declaration too, before the %p; that would
                // pull it in. The line break again fixes the position.
                return "<!DOCTYPE GameData [<!ENTITY % p SYSTEM \"" + server.address("/secret") +
                       "\"\n> %p;]><GameData/>";
            },
            "entity declarations are not accepted at line 2, column 1"),
        notWellFormed(
            "ExternalDocumentType",
            [](LocalHttpServer& server) {
                // Column 27 is the quote that opens the address, so its length does not matter
                // here. A DOCTYPE that names no external file is accepted, as the next test shows.
                return "<!DOCTYPE GameData SYSTEM \"" + server.address("/secret.dtd") +
                       "\"><GameData><iconpromo iconimg1=\"&x;\" iconLinkto1=\"x\"/>"
                       "</GameData>";
            },
            "document is not standalone at line 1, column 27")),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return info.param.name; });

TEST(PromotionFeedParse, StandardEntitiesAndCharacterReferencesAreRead) {
    const PromotionFeed feed = PromotionFeed::parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE GameData>\n"
        "<GameData><iconpromo iconimg1=\"a&amp;b&#10;&#x41;&lt;\" iconLinkto1=\"\xE4\xB8\x8B\"/>"
        "</GameData>");
    EXPECT_EQ(feed.error, "");
    ASSERT_TRUE(feed.icon);
    // &#10; stays a real line break, where a literal one in an attribute would be turned into a
    // space, and &#x41; gives the letter A.
    EXPECT_EQ(feed.icon->pictureAddresses, (Strings{"a&b\nA<"}));
    EXPECT_EQ(feed.icon->storeLinks, (Strings{"\xE4\xB8\x8B"}));
}

TEST(PromotionFeedParse, ARootOtherThanGameDataHoldsNoSections) {
    const PromotionFeed feed =
        PromotionFeed::parse(R"(<Games><iconpromo iconimg1="a" iconLinkto1="x"/></Games>)");
    // Another root is not an error: the text parses, and simply yields no sections.
    EXPECT_EQ(feed.error, "");
    EXPECT_FALSE(feed.icon);
    EXPECT_FALSE(PromotionFeed::parse("").icon);
}

TEST(PromotionFeedParse, ReadsEachKindFromPlainText) {
    const PromotionFeed feed = PromotionFeed::parse(
        R"(<GameData><iconpromo iconimg2="b" iconimg1="a" iconLinkto1="x"/></GameData>)");
    EXPECT_EQ(feed.error, "");
    ASSERT_TRUE(feed.icon);
    // The text gives number 2 before number 1; the list follows the numbers, not the order of
    // writing.
    EXPECT_EQ(feed.icon->pictureAddresses, (Strings{"a", "b"}));
    EXPECT_EQ(feed.icon->storeLinks, (Strings{"x"}));
    EXPECT_FALSE(feed.portrait);
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<GameData>";
    // Each start tag is 10 characters long, so column 651 lies just after the 65th, the first one
    // beyond the limit.
    EXPECT_EQ(PromotionFeed::parse(deep).error,
              "elements nested deeper than 64 at line 1, column 651");
    // This text is well formed and closes everything before its icon section, so only the depth
    // limit can reject it. Ten characters for the root and 64 times 3 for the inner tags put the
    // position at column 203.
    std::string nested = "<GameData>";
    for (int i = 0; i < 100; ++i) nested += "<a>";
    for (int i = 0; i < 100; ++i) nested += "</a>";
    nested += "<iconpromo iconimg1=\"a\"/></GameData>";
    const PromotionFeed tooDeep = PromotionFeed::parse(nested);
    EXPECT_EQ(tooDeep.error, "elements nested deeper than 64 at line 1, column 203");
    // An error discards the whole feed, so no section is handed out.
    EXPECT_FALSE(tooDeep.icon);
}

// Attributes `prefix` + from..to, each valued `value` + its number.
std::string numbered(const std::string& prefix, int from, int to, const std::string& value) {
    std::string attributes;
    for (int n = from; n <= to; ++n) {
        // The leading space lets the result follow an element name directly: for "iconimg", 1 to 2
        // and "a" it is ` iconimg1="a1" iconimg2="a2"`.
        attributes += " " + prefix + std::to_string(n) + "=\"" + value + std::to_string(n) + "\"";
    }
    return attributes;
}

// The list that attributes made by numbered() with the same value and range should be read into.
Strings valuesOf(const std::string& value, int from, int to) {
    Strings values;
    for (int n = from; n <= to; ++n) values.push_back(value + std::to_string(n));
    return values;
}

struct SectionCase {
    const char* name;
    std::string feed;
    // A pointer to member chooses which of the feed's optional sections the case looks at, so one
    // test body serves all three kinds.
    std::optional<PromotionSection> PromotionFeed::*kind;
    Strings pictureAddresses;
    Strings storeLinks;
};

void PrintTo(const SectionCase& section, std::ostream* out) {
    *out << section.name;
}

// Needs no PromoFixture, since parse works on text alone, without a server or a running scene.
class SectionNumbers : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionNumbers, ReadsTheNumberedAttributes) {
    const PromotionFeed feed = PromotionFeed::parse(GetParam().feed);
    EXPECT_EQ(feed.error, "");
    // The dot binds tighter than .*, so GetParam().kind is evaluated first and then applied to
    // feed.
    const std::optional<PromotionSection>& section = feed.*GetParam().kind;
    ASSERT_TRUE(section);
    EXPECT_EQ(section->pictureAddresses, GetParam().pictureAddresses);
    EXPECT_EQ(section->storeLinks, GetParam().storeLinks);
}

// In the second case pictures 1 and 3 make two entries, so links stop at l2, and a3 is paired with
// l2 rather than l3. In the third, an icon name inside moregames and a second moregames section
// are both ignored. In the last, IconImg1 and iconLinkTo1 do not count, so b becomes the first
// picture and goes with l.
INSTANTIATE_TEST_SUITE_P(
    Feeds, SectionNumbers,
    ::testing::Values(
        SectionCase{"TheTenthIsReadTheEleventhIsNot",
                    "<GameData><iconpromo" + numbered("iconimg", 1, 11, "a") +
                        numbered("iconLinkto", 1, 11, "l") + "/></GameData>",
                    &PromotionFeed::icon, valuesOf("a", 1, 10), valuesOf("l", 1, 10)},
        SectionCase{"StoreLinksStopAtTheNumberOfPictures",
                    "<GameData><landscapepromo landscImgLink1=\"a1\" landscImgLink3=\"a3\"" +
                        numbered("landLinkto", 1, 3, "l") + "/></GameData>",
                    &PromotionFeed::landscape,
                    {"a1", "a3"},
                    {"l1", "l2"}},
        SectionCase{"ThePortraitSectionUsesItsOwnNames",
                    "<GameData><moregames" + numbered("mgImgLink", 1, 2, "a") +
                        numbered("mgLinkto", 1, 2, "l") +
                        " iconimg3=\"icon\"/><moregames mgImgLink1=\"second\"/></GameData>",
                    &PromotionFeed::portrait, valuesOf("a", 1, 2), valuesOf("l", 1, 2)},
        SectionCase{"NamesAreComparedWithTheirCase",
                    "<GameData><iconpromo IconImg1=\"A\" iconimg2=\"b\" iconLinkTo1=\"L\""
                    " iconLinkto1=\"l\"/></GameData>",
                    &PromotionFeed::icon,
                    {"b"},
                    {"l"}}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

}  // namespace
