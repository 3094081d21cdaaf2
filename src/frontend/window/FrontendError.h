// The front end's failure to start: no window, renderer or drawing surface
// could be made. The message says what failed and SDL's reason.
#pragma once

#include <stdexcept>

namespace frontend {

class FrontendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace frontend
