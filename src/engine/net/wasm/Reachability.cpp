#include "engine/net/Reachability.h"

namespace engine {

// WASI has no network interfaces to look at: unless a setting says online,
// the internet counts as out of reach.
bool Reachability::internetReachable() const {
    return mode_ == NetworkMode::Online;
}

}  // namespace engine
