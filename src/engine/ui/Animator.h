// An animation controller with named boolean parameters ("Hit"); the front
// end shows the animation while a parameter is raised.
#pragma once

#include <memory>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    std::string_view typeName() const override { return "Animator"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Animator>(*this); }
    void setBool(const std::string& name, bool value);
    bool getBool(std::string_view name) const;
    // Declares a parameter (false) so that the dump and tools list it.
    void addParameter(const std::string& name) { parameters_.emplace(name, false); }
    bool hasParameter(std::string_view name) const;

private:
    std::map<std::string, bool, std::less<>> parameters_;
};

}  // namespace engine
