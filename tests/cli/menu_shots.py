#!/usr/bin/env python3
"""Checks that the keyboard's focus ring shows round the focused button.

    menu_shots.py focus SHOT.png X Y   the ring's bright pixels lie round the
                                       point X,Y (fractions of the picture from
                                       its top-left), and nowhere else
    menu_shots.py none SHOT.png        no ring at all

Reads the pictures with frontend_shots.py's reader and exits 1 with a message.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frontend_shots import Image, expect, near  # noqa: E402

FOCUS = (115, 217, 255)


def ring_pixels(image):
    return [(x, y) for x, y, c in image.pixels(step=2) if near(c, FOCUS, 12)]


def check_focus(image, x, y):
    found = ring_pixels(image)
    expect(len(found) > 100, image, f"no focus ring ({len(found)} ring pixels)")
    cx = sum(p[0] for p in found) / len(found) / image.width
    cy = sum(p[1] for p in found) / len(found) / image.height
    expect(abs(cx - float(x)) < 0.06 and abs(cy - float(y)) < 0.06, image,
           f"the focus ring is centred at {cx:.2f},{cy:.2f}, not round {x},{y}")


def check_none(image):
    expect(len(ring_pixels(image)) < 20, image, "a focus ring shows")


if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in ("focus", "none"):
        raise SystemExit(__doc__)
    shot = Image(sys.argv[2])
    if sys.argv[1] == "focus":
        check_focus(shot, *sys.argv[3:5])
    else:
        check_none(shot)
