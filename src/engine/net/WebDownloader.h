// Web downloads, run by the web module (libcurl's multi interface, opened on
// the first download): the runtime polls every transfer once per frame, so no
// thread of the game ever locks. In real time a poll never blocks; in
// lockstep the runtime finishes every transfer in flight instead. Only http
// and https addresses are fetched; a body over the size cap or a transfer past
// the timeout ends as an error. Without the web module every download fails
// (the first failure logs why).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/DownloadSettings.h"
#include "engine/net/WebDownload.h"
#include "engine/net/WebTransfers.h"

namespace engine {

class Log;
class ModuleLoader;

class WebDownloader {
public:
    WebDownloader(Log& log, ModuleLoader& modules, DownloadSettings settings);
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
    std::size_t inFlight() const { return pending_.size(); }
    const DownloadSettings& settings() const { return settings_; }
    // New limits for the downloads started from now on.
    void configure(DownloadSettings settings) { settings_ = settings; }

private:
    struct Pending {
        std::uint64_t id = 0;
        std::shared_ptr<WebDownload> download;
        std::size_t maxBytes = 0;
        double timeoutSeconds = 0.0;
    };

    // The web module's transfers, made on first use; nullptr without it.
    WebTransfers* transfers();
    void dropUnawaited();
    // One step of every transfer; completes the ones that finished.
    void advance();
    void finish(WebTransfers::Result result);
    void complete(WebDownload& download);

    Log& log_;
    ModuleLoader& modules_;
    DownloadSettings settings_;
    std::unique_ptr<WebTransfers> transfers_;
    bool moduleMissing_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<Pending> pending_;
};

}  // namespace engine
