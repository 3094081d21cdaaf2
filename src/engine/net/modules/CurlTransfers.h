// Web transfers on libcurl's multi interface: http and https only (redirects
// too), a body cap and a timeout per transfer, no signals. Part of the web
// module.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/net/WebTransfers.h"

namespace engine {

class CurlTransfers final : public WebTransfers {
public:
    CurlTransfers();
    ~CurlTransfers() override;
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    void start(const Request& request) override;
    void cancel(std::uint64_t id) override;
    std::vector<Result> advance() override;
    void wait(int maxMilliseconds) override;

private:
    struct Transfer;

    Result finish(Transfer& transfer, int curlCode);
    void remove(std::uint64_t id);

    void* multi_ = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
