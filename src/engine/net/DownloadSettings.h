// The limits of every web download of a run: its size, its time and the
// user agent sent with its request.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct DownloadSettings {
    std::size_t maxBytes = 32u * 1024u * 1024u;
    double timeoutSeconds = 30.0;
    // Sent with every request; empty sends none. The application names itself.
    std::string userAgent;
};

}  // namespace engine
