// A sound clip as the scene knows it: a name (the field it was assigned to,
// e.g. "moveSound") and a length. The front end owns the samples.
#pragma once

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float lengthSeconds = 0.2f;
};

}  // namespace engine
