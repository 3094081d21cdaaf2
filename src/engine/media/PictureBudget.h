// The memory all decoded pictures of a run may hold together (promotion
// pictures come from outside: twenty big ones must not take gigabytes). A
// picture is admitted while it fits; its bytes return to the budget when the
// last holder lets it go. The first picture refused is logged once, as a
// warning; later ones are refused quietly.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/media/Picture.h"

namespace engine {

class Log;

class PictureBudget {
public:
    static constexpr std::size_t defaultBytes = 64u * 1024u * 1024u;

    PictureBudget(Log& log, std::size_t bytes);

    // Whether `bytes` more fit now; the first time they do not, the warning
    // names `address`, where the picture came from.
    bool fits(std::size_t bytes, std::string_view address);
    // The picture as a shared picture counted against the budget, or nullptr
    // (with the same warning) when it does not fit.
    std::shared_ptr<const Picture> admit(Picture picture, std::string_view address);

    std::size_t limit() const { return limit_; }
    std::size_t used() const { return *used_; }

private:
    void refuse(std::string_view address);

    Log& log_;
    std::size_t limit_;
    // Shared with the pictures' deleters, which may outlive the budget.
    std::shared_ptr<std::size_t> used_ = std::make_shared<std::size_t>(0);
    bool warned_ = false;
};

}  // namespace engine
