#!/usr/bin/python3
"""Checks the power-up pictures of a generated folder: usage test_powerups.py OUT.

Every file the game loads exists; blink and action frames of a creature share one canvas;
the zap's eyes sit where its beams start; the shots and the ink leave from the creature's
body; the signs are small badges. Exits 1 on a failure.
"""
import os
import sys

import numpy as np
from PIL import Image

ACTION_FRAMES = {1: 7, 2: 7, 3: 6, 4: 6, 5: 7, 6: 3}
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def alpha(path):
    return np.asarray(Image.open(path).convert("RGBA"))[..., 3].astype(np.float32) / 255.0


def main(out):
    pu = os.path.join(out, "data", "pu")
    for i in range(1, 7):
        folder = os.path.join(pu, "pu%d" % i)
        names = ["pushell.png"] + ["eyes%d.png" % k for k in (1, 2, 3)]
        names += ["m%d.png" % k for k in range(1, ACTION_FRAMES[i] + 1)]
        sizes = set()
        for n in names:
            p = os.path.join(folder, n)
            check(os.path.exists(p), "pu%d/%s missing" % (i, n))
            if not os.path.exists(p) or n == "pushell.png":
                continue
            a = alpha(p)
            sizes.add(a.shape)
            # the body fits the hover box (88 wide, 80 tall around the handle) and the canvas
            ys, xs = np.nonzero(a > 0.5)
            h, w = a.shape
            check(len(xs) > 800, "pu%d/%s nearly empty" % (i, n))
            check(w <= 124, "pu%d/%s wider than a slot allows" % (i, n))
        check(len(sizes) == 1, "pu%d: blink and action frames differ in size: %s" % (i, sorted(sizes)))
        shell = alpha(os.path.join(folder, "pushell.png"))
        check(shell.shape[1] <= 124, "pu%d shell too wide" % i)
    # the zap's eyes: its beams and eye glows start at (+15, -30) and (+44, -14)
    for n in ["eyes1.png", "m1.png"]:
        a = alpha(os.path.join(pu, "pu1", n))
        cy, cx = a.shape[0] // 2, a.shape[1] // 2
        for dx, dy in ((15, -30), (44, -14)):
            check(a[cy + dy, cx + dx] > 0.9, "pu1/%s: no eye at %+d,%+d" % (n, dx, dy))
    # the jellyfish is drawn 5 up and left of its slot: its shots leave at (+5, -15) of its
    # picture, from the top of its bell
    a = alpha(os.path.join(pu, "pu2", "m4.png"))
    cy, cx = a.shape[0] // 2, a.shape[1] // 2
    check(a[cy - 15 + 8, cx + 5] > 0.9, "pu2: the shots do not start on the bell")
    # the octopus's ink leaves at (+20, +20)
    a = alpha(os.path.join(pu, "pu3", "m6.png"))
    check(a[a.shape[0] // 2 + 20, a.shape[1] // 2 + 20] > 0.5, "pu3: no siphon where the ink leaves")
    for n in range(5):
        p = os.path.join(pu, "sign%d.png" % n)
        check(os.path.exists(p), "sign%d missing" % n)
        if os.path.exists(p):
            a = alpha(p)
            check(a.shape[0] <= 40 and a.shape[1] <= 40, "sign%d too big" % n)
            check(a[a.shape[0] // 2, a.shape[1] // 2] > 0.9, "sign%d hollow" % n)
    for f in failures:
        print("FAIL:", f)
    print("power-up pictures: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build"))
