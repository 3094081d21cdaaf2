// The promotion displays on the home screen: the page shown 3 s after its
// picture is chosen, the icon and the video choosing their entries when shown,
// the video saved once, and store links opened only when their scheme is safe.
#include <gtest/gtest.h>

#include <set>

#include "PromoFixture.h"
#include "engine/ui/Button.h"
#include "engine/media/Picture.h"
#include "engine/ui/RawImageDisplay.h"
#include "promo/ShowInGameIcon.h"
#include "promo/VideoDownloadXML.h"
#include "promo/VideoXML.h"
#include "support/TestData.h"

namespace {

// Loaded once for the whole program. The same bytes are served over HTTP and compared with the
// file on disk, so a save is checked byte for byte and not just by size.
const std::string clip = readTestData("promo-clip.mp4");

// Feeds the displays through the real path: the test server answers, the manager fills its lists,
// the displays choose from them. The icon and the video choose when they are shown, and on the
// first home screen the lists are still empty, so tests of those two wait for iconsLoaded() and
// then call revisitHome().
class PromotionDisplay : public PromoFixture {
protected:
    // Two portrait promotions and one icon promotion whose address is a video.
    void startWithPromotions(const std::string& firstLink = "https://store.example/first",
                             const std::string& iconLink = "https://store.example/icon") {
        // The red value tells the pictures apart later: a display whose pixels[0] is 210 shows the
        // first, 120 the second.
        servePicture("/first.png", 210);
        servePicture("/second.png", 120);
        server.serve("/clip.mp4", clip, "video/mp4");
        // The links go into the XML attributes as they are, without escaping. A caller can
        // therefore pass character references such as &#10; for the parser to resolve, but a bare
        // quote or ampersand would break the feed.
        startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/first.png") + "\" mgImgLink2=\"" +
                      at("/second.png") + "\" mgLinkto1=\"" + firstLink +
                      "\" mgLinkto2=\"https://store.example/second\"/><iconpromo iconimg1=\"" +
                      at("/clip.mp4") + "\" iconLinkto1=\"" + iconLink + "\"/></GameData>");
    }
    // Looks the object up in the active scene on every call and expects it to exist. After
    // revisitHome(), call it again instead of keeping the earlier pointer.
    engine::RawImageDisplay* display(const std::string& name) {
        return object(name)->getComponent<engine::RawImageDisplay>();
    }
    // Back to the home screen, as after a level: the survivors keep the lists.
    void revisitHome() {
        runtime().loadScene(0);
        frames(1);
    }
};

TEST_F(PromotionDisplay, ThePageShowsTheFirstOfTwoPicturesThreeSecondsAfterItIsChosen) {
    startWithPromotions();
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    // runUntil() tests its condition before each frame, so the choice fell in the last frame run,
    // one less than the count now.
    const long chosen = runtime().frameCount() - 1;
    engine::SceneObject* page = object("MenuAdPage");
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(display("MenuAdImg")->width, 8);
    EXPECT_EQ(display("MenuAdImg")->pixels[0], 210);  // with two pictures, always the first
    EXPECT_EQ(MenuAdPage::instance->storeLink(), "https://store.example/first");
    // With chosen = 40, the loop finds the page hidden at counts 41 to 219 and steps to 220; the
    // frame after the loop makes it 221, when the page must be up. 180 frames of 1/60 s are the
    // three seconds.
    while (runtime().frameCount() < chosen + 180) {
        EXPECT_FALSE(page->activeSelf()) << "frame " << runtime().frameCount();
        frames(1);
    }
    frames(1);
    EXPECT_TRUE(page->activeInHierarchy());
    MenuAdPage::instance->Openad();
    // The recording script writes one line per call, so the exact match also shows that the
    // address was handed over once. opened() waits for the script's file, which another process
    // writes.
    EXPECT_EQ(opened(), "https://store.example/first\n");
    EXPECT_TRUE(logged("open https://store.example/first"));
    MenuAdPage::instance->Close();
    EXPECT_FALSE(page->activeSelf());
}

// Feed text cannot forge log lines: character references for a line break and
// a carriage return, a C1 control and a direction override reach the log as
// %XX, and every log line stays one line of printable text. (A raw escape is
// no XML character: such a feed does not parse.) The link itself is kept as
// the feed gave it.
TEST_F(PromotionDisplay, FeedTextReachesTheLogEscaped) {
    // The parser turns &#10; and &#13; into a real line break and carriage return, while the bytes
    // C2 9B and E2 80 AE are UTF-8 for U+009B and U+202E. The words after the break imitate a log
    // line of their own.
    startWithPromotions(
        "https://store.example/first&#10;999 info File Saved!",
        "https://store.example/icon&#10;999 info File Saved!&#13;\xC2\x9B[2J\xE2\x80\xAE");
    ASSERT_TRUE(runUntil([&] { return iconsLoaded(); }));
    revisitHome();
    const auto* shown = object("ShowInGameIcon")->getComponent<ShowInGameIcon>();
    EXPECT_EQ(shown->loadedlink,
              "https://store.example/icon\n999 info File Saved!\r\xC2\x9B[2J\xE2\x80\xAE");
    // Escaping goes byte by byte: U+009B becomes two groups, %C2%9B, and U+202E three, while the
    // printable [2J after the first stays as it is.
    EXPECT_TRUE(logged("https://store.example/icon%0A999 info File Saved!%0D%C2%9B[2J%E2%80%AE"));
    runSeconds(3.1);
    MenuAdPage::instance->Openad();
    // The scheme is https, and the same address without the added text is opened in the test
    // above; so it is the added text that gets this one refused.
    EXPECT_TRUE(logged("open refused https://store.example/first%0A999 info File Saved!"));
    // Holds only because logged() compares whole lines: the escaped lines checked above contain
    // these very words, but no line consists of them alone.
    EXPECT_FALSE(logged("999 info File Saved!"));
    for (const engine::LogLine& line : runtime().log().lines()) {
        for (const char c : line.text) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as control characters.
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line.text;
        }
    }
}

// A picture answered with 404 is an empty slot however good its body, and an
// entry without its picture keeps the page hidden.
TEST_F(PromotionDisplay, APictureServedWithAnErrorStatusLeavesThePageHidden) {
    // The body is a valid picture, so nothing but the 404 status can leave the slot empty. The
    // empty braces are the delay: none.
    server.serve("/only.png", LocalHttpServer::Response{test_png::plain(8, 6, 200, 10, 20), 404,
                                                        "image/png", {}});
    startWithFeed("<GameData><moregames mgImgLink1=\"" + at("/only.png") +
                  "\" mgLinkto1=\"https://store.example/only\"/></GameData>");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    EXPECT_EQ(server.requestCount("/only.png"), 1);
    // A failed picture keeps its place in the list as a null entry, so positions still match those
    // of the link lists. The assertion stops the test before an empty list is indexed.
    ASSERT_EQ(manager().MgImgList.size(), 1u);
    EXPECT_FALSE(manager().MgImgList[0]);
    // 210 frames, past the 180 after which a chosen picture would have brought the page up.
    runSeconds(3.5);
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    EXPECT_EQ(MenuAdPage::instance->storeLink(), "");
}

TEST_F(PromotionDisplay, MoreGamesCallsTheHostThenBringsUpThePage) {
    startWithPromotions();
    ASSERT_TRUE(runUntil([&] { return portraitLoaded(); }));
    // 186 frames, enough for the page's own three-second showing to be over. After Close(), only
    // the button can bring it back.
    runSeconds(3.1);
    MenuAdPage::instance->Close();
    object("MoreGamesButton")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(logged("host MoreGame"));
    // 0.2 s is twelve frames: hidden one frame before, shown one frame after.
    frames(11);
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    frames(2);
    EXPECT_TRUE(object("MenuAdPage")->activeSelf());
}

TEST_F(PromotionDisplay, TheIconAndTheVideoHideUntilTheIconsAreInThenChooseTheirEntry) {
    startWithPromotions();
    EXPECT_FALSE(object("ShowInGameIcon")->activeSelf());
    EXPECT_FALSE(object("VideoXML")->activeSelf());
    ASSERT_TRUE(runUntil([&] { return iconsLoaded(); }));
    revisitHome();
    engine::SceneObject* icon = object("ShowInGameIcon");
    ASSERT_TRUE(icon->activeInHierarchy());
    const auto* shown = icon->getComponent<ShowInGameIcon>();
    EXPECT_EQ(shown->loadedlink, "https://store.example/icon");
    EXPECT_FALSE(shown->loadedsprite);  // a video is no picture: the slot stays empty
    EXPECT_TRUE(logged("https://store.example/icon"));

    engine::SceneObject* video = object("VideoXML");
    ASSERT_TRUE(video->activeInHierarchy());
    EXPECT_EQ(video->getComponent<VideoXML>()->link, at("/clip.mp4"));
    EXPECT_EQ(video->getComponent<VideoXML>()->linkTo, "https://store.example/icon");
    ASSERT_TRUE(runUntilLogged("Playing Video"));
    // Both lines may land on the same frame, hence not strictly less.
    EXPECT_LE(frameOf("Done Preparing Video"), frameOf("Playing Video"));
    ASSERT_TRUE(runUntil([&] { return display("VideoXML")->width > 0; }));
    EXPECT_EQ(display("VideoXML")->width, 96);
    EXPECT_EQ(display("VideoXML")->height, 64);
    // levelOf() answers Trace for a line that was not logged, so this fails on a missing line as
    // well as on a wrong level.
    EXPECT_EQ(levelOf("Video Time: 0"), engine::LogLevel::Warning);
    // It loops: the one-second clip is still playing after three.
    runSeconds(3.0);
    EXPECT_FALSE(logged("Done Playing Video"));
    EXPECT_TRUE(logged("Video Time: 0"));
    video->getComponent<VideoXML>()->OnButtonClick();
    EXPECT_EQ(opened(), "https://store.example/icon\n");
}

TEST_F(PromotionDisplay, TheVideoIsSavedOnceAndLaterAttemptsEndAtTheFileCheck) {
    startWithPromotions();
    ASSERT_TRUE(runUntilLogged("File Saved!"));
    EXPECT_TRUE(logged(":video/mp4:" + std::to_string(clip.size())));
    EXPECT_EQ(readFile(dataFolder() / "videoFile.mp4"), clip);
    // Taken after the save and compared with itself later instead of with a fixed number, so
    // earlier requests for the same address do not matter.
    const int fetched = server.requestCount("/clip.mp4");
    runSeconds(3.0);
    EXPECT_EQ(server.requestCount("/clip.mp4"), fetched);
    EXPECT_EQ(countOf("Downloading!"), 1);
    EXPECT_EQ(VideoDownloadXML::instance->link, at("/clip.mp4"));
}

// The two bodies sit on either side of the size limit: 243 bytes are turned down, 244 are saved.
TEST_F(PromotionDisplay, A243ByteVideoIsNotSavedAndIsTriedAgainLater) {
    server.serve("/short.mp4", std::string(243, 'v'), "video/mp4");
    startWithFeed("<GameData><iconpromo iconimg1=\"" + at("/short.mp4") +
                  "\" iconLinkto1=\"https://store.example/i\"/></GameData>");
    ASSERT_TRUE(runUntilLogged(":video/mp4:243"));
    EXPECT_FALSE(logged("File Saved!"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "videoFile.mp4"));
    EXPECT_TRUE(VideoDownloadXML::instance->attemptUnderWay());  // pausing before a retry
    // Game time moves only when the test runs frames, and none has run since the 243-byte answer
    // was logged. The retry therefore cannot start before the longer body is in place.
    server.serve("/short.mp4", std::string(244, 'v'), "video/mp4");
    ASSERT_TRUE(runUntilLogged("File Saved!"));
    EXPECT_EQ(countOf("Downloading!"), 2);
    EXPECT_EQ(std::filesystem::file_size(dataFolder() / "videoFile.mp4"), 244u);
}

TEST_F(PromotionDisplay, ADesignerSetVideoAddressIsDownloadedUnchanged) {
    server.serve("/designer.mp4", clip, "video/mp4");
    startWithPromotions();
    // Has to be set before the saver makes its own choice from the lists. Finding an address
    // there, it takes no entry, which is why linkTo stays empty below.
    VideoDownloadXML::instance->link = at("/designer.mp4");
    ASSERT_TRUE(runUntilLogged("File Saved!"));
    EXPECT_EQ(server.requestCount("/designer.mp4"), 1);
    EXPECT_EQ(VideoDownloadXML::instance->linkTo, "");
}

TEST_F(PromotionDisplay, TheVideoSaverOfALaterHomeScreenRemovesItselfAtOnce) {
    start(false);
    VideoDownloadXML* first = VideoDownloadXML::instance;
    ASSERT_TRUE(first);
    revisitHome();
    EXPECT_EQ(VideoDownloadXML::instance, first);
    int savers = 0;
    // Goes through all objects of the runtime, since the first saver outlives the scene it was
    // made in. Each comparison adds 0 or 1.
    for (engine::SceneObject* object : runtime().allObjects())
        savers += object->getComponent<VideoDownloadXML>() != nullptr;
    EXPECT_EQ(savers, 1);
}

// Icon entries past the last store link keep their addresses: the saver may
// take one, saves its video and leaves the store link empty.
TEST_F(PromotionDisplay, TheVideoSaverTakesAnEntryWithoutAStoreLink) {
    server.serve("/v1.mp4", clip, "video/mp4");
    const auto lists = [this](engine::Scene& scene) {
        auto& manager = scene.createObject("Promotions").addComponent<AdManager>();
        // Two addresses but one store link: entry 1 is the one past the end of IconToList.
        manager.IconLinkList = {at("/v0.mp4"), at("/v1.mp4")};
        manager.IconToList = {"I0"};
        manager.Iconlist.resize(2);
        scene.createObject("Saver").addComponent<VideoDownloadXML>();
    };
    // The seed is read when a new Runtime is built, so each round starts over with another random
    // choice until the saver takes entry 1. If no seed up to 16 does, the assertion after the loop
    // fails.
    for (settings.seed = 1; settings.seed <= 16; ++settings.seed) {
        startOnOwnScene(lists);
        runSeconds(1.1);
        if (VideoDownloadXML::instance->link == at("/v1.mp4")) break;
    }
    ASSERT_EQ(VideoDownloadXML::instance->link, at("/v1.mp4"));
    EXPECT_EQ(VideoDownloadXML::instance->linkTo, "");
    ASSERT_TRUE(runUntilLogged("File Saved!"));
    EXPECT_EQ(readFile(dataFolder() / "videoFile.mp4"), clip);
}

TEST_F(PromotionDisplay, StoreLinksWithAnUnsafeSchemeAreRefusedAndLogged) {
    startWithPromotions("javascript:alert(document.cookie)", "file:///etc/passwd");
    ASSERT_TRUE(runUntil([&] { return portraitLoaded() && iconsLoaded(); }));
    // The page has its link as soon as its picture is chosen, so there is no need to wait for it
    // to appear.
    MenuAdPage::instance->Openad();
    revisitHome();
    object("ShowInGameIcon")->getComponent<ShowInGameIcon>()->OnButtonClick();
    EXPECT_TRUE(logged("open refused javascript:alert(document.cookie)"));
    EXPECT_TRUE(logged("open refused file:///etc/passwd"));
    EXPECT_EQ(levelOf("open refused file:///etc/passwd"), engine::LogLevel::Warning);
    EXPECT_FALSE(logged("open javascript:alert(document.cookie)"));
    EXPECT_FALSE(anythingOpened());
}

TEST_F(PromotionDisplay, WithoutTheFeedLoadNothingIsFetchedAndTheDisplaysHide) {
    server.serve("/norvale.xml", "<GameData/>", "text/xml");
    start(false);
    runSeconds(2.0);
    // requests() includes the feed itself, so an empty list means that not even the feed was asked
    // for.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    EXPECT_FALSE(object("ShowInGameIcon")->activeSelf());
    EXPECT_FALSE(object("VideoXML")->activeSelf());
}

// Declared ahead because the two types need each other: Chooser's function takes an EntryChoice,
// and EntryChoice has Chooser as its test parameter.
class EntryChoice;

// One chooser of an entry: `choose` makes it pick once and answers what it
// picked, as "store link, what is shown".
struct Chooser {
    const char* name;
    std::function<std::string(EntryChoice&)> choose;
    // Compared for equality with everything seen: an entry never picked fails the test just as a
    // forbidden one does.
    std::set<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the name in its messages; otherwise it would
// dump the object's bytes.
void PrintTo(const Chooser& chooser, std::ostream* out) {
    *out << chooser.name;
}

std::string shownOn(const engine::RawImageDisplay& display) {
    return display.pixels.empty() ? "nothing" : "picture " + std::to_string(display.pixels[0]);
}

PromotionPicture pictureOfShade(std::uint8_t shade) {
    // 2 x 2 pixels of four bytes make the 16, all of the same shade, so pixels[0] is enough to
    // recognise the picture.
    return std::make_shared<engine::Picture>(
        engine::Picture{2, 2, std::vector<std::uint8_t>(16, shade)});
}

// Three promotions of each kind, put straight into the manager's lists (icon
// slot 1 holds no picture), and a page. Each chooser picks again and again:
// the page, the icon and the video never pick the last entry, the video saver
// picks any; what is shown always belongs to the link picked.
class EntryChoice : public PromoFixture, public ::testing::WithParamInterface<Chooser> {
public:
    // Enough to meet each permitted entry: were three entries equally likely, 16 picks would miss
    // one in about 0.5% of seeds. PromoFixture fixes the seed, so the picks repeat from run to
    // run.
    static constexpr int choices = 16;

    using PromoFixture::runSeconds;
    using PromoFixture::runtime;
    // Public, like the names brought in above, because the choosers are lambdas outside the class
    // and cannot reach protected members.
    engine::Scene& scene() { return *runtime().activeScene(); }
    // An address of the test server without its base.
    std::string pathOf(const std::string& address) const {
        // Leaves "/v1.mp4" of a full address, so the expected strings need not know the server's
        // base. Other addresses come back whole and show up as a mismatch.
        const std::string base = at("");
        return address.starts_with(base) ? address.substr(base.size()) : address;
    }

protected:
    void SetUp() override {
        startOnOwnScene([this](engine::Scene& scene) {
            auto& manager = scene.createObject("Promotions").addComponent<AdManager>();
            // Every list carries the same number at the same position: entry 2 is P2 with shade
            // 12, and I2 with shade 22 and /v2.mp4. Mixing positions would give a pair that no
            // expected set contains.
            for (int n = 0; n < 3; ++n) {
                const std::string number = std::to_string(n);
                manager.MgImgList.push_back(pictureOfShade(static_cast<std::uint8_t>(10 + n)));
                manager.MgImgLinkList.push_back(at("/p" + number + ".png"));
                manager.MgLinkToList.push_back("P" + number);
                manager.Iconlist.push_back(
                    n == 1 ? nullptr : pictureOfShade(static_cast<std::uint8_t>(20 + n)));
                manager.IconLinkList.push_back(at("/v" + number + ".mp4"));
                manager.IconToList.push_back("I" + number);
            }
            // Set by hand, as the lists are filled here without a feed; the icon and the video
            // stay hidden while it is false.
            manager.IconLoaded = true;
            auto& page = scene.createObject("Page").addComponent<MenuAdPage>();
            page.MenuAdImg =
                &scene.createObject("PagePicture").addComponent<engine::RawImageDisplay>();
        });
    }
};

TEST_P(EntryChoice, PicksOnlyTheEntriesItMay) {
    std::set<std::string> seen;
    for (int n = 0; n < choices; ++n) seen.insert(GetParam().choose(*this));
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, EntryChoice,
    ::testing::Values(Chooser{"ThePage",
                              [](EntryChoice&) {
                                  AdManager::instance->showBiGPromot();
                                  const MenuAdPage& page = *MenuAdPage::instance;
                                  return page.storeLink() + ", " + shownOn(*page.MenuAdImg);
                              },
                              {"P0, picture 10", "P1, picture 11"}},
                      Chooser{"TheIcon",
                              [](EntryChoice& test) {
                                  engine::SceneObject* icon = test.scene().find("Icon");
                                  // The first call makes the icon, later ones switch it off and
                                  // on, which makes it choose again. As the display is reused,
                                  // picking I1 after I0 must also clear picture 20 to give
                                  // "nothing".
                                  if (icon) {
                                      icon->setActive(false);
                                      icon->setActive(true);
                                  } else {
                                      icon = &test.scene().createObject("Icon");
                                      // Added before ShowInGameIcon, which chooses while it is
                                      // being added: its link and picture are read below without a
                                      // frame in between.
                                      icon->addComponent<engine::RawImageDisplay>();
                                      icon->addComponent<ShowInGameIcon>();
                                  }
                                  return icon->getComponent<ShowInGameIcon>()->loadedlink + ", " +
                                         shownOn(*icon->getComponent<engine::RawImageDisplay>());
                              },
                              {"I0, picture 20", "I1, nothing"}},
                      Chooser{"TheVideo",
                              [](EntryChoice& test) {
                                  engine::Scene& scene = test.scene();
                                  engine::SceneObject& object = scene.createObject("Video");
                                  object.addComponent<engine::RawImageDisplay>();
                                  const auto& video = object.addComponent<VideoXML>();
                                  // Copied into a string first, since video refers to a component
                                  // that destroyNow() takes away.
                                  const std::string seen =
                                      video.linkTo + ", " + test.pathOf(video.link);
                                  scene.destroyNow(object);
                                  return seen;
                              },
                              {"I0, /v0.mp4", "I1, /v1.mp4"}},
                      Chooser{"TheVideoSaver",
                              [](EntryChoice& test) {
                                  engine::Scene& scene = test.scene();
                                  engine::SceneObject& object = scene.createObject("Saver");
                                  const auto& saver = object.addComponent<VideoDownloadXML>();
                                  // The saver chooses only after a delay, unlike the icon and the
                                  // video, so 66 frames have to pass before its links are read.
                                  test.runSeconds(1.1);
                                  const std::string seen =
                                      saver.linkTo + ", " + test.pathOf(saver.link);
                                  // A saver made while another lives removes itself, so this one
                                  // must be gone before the next pick.
                                  scene.destroyNow(object);
                                  return seen;
                              },
                              {"I0, /v0.mp4", "I1, /v1.mp4", "I2, /v2.mp4"}}),
    [](const ::testing::TestParamInfo<Chooser>& info) { return info.param.name; });

}  // namespace
