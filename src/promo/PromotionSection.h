// One section of the promotion feed: its picture addresses and store links,
// read from the numbered attributes of the section element. A plain function
// of the parsed feed, so the feed format can be fuzzed without a scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/XmlElement.h"

// The names one kind of promotion uses in the feed.
struct SectionFormat {
    std::string_view element;
    std::string_view picturePrefix;
    std::string_view linkPrefix;
};

struct PromotionSection {
    static constexpr int maxEntries = 10;
    static constexpr SectionFormat portrait{"moregames", "mgImgLink", "mgLinkto"};
    static constexpr SectionFormat landscape{"landscapepromo", "landscImgLink", "landLinkto"};
    static constexpr SectionFormat icon{"iconpromo", "iconimg", "iconLinkto"};

    std::vector<std::string> pictureAddresses;
    std::vector<std::string> storeLinks;

    // Picture addresses numbered 1 to 10 in number order, gaps skipped; then
    // store links numbered 1 to the count of picture addresses. Pairs are
    // made by list position, not by number.
    static PromotionSection read(const engine::XmlElement& section, const SectionFormat& format);
};
