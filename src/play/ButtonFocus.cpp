/*
 * Chooses a button purely from the centres and heights of the screen rectangles, with y growing
 * upwards. stepped() walks the list in the order it is given, so callers pass it the result of
 * readingOrder(). toward() and entering() do not depend on that order except in a tie, where the
 * earlier button wins. Both score a candidate as its distance along the direction plus twice its
 * distance off the line, and take the lowest.
 */
#include "play/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Button.h"

namespace {

glm::vec2 centre(const engine::Button* button) {
    return button->screenRect().center();
}

// Buttons whose centres are less than half a button's height apart share a row.
bool sameRow(const engine::Button* a, const engine::Button* b) {
    // The smaller height decides: for heights 40 and 60, centres must be less than 20 apart.
    const float height = std::min(a->screenRect().size().y, b->screenRect().size().y);
    return std::abs(centre(a).y - centre(b).y) < height * 0.5f;
}

}  // namespace

std::vector<engine::Button*> ButtonFocus::readingOrder(std::vector<engine::Button*> buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const auto* a, const auto* b) { return centre(a).y > centre(b).y; });
    // With the buttons sorted by height, each pass takes the run that shares a row with its first
    // button and sorts that run from the left.
    for (auto row = buttons.begin(); row != buttons.end();) {
        auto end =
            std::find_if(row, buttons.end(), [&](const auto* b) { return !sameRow(*row, b); });
        std::stable_sort(row, end,
                         [](const auto* a, const auto* b) { return centre(a).x < centre(b).x; });
        row = end;
    }
    return buttons;
}

engine::Button* ButtonFocus::stepped(const std::vector<engine::Button*>& buttons,
                                     const engine::Button* from, int by) {
    if (buttons.empty()) return nullptr;
    const auto count = static_cast<long>(buttons.size());
    const auto found = std::find(buttons.begin(), buttons.end(), from);
    if (found == buttons.end()) return by > 0 ? buttons.front() : buttons.back();
    // Adding `count` keeps the remainder from going negative: from index 0 of 4, a step of -1
    // gives (0 - 1 + 4) % 4 = 3.
    const long index = ((found - buttons.begin()) + by % count + count) % count;
    return buttons[static_cast<std::size_t>(index)];
}

engine::Button* ButtonFocus::toward(const std::vector<engine::Button*>& buttons,
                                    const engine::Button& from, glm::vec2 side) {
    engine::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const glm::vec2 start = centre(&from);
    for (engine::Button* button : buttons) {
        if (button == &from) continue;
        const glm::vec2 offset = centre(button) - start;
        const float along = offset.x * side.x + offset.y * side.y;
        // Less than a pixel ahead counts as level or behind.
        if (along < 1.0f) continue;
        const float across = std::abs(offset.x * side.y - offset.y * side.x);
        // A button 100 ahead in line scores 100 and beats one 60 ahead but 30 aside, which scores
        // 120.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    return best;
}

engine::Button* ButtonFocus::entering(const std::vector<engine::Button*>& buttons, glm::vec2 point,
                                      glm::vec2 side) {
    engine::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Button* button : buttons) {
        const glm::vec2 at = centre(button);
        // Measured from the screen's origin, not from `point`: the lowest value is the button
        // nearest the edge being entered, and it may be negative.
        const float along = at.x * side.x + at.y * side.y;
        const float across = std::abs((at.x - point.x) * side.y - (at.y - point.y) * side.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    return best;
}
