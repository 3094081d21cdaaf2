// An XML document parsed from text by expat (by XmlReader in the wasm build),
// strictly and without a DTD's help: text that is not well-formed (duplicate
// attributes, an undefined entity, anything after the root element, invalid
// UTF-8) is refused, entity declarations are refused rather than expanded,
// and nothing outside the text is ever read. Text over the size limit or with
// elements nested past the depth limit is refused too: the document stays
// empty and the error says why.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/XmlElement.h"

namespace engine {

struct XmlNode;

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

    // False when the text is refused; error() then describes the failure and
    // where it is ("mismatched tag at line 1, column 12").
    bool parse(std::string_view text, XmlLimits limits = {});
    const std::string& error() const { return error_; }
    // The document's root element, or an empty view.
    XmlElement root() const;

private:
    std::unique_ptr<XmlNode> root_;
    std::string error_;
};

}  // namespace engine
