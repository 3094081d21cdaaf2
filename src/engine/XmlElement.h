// A view of one element of an XmlDocument: its name, its child elements by
// name and its attributes by name (compared exactly). An empty view answers
// false and has no children or attributes. Valid while its document lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    std::string_view name() const;
    // The first child element with this name, in document order.
    XmlElement child(std::string_view name) const;
    std::optional<std::string> attribute(std::string_view name) const;

private:
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace engine
