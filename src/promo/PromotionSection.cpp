/*
 * Collects a section's numbered attributes into two lists, pictures first, because the number of
 * pictures found limits the search for links.
 */
#include "promo/PromotionSection.h"

PromotionSection PromotionSection::read(const engine::XmlElement& section,
                                        const SectionFormat& format) {
    PromotionSection read;
    const std::string picturePrefix(format.picturePrefix);
    const std::string linkPrefix(format.linkPrefix);
    for (int number = 1; number <= maxEntries; ++number) {
        if (auto value = section.attribute(picturePrefix + std::to_string(number))) {
            read.pictureAddresses.push_back(std::move(*value));
        }
    }
    // With pictures 1 and 3 present the count is 2, so links 1 and 2 are looked up.
    const int count = static_cast<int>(read.pictureAddresses.size());
    for (int number = 1; number <= count; ++number) {
        if (auto value = section.attribute(linkPrefix + std::to_string(number))) {
            read.storeLinks.push_back(std::move(*value));
        }
    }
    return read;
}
