#!/usr/bin/env python3
"""Checks the play aids' screenshots for what must be on them.

    play_shots.py bar BAR.png          Undo, Redo and Hint under the board
    play_shots.py hint BEFORE.png HINT.png
                                       the hint's ring and arrow on the board
    play_shots.py victory VICTORY.png  stars on the victory card
    play_shots.py levels LEVELS.png    the grid of level buttons
    play_shots.py rules RULES.png      the rules card over the play bar

Uses the PNG reader of frontend_shots.py; exits 1 naming what is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frontend_shots import BUTTON, CARD, WHITE, Image, expect, fraction  # noqa: E402

HINT = (255, 219, 76)
STAR = (255, 209, 77)
BAR = (0.0, 0.9, 1.0, 0.98)
BOARD = (0.1, 0.25, 0.9, 0.8)


def check_bar(image):
    expect(fraction(image, BUTTON, (0.02, 0.91, 0.2, 0.97), 30) > 0.3, image, "no Undo button")
    expect(fraction(image, BUTTON, (0.8, 0.91, 0.98, 0.97), 30) > 0.3, image, "no Hint button")
    expect(fraction(image, WHITE, (0.45, 0.92, 0.77, 0.965), 60) > 0.02, image, "no move counter")


def check_hint(before, hint):
    expect(fraction(before, HINT, BOARD, 20) < 0.002, before, "a hint before one was asked for")
    expect(fraction(hint, HINT, BOARD, 20) > 0.002, hint, "no hint over the board")


def check_victory(image):
    stars = (0.36, 0.31, 0.64, 0.37)
    expect(fraction(image, STAR, stars, 40) > 0.1, image, "no stars on the victory card")


def check_levels(image):
    open_levels = (0.05, 0.18, 0.55, 0.26)  # 1 to 3 of the first row
    expect(fraction(image, BUTTON, open_levels, 30) > 0.3, image, "no open level buttons")
    expect(fraction(image, STAR, open_levels, 40) > 0.002, image, "no stars under a won level")


def check_rules(image):
    expect(fraction(image, CARD, (0.05, 0.7, 0.95, 0.98), 20) > 0.3, image, "no rules card")
    expect(fraction(image, WHITE, (0.05, 0.68, 0.95, 0.9), 60) > 0.02, image, "no rules text")


CHECKS = {"bar": check_bar, "hint": check_hint, "victory": check_victory, "levels": check_levels,
          "rules": check_rules}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        raise SystemExit(__doc__)
    CHECKS[sys.argv[1]](*[Image(path) for path in sys.argv[2:]])
