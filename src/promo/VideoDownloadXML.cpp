/*
 * Downloads one file from the icon promotion links and stores it under a fixed name. setUp starts
 * a delayed draw of an index, and tick starts an attempt whenever none is under way. Each attempt
 * turns the index into a link once, then downloads, checks and writes the file. The attempting_
 * flag, held by AttemptMark, keeps attempts from overlapping.
 */
#include "promo/VideoDownloadXML.h"

#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebDownload.h"
#include "engine/net/WebDownloader.h"
#include "engine/store/DataFolder.h"
#include "promo/AdManager.h"

namespace {

// Marks an attempt as under way for as long as its routine lives.
class AttemptMark {
public:
    explicit AttemptMark(bool& flag) : flag_(flag) { flag_ = true; }
    // Runs on every way out of the routine, early returns and destruction while suspended
    // included, so the flag cannot stay set.
    ~AttemptMark() { flag_ = false; }
    AttemptMark(const AttemptMark&) = delete;
    AttemptMark& operator=(const AttemptMark&) = delete;

private:
    bool& flag_;
};

}  // namespace

void VideoDownloadXML::onCreate() {
    if (instance && instance != this) {
        object().scene().destroyNow(object());
        return;
    }
    runtime().keepAcrossLoads(object());
    instance = this;
    playOnce = true;
}

void VideoDownloadXML::onDestroy() {
    if (instance == this) instance = nullptr;
    // The attempt's mark writes to this component when its routine ends.
    stopAllRoutines();
}

void VideoDownloadXML::setUp() {
    startRoutine(GeneratingRandomNumber());
}

void VideoDownloadXML::tick() {
    // playOnce is set only on the instance that registered itself, so a surplus one starts no
    // attempts.
    if (playOnce && !downloaded && !attempting_) startRoutine(testVideoDownload());
}

engine::Routine VideoDownloadXML::GeneratingRandomNumber() {
    co_await engine::waitSeconds(1.0);
    const AdManager* manager = AdManager::instance;
    // With no icon links after the one-second wait, startNow stays false and this routine does not
    // draw again.
    if (!manager || manager->IconLinkList.empty()) co_return;
    randomNum = runtime().random().range(0, static_cast<int>(manager->IconLinkList.size()));
    startNow = true;
}

void VideoDownloadXML::chooseLink() {
    const AdManager* manager = AdManager::instance;
    // A link once chosen is kept, so every retry asks for the same address.
    if (!manager || !link.empty() || manager->IconLinkList.empty()) return;
    const auto chosen = static_cast<std::size_t>(randomNum);
    // The index was drawn earlier and the list may have been replaced since, so it is checked
    // against the present size.
    if (chosen >= manager->IconLinkList.size()) return;
    link = manager->IconLinkList[chosen];
    if (chosen < manager->IconToList.size()) linkTo = manager->IconToList[chosen];
}

engine::Routine VideoDownloadXML::testVideoDownload() {
    const AttemptMark mark(attempting_);
    if (!startNow) co_return;
    chooseLink();
    const engine::DataFolder& folder = runtime().dataFolder();
    // The file itself is the record of success: one saved by an earlier run also ends the attempt
    // here.
    if (folder.exists(fileName) || link.empty()) co_return;
    engine::Log& log = runtime().log();
    const auto download = runtime().downloads().start(link);
    log.info("Downloading!");
    co_await engine::waitFor(download);
    const std::string type =
        download->contentType().empty() ? "no media type" : download->contentType();
    log.info(engine::printableText(download->error()) + ":" + engine::printableText(type) + ":" +
             std::to_string(download->bytes().size()));
    if (download->failed() || download->bytes().size() < minimumBytes) {
        // The pause runs inside the attempt, so the mark stays set and tick starts no other
        // attempt until it is over.
        co_await engine::waitSeconds(retryPause);
        co_return;
    }
    std::string error;
    if (!folder.writeAll(fileName, download->bytes(), error)) {
        log.warning("video not saved: " + error);
        co_await engine::waitSeconds(retryPause);
        co_return;
    }
    log.info("File Saved!");
}
