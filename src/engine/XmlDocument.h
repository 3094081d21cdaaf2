// An XML document parsed from text with pugixml. Text over the size limit or
// with elements nested past the depth limit is refused like malformed text:
// the document stays empty and the error says why.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/XmlElement.h"

namespace pugi {
class xml_document;
}

namespace engine {

struct XmlLimits {
    std::size_t maxBytes = 1024u * 1024u;
    int maxDepth = 64;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // False when the text is refused; error() then describes the failure.
    bool parse(std::string_view text, XmlLimits limits = {});
    const std::string& error() const { return error_; }
    // The document's root element, or an empty view.
    XmlElement root() const;

private:
    std::unique_ptr<pugi::xml_document> document_;
    std::string error_;
};

}  // namespace engine
