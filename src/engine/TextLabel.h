// A line of text in a screen rectangle.
#pragma once

#include <string>

#include "engine/Widget.h"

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
};

}  // namespace engine
