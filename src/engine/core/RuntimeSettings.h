// What a runtime is made with: the screen, the random seed, downloads, frame
// pacing, the network, the address opener, the picture budget and the module folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/FramePacing.h"
#include "engine/media/PictureBudget.h"
#include "engine/net/AddressOpener.h"
#include "engine/net/DownloadSettings.h"
#include "engine/net/NetworkMode.h"

namespace engine {

struct RuntimeSettings {
    glm::vec2 screenSize{1080.0f, 1920.0f};
    std::uint64_t seed = 1;
    DownloadSettings downloads;
    FramePacing pacing;
    NetworkMode network = NetworkMode::Detect;
    std::string openCommand = AddressOpener::defaultCommand;
    // What every decoded picture of the run may hold together.
    std::size_t pictureBudgetBytes = PictureBudget::defaultBytes;
    // Where the video and web modules are looked for; empty looks beside the
    // executable, then in the build's module folder. Tests name their own.
    std::filesystem::path moduleFolder;
};

}  // namespace engine
