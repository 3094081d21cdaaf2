// The engine's web transfers in the page: each request is the browser's
// fetch (web/fetcher.js), to this page's own origin only; advance() takes the
// ones that ended. The page's stand-in for the desktop's libcurl module,
// provided to the runtime's module loader as "snakegrid-web".
#pragma once

#include <memory>

#include "engine/net/WebClient.h"
#include "engine/net/WebTransfers.h"

namespace web {

class PageTransfers : public engine::WebTransfers {
public:
    ~PageTransfers() override;

    void start(const Request& request) override;
    void cancel(std::uint64_t id) override;
    std::vector<Result> advance() override;
    // The page cannot block; a frame comes back when a transfer ends.
    void wait(int) override {}

private:
    std::vector<std::uint64_t> running_;
};

class PageWebClient : public engine::WebClient {
public:
    std::unique_ptr<engine::WebTransfers> makeTransfers() const override {
        return std::make_unique<PageTransfers>();
    }
    // The module loader's entry for "snakegrid-web".
    static const engine::WebClient* entry();
};

}  // namespace web
