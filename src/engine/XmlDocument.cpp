/*
 * Parses text into a pugixml tree and hands out its root as an XmlElement view. parse empties the
 * old tree and error first, so views taken from an earlier parse end there. It checks the size
 * before parsing and the depth after it, and a refusal leaves the tree empty.
 */
#include "engine/XmlDocument.h"

#include <pugixml.hpp>

#include <vector>

namespace engine {

namespace {

// Depth of the deepest element, counted without recursion.
int deepest(const pugi::xml_node& top) {
    int depth = 0;
    // Pending nodes wait on the heap, so deep nesting cannot exhaust the call stack. The document
    // node is level 0: a root with one child element gives 2.
    std::vector<std::pair<pugi::xml_node, int>> open{{top, 0}};
    while (!open.empty()) {
        const auto [node, level] = open.back();
        open.pop_back();
        depth = std::max(depth, level);
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) open.emplace_back(child, level + 1);
        }
    }
    return depth;
}

}  // namespace

// The special members are defined here because unique_ptr needs the complete xml_document type to
// delete it.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(std::string_view text, XmlLimits limits) {
    document_->reset();
    error_.clear();
    if (text.size() > limits.maxBytes) {
        error_ = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                 std::to_string(limits.maxBytes);
        return false;
    }
    const pugi::xml_parse_result result =
        document_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        document_->reset();
        return false;
    }
    // The limit itself is allowed: with 64, a depth of 64 passes and 65 is refused.
    if (deepest(*document_) > limits.maxDepth) {
        error_ = "elements nested deeper than " + std::to_string(limits.maxDepth);
        document_->reset();
        return false;
    }
    return true;
}

XmlElement XmlDocument::root() const {
    return XmlElement(document_->document_element().internal_object());
}

}  // namespace engine
