// snakegrid-icons SIDE PATH: writes the game's icon, SIDE pixels square, as a
// PNG at PATH; the build makes the installed icons with it.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "frontend/files/PngFile.h"
#include "frontend/window/SdlContext.h"
#include "frontend/window/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: snakegrid-icons SIDE PATH\n";
        return 2;
    }
    const std::string_view sideText = argv[1];
    int side = 0;
    const auto [end, failed] =
        std::from_chars(sideText.data(), sideText.data() + sideText.size(), side);
    if (failed != std::errc() || end != sideText.data() + sideText.size() || side < 16 ||
        side > 1024) {
        std::cerr << "snakegrid-icons: side '" << sideText << "' is not 16 to 1024\n";
        return 2;
    }
    const frontend::SdlContext sdl(0);
    const frontend::Image icon = frontend::WindowIcon::render(side);
    std::string error;
    if (icon.empty() || !frontend::PngFile::write(argv[2], icon, error)) {
        std::cerr << "snakegrid-icons: " << argv[2] << ": "
                  << (error.empty() ? "cannot draw the icon" : error) << "\n";
        return 1;
    }
    return 0;
}
