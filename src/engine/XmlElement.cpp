/*
 * Reads names, child elements and attributes straight from the pugixml tree through a bare node
 * pointer, which the view does not own.
 */
#include "engine/XmlElement.h"

#include <pugixml.hpp>

namespace engine {

std::string_view XmlElement::name() const {
    return node_ ? pugi::xml_node(node_).name() : std::string_view();
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        // The type test skips text and other nodes that are not elements.
        if (child.type() == pugi::node_element && name == child.name()) {
            return XmlElement(child.internal_object());
        }
    }
    return {};
}

// An attribute present without text gives an empty string, while a missing one gives nullopt.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute attribute : pugi::xml_node(node_).attributes()) {
        if (name == attribute.name()) return std::string(attribute.value());
    }
    return std::nullopt;
}

}  // namespace engine
