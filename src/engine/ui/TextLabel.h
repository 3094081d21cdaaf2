// A line of text in a screen rectangle.
#pragma once

#include <memory>

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class TextLabel : public Widget {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    // Height of the letters in reference pixels.
    float fontSize = 64.0f;
    Align align = Align::Center;
    bool bold = false;

    std::string_view typeName() const override { return "TextLabel"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<TextLabel>(*this); }
};

}  // namespace engine
