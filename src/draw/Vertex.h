// One corner of a drawn triangle, in window pixels (x right, y down from the
// top-left), with its colour and texture coordinate. Laid out as SDL_Vertex
// is, so the SDL front end passes the lists on with strides, and a WebGL
// buffer reads it as position, colour and texture coordinate at fixed offsets.
#pragma once

#include <cstddef>

#include "draw/Rgba.h"

namespace draw {

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Rgba colour;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, colour) == 8 && offsetof(Vertex, u) == 12,
              "front ends read vertices at fixed offsets");

}  // namespace draw
