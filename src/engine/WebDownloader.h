// Web downloads on libcurl's multi interface: the runtime polls every transfer
// once per frame, so no thread of the game ever locks. In real time a poll
// never blocks; in lockstep the runtime finishes every transfer in flight
// instead. Only http and https addresses are fetched; a body over the size
// cap or a transfer past the timeout ends as an error.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/WebDownload.h"

namespace engine {

class Log;

struct DownloadSettings {
    std::size_t maxBytes = 32u * 1024u * 1024u;
    double timeoutSeconds = 30.0;
    // Sent with every request; empty sends none. The application names itself.
    std::string userAgent;
};

class WebDownloader {
public:
    WebDownloader(Log& log, DownloadSettings settings);
    ~WebDownloader();
    WebDownloader(const WebDownloader&) = delete;
    WebDownloader& operator=(const WebDownloader&) = delete;

    // Starts fetching `address` (traced as "download ADDRESS").
    std::shared_ptr<const WebDownload> start(const std::string& address);
    // Moves every transfer on and completes the finished ones (traced as
    // "download done ADDRESS BYTES ERROR"). Transfers nobody awaits any more
    // are dropped. Never blocks.
    void poll();
    // Like poll, but blocks until every transfer in flight has completed;
    // each ends by its timeout at the latest.
    void finishAll();
    std::size_t inFlight() const { return transfers_.size(); }
    const DownloadSettings& settings() const { return settings_; }
    // New limits for the downloads started from now on.
    void configure(DownloadSettings settings) { settings_ = settings; }

private:
    struct Transfer;

    void dropUnawaited();
    // One step of every transfer; completes the ones that finished.
    void advance();
    void finish(Transfer& transfer, int curlCode);
    void complete(WebDownload& download);
    void remove(Transfer& transfer);

    Log& log_;
    DownloadSettings settings_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
