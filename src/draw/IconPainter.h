// Drawn icons for buttons and the game's named pictures: pause, play,
// restart, home, next, previous, more, and the sound switch's sound-on and sound-off.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ScreenRect.h"

namespace draw {

class Painter;

class IconPainter {
public:
    explicit IconPainter(Painter& painter) : painter_(painter) {}

    static bool known(std::string_view name);
    // Draws the icon centred in `box`; `backdrop` fills cut-outs (a door).
    // False for an unknown name.
    bool draw(std::string_view name, const engine::ScreenRect& box, glm::vec4 colour,
              glm::vec4 backdrop);

private:
    // A point of the icon's own square: (-1,-1) bottom-left to (1,1) top-right.
    glm::vec2 at(float u, float v) const { return centre_ + glm::vec2(u, v) * half_; }
    engine::ScreenRect box(float u0, float v0, float u1, float v1) const {
        return {at(u0, v0), at(u1, v1)};
    }
    void pause(glm::vec4 colour);
    void play(glm::vec4 colour);
    void restart(glm::vec4 colour);
    void home(glm::vec4 colour, glm::vec4 backdrop);
    void next(glm::vec4 colour, float side);
    void more(glm::vec4 colour);
    void speaker(glm::vec4 colour);
    void soundOn(glm::vec4 colour);
    void soundOff(glm::vec4 colour);

    Painter& painter_;
    glm::vec2 centre_{0.0f};
    float half_ = 1.0f;
};

}  // namespace draw
