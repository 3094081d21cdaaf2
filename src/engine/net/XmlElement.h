// A view of one element of an XmlDocument: its name, its child elements by
// name and its attributes by name (compared exactly). An empty view answers
// false and has no children or attributes. Valid while its document lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct XmlNode;

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(const XmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    std::string_view name() const;
    // The first child element with this name, in document order.
    XmlElement child(std::string_view name) const;
    std::optional<std::string> attribute(std::string_view name) const;

private:
    const XmlNode* node_ = nullptr;
};

}  // namespace engine
