/*
 * Hands each request to the page's fetch and brings back what ended. start() records the id in
 * running_, advance() drains the page's queue of ended transfers and drops their ids, and cancel()
 * and the destructor reach the page only for ids still in running_, so a transfer already reported
 * is not cancelled afterwards.
 */
#include "web/PageTransfers.h"

#include <algorithm>
#include <cmath>

#include "web/PageImports.h"

namespace web {

namespace {

// What the page says of a transfer that ended (web/fetcher.js, fetch_next).
struct Ended {
    // The page fills this through a pointer, so the order and widths are a layout shared with it:
    // id at offset 0, the 32-bit fields at 8, 12, 16, 20 and 24.
    std::uint64_t id;
    std::int32_t outcome;
    std::int32_t status;
    std::int32_t bytes;
    std::int32_t typeLength;
    std::int32_t errorLength;
};

// A code outside 0 to 2 counts as Failed.
engine::WebTransfers::Outcome outcomeOf(std::int32_t code) {
    switch (code) {
        case 0:
            return engine::WebTransfers::Outcome::Done;
        case 1:
            return engine::WebTransfers::Outcome::OverCap;
        case 2:
            return engine::WebTransfers::Outcome::TimedOut;
        default:
            return engine::WebTransfers::Outcome::Failed;
    }
}

}  // namespace

PageTransfers::~PageTransfers() {
    for (const std::uint64_t id : running_) page_fetch_cancel(id);
}

void PageTransfers::start(const Request& request) {
    running_.push_back(request.id);
    page_fetch_start(request.id, request.address.data(), static_cast<int>(request.address.size()),
                     static_cast<double>(request.maxBytes), request.timeoutSeconds);
}

void PageTransfers::cancel(std::uint64_t id) {
    const auto found = std::find(running_.begin(), running_.end(), id);
    // An id that already ended, or was never started, is ignored.
    if (found == running_.end()) return;
    running_.erase(found);
    page_fetch_cancel(id);
}

std::vector<engine::WebTransfers::Result> PageTransfers::advance() {
    std::vector<Result> ended;
    Ended next{};
    while (page_fetch_next(&next) != 0) {
        Result result;
        result.id = next.id;
        result.outcome = outcomeOf(next.outcome);
        result.status = next.status;
        // page_fetch_take gets bare pointers and no sizes, so all three buffers must have their
        // reported lengths before it runs; a negative length becomes 0.
        result.bytes.resize(static_cast<std::size_t>(std::max(next.bytes, 0)));
        result.contentType.resize(static_cast<std::size_t>(std::max(next.typeLength, 0)));
        result.error.resize(static_cast<std::size_t>(std::max(next.errorLength, 0)));
        page_fetch_take(result.bytes.data(), result.contentType.data(), result.error.data());
        std::erase(running_, result.id);
        ended.push_back(std::move(result));
    }
    return ended;
}

const engine::WebClient* PageWebClient::entry() {
    static const PageWebClient client;
    return &client;
}

}  // namespace web
