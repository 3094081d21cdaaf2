// The stop request a background task's work looks at: std::stop_token where
// there are threads; where there are none (wasm32-wasi) a stand-in of the same
// shape, since the work then runs on the frame loop and only the task's owner
// ever asks it to stop.
#pragma once

#if defined(__wasi__)
#include <memory>
#else
#include <stop_token>
#endif

namespace engine {

#if defined(__wasi__)

class StopToken {
public:
    StopToken() = default;
    bool stop_requested() const { return requested_ && *requested_; }
    bool stop_possible() const { return requested_ != nullptr; }

private:
    friend class StopSource;
    explicit StopToken(std::shared_ptr<const bool> requested) : requested_(std::move(requested)) {}
    std::shared_ptr<const bool> requested_;
};

class StopSource {
public:
    StopToken get_token() const { return StopToken(requested_); }
    bool request_stop() {
        if (*requested_) return false;
        *requested_ = true;
        return true;
    }
    bool stop_requested() const { return *requested_; }

private:
    std::shared_ptr<bool> requested_ = std::make_shared<bool>(false);
};

#else

using StopToken = std::stop_token;
using StopSource = std::stop_source;

#endif

}  // namespace engine
