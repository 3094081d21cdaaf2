// Where the keyboard's focus goes among the buttons of a screen: Tab walks
// them in reading order (rows from the top, each from the left), an arrow
// goes to the nearest button on its side.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Button;
}

class ButtonFocus {
public:
    static std::vector<engine::Button*> readingOrder(std::vector<engine::Button*> buttons);
    // The button after (`by` 1) or before (-1) `from` in reading order,
    // wrapping round; the first (last) one when `from` is not among them.
    static engine::Button* stepped(const std::vector<engine::Button*>& buttons,
                                   const engine::Button* from, int by);
    // The nearest button whose centre lies on `side` of `from`'s centre (a unit
    // vector, y up), a straight line counting for more than the distance;
    // nullptr when there is none.
    static engine::Button* toward(const std::vector<engine::Button*>& buttons,
                                  const engine::Button& from, glm::vec2 side);
    // The button met first when coming in from the edge opposite `side` on the
    // row of `point` (a turned page continues the row); nullptr if none.
    static engine::Button* entering(const std::vector<engine::Button*>& buttons, glm::vec2 point,
                                    glm::vec2 side);
};
