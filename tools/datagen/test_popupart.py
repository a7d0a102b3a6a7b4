#!/usr/bin/python3
"""Checks that the popup pictures fit the places the game gives their texts and buttons.

    /usr/bin/python3 tools/datagen/test_popupart.py OUTPUT_FOLDER

- Player list: the row texts run from x -232 (the name, left-aligned) to +228 (the points,
  right-aligned) around the popup's centre; the selection bar (drawn centred) holds them with
  room at both ends, and the list's well holds the bar.
- Continue popup: Close at (0, +65), New game and Continue at (-82, +120) and (+82, +120), all in
  the popup button style; the buttons' pictures (face and base, the opaque part) keep clear of
  one another.
"""
import os
import sys

import numpy as np
from PIL import Image

TEXT_LEFT, TEXT_RIGHT = -232, 228      # the player list's row texts
BAR_ROOM = 6                           # pixels of bar at least beyond the texts at each end
BUTTON_GAP = 12                        # pixels between two buttons of the continue popup, at least
CONTINUE_BUTTONS = [(0, 65), (-82, 120), (82, 120)]

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def alpha(root, rel):
    p = os.path.join(root, "data", rel)
    if not os.path.exists(p):
        fail("missing " + rel)
        return None
    return np.asarray(Image.open(p).convert("RGBA"))[..., 3]


def span(a, axis):
    """First and last+1 index along the other axis where the picture is solid (alpha >= 128)."""
    idx = np.nonzero((a >= 128).any(axis=axis))[0]
    return int(idx[0]), int(idx[-1]) + 1


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    bar = alpha(root, "ui/bar.png")
    well = alpha(root, "ui/playermenu.png")
    if bar is not None:
        x0, x1 = span(bar, 0)
        left, right = x0 - bar.shape[1] / 2.0, x1 - bar.shape[1] / 2.0
        if left > TEXT_LEFT - BAR_ROOM or right < TEXT_RIGHT + BAR_ROOM:
            fail("the player bar spans %.0f..%.0f: the row texts (%d..%d) need %d pixels more at each end"
                 % (left, right, TEXT_LEFT, TEXT_RIGHT, BAR_ROOM))
        if well is not None:
            w0, w1 = span(well, 0)
            if w0 - well.shape[1] / 2.0 > left or w1 - well.shape[1] / 2.0 < right:
                fail("the player list's well (%.0f..%.0f) does not hold its bar"
                     % (w0 - well.shape[1] / 2.0, w1 - well.shape[1] / 2.0))
    button = alpha(root, "ui/button3.png")
    if button is not None:
        h, w = button.shape
        bx0, bx1 = span(button, 0)
        by0, by1 = span(button, 1)
        boxes = [(x - w / 2.0 + bx0, y - h / 2.0 + by0, x - w / 2.0 + bx1, y - h / 2.0 + by1)
                 for x, y in CONTINUE_BUTTONS]
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                gap = max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3])
                if gap < BUTTON_GAP:
                    fail("continue popup: the buttons at %s and %s stand %.0f pixels apart, at least %d"
                         % (CONTINUE_BUTTONS[i], CONTINUE_BUTTONS[j], gap, BUTTON_GAP))
    print("popup art: " + ("ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
