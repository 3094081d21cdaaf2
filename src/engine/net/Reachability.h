// Whether the internet can be reached. On the desktop a network interface
// that is up and is not the loopback counts as a way out; a setting can force
// the answer either way (tests, offline play).
#pragma once

#include "engine/net/NetworkMode.h"

namespace engine {

class Reachability {
public:
    explicit Reachability(NetworkMode mode = NetworkMode::Detect) : mode_(mode) {}

    bool internetReachable() const;
    NetworkMode mode() const { return mode_; }

private:
    const NetworkMode mode_;
};

}  // namespace engine
