/*
 * Downloads the promotion feed, fills AdManager's lists from it and then fetches the pictures one
 * after another. LoadAllCommonXML reads the portrait or the landscape section, then the icon
 * section, and readSection starts one download chain for each. In a chain every entry starts the
 * next, and complete tells the icons or the promotion page that the chain is done.
 * AdManager::instance is looked up again after each wait, because the manager can be gone by then.
 */
#include "promo/XMLReader.h"

#include "engine/core/Runtime.h"
#include "engine/media/PictureBudget.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureJob.h"
#include "engine/net/WebDownload.h"
#include "engine/net/WebDownloader.h"
#include "promo/AdManager.h"
#include "promo/MenuAdPage.h"

namespace {

constexpr float siblingCheckDelay = 5.0f;
constexpr std::string_view siblingApp = "com.NorvaleGames.PebbleToss";

}  // namespace

// A picture is decoded off the frame loop, shrunk to what the window can
// show. A failed download, one that is no picture, or one past the picture
// budget has no decoding: its slot stays empty.
std::shared_ptr<engine::PictureJob> XMLReader::startDecoding(
    const std::shared_ptr<const engine::WebDownload>& download) {
    if (download->failed()) return nullptr;
    // The size is measured from the downloaded bytes first, so a picture over the budget is turned
    // away before any decoding.
    const std::optional<engine::PictureSize> size =
        engine::PictureDecoder::measure(download->bytes());
    if (!size) return nullptr;
    const engine::PictureSize bound = windowSize();
    // The budget is asked about the size after shrinking to the window, not the size in the file.
    if (!runtime().pictures().fits(size->fittedTo(bound).bytes(), download->address()))
        return nullptr;
    return std::make_shared<engine::PictureJob>(download, bound);
}

// Takes the decoded picture out of the job and enters it in the picture budget. A job without a
// picture gives an empty slot.
PromotionPicture XMLReader::pictureOf(engine::PictureJob& job, const std::string& url) {
    std::optional<engine::Picture> decoded = job.take();
    if (!decoded) return nullptr;
    return runtime().pictures().admit(std::move(*decoded), url);
}

engine::PictureSize XMLReader::windowSize() {
    const glm::vec2 screen = runtime().screenSize();
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

void XMLReader::setUp() {
    if (loadOnSetUp) startRoutine(LoadAllCommonXML());
}

// The members of Lists refer to the manager's own vectors, so assigning through them changes the
// manager. A Lists must therefore not be kept across a wait, during which the manager may be
// destroyed.
XMLReader::Lists XMLReader::listsOf(AdManager& manager, Kind kind) {
    switch (kind) {
        case Kind::Portrait:
            return {manager.MgImgList, manager.MgImgLinkList, manager.MgLinkToList};
        case Kind::Landscape:
            return {manager.LandList, manager.LandLinkList, manager.LandToList};
        case Kind::Icon:
            break;
    }
    // Icon shares this return with any value outside the enum, so every path yields lists.
    return {manager.Iconlist, manager.IconLinkList, manager.IconToList};
}

engine::Routine XMLReader::LoadAllCommonXML() {
    engine::Log& log = runtime().log();
    if (!AdManager::instance) co_return;
    if (!AdManager::instance->isWifi_OR_Data_Availble()) {
        log.info("No Internet Connection to get XML data");
        co_return;
    }
    const auto download = runtime().downloads().start(AdManager::instance->AllCommonUrl);
    co_await engine::waitFor(download);
    if (download->failed()) {
        log.error("---------- error DoSomething");
        co_return;
    }
    log.info("implement code");
    if (!document_.parse(download->text())) {
        // The error is only logged. The root test below decides whether there is anything to read.
        log.error("----------------Error loading :\n" + document_.error());
    }
    const engine::XmlElement root = document_.root();
    // Any other root leaves MainNode empty, which makes each readSection call return without
    // touching the lists.
    MainNode = root && root.name() == "GameData" ? root : engine::XmlElement();
    if (!AdManager::instance) co_return;
    if (AdManager::instance->IsPortrait) {
        ReadAllCommonXmlDataPortrail();
    } else {
        ReadAllCommonXmlDataLandscape();
    }
    ReadAllCommonXmlDataCion();
}

void XMLReader::ReadAllCommonXmlDataPortrail() {
    readSection(Kind::Portrait, PromotionSection::portrait, MoreGamesNode);
}

void XMLReader::ReadAllCommonXmlDataLandscape() {
    // Uses the same node member as the portrait read; a load runs just one of the two, chosen by
    // IsPortrait.
    readSection(Kind::Landscape, PromotionSection::landscape, MoreGamesNode);
}

void XMLReader::ReadAllCommonXmlDataCion() {
    readSection(Kind::Icon, PromotionSection::icon, IconGameNode);
}

// Replaces one kind's lists with the section's entries and starts its chain at index 0. A missing
// section leaves the earlier lists as they were.
void XMLReader::readSection(Kind kind, const SectionFormat& format, engine::XmlElement& keep) {
    runtime().log().info("---------- ReadingXmlData ------------");
    const engine::XmlElement section = MainNode ? MainNode.child(format.element) : MainNode;
    if (!section || !AdManager::instance) return;
    keep = section;
    PromotionSection read = PromotionSection::read(section, format);
    const Lists lists = listsOf(*AdManager::instance, kind);
    lists.pictureAddresses = std::move(read.pictureAddresses);
    lists.storeLinks = std::move(read.storeLinks);
    // One empty slot per address keeps picture and address at the same index: three addresses give
    // three slots, filled as the downloads finish.
    lists.pictures.assign(lists.pictureAddresses.size(), nullptr);
    // Without an address no chain starts, so complete is not reached and IconLoaded stays as it
    // was for an empty icon section.
    if (lists.pictureAddresses.empty()) return;
    startRoutine(startDownload(kind, lists.pictureAddresses.front(), 0));
}

engine::Routine XMLReader::startDownload(Kind kind, const std::string& url, int Index) {
    switch (kind) {
        case Kind::Portrait:
            return Downloadportrait(url, Index);
        case Kind::Landscape:
            return Downloadlandscape(url, Index);
        case Kind::Icon:
            break;
    }
    return DownloadiConImg(url, Index);
}

// The address is taken by value because the routine outlives the call; a reference into the
// manager's list could dangle once the list is replaced.
engine::Routine XMLReader::Downloadportrait(std::string url, int Index) {
    return downloadEntry(Kind::Portrait, std::move(url), Index);
}

engine::Routine XMLReader::Downloadlandscape(std::string url, int Index) {
    return downloadEntry(Kind::Landscape, std::move(url), Index);
}

engine::Routine XMLReader::DownloadiConImg(std::string url, int Index) {
    return downloadEntry(Kind::Icon, std::move(url), Index);
}

int& XMLReader::nextIndexOf(Kind kind) {
    switch (kind) {
        case Kind::Portrait:
            return NextMGIndex;
        case Kind::Landscape:
            return NextLandIndex;
        case Kind::Icon:
            break;
    }
    return NextIConIndex;
}

// One entry of a kind's chain: reuse an earlier slot's picture of the same
// address, or fetch it; then go on with the next entry that has a store link,
// or complete the kind after the last.
engine::Routine XMLReader::downloadEntry(Kind kind, std::string url, int Index) {
    if (!AdManager::instance) co_return;
    const int k = findDuplicate(kind, Index);
    const int next = Index + 1;
    // Records the entry after this one before any wait, so the member already points past an entry
    // whose download is still running.
    nextIndexOf(kind) = next;
    // A picture found under the same address is shared, not copied: both slots then point to one
    // picture, and no download is made.
    if (k != -1) {
        Lists lists = listsOf(*AdManager::instance, kind);
        lists.pictures[static_cast<std::size_t>(Index)] =
            lists.pictures[static_cast<std::size_t>(k)];
    } else {
        const auto download = runtime().downloads().start(url);
        co_await engine::waitFor(download);
        const std::shared_ptr<engine::PictureJob> job = startDecoding(download);
        // Without a job there is nothing to wait for, and the slot is set empty below.
        if (job) co_await engine::waitFor(job);
        if (!AdManager::instance) co_return;
        Lists lists = listsOf(*AdManager::instance, kind);
        // The lists may have been replaced or shortened during the waits. If this index no longer
        // exists, the chain ends here without completing.
        if (static_cast<std::size_t>(Index) >= lists.pictures.size()) co_return;
        lists.pictures[static_cast<std::size_t>(Index)] = job ? pictureOf(*job, url) : nullptr;
    }
    Lists lists = listsOf(*AdManager::instance, kind);
    const int links = static_cast<int>(lists.storeLinks.size());
    // The store links set the chain's length. With three addresses and two links, index 0 starts
    // index 1, which then has next = 2 and completes; the third slot stays empty.
    if (next < links && static_cast<std::size_t>(next) < lists.pictureAddresses.size()) {
        startRoutine(
            startDownload(kind, lists.pictureAddresses[static_cast<std::size_t>(next)], next));
    }
    if (next > links - 1) complete(kind);
}

// Icons need only the flag that ShowInGameIcon tests. The other kinds start the page's routine,
// which picks its picture, and mark their kind as loaded on the page.
void XMLReader::complete(Kind kind) {
    if (kind == Kind::Icon) {
        if (AdManager::instance) AdManager::instance->IconLoaded = true;
        return;
    }
    MenuAdPage* page = MenuAdPage::instance;
    // Without a page the portrait clean-up is not started either.
    if (!page) return;
    // The routine is started on the page rather than on this reader, so it belongs to the page's
    // lifetime.
    page->startRoutine(page->LoadImg());
    if (kind == Kind::Landscape) {
        page->LandscapeLoaded = true;
        return;
    }
    page->portraitloaded = true;
    startRoutine(RemoveCurrentApplink());
}

int XMLReader::IsFoundMGLink(int Index) const {
    return findDuplicate(Kind::Portrait, Index);
}

int XMLReader::IsFoundlaLink(int Index) const {
    return findDuplicate(Kind::Landscape, Index);
}

int XMLReader::IsFoundicLink(int Index) const {
    return findDuplicate(Kind::Icon, Index);
}

// The first other entry with the same picture address whose picture is in.
int XMLReader::findDuplicate(Kind kind, int Index) const {
    if (!AdManager::instance) return -1;
    const Lists lists = listsOf(*AdManager::instance, kind);
    const auto index = static_cast<std::size_t>(Index);
    // An index outside the list gives -1, the same answer as no match; a negative one becomes a
    // huge unsigned value and ends here too.
    if (index >= lists.pictureAddresses.size()) return -1;
    for (std::size_t k = 0; k < lists.pictureAddresses.size(); ++k) {
        if (k == index || k >= lists.pictures.size()) continue;
        // A match without a picture is passed over, so an address that failed before is fetched
        // again. For addresses A, B, A, index 2 yields 0 if the first A has its picture, otherwise
        // -1.
        if (lists.pictureAddresses[k] == lists.pictureAddresses[index] && lists.pictures[k]) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Drops the portrait entries of the sibling app in one pass. After a removal
// the entry that moved into place i is not examined: the pass goes on with
// i + 1, so of two sibling entries in a row the second stays.
engine::Routine XMLReader::RemoveCurrentApplink() {
    co_await engine::waitSeconds(siblingCheckDelay);
    // Fetched after the wait, since a pointer taken before it could belong to a destroyed manager.
    AdManager* manager = AdManager::instance;
    if (!manager) co_return;
    engine::Log& log = runtime().log();
    for (std::size_t i = 0; i < manager->MgLinkToList.size(); ++i) {
        log.info("+++++++++++++++++++++++");
        log.info("checking");
        if (manager->MgLinkToList[i].find(siblingApp) == std::string::npos) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        // All three lists lose the same position so that picture, address and link stay paired.
        // Each is checked by its own size because there can be fewer links than pictures.
        if (i < manager->MgImgLinkList.size())
            manager->MgImgLinkList.erase(manager->MgImgLinkList.begin() + at);
        if (i < manager->MgImgList.size())
            manager->MgImgList.erase(manager->MgImgList.begin() + at);
        manager->MgLinkToList.erase(manager->MgLinkToList.begin() + at);
    }
}
