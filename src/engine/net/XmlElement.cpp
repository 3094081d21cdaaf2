/*
 * Answers lookups by walking a node's vectors in document order. A null node gives empty results,
 * so calls can be chained without a check between them.
 */
#include "engine/net/XmlElement.h"

#include "engine/net/XmlNode.h"

namespace engine {

std::string_view XmlElement::name() const {
    return node_ ? std::string_view(node_->name) : std::string_view();
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    for (const auto& child : node_->children) {
        if (child->name == name) return XmlElement(child.get());
    }
    return {};
}

// An attribute with an empty value gives an empty string, a missing one nullopt.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (const auto& [key, value] : node_->attributes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

}  // namespace engine
