// A strict XML reader of our own for the build that has no expat (wasm32-wasi):
// it accepts and refuses what XmlDocument's expat parse does with its settings
// (well-formed UTF-8 only, no entity declarations, no outside DTD, nothing
// after the root element) and builds the same tree: element names, attributes
// in document order with their values decoded and normalised, child elements.
// Text is checked and dropped. Its refusals name the place as expat's do
// ("mismatched tag at line 1, column 24").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/XmlNode.h"

namespace engine {

class XmlReader {
public:
    XmlReader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // The root element, or nullptr with error() saying why.
    std::unique_ptr<XmlNode> read();
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why, std::size_t at);
    bool failHere(const std::string& why) { return fail(why, at_); }
    bool atEnd() const { return at_ >= text_.size(); }
    bool startsWith(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }
    bool skipSpace();
    bool readName(std::string& name);
    bool readMisc(bool& read);
    bool readDeclaration();
    bool readComment();
    bool readProcessingInstruction();
    bool readDoctype();
    bool readElement(XmlNode& node, int depth);
    bool readAttributes(XmlNode& node);
    bool readAttributeValue(std::string& value);
    bool readContent(XmlNode& node, int depth);
    bool readCdata();
    bool readReference(std::string& out);
    bool readEndTag(const std::string& name);

    std::string_view text_;
    int maxDepth_;
    std::size_t at_ = 0;
    // Where the start tag being read begins: an undefined entity in an
    // attribute value is reported there, as expat does.
    std::size_t tagStart_ = 0;
    bool inAttribute_ = false;
    std::string error_;
};

}  // namespace engine
