// The preference keys that make up the saved game: progress through the
// levels, the replay mode after the last level, and the sound switch.
#pragma once

class SavedProgress {
public:
    static constexpr const char* lastPlayedLevel = "lastplayedlevel";
    static constexpr const char* level = "Level";
    static constexpr const char* isMaxReached = "ismaxreached";
    static constexpr const char* afterMaxLevel = "aftermaxlevel";
    static constexpr const char* effects = "Effects";
};
