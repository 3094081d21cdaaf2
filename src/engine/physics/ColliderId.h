// The handle of a collider in the collision world; 0 names none.
#pragma once

#include <cstdint>

namespace engine {

using ColliderId = std::uint32_t;
inline constexpr ColliderId noCollider = 0;

}  // namespace engine
