// One alternative piece controller placed by a level (`piece KIND X,Y [LENGTH]`).
// `length` is used by follow pieces only; `line` is where it was read.
#pragma once

#include "levels/Cell.h"

namespace levels {

struct LevelPiece {
    enum class Kind { Touch, Unit, Free, Keys, Pointer, Follow };

    Kind kind = Kind::Touch;
    Cell cell;
    int length = 0;
    int line = 0;

    friend bool operator==(const LevelPiece& a, const LevelPiece& b) {
        return a.kind == b.kind && a.cell == b.cell && a.length == b.length;
    }
};

}  // namespace levels
