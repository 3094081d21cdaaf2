// The front end's colours: a calm dark board, soft shadows and a dark ink
// for icons and button labels drawn on the bright buttons.
#pragma once

#include <glm/vec4.hpp>

namespace draw {

struct Theme {
    static constexpr glm::vec4 ink{0.12f, 0.13f, 0.18f, 1.0f};
    static constexpr glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.35f};
    static constexpr glm::vec4 plate{0.12f, 0.14f, 0.19f, 1.0f};
    static constexpr glm::vec4 tileEdge{0.17f, 0.19f, 0.25f, 1.0f};
    static constexpr glm::vec4 tile{0.22f, 0.25f, 0.32f, 1.0f};
    static constexpr glm::vec4 wall{0.29f, 0.32f, 0.42f, 1.0f};
    static constexpr glm::vec4 wallTop{0.35f, 0.38f, 0.49f, 1.0f};
    static constexpr glm::vec4 exitTile{0.13f, 0.45f, 0.36f, 1.0f};
    static constexpr glm::vec4 exitMark{0.62f, 0.92f, 0.78f, 1.0f};
    static constexpr glm::vec4 snakeShadow{0.06f, 0.07f, 0.10f, 1.0f};
    static constexpr glm::vec4 eyeWhite{0.98f, 0.98f, 0.96f, 1.0f};
    static constexpr glm::vec4 hitFlash{1.0f, 0.35f, 0.32f, 1.0f};
    static constexpr glm::vec4 focus{0.45f, 0.85f, 1.0f, 1.0f};
    static constexpr glm::vec4 focusRim{0.04f, 0.05f, 0.08f, 1.0f};
};

}  // namespace draw
