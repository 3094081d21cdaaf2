// How the window is asked to draw: picked from the machine, or forced.
#pragma once

namespace frontend {

enum class RendererPreference { Automatic, Software, Gpu };

}  // namespace frontend
