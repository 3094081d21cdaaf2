// Lays the home screen out for the window's shape: in portrait one column as
// wide as the reference canvas, centred, so that the buttons keep together on
// a wide screen; in landscape two columns, the title on the left and the
// buttons on the right, with a floor under their scale for a short window.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class Widget;
}

class HomeLayout : public engine::Component {
public:
    // The least canvas scale of the landscape columns.
    static constexpr float landscapeMinimumScale = 0.3f;

    // A widget placed at `portrait` in its column, at `landscape` in the
    // landscape one (anchors, fractions of the column).
    struct Spot {
        engine::Widget* widget = nullptr;
        glm::vec2 portrait{0.5f};
        glm::vec2 landscape{0.5f};
    };

    // The two columns (the title's and the buttons') and what they hold.
    engine::Widget* titleColumn = nullptr;
    engine::Widget* buttonColumn = nullptr;
    std::vector<Spot> spots;

    std::string_view typeName() const override { return "HomeLayout"; }
    void setUp() override { arrange(); }
    void tick() override { arrange(); }

    bool landscape() const { return landscape_; }

private:
    void arrange();
    void placeColumn(engine::Widget& column, float side) const;

    bool arranged_ = false;
    bool landscape_ = false;
};
