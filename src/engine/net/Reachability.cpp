/*
 * Answers from the forced mode, or in Detect mode by looking through the network interfaces afresh
 * on each call, without sending anything.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

bool anyInterfaceOut() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface may have no address, and then there is no family to read.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        const bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        found = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

bool Reachability::internetReachable() const {
    switch (mode_) {
        case NetworkMode::Online:
            return true;
        case NetworkMode::Offline:
            return false;
        case NetworkMode::Detect:
            return anyInterfaceOut();
    }
    return false;
}

}  // namespace engine
