// The whole promotion feed read from its text: the root must be "GameData";
// each kind's section is the first child element of its name. Used by fuzz
// targets and tools; the feed reader component runs the same steps in its
// routines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "promo/PromotionSection.h"

struct PromotionFeed {
    static constexpr std::string_view rootName = "GameData";

    // Empty when the text parsed; the parser's description otherwise.
    std::string error;
    std::optional<PromotionSection> portrait;
    std::optional<PromotionSection> landscape;
    std::optional<PromotionSection> icon;

    static PromotionFeed parse(std::string_view text);
};
