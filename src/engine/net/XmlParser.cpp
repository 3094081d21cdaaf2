#include "engine/net/XmlParser.h"

#include <expat.h>

#include <vector>

#include "engine/net/XmlNode.h"

namespace engine {

namespace {

struct FreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, FreeParser>;

// The tree being built and the reason a handler stopped the parse.
struct Build {
    XML_Parser parser = nullptr;
    int maxDepth = 0;
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> open;
    std::string refusal;

    void refuse(std::string why) {
        if (refusal.empty()) refusal = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }
};

void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& build = *static_cast<Build*>(data);
    if (!build.refusal.empty()) return;
    if (static_cast<int>(build.open.size()) >= build.maxDepth) {
        build.refuse("elements nested deeper than " + std::to_string(build.maxDepth));
        return;
    }
    auto node = std::make_unique<XmlNode>();
    node->name = name;
    for (const XML_Char** at = attributes; *at; at += 2)
        node->attributes.emplace_back(at[0], at[1]);
    XmlNode* added = node.get();
    if (build.open.empty()) {
        build.root = std::move(node);
    } else {
        build.open.back()->children.push_back(std::move(node));
    }
    build.open.push_back(added);
}

// Expat may still report the end of an element refused at its start.
void onEnd(void* data, const XML_Char*) {
    auto& build = *static_cast<Build*>(data);
    if (build.refusal.empty() && !build.open.empty()) build.open.pop_back();
}

// An entity declared in the document would be expanded into it: refused, so
// that a few bytes never grow into gigabytes.
void onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<Build*>(data)->refuse("entity declarations are not accepted");
}

// A reference expat leaves unexpanded because a DTD outside the text might
// define it: the text is never read, so the entity is undefined.
void onSkippedEntity(void* data, const XML_Char*, int) {
    static_cast<Build*>(data)->refuse("undefined entity");
}

// A document that leans on a DTD outside the text (which is never read)
// could use entities nobody defined: refused as not standalone.
int onNotStandalone(void*) {
    return XML_STATUS_ERROR;
}

std::string place(XML_Parser parser) {
    return " at line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(parser) + 1);
}

}  // namespace

std::unique_ptr<XmlNode> XmlParser::parse(std::string_view text, int maxDepth, std::string& error) {
    // The text is UTF-8 whatever it declares.
    const Parser parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        error = "out of memory";
        return nullptr;
    }
    Build build{parser.get(), maxDepth, nullptr, {}, {}};
    XML_SetUserData(parser.get(), &build);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetEntityDeclHandler(parser.get(), onEntityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), onSkippedEntity);
    XML_SetNotStandaloneHandler(parser.get(), onNotStandalone);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    const auto parsed =
        XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
    if (parsed != XML_STATUS_OK) {
        const std::string why =
            build.refusal.empty() ? XML_ErrorString(XML_GetErrorCode(parser.get())) : build.refusal;
        error = why + place(parser.get());
        return nullptr;
    }
    return std::move(build.root);
}

}  // namespace engine
