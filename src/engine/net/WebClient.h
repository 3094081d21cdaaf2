// The web module's entry: makes the set of transfers a downloader runs. The
// module (built with the game, see ModuleLoader) answers it from the function
// named by entrySymbol; its name carries the interface's version.
#pragma once

#include <memory>

#include "engine/net/WebTransfers.h"

namespace engine {

class WebClient {
public:
    static constexpr const char* moduleName = "snakegrid-web";
    static constexpr const char* entrySymbol = "snakegrid_web_client_v1";

    virtual std::unique_ptr<WebTransfers> makeTransfers() const = 0;

protected:
    ~WebClient() = default;
};

}  // namespace engine
