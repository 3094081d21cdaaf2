// The selection flag of each snake variant, process-wide: at most one is
// raised, and they keep their values across scene loads, so the variant
// selected last in one level is still selected when the next level starts,
// until a snake is pressed.
#pragma once

class SnakeSelectionCheck {
public:
    static inline bool snake1Selected = false;
    static inline bool snake2Selected = false;
    static inline bool snake3Selected = false;
    static inline bool snake4Selected = false;
    static inline bool snake5Selected = false;

    // Raises the flag of variant 1..5 and lowers the other four.
    static void select(int variant);
    static bool isSelected(int variant);
};
