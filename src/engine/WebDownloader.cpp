/*
 * Runs downloads on one libcurl multi handle, without starting threads itself. start() queues a
 * transfer and returns a shared result; poll() or finishAll() must then be called to move it on,
 * and completion fills in the status, the error and the done flag. The transfer and its caller
 * share the result, so the reference count shows when nobody waits for it.
 */
#include "engine/WebDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/Log.h"
#include "engine/NumberText.h"

namespace engine {

namespace {

constexpr long maxRedirects = 5;
constexpr int maxWaitMilliseconds = 100;

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

struct WebDownloader::Transfer {
    std::shared_ptr<WebDownload> download;
    CURL* easy = nullptr;
    std::size_t maxBytes = 0;
    double timeoutSeconds = 0.0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        auto& body = transfer.download->bytes_;
        // Checked before appending, so the body never exceeds the cap: with a cap of 10 and 8
        // bytes held, a block of 4 is refused whole. overCap lets finish() tell this from other
        // write errors.
        if (body.size() + bytes > transfer.maxBytes) {
            transfer.overCap = true;
            return 0;  // ends the transfer with a write error
        }
        body.insert(body.end(), data, data + bytes);
        return bytes;
    }
};

WebDownloader::WebDownloader(Log& log, DownloadSettings settings) : log_(log), settings_(settings) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

WebDownloader::~WebDownloader() {
    while (!transfers_.empty()) remove(*transfers_.back());
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const WebDownload> WebDownloader::start(const std::string& address) {
    log_.trace("download " + address);
    auto download = std::make_shared<WebDownload>(address);
    // A refused address completes here without a transfer, so the caller gets a result that is
    // already done.
    if (!isWebAddress(address)) {
        download->error_ = "not an http or https address";
        complete(*download);
        return download;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->download = download;
    // The limits are copied so that a later configure() does not change what this transfer checks
    // and reports.
    transfer->maxBytes = settings_.maxBytes;
    transfer->timeoutSeconds = settings_.timeoutSeconds;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects need their own limit, or the server could lead the transfer to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    // Keeps libcurl from using signals for timeouts, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::lround(settings_.timeoutSeconds * 1000.0)));
    // Ends the transfer early when the server announces too large a body; receive() catches one
    // whose size was not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    // libcurl keeps this raw pointer. It stays valid when transfers_ grows, because the vector
    // moves only the unique_ptr and not the transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (!settings_.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.push_back(std::move(transfer));
    return download;
}

void WebDownloader::poll() {
    dropUnawaited();
    if (!transfers_.empty()) advance();
}

void WebDownloader::finishAll() {
    dropUnawaited();
    if (transfers_.empty()) return;
    advance();
    while (!transfers_.empty()) {
        // Sleeps until a socket is ready or libcurl's next timer (a timeout
        // among them) is due, whichever comes first.
        curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, maxWaitMilliseconds, nullptr);
        advance();
    }
}

// Nobody waits for these any more (their routine ended with its object).
void WebDownloader::dropUnawaited() {
    // Goes backwards because remove() erases the element at i, and the ones still to visit keep
    // their indices. A count of 1 means that only the transfer itself still holds the result.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        if (transfers_[i]->download.use_count() == 1) remove(*transfers_[i]);
    }
}

void WebDownloader::advance() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // finish() releases the easy handle and the message with it, so the code is passed by
        // value and the message is not used afterwards.
        if (transfer) finish(*transfer, message->data.result);
    }
}

void WebDownloader::finish(Transfer& transfer, int curlCode) {
    WebDownload& download = *transfer.download;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &download.status_);
    const char* type = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type) download.contentType_ = type;
    const auto code = static_cast<CURLcode>(curlCode);
    // The cap is tested first, since a block refused by receive() arrives here as a plain write
    // error.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        download.error_ = "body over " + std::to_string(transfer.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        download.error_ = "timed out after " + numberText(transfer.timeoutSeconds) + " s";
    } else if (code != CURLE_OK) {
        download.error_ = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    } else if (download.status_ >= 400) {
        download.error_ = "HTTP " + std::to_string(download.status_);
    }
    // A cut-off body is no body; an error page from the server is kept.
    if (code != CURLE_OK) download.bytes_.clear();
    // remove() destroys the transfer and its share of the result; this copy keeps the result alive
    // for complete().
    const auto keep = transfer.download;
    remove(transfer);
    complete(*keep);
}

void WebDownloader::complete(WebDownload& download) {
    download.done_ = true;
    log_.trace("download done " + download.address() + " " +
               std::to_string(download.bytes().size()) + " " + download.error());
}

void WebDownloader::remove(Transfer& transfer) {
    // The easy handle must leave the multi handle before its cleanup. The last step destroys the
    // transfer, so the caller's reference is dead on return.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    std::erase_if(transfers_, [&](const auto& held) { return held.get() == &transfer; });
}

}  // namespace engine
