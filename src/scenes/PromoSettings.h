// How the run sets up cross-promotion: the base address of every promotion
// channel, and whether the feed reader starts the feed load at its set-up.
#pragma once

#include <string>

namespace scenes {

struct PromoSettings {
    std::string base;
    bool loadFeed = false;
};

}  // namespace scenes
