/*
 * Runs each download as a curl easy handle attached to one multi handle, with a Transfer per id
 * holding its body and limits. start() sets a handle up, advance() drives them all and turns each
 * ended one into a Result through finish(), and wait() only sleeps between steps. Ended, cancelled
 * and leftover transfers all leave through remove().
 */
#include "engine/net/modules/CurlTransfers.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr long maxRedirects = 5;

// Global initialisation must come before other curl use; call_once keeps it to a single run
// however many objects are made.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Curl keeps raw pointers to this object and its error buffer, so it lives on the heap at a fixed
// address and must outlast its easy handle.
struct CurlTransfers::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::size_t maxBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // With a cap of 10 and 8 bytes held, a chunk of 4 is refused whole; a body of exactly 10
        // passes.
        if (transfer.body.size() + bytes > transfer.maxBytes) {
            transfer.overCap = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }
};

CurlTransfers::CurlTransfers() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

// The easy handles must be detached and freed before the multi handle goes.
CurlTransfers::~CurlTransfers() {
    while (!transfers_.empty()) remove(transfers_.begin()->first);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransfers::start(const Request& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->maxBytes = request.maxBytes;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    // Curl copies its string options, so the request needn't outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, request.address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // 2.5 seconds become 2500. Curl takes 0 as no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::lround(request.timeoutSeconds * 1000.0)));
    // Ends a transfer early when the server announces too large a size; receive() catches bodies
    // that come without one.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Lets advance() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (!request.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    // The id must not be in flight already, since the map finds a transfer by it alone.
    transfers_[request.id] = std::move(transfer);
}

// An id that has already ended is ignored.
void CurlTransfers::cancel(std::uint64_t id) {
    if (transfers_.count(id)) remove(id);
}

std::vector<WebTransfers::Result> CurlTransfers::advance() {
    std::vector<Result> ended;
    if (transfers_.empty()) return ended;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result code is read out of the message before finish() removes the handle, which
        // makes the message invalid.
        if (transfer) ended.push_back(finish(*transfer, message->data.result));
    }
    return ended;
}

void CurlTransfers::wait(int maxMilliseconds) {
    curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

CurlTransfers::Result CurlTransfers::finish(Transfer& transfer, int curlCode) {
    Result result;
    result.id = transfer.id;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    // Curl owns this string and frees it with the handle, so it is copied before remove().
    const char* type = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type) result.contentType = type;
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested first: a chunk refused by receive() reaches here as a write error and would otherwise
    // count as Failed.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = Outcome::OverCap;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.outcome = Outcome::TimedOut;
    } else if (code != CURLE_OK) {
        result.outcome = Outcome::Failed;
        result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    } else {
        // An HTTP error such as 404 also ends here, with its status for the caller to judge.
        result.outcome = Outcome::Done;
        result.bytes = std::move(transfer.body);
    }
    // Destroys `transfer`, so nothing may use it after this.
    remove(transfer.id);
    return result;
}

// The id must be in the map. The handle leaves the multi handle first, then is freed, and only
// then goes the Transfer it points to.
void CurlTransfers::remove(std::uint64_t id) {
    const auto found = transfers_.find(id);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), found->second->easy);
    curl_easy_cleanup(found->second->easy);
    transfers_.erase(found);
}

}  // namespace engine
