// A level whose plain search never ends: two snakes face each other in a
// one-cell corridor open at both ends and can never pass, though each alone
// could go out its own way; three more roam a wide field of their own.
#pragma once

namespace support {

inline constexpr const char* corridorLevel = R"(snakegrid-level 1
size 8 11
exit 7,10 up
hole 1,1
hole 2,1
hole 3,1
hole 4,1
hole 5,1
hole 6,1
snake 1 3,0 2,0 1,0
snake 2 4,0 5,0 6,0
snake 3 0,3 0,4 0,5
snake 4 3,6 3,7 3,8
snake 5 6,3 6,4 6,5 6,6
)";

}  // namespace support
