#!/usr/bin/env python3
"""Checks the play aids' screenshots for what must be on them.

    play_shots.py bar BAR.png          Undo, Redo and Hint under the board
    play_shots.py hint BEFORE.png HINT.png
                                       the hint's ring and arrow on the board
    play_shots.py victory VICTORY.png  stars on the victory card
    play_shots.py levels LEVELS.png    the grid of level buttons
    play_shots.py rules RULES.png CLOSED.png
                                       the rules card in a level: opaque, with the
                                       keys, hiding nothing of the snakes and the
                                       exit that CLOSED (the card put away) shows
    play_shots.py homerules RULES.png  the rules card on the home screen, its top
                                       edge under the tagline
    play_shots.py stars LEVELS.png     at 360x640: level 1 with one star, 2 with
                                       three, 3 with two, told apart on sight
    play_shots.py title WITH.png WITHOUT.png
                                       a level's title under its label
    play_shots.py landscape HOME.png   at 1200x700: the title on the left, the
                                       buttons together on the right
    play_shots.py shortbar LEVEL.png   at 1200x360: the move counter's text tall
                                       enough to read
    play_shots.py bighint HINT.png     on level 200: the hint rimmed in dark and
                                       its arrow a whole cell long

Uses the PNG reader of frontend_shots.py; exits 1 naming what is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frontend_shots import (BUTTON, CARD, EXIT, SNAKES, TILE, WHITE, Image, bar_scale,  # noqa: E402
                            board_pixels, canvas_scale, expect, fraction, near)

HINT = (255, 230, 64)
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


OPAQUE_CARD = (41, 48, 69)
KEYS_TEXT = (255, 219, 140)
TITLE_TEXT = (199, 209, 230)
RIM = 40  # the hint's rim: every channel darker than this


def card_rows(image):
    """Rows (top to bottom) where the card's colour fills most of the middle."""
    rows = []
    for y in range(0, image.height, 2):
        row = image.rows[y]
        xs = range(int(image.width * 0.1), int(image.width * 0.9), 3)
        hits = sum(1 for x in xs if near((row[4 * x], row[4 * x + 1], row[4 * x + 2]), OPAQUE_CARD, 4))
        if hits > 0.5 * len(xs):
            rows.append(y)
    return rows


def check_rules(image, without):
    rows = card_rows(image)
    expect(len(rows) * 2 > 0.15 * image.height, image, "no opaque rules card")
    top, bottom = rows[0] / image.height, (rows[-1] + 1) / image.height
    box = (0.08, top, 0.92, bottom)
    expect(fraction(image, KEYS_TEXT, box, 40) > 0.005, image, "no keys named on the rules card")
    expect(fraction(image, WHITE, box, 60) > 0.01, image, "no rules text")
    # Opaque: no cell, road, exit or snake shows through it (whole 3x3 blocks
    # of their colours, which a letter's soft edge does not make).
    inner = (0.1, top + 0.01, 0.9, bottom - 0.01)
    pixels = tuple(int(f * size) for f, size in zip(inner, (image.width, image.height) * 2))
    seen = board_pixels(image, pixels, 3)
    expect(seen == 0, image, f"{seen} pixels of the board show through the card")
    # The snakes and the exit are all in sight: as much of each as once the
    # card is put away.
    for name, colour in (("blue snake", SNAKES[0]), ("orange snake", SNAKES[1]), ("exit", EXIT)):
        shown, whole = fraction(image, colour, tolerance=10), fraction(without, colour, tolerance=10)
        expect(whole > 0.002, without, f"no {name}")
        expect(shown > 0.97 * whole, image, f"the card hides {1 - shown / whole:.0%} of the {name}")


def check_home_rules(image):
    rows = card_rows(image)
    expect(len(rows) * 2 > 0.15 * image.height, image, "no opaque rules card")
    expect(fraction(image, KEYS_TEXT, (0.08, 0.3, 0.92, 0.9), 40) > 0.003, image, "no keys named")
    # The tagline stands at 0.34 of the height from the top, 0.026 tall.
    expect(rows[0] / image.height > 0.365, image,
           f"the card's top edge at {rows[0] / image.height:.3f} cuts the tagline")


def pill_box(image, column):
    """The stars' pill of the level button in `column` (0-4) of the first row."""
    scale = canvas_scale(image)
    x = image.width / 2 + (column - 2) * 194 * scale
    y = image.height * 0.22 + 52.8 * scale
    return ((x - 75 * scale) / image.width, (y - 24 * scale) / image.height,
            (x + 75 * scale) / image.width, (y + 24 * scale) / image.height)


def check_stars(image):
    gold = [fraction(image, STAR, pill_box(image, column), 50) for column in range(3)]
    dark = [sum(1 for _, _, c in image.pixels(pill_box(image, column), 1) if max(c) < 60)
            for column in range(3)]
    for column in range(3):
        expect(dark[column] > 0.3 * sum(1 for _ in image.pixels(pill_box(image, column), 1)), image,
               f"level {column + 1}: its stars are not on a dark pill")
        expect(gold[column] > 0.05, image, f"level {column + 1}: no stars to see")
    one, three, two = gold
    expect(three > 1.6 * one, image, f"one star ({one:.3f}) and three ({three:.3f}) look alike")
    expect(three > two * 1.15 > one * 1.15, image, f"two stars do not fall between ({gold})")


def check_title(with_title, without):
    scale = bar_scale(with_title)
    x, y = with_title.width / 2 + 85 * scale, 178 * scale
    box = ((x - 230 * scale) / with_title.width, (y - 22 * scale) / with_title.height,
           (x + 230 * scale) / with_title.width, (y + 22 * scale) / with_title.height)
    expect(fraction(with_title, TITLE_TEXT, box, 30) > 0.03, with_title, "no title under the label")
    expect(fraction(without, TITLE_TEXT, box, 30) < 0.002, without, "a title on a level without one")


def check_landscape(image):
    buttons = [x for x, _, c in image.pixels() if near(c, BUTTON, 30)]
    expect(len(buttons) > 500, image, "no buttons")
    left, right = min(buttons) / image.width, max(buttons) / image.width
    expect(left > 0.52 and right < 0.97, image, f"buttons from {left:.2f} to {right:.2f} of the width")
    expect(right - left < 0.4, image, f"buttons spread over {right - left:.2f} of the width")
    expect(fraction(image, WHITE, (0.05, 0.3, 0.48, 0.7), 40) > 0.02, image, "no title on the left")


def check_short_bar(image):
    # The move counter's text in the play bar: the rows that hold its letters.
    scale = bar_scale(image)
    top = image.height - int(210 * scale)
    x0, x1 = int(500 * scale), int(830 * scale)
    rows = [y for y in range(top, image.height)
            if any(min(image.rows[y][4 * x:4 * x + 3]) > 200 for x in range(x0, x1))]
    expect(rows, image, "no move counter")
    height = rows[-1] - rows[0] + 1
    expect(height >= 12, image, f"the move counter's text is {height} px tall")


def check_big_hint(image):
    hint = [(x, y) for x, y, c in image.pixels(step=1) if near(c, HINT, 24)]
    expect(len(hint) > 200, image, "no hint")
    rimmed = 0
    for x, y in hint[::7]:
        around = [image.rows[y + dy][4 * (x + dx):4 * (x + dx) + 3] for dx, dy in
                  ((6, 0), (-6, 0), (0, 6), (0, -6)) if 0 <= y + dy < image.height and 0 <= x + dx < image.width]
        rimmed += any(max(c) < RIM for c in around)
    expect(rimmed > 0.2 * len(hint[::7]), image, "the hint has no dark rim")
    xs, ys = [x for x, _ in hint], [y for _, y in hint]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    tiles = [x for x, _, c in image.pixels((0.0, 0.2, 1.0, 0.8), 1) if near(c, TILE, 3)]
    expect(tiles, image, "no board")
    # Ring (about a cell across) and arrow (a cell long) together: two cells.
    pitch = image.width * 0.0
    cells = [(x, y) for x, y, c in image.pixels(step=1) if near(c, EXIT, 6)]
    if cells:
        pitch = (max(x for x, _ in cells) - min(x for x, _ in cells) + 1) / 0.88
    expect(pitch > 0, image, "no exit cell to measure a cell by")
    expect(span > 1.8 * pitch, image, f"the hint spans {span} px, a cell is {pitch:.0f} px")


CHECKS = {"bar": check_bar, "hint": check_hint, "victory": check_victory, "levels": check_levels,
          "rules": check_rules, "homerules": check_home_rules, "stars": check_stars,
          "title": check_title, "landscape": check_landscape, "shortbar": check_short_bar,
          "bighint": check_big_hint}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        raise SystemExit(__doc__)
    CHECKS[sys.argv[1]](*[Image(path) for path in sys.argv[2:]])
