// How a run answers whether the internet can be reached: found out from the
// network interfaces, or forced online or offline.
#pragma once

namespace engine {

enum class NetworkMode { Detect, Online, Offline };

}  // namespace engine
