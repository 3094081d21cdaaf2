// Which OpenGL renderers count as CPU rasterisers, for which the window
// draws in software instead.
#include <gtest/gtest.h>

#include "frontend/window/RendererPick.h"

namespace frontend {
namespace {

TEST(RendererPick, CpuRasterisersAreKnownByTheirRendererString) {
    const struct {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RendererPick::cpuRasteriser(c.name), c.cpu) << c.name;
}

}  // namespace
}  // namespace frontend
