#!/usr/bin/python3
"""Checks the story pictures of a generated folder: usage test_story.py OUT.

Every speaker the story table loads has three frames on one canvas, with a clear margin (so
nothing is cut at the edges, and the mirrored copy stands where the plain one does), the talking
frames differ from the resting one only a little (the same character speaking), and the figure
fits the story layout; the text field holds the 620-pixel text box and the Next button; the
speech tail is opaque above the field's edge and reaches its top left. Exits 1 on a failure.
"""
import os
import sys

import numpy as np
from PIL import Image

CAST = ["clownfish", "farmfish", "shark", "octopus", "crab", "courier", "queen", "seahorse", "blowfish",
        "resident", "illfish"]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def rgba(path):
    return np.asarray(Image.open(path).convert("RGBA")).astype(np.float32) / 255.0


def main(out):
    story = os.path.join(out, "data", "story")
    for name in CAST:
        frames = []
        for f in (1, 2, 3):
            p = os.path.join(story, "%s%d.png" % (name, f))
            check(os.path.exists(p), "%s%d.png missing" % (name, f))
            if os.path.exists(p):
                frames.append(rgba(p))
        if len(frames) != 3:
            continue
        check(len({fr.shape for fr in frames}) == 1, "%s: frames of different sizes" % name)
        h, w = frames[0].shape[:2]
        # drawn at scale 1 at 370 from the centre of a 1024 screen: at most 280 wide, 270 tall
        check(w <= 280 and h <= 270, "%s: %d x %d is too big for the story layout" % (name, w, h))
        for k, fr in enumerate(frames, 1):
            a = fr[..., 3]
            check(a.max() > 0.99, "%s%d: nothing opaque" % (name, k))
            edge = np.concatenate([a[0], a[-1], a[:, 0], a[:, -1]])
            check(edge.max() < 0.05, "%s%d: the figure touches the picture's edge" % (name, k))
            share = (a > 0.5).mean()
            check(0.2 < share < 0.8, "%s%d: the figure fills %.0f %% of its canvas" % (name, k, share * 100))
        rest = frames[0][..., 3] > 0.5
        for k in (1, 2):
            talk = frames[k][..., 3] > 0.5
            changed = (frames[k] - frames[0])[..., :3].__abs__().sum(axis=2) * frames[0][..., 3] > 0.3
            check(changed.mean() > 0.002, "%s%d: the talking frame looks like the resting one" % (name, k + 1))
            overlap = (rest & talk).sum() / max(rest.sum(), 1)
            check(overlap > 0.85, "%s%d: the talking frame is not the same figure" % (name, k + 1))

    field = os.path.join(story, "storytextfield.png")
    check(os.path.exists(field), "storytextfield.png missing")
    if os.path.exists(field):
        a = rgba(field)[..., 3]
        h, w = a.shape
        check(w >= 680 and w <= 720 and 150 <= h <= 190, "text field is %d x %d" % (w, h))
        cy, cx = h // 2, w // 2
        # the text box runs from x - 320 to x + 300 on rows y - 55 .. y + 5; the Next button at x + 277, y + 50
        check(a[cy - 55:cy + 10, cx - 325:cx + 305].min() > 0.9, "text field: the text box is not on the field")
        check(a[cy + 50, cx + 277] > 0.9, "text field: the Next button stands off the field")

    arrow = os.path.join(story, "arrow.png")
    check(os.path.exists(arrow), "arrow.png missing")
    if os.path.exists(arrow):
        a = rgba(arrow)[..., 3]
        h, w = a.shape
        # drawn 82 above the field's centre: the field's edge is 3 below that, at row h/2 + 3
        edge = h // 2 + 3
        top = np.argwhere(a > 0.5)
        check(len(top) > 0, "arrow: nothing opaque")
        if len(top):
            ty, tx = top[top[:, 0].argmin()]
            check(ty < edge - 20, "arrow: the tail does not rise above the field")
            check(tx < w * 0.3, "arrow: the tip does not point to the left")
            check(a[edge + 2].max() > 0.9, "arrow: the tail does not reach down onto the field")
    for f in failures:
        print("FAIL:", f)
    print("test_story: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build"))
