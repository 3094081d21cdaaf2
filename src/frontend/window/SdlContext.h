// Keeps SDL subsystems and SDL_ttf initialised while it lives; SDL counts the
// requests, so several contexts (a window and an offscreen frame) may overlap.
#pragma once

#include <cstdint>

namespace frontend {

class SdlContext {
public:
    // What a window needs: video and events.
    static const std::uint32_t windowSubsystems;

    // `subsystems` are SDL_INIT_* flags; 0 for drawing without a window.
    explicit SdlContext(std::uint32_t subsystems);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    std::uint32_t subsystems_;
};

}  // namespace frontend
