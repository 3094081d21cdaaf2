// Which texture a batch draws with: the front end's own handle for it (0: no
// texture, plain colour) and a key that changes whenever its pixels do, so
// that fingerprints of what is drawn see new pixels in the same texture.
#pragma once

#include <cstdint>

namespace draw {

struct TextureRef {
    std::uint32_t id = 0;
    std::uint64_t key = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureRef&) const = default;
};

}  // namespace draw
