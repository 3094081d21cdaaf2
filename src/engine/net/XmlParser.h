// The parse under XmlDocument: expat's on the desktop (net/XmlParser.cpp),
// XmlReader's in the wasm build (net/wasm/XmlParser.cpp), with the same rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/XmlNode.h"

namespace engine {

class XmlParser {
public:
    // The root element of `text`, or nullptr with `error` saying why and where.
    static std::unique_ptr<XmlNode> parse(std::string_view text, int maxDepth, std::string& error);
};

}  // namespace engine
