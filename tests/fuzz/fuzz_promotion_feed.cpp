// Promotion feed reader: any downloaded text reads as a feed or as a parse
// error; each section lists as many store links as picture addresses at most.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "promo/PromotionFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PromotionFeed feed =
        PromotionFeed::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!feed.error.empty()) {
        fuzz::require(!feed.portrait && !feed.landscape && !feed.icon, "sections beside an error");
        return 0;
    }
    for (const auto* section : {&feed.portrait, &feed.landscape, &feed.icon}) {
        if (!*section) continue;
        const std::size_t pictures = (*section)->pictureAddresses.size();
        fuzz::require(pictures <= PromotionSection::maxEntries, "more entries than the limit");
        fuzz::require((*section)->storeLinks.size() <= pictures, "more links than pictures");
    }
    return 0;
}
