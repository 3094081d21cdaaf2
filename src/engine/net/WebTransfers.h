// The transfers in flight, as the web module runs them for the downloader:
// started by a number of the downloader's choosing, moved on by advance,
// which answers the ones that ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class WebTransfers {
public:
    struct Request {
        std::uint64_t id = 0;
        std::string address;  // http or https only
        std::size_t maxBytes = 0;
        double timeoutSeconds = 0.0;
        std::string userAgent;  // empty sends none
    };
    enum class Outcome { Done, OverCap, TimedOut, Failed };
    struct Result {
        std::uint64_t id = 0;
        Outcome outcome = Outcome::Failed;
        std::vector<std::uint8_t> bytes;
        long status = 0;
        std::string contentType;
        std::string error;  // what failed, for Failed
    };

    virtual ~WebTransfers() = default;

    virtual void start(const Request& request) = 0;
    virtual void cancel(std::uint64_t id) = 0;
    // One step of every transfer; never blocks.
    virtual std::vector<Result> advance() = 0;
    // Sleeps until a transfer has work or a timer is due, `maxMilliseconds`
    // at most.
    virtual void wait(int maxMilliseconds) = 0;
};

}  // namespace engine
