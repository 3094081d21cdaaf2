#include "engine/net/modules/CurlWebClient.h"

#include "engine/net/modules/CurlTransfers.h"

namespace engine {

std::unique_ptr<WebTransfers> CurlWebClient::makeTransfers() const {
    return std::make_unique<CurlTransfers>();
}

}  // namespace engine

// The module's one entry, looked up by ModuleLoader.
extern "C" __attribute__((visibility("default"))) const engine::WebClient*
snakegrid_web_client_v1() {
    static const engine::CurlWebClient client;
    return &client;
}
