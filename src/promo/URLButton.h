// A button that opens a fixed web or store address.
#pragma once

#include <string>

#include "engine/core/Component.h"

class URLButton : public engine::Component {
public:
    std::string url;

    std::string_view typeName() const override { return "URLButton"; }
    void Click();
};
