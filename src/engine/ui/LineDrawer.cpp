/*
 * Holds the line's points and signals a look change only for real changes; indices out of range
 * are ignored on write and read as the origin.
 */
#include "engine/ui/LineDrawer.h"

#include <algorithm>

namespace engine {

void LineDrawer::setPositionCount(int count) {
    // A negative count is taken as zero and empties the line.
    if (static_cast<std::size_t>(std::max(count, 0)) == points_.size()) return;
    noteLookChange();
    // Growing keeps the earlier points.
    points_.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

void LineDrawer::setPosition(int index, glm::vec3 point) {
    if (index < 0 || index >= positionCount()) return;
    glm::vec3& kept = points_[static_cast<std::size_t>(index)];
    if (kept == point) return;
    kept = point;
    noteLookChange();
}

glm::vec3 LineDrawer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return points_[static_cast<std::size_t>(index)];
}

}  // namespace engine
