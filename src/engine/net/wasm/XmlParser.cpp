#include "engine/net/XmlParser.h"

#include "engine/net/XmlReader.h"

namespace engine {

// expat has no wasm build: XmlReader reads by the same rules.
std::unique_ptr<XmlNode> XmlParser::parse(std::string_view text, int maxDepth, std::string& error) {
    XmlReader reader(text, maxDepth);
    std::unique_ptr<XmlNode> root = reader.read();
    error = reader.error();
    return root;
}

}  // namespace engine
