// The moment by which a slice of background work hands the frame back; work
// that runs on a thread of its own is given noDeadline and runs on to its end.
#pragma once

#include <chrono>

namespace engine {

using Deadline = std::chrono::steady_clock::time_point;
inline constexpr Deadline noDeadline = Deadline::max();

}  // namespace engine
