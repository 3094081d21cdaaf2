// A picture from raw pixels (RGBA, row by row from the top), such as a
// downloaded picture or a video frame.
#pragma once

#include <memory>

#include <cstdint>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

struct Picture;

class RawImageDisplay : public Widget {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Bumped on every change so the front end knows to upload again.
    unsigned version = 0;

    std::string_view typeName() const override { return "RawImageDisplay"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<RawImageDisplay>(*this);
    }
    void setPixels(int newWidth, int newHeight, std::vector<std::uint8_t> rgba);
    // Shows a copy of the picture's pixels.
    void show(const Picture& picture);
    void clear();
};

}  // namespace engine
