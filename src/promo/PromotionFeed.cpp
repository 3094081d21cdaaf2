/*
 * Parses the feed text and reads its three sections independently of each other, so one missing
 * section does not affect the rest.
 */
#include "promo/PromotionFeed.h"

#include "engine/net/XmlDocument.h"

PromotionFeed PromotionFeed::parse(std::string_view text) {
    PromotionFeed feed;
    engine::XmlDocument document;
    if (!document.parse(text)) feed.error = document.error();
    const engine::XmlElement root = document.root();
    // A parse error does not end the read here: error and sections can both be set if the parser
    // still offers a GameData root.
    if (!root || root.name() != rootName) return feed;
    const auto section = [&](const SectionFormat& format) -> std::optional<PromotionSection> {
        const engine::XmlElement element = root.child(format.element);
        if (!element) return std::nullopt;
        return PromotionSection::read(element, format);
    };
    feed.portrait = section(PromotionSection::portrait);
    feed.landscape = section(PromotionSection::landscape);
    feed.icon = section(PromotionSection::icon);
    return feed;
}
