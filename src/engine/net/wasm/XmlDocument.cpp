#include "engine/net/XmlDocument.h"

#include "engine/net/XmlNode.h"

namespace engine {

// expat has no wasm build: every document is refused with that reason, so a
// feed read in the wasm build fails the way a damaged one does, logged.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(std::string_view, XmlLimits) {
    root_.reset();
    error_ = "XML is not read in the wasm build";
    return false;
}

XmlElement XmlDocument::root() const {
    return XmlElement(root_.get());
}

}  // namespace engine
