#!/usr/bin/python3
"""Checks the generated adventure map: the five charts, the pins and the arrow, the previews, and
the points file (its layout, the points per section, the level kinds, the spacing at the narrowest
screen, the free areas, and that every point sits on its chart's route).

argv[1]: the output folder of the generator."""
import math
import os
import sys

import numpy as np
from PIL import Image

# levels 1..124 by kind (the level catalogue): hidden object, adventure, else match-3
HIDDEN = {4, 14, 31, 35, 40, 45, 57, 86, 115}
ADVENTURE = {9, 22, 63, 121}
COUNTS = [22, 27, 25, 25, 25]   # the map's entry thresholds 23, 50, 75, 100 need these
ROUTE_COLOUR = np.array((250, 232, 186), np.float32)

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def size_of(path, w, h, mode=None):
    if not os.path.exists(path):
        fail("missing " + path)
        return None
    img = Image.open(path)
    if img.size != (w, h):
        fail("%s is %dx%d, not %dx%d" % (path, img.size[0], img.size[1], w, h))
    if mode and img.mode != mode:
        fail("%s has mode %s, not %s" % (path, img.mode, mode))
    return img


def main():
    if len(sys.argv) != 2:
        print("usage: test_map.py OUTPUT_FOLDER")
        return 2
    data = os.path.join(sys.argv[1], "data")
    charts = {}
    for s in range(1, 6):
        img = size_of(os.path.join(data, "map", "map%d.jpg" % s), 1366, 768)
        if img is not None:
            charts[s] = np.asarray(img.convert("RGB"), np.float32)
    for k in range(1, 7):
        img = size_of(os.path.join(data, "map", "m%d.png" % k), 50, 65, "RGBA")
        if img is not None and np.asarray(img)[32, 25, 3] < 128:
            fail("pin m%d is not solid at its centre" % k)
    size_of(os.path.join(data, "map", "maparrow.png"), 40, 50, "RGBA")
    # the previews fit the tooltip panel (300 x 269, the caption above them)
    for folder, count in (("hiddenobject", 9), ("adventure", 4)):
        for n in range(1, count + 1):
            p = os.path.join(data, folder, str(n), "bgpreview.jpg")
            if not os.path.exists(p):
                fail("missing " + p)
                continue
            w, h = Image.open(p).size
            if not (200 <= w <= 280 and 120 <= h <= 200):
                fail("%s is %dx%d, too big or too small for the tooltip" % (p, w, h))

    raw = open(os.path.join(data, "map", "mappoints.txt"), "rb").read()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"":
        fail("the points file does not end with CR LF")
    lines = lines[:-1]
    if len(lines) != 1500:
        fail("the points file has %d lines, not 1500" % len(lines))
        return 1
    values = [int(v) for v in lines]
    level = 0
    points = {}
    for s in range(1, 6):
        pts = []
        for i in range(1, 101):
            x, y, t = values[((s - 1) * 100 + i - 1) * 3:((s - 1) * 100 + i) * 3]
            if t == 0:
                if (x, y) != (0, 0):
                    fail("section %d slot %d: an empty slot with a position" % (s, i))
                continue
            if i != len(pts) + 1:
                fail("section %d: slot %d follows a gap" % (s, i))
            level += 1
            points[(s, i)] = (x, y)
            want = 3 if level in HIDDEN else 5 if level in ADVENTURE else 1
            if t != want:
                fail("level %d has type %d, not %d" % (level, t, want))
            # below the title band and the arrow over the newest point, above the bottom bar
            if not (150 <= y <= 640):
                fail("level %d at y %d lies under a bar" % (level, y))
            # the editor's edge tabs: 90 pixels at each side of the 1024 screen, in map coordinates
            if not (121 <= x <= 1245):
                fail("level %d at x %d lies in an edge zone" % (level, x))
            if s in charts:
                patch = charts[s][max(0, y - 7):y + 8, max(0, x - 7):x + 8]
                d = np.sqrt(((patch - ROUTE_COLOUR) ** 2).sum(axis=2)).min()
                if d > 45:
                    fail("level %d at (%d, %d) is not on the route of map %d" % (level, x, y, s))
            pts.append((x, y))
        if len(pts) != COUNTS[s - 1]:
            fail("section %d holds %d points, not %d" % (s, len(pts), COUNTS[s - 1]))
        for a in range(len(pts)):
            for b in range(a + 1, len(pts)):
                dx = (pts[a][0] - pts[b][0]) * 1024.0 / 1366.0
                dy = pts[a][1] - pts[b][1]
                if math.hypot(dx, dy) < 45:
                    fail("section %d: points %d and %d are closer than 45 pixels at 1024 wide" % (s, a + 1, b + 1))
    if level != 124:
        fail("the points stand for %d levels, not 124" % level)
    tooltip_clear_of_bar(sys.argv[1], points)
    print("map: " + ("ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


def tooltip_clear_of_bar(out, points):
    """The level tooltip (the medium panel at 0.5 x 0.4, centred at the hovered point's height,
    at least 150 and at most 768 - 150) ends above the faces of the bottom bar's buttons (style
    3 at y = 768 - 21), with room for the bar's wave above them, for every point of every section."""
    panel = os.path.join(out, "data/ui/popupmedium.png")
    button = os.path.join(out, "data/ui/button3.png")
    if not (os.path.exists(panel) and os.path.exists(button)):
        fail("the panel or the button picture is missing")
        return
    a = np.asarray(Image.open(panel).convert("RGBA"))[..., 3]
    rows = np.nonzero(a[:, a.shape[1] // 2] >= 128)[0]
    below = (rows[-1] + 1 - a.shape[0] / 2.0) * 0.4
    b = np.asarray(Image.open(button).convert("RGBA"))[..., 3]
    top = np.nonzero(b[:, b.shape[1] // 2] >= 128)[0][0] - b.shape[0] / 2.0
    bar = 768 - 21 + top
    for (s, i), (x, y) in sorted(points.items()):
        ty = min(max(y, 150), 768 - 150)
        if ty + below > bar - 12:
            fail("section %d point %d at y %d: its tooltip reaches %.0f, the bar's buttons start at %.0f"
                 % (s, i, y, ty + below, bar))


if __name__ == "__main__":
    sys.exit(main())
