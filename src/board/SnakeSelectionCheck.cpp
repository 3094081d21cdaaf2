/*
 * Maps a variant number to its shared flag, so that selecting one snake and asking about it go
 * through the same lookup.
 */
#include "board/SnakeSelectionCheck.h"

namespace {
bool* flagOf(int variant) {
    switch (variant) {
        case 1:
            return &SnakeSelectionCheck::snake1Selected;
        case 2:
            return &SnakeSelectionCheck::snake2Selected;
        case 3:
            return &SnakeSelectionCheck::snake3Selected;
        case 4:
            return &SnakeSelectionCheck::snake4Selected;
        case 5:
            return &SnakeSelectionCheck::snake5Selected;
        default:
            return nullptr;
    }
}
}  // namespace

void SnakeSelectionCheck::select(int variant) {
    // Writes all five flags, so a number outside 1..5 leaves no variant selected.
    for (int other = 1; other <= 5; ++other) *flagOf(other) = other == variant;
}

bool SnakeSelectionCheck::isSelected(int variant) {
    // Null for an unknown variant, which then reads as not selected.
    const bool* flag = flagOf(variant);
    return flag && *flag;
}
