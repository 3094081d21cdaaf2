/*
 * Starts the requested SDL subsystems and then SDL_ttf, and stops them in reverse order when
 * destroyed.
 */
#include "frontend/SdlContext.h"

#include <string>

#include "frontend/FrontendError.h"
#include "frontend/SdlHandles.h"

namespace frontend {

SdlContext::SdlContext(std::uint32_t subsystems) : subsystems_(subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        throw FrontendError(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        // The destructor does not run when a constructor throws, so the subsystems are stopped
        // here.
        SDL_QuitSubSystem(subsystems);
        throw FrontendError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlContext::~SdlContext() {
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace frontend
