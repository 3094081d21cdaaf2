// A picture in a screen rectangle: a named picture of the game's own set
// (icons, emoji, panels), tinted by the widget colour; an empty name draws a
// plain rounded panel of that colour.
#pragma once

#include <memory>

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class ImageDisplay : public Widget {
public:
    std::string picture;
    float cornerRadius = 24.0f;

    std::string_view typeName() const override { return "ImageDisplay"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ImageDisplay>(*this);
    }
};

}  // namespace engine
