// The web module's entry object: libcurl's transfers behind WebClient.
#pragma once

#include "engine/net/WebClient.h"

namespace engine {

class CurlWebClient final : public WebClient {
public:
    std::unique_ptr<WebTransfers> makeTransfers() const override;
};

}  // namespace engine
