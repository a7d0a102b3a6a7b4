#!/usr/bin/python3
"""Checks the adventure scenes' pictures of a generated folder: usage test_adventure.py OUT.

Every picture the scenes load exists with the size the game relies on; every prop the player
clicks is solid (alpha of at least 128, what the game's overlap test counts) around the point
where it is drawn; the sludge fields are 512 x 512 and cover the cells of their shape; the broom's
mask lies under the pointer where the broom's head is drawn. Exits 1 on a failure.
"""
import os
import sys

import numpy as np
from PIL import Image

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def load(out, rel):
    p = os.path.join(out, rel)
    if not os.path.exists(p):
        failures.append("missing " + rel)
        return None
    return np.asarray(Image.open(p).convert("RGBA"))


def solid_around(a, x, y, r, what):
    """Every pixel of the picture within r of (x, y) is solid."""
    h, w = a.shape[:2]
    for yy in range(y - r, y + r + 1):
        for xx in range(x - r, x + r + 1):
            if 0 <= xx < w and 0 <= yy < h and (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                if a[yy, xx, 3] < 128:
                    failures.append("%s: not solid at (%d, %d) near its point (%d, %d)" % (what, xx, yy, x, y))
                    return


def main(out):
    d = "data/adventure/%d/"
    sizes = {
        (d % 1) + "crowbar.png": (168, 168), (d % 1) + "crowbar-glow.png": (178, 173),
        (d % 2) + "lava2.png": (960, 372), (d % 2) + "bigrock.png": (124, 200),
        (d % 3) + "gridwaste1.png": (512, 512), (d % 3) + "gridwaste2.png": (512, 512),
        (d % 3) + "front.png": (1366, 768), (d % 3) + "broom.png": (200, 240), (d % 3) + "broomshade.png": (200, 240),
        "data/ui/ad-ui-down-1024.png": (512, 77), "data/ui/ad-ui-down-1280.png": (640, 77),
        "data/ui/ad-ui-down-1366.png": (684, 77),
    }
    for rel, (w, h) in sizes.items():
        a = load(out, rel)
        if a is not None:
            check(a.shape[1] == w and a.shape[0] == h, "%s is %dx%d, not %dx%d" % (rel, a.shape[1], a.shape[0], w, h))
    for n in (1, 2, 3):
        p = os.path.join(out, (d % n) + "bg.jpg")
        check(os.path.exists(p) and Image.open(p).size == (1366, 768), "scene %d background 1366 x 768" % n)
    rest = [(d % 1) + "rock.png", (d % 1) + "front.png", (d % 2) + "front1.png", (d % 2) + "front2.png",
            (d % 2) + "rock-glow.png", (d % 2) + "dynamite-glow.png", (d % 3) + "gridwaste3.png", "data/ui/adhohelp.png"]
    rest += [(d % 3) + "w%d.png" % i for i in range(1, 9)] + [(d % 3) + "fishes%d.png" % g for g in (1, 2, 3)]
    rest += [(d % 4) + f + ".png" for f in ("wheel1", "wheel1-2", "wheel2", "wheel2-2", "bucket", "bucket-2", "paper",
                                           "cap", "lights")]
    for rel in rest:
        load(out, rel)
    # clickable props: (picture, its drawn point in the picture, margin)
    centre = lambda a: (a.shape[1] // 2, a.shape[0] // 2)
    clicks = [((d % 1) + "crowbar.png", (7, 151), 7), ((d % 1) + "rock.png", None, 12), ((d % 2) + "rock.png", None, 8),
              ((d % 2) + "dynamite.png", None, 8), ((d % 2) + "bigrock.png", (62, 120), 12),
              ((d % 4) + "wheel1.png", None, 12), ((d % 4) + "wheel2.png", None, 12), ((d % 4) + "bucket.png", None, 12)]
    clicks += [((d % 3) + "w%d.png" % i, None, 8) for i in range(1, 9)] + [((d % 3) + "gridwaste3.png", None, 8)]
    for rel, pt, r in clicks:
        a = load(out, rel)
        if a is not None:
            x, y = pt if pt else centre(a)
            solid_around(a, x, y, r, rel)
    # the scene-2 stone is hovered with the pointer's tip hanging right-down from the pointer
    a = load(out, (d % 2) + "rock.png")
    if a is not None:
        x, y = centre(a)
        check((a[y:y + 12, x:x + 12, 3] >= 128).all(), "scene 2 stone under the pointer's tip")
    # the broom's mask: under the head, 62..108 below the pointer (the picture's centre)
    a = load(out, (d % 3) + "broomshade.png")
    if a is not None:
        cy, cx = a.shape[0] // 2, a.shape[1] // 2
        ys, xs = np.nonzero(a[..., 3] >= 128)
        check(len(ys) > 0 and ys.min() - cy >= 62 and ys.max() - cy <= 108, "broom mask outside the head")
        check(len(xs) > 0 and abs(xs.mean() - cx) < 3, "broom mask not centred under the pointer")
    # the sludge covers the cells of its shape
    for field in (1, 2):
        a = load(out, (d % 3) + "gridwaste%d.png" % field)
        if a is None:
            continue
        inner = 0
        for r in range(1, 33):
            for c in range(1, 33):
                if field == 1:
                    ok = not ((r <= 7 and c <= 13) or (r >= 29 and c <= 25))
                else:
                    ok = not (r >= 18 and c >= 14)
                cell = a[(r - 1) * 16:r * 16, (c - 1) * 16:c * 16, 3]
                if ok and cell.mean() > 200:
                    inner += 1
                if not ok:
                    check(cell.max() == 0, "field %d cell %d,%d outside the shape is drawn" % (field, r, c))
        check(inner >= (833 if field == 1 else 739) * 0.8, "field %d: only %d cells well covered" % (field, inner))
    if failures:
        for f in failures[:40]:
            print("FAIL " + f)
        return 1
    print("adventure pictures ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
