/*
 * Starts web downloads and completes them as their transfers end. start hands the request to the
 * transfers and lists it in pending_; poll or finishAll then advances the transfers, and finish
 * matches each result to its entry by id and fills in the shared WebDownload. Nothing completes
 * between those calls, unless start itself refuses the download.
 */
#include "engine/net/WebDownloader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ModuleLoader.h"
#include "engine/core/NumberText.h"
#include "engine/core/PrintableText.h"
#include "engine/net/WebClient.h"

namespace engine {

namespace {

constexpr int maxWaitMilliseconds = 100;

bool isWebAddress(const std::string& address) {
    const auto startsWith = [&](std::string_view prefix) {
        if (address.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), address.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

WebDownloader::WebDownloader(Log& log, ModuleLoader& modules, DownloadSettings settings)
    : log_(log), modules_(modules), settings_(std::move(settings)) {}

WebDownloader::~WebDownloader() = default;

// A refusal is reported through the returned download, already done and with its error set, so
// callers handle it like a failed transfer and never get null.
std::shared_ptr<const WebDownload> WebDownloader::start(const std::string& address) {
    log_.trace("download " + printableText(address));
    auto download = std::make_shared<WebDownload>(address);
    if (!isWebAddress(address)) {
        download->error_ = "not an http or https address";
        complete(*download);
        return download;
    }
    WebTransfers* running = transfers();
    if (!running) {
        download->error_ = "downloads are not available";
        complete(*download);
        return download;
    }
    const std::uint64_t id = nextId_++;
    running->start(
        {id, address, settings_.maxBytes, settings_.timeoutSeconds, settings_.userAgent});
    pending_.push_back({id, download, settings_.maxBytes, settings_.timeoutSeconds});
    return download;
}

WebTransfers* WebDownloader::transfers() {
    // A module that was not found is not looked for again, so its warning is logged once.
    if (transfers_ || moduleMissing_) return transfers_.get();
    std::string why;
    if (const WebClient* client = modules_.find<WebClient>(why)) {
        transfers_ = client->makeTransfers();
    } else {
        moduleMissing_ = true;
        log_.warning(why);
    }
    return transfers_.get();
}

void WebDownloader::poll() {
    dropUnawaited();
    // pending_ gains entries only after transfers_ was made, so a non-empty list means the pointer
    // can be used without a check.
    if (!pending_.empty()) advance();
}

void WebDownloader::finishAll() {
    dropUnawaited();
    if (pending_.empty()) return;
    advance();
    while (!pending_.empty()) {
        // Sleeps until a socket is ready or the next timer (a timeout among
        // them) is due, whichever comes first.
        transfers_->wait(maxWaitMilliseconds);
        advance();
    }
}

// Nobody waits for these any more (their routine ended with its object).
void WebDownloader::dropUnawaited() {
    std::erase_if(pending_, [&](const Pending& pending) {
        // A count of 1 means pending_ holds the last reference; the transfer is cancelled before
        // its entry goes, while the id is still known.
        if (pending.download.use_count() != 1) return false;
        transfers_->cancel(pending.id);
        return true;
    });
}

void WebDownloader::advance() {
    for (WebTransfers::Result& result : transfers_->advance()) finish(std::move(result));
}

void WebDownloader::finish(WebTransfers::Result result) {
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& pending) {
        return pending.id == result.id;
    });
    // A result whose entry has already been dropped is ignored.
    if (found == pending_.end()) return;
    // Moved out first because erase invalidates found; ended then keeps the download alive until
    // complete has run.
    const Pending ended = std::move(*found);
    pending_.erase(found);
    WebDownload& download = *ended.download;
    download.status_ = result.status;
    download.contentType_ = std::move(result.contentType);
    using Outcome = WebTransfers::Outcome;
    // The transfer's own outcome comes before the status: a body over the limit reports that even
    // with status 200, while a finished transfer with status 404 gives "HTTP 404" and keeps its
    // bytes.
    if (result.outcome == Outcome::OverCap) {
        download.error_ = "body over " + std::to_string(ended.maxBytes) + " bytes";
    } else if (result.outcome == Outcome::TimedOut) {
        download.error_ = "timed out after " + numberText(ended.timeoutSeconds) + " s";
    } else if (result.outcome == Outcome::Failed) {
        download.error_ = result.error.empty() ? "the transfer failed" : result.error;
    } else if (download.status_ >= 400) {
        download.error_ = "HTTP " + std::to_string(download.status_);
    }
    // A cut-off body is no body; an error page from the server is kept.
    if (result.outcome == Outcome::Done) download.bytes_ = std::move(result.bytes);
    // Comes last, since done_ is what a waiting routine tests before it reads the other fields.
    complete(download);
}

void WebDownloader::complete(WebDownload& download) {
    download.done_ = true;
    log_.trace("download done " + printableText(download.address()) + " " +
               std::to_string(download.bytes().size()) + " " + printableText(download.error()));
}

}  // namespace engine
