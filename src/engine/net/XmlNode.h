// One element of a parsed XML document as XmlDocument keeps it: its name, its
// attributes in document order and its child elements. Text is not kept.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<XmlNode>> children;
};

}  // namespace engine
