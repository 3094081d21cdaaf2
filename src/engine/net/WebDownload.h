// One web download: the address asked for, and once it has completed the
// received bytes, the HTTP status and an error text (empty when it worked).
// Routines await it with waitFor(download).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class WebDownload {
public:
    explicit WebDownload(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool done() const { return done_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    // The HTTP status of the answer, 0 when none came.
    long status() const { return status_; }
    // The media type the server gave the body ("video/mp4"), or empty.
    const std::string& contentType() const { return contentType_; }
    // Empty when the download worked.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

private:
    friend class WebDownloader;

    std::string address_;
    std::vector<std::uint8_t> bytes_;
    long status_ = 0;
    std::string contentType_;
    std::string error_;
    bool done_ = false;
};

// Resumes the routine on the first frame after the download has completed.
inline WaitUntil waitFor(std::shared_ptr<const WebDownload> download) {
    return waitUntil([download = std::move(download)] { return download->done(); });
}

}  // namespace engine
