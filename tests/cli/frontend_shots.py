#!/usr/bin/env python3
"""Checks the game's screenshots for what must be on them.

    frontend_shots.py home HOME.png
    frontend_shots.py level START.png
    frontend_shots.py drag START.png DRAG.png
    frontend_shots.py pause START.png PAUSE.png
    frontend_shots.py victory VICTORY.png
    frontend_shots.py pieces START.png DRAG.png   a snake among a touch piece and
                                       a W/A/S/D piece; the touch piece dragged up
    frontend_shots.py bars LEVEL.png    no road, cell or snake pixel inside the top
                                       bar or the play bar, and some between them
    frontend_shots.py label LEVEL.png   the level label clear of the sound button
    frontend_shots.py exit LEVEL.png   prints the exit cell's centre and the
                                       cell pitch in pixels: X Y PITCH

Reads 8-bit RGBA PNG files with the standard library only and exits 1 with a
message naming what is missing.
"""
import struct
import sys
import zlib

TILE = (56, 64, 82)
BLUE = (0, 115, 178)
ORANGE = (230, 158, 0)
EXIT = (33, 115, 92)
BUTTON = (250, 199, 64)
CARD = (40, 47, 67)
WHITE = (255, 255, 255)
TOUCH_PIECE = (245, 168, 59)
KEYS_PIECE = (192, 216, 249)
ROAD = (100, 103, 105)
SNAKES = [BLUE, ORANGE, (0, 158, 115), (214, 94, 0), (204, 120, 166)]
# Reference pixels (of the 1080x1920 canvas): each bar's height, the sound
# button's right edge.
BAR = 210
SOUND_RIGHT = 355


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


class Image:
    def __init__(self, path):
        self.path = path
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise SystemExit(f"{path}: not a PNG file")
        at, chunks = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            at += 12 + length
            if kind == b"IHDR":
                self.width, self.height, depth, colour = struct.unpack(">IIBB", body[:10])
                if depth != 8 or colour != 6:
                    raise SystemExit(f"{path}: expected 8-bit RGBA, got depth {depth} type {colour}")
            elif kind == b"IDAT":
                chunks += body
        self.rows = self._unfilter(zlib.decompress(chunks))

    def _unfilter(self, raw):
        stride = self.width * 4
        rows, previous, at = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            if kind == 1:
                for i in range(4, stride):
                    line[i] = (line[i] + line[i - 4]) & 255
            elif kind == 2:
                line = bytearray((x + y) & 255 for x, y in zip(line, previous))
            elif kind == 3:
                for i in range(stride):
                    left = line[i - 4] if i >= 4 else 0
                    line[i] = (line[i] + (left + previous[i]) // 2) & 255
            elif kind == 4:
                for i in range(stride):
                    left = line[i - 4] if i >= 4 else 0
                    corner = previous[i - 4] if i >= 4 else 0
                    line[i] = (line[i] + paeth(left, previous[i], corner)) & 255
            rows.append(line)
            previous = line
        return rows

    def pixels(self, box=(0.0, 0.0, 1.0, 1.0), step=2):
        """RGB pixels of a box given as fractions (left, top, right, bottom)."""
        x0, x1 = int(box[0] * self.width), int(box[2] * self.width)
        y0, y1 = int(box[1] * self.height), int(box[3] * self.height)
        for y in range(y0, y1, step):
            row = self.rows[y]
            for x in range(x0, x1, step):
                yield x, y, (row[4 * x], row[4 * x + 1], row[4 * x + 2])


def near(colour, target, tolerance=14):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def fraction(image, target, box=(0.0, 0.0, 1.0, 1.0), tolerance=14):
    seen = [near(c, target, tolerance) for _, _, c in image.pixels(box)]
    return sum(seen) / max(len(seen), 1)


def centroid(image, target):
    xs = [x for x, _, c in image.pixels() if near(c, target, 10)]
    return sum(xs) / len(xs) if xs else None


def centroid_y(image, target):
    ys = [y for _, y, c in image.pixels() if near(c, target, 10)]
    return sum(ys) / len(ys) if ys else None


def luminance(image, box):
    values = [0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2] for _, _, c in image.pixels(box, step=3)]
    return sum(values) / max(len(values), 1)


def hand_pixels(image):
    # The tutorial hand's bright yellow skin, on the board (below the top bar).
    return sum(1 for _, _, c in image.pixels((0.0, 0.2, 1.0, 0.9))
               if c[0] > 220 and c[1] > 185 and c[2] < 120)


def expect(condition, image, what):
    if not condition:
        raise SystemExit(f"{image.path}: {what}")


BOARD = (0.1, 0.25, 0.9, 0.8)


def check_home(home):
    expect(fraction(home, BUTTON, (0.35, 0.52, 0.65, 0.58), 30) > 0.5, home, "no Play button in the middle")
    expect(fraction(home, WHITE, (0.05, 0.21, 0.95, 0.31), 40) > 0.03, home, "no title text")
    expect(fraction(home, BLUE) == 0, home, "a snake on the home screen")


def check_level(start):
    expect(fraction(start, TILE, BOARD) > 0.15, start, "too few board cells in the cell colour")
    expect(fraction(start, BLUE, BOARD, 10) > 0.01, start, "no blue snake")
    expect(fraction(start, ORANGE, BOARD, 10) > 0.005, start, "no orange snake")
    expect(fraction(start, EXIT, BOARD, 10) > 0.005, start, "no exit cell")
    expect(hand_pixels(start) > 60, start, "no tutorial hand")


def check_drag(start, drag):
    before, after = centroid(start, BLUE), centroid(drag, BLUE)
    expect(after is not None, drag, "the dragged snake is gone")
    expect(after > before + 10, drag, f"the snake did not move toward the exit ({before:.0f} -> {after:.0f} px)")
    expect(hand_pixels(drag) < 20, drag, "the tutorial hand is still shown while dragging")


def check_pause(start, pause):
    # The board's left-hand column, left of the overlay's card.
    side = (0.08, 0.40, 0.17, 0.62)
    board, dimmed = luminance(start, side), luminance(pause, side)
    expect(dimmed < 0.65 * board, pause, f"the overlay does not darken the board ({board:.0f} -> {dimmed:.0f})")
    expect(fraction(pause, BUTTON, (0.3, 0.45, 0.7, 0.5), 30) > 0.4, pause, "no Resume button")


def check_victory(victory):
    expect(fraction(victory, CARD, (0.15, 0.3, 0.85, 0.4)) > 0.4, victory, "no victory card over the board")
    colourful = sum(1 for _, _, c in victory.pixels((0.3, 0.34, 0.7, 0.5))
                    if max(c) - min(c) > 120)
    expect(colourful > 200, victory, "no emoji on the victory card")
    expect(fraction(victory, BLUE, BOARD, 10) == 0, victory, "a snake is still on the board")
    expect(fraction(victory, BUTTON, (0.3, 0.68, 0.7, 0.72), 30) > 0.4, victory, "no Next button")


def check_pieces(start, drag):
    expect(fraction(start, BLUE, BOARD, 10) > 0.01, start, "no blue snake")
    expect(fraction(start, TOUCH_PIECE, BOARD, 10) > 0.005, start, "no touch piece")
    expect(fraction(start, KEYS_PIECE, BOARD, 10) > 0.002, start, "no W/A/S/D piece")
    before, after = centroid_y(start, TOUCH_PIECE), centroid_y(drag, TOUCH_PIECE)
    expect(after is not None, drag, "the touch piece is gone")
    # Rows run downward in the picture: a piece dragged up has a smaller y.
    expect(after < before - 10, drag, f"the touch piece did not move up ({before:.0f} -> {after:.0f} px)")


def canvas_scale(image):
    return min(image.width / 1080, image.height / 1920)


def bar_scale(image):
    """The level bars' scale: the canvas scale with a floor of 0.39 for short
    landscape windows, as far as the width allows."""
    return max(canvas_scale(image), min(0.39, image.width / 1080))


def board_pixels(image, box, tolerance, enough=None):
    """Road, cell, exit and snake pixels in a box of pixels (x0, y0, x1, y1):
    counted where a whole 3x3 block has one of those colours, so that the thin
    anti-aliased fringes of text and icons do not count. Every other pixel is
    a block's centre, which no block of 3x3 or more can slip between; the count
    stops at `enough`."""
    targets = [ROAD, TILE, EXIT] + SNAKES

    def colour(x, y):
        row = image.rows[y]
        return row[4 * x], row[4 * x + 1], row[4 * x + 2]

    count = 0
    for y in range(max(box[1], 1), min(box[3], image.height - 1), 2):
        if enough is not None and count >= enough:
            break
        for x in range(max(box[0], 1), min(box[2], image.width - 1), 2):
            centre = colour(x, y)
            for target in targets:
                if near(centre, target, tolerance) and all(
                        near(colour(x + dx, y + dy), target, tolerance)
                        for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                    count += 1
                    break
    return count


def check_bars(level):
    strip = int(min(BAR * bar_scale(level), 0.3 * level.height))
    w, h = level.width, level.height
    expect(board_pixels(level, (0, strip, w, h - strip), 4, 300) >= 300, level,
           "no board between the bars")
    for name, box in (("top bar", (0, 0, w, strip)), ("play bar", (0, h - strip, w, h))):
        found = board_pixels(level, box, 4)
        expect(found == 0, level, f"{found} road or snake pixels inside the {name}")


def check_label(level):
    # White text in the columns just right of the sound button's edge means
    # the label runs into it.
    edge = int(SOUND_RIGHT * bar_scale(level))
    strip = int(BAR * bar_scale(level))
    touching = sum(1 for y in range(strip) for x in range(edge, edge + 6)
                   if min(level.rows[y][4 * x:4 * x + 3]) > 200)
    expect(touching == 0, level, "the level label touches the sound button")
    expect(fraction(level, WHITE, (0.35, 0.0, 0.8, 0.1), 40) > 0.02, level, "no level label")


def print_exit(level):
    # The exit tile is 0.88 of a cell wide.
    cells = [(x, y) for x, y, c in level.pixels(step=1) if near(c, EXIT, 6)]
    expect(len(cells) > 50, level, "no exit cell")
    xs, ys = [x for x, _ in cells], [y for _, y in cells]
    pitch = (max(xs) - min(xs) + 1) / 0.88
    print(f"{(min(xs) + max(xs)) / 2:.0f} {(min(ys) + max(ys)) / 2:.0f} {pitch:.0f}")


CHECKS = {"exit": print_exit, "home": check_home, "level": check_level, "drag": check_drag,
          "pause": check_pause, "victory": check_victory, "pieces": check_pieces,
          "bars": check_bars, "label": check_label}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        raise SystemExit(__doc__)
    CHECKS[sys.argv[1]](*[Image(path) for path in sys.argv[2:]])
