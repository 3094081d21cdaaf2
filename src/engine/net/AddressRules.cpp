// Which addresses the opener accepts, the same on every platform.
#include <algorithm>
#include <cctype>

#include "engine/net/AddressOpener.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// Scheme first, then something after it; no spaces or control characters,
// which no address needs and which the opener might read as more than one.
bool AddressOpener::allowed(std::string_view address) {
    const bool scheme = startsWithNoCase(address, "http:") || startsWithNoCase(address, "https:") ||
                        startsWithNoCase(address, "market:");
    if (!scheme || address.back() == ':') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace engine
