/*
 * Turns a text into a tree of nodes it owns and hands out views into that tree. Each parse drops
 * the earlier tree and error first, so views taken before it must not be used afterwards.
 */
#include "engine/net/XmlDocument.h"

#include "engine/net/XmlNode.h"
#include "engine/net/XmlParser.h"

namespace engine {

// Defaulted here, where XmlNode is complete, because the unique_ptr must be able to delete it.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(std::string_view text, XmlLimits limits) {
    root_.reset();
    error_.clear();
    if (text.size() > limits.maxBytes) {
        error_ = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                 std::to_string(limits.maxBytes);
        return false;
    }
    root_ = XmlParser::parse(text, limits.maxDepth, error_);
    return root_ != nullptr;
}

XmlElement XmlDocument::root() const {
    return XmlElement(root_.get());
}

}  // namespace engine
