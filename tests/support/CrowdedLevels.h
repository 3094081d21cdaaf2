// Small boards where snakes block each other's way out (or one its own), small
// enough to walk every position: the estimates' tests check them all.
#pragma once

namespace support {

struct CrowdedLevel {
    const char* name;
    // The level file's lines after its first.
    const char* level;
};

inline constexpr CrowdedLevel crowdedLevels[] = {
    {"TwoInOneCorridor",
     "size 6 2\nhole 0,1\nhole 1,1\nhole 2,1\nexit 5,0 right\n"
     "snake 1 2,0 1,0 0,0\nsnake 2 3,0 4,0 4,1\n"},
    {"TwoCrossing", "size 4 3\nexit 3,2 up\nsnake 1 1,2 0,2 0,1\nsnake 2 2,2 2,1 2,0\n"},
    {"CrossingPaths",
     "size 4 4\nexit 3,3 up\nsnake 1 1,3 0,3 0,2\nsnake 2 2,3 2,2 2,1\n"
     "snake 3 3,2 3,1 3,0\n"},
    {"ParkingCell",
     "size 4 4\nexit 3,3 up\nexit-left 0,3\nsnake 1 1,3 1,2 1,1\n"
     "snake 2 2,3 2,2 2,1\nsnake 3 3,2 3,1 3,0\n"},
    {"LongSnakeInARoom",
     "size 5 4\nhole 0,3\nexit 4,0 right\nsnake 1 1,1 1,2 2,2 3,2 3,1 3,0 2,0\n"},
};

}  // namespace support
