#!/usr/bin/python3
"""Checks the hidden-object pictures and positions of a generated folder: test_hiddenobject.py OUT.

Per scene: the object at its size, 12 or 8 parts that lie exactly on the object when drawn at
origin + target (the object drawn at the reveal centre), each solid for 8 pixels around the point
it is drawn and clicked at, together covering the object; an outline that is solid under the
object; 90 position lines whose parts stay inside the 1024 view, off the bars and the outline,
turned moderately and never over one another. The hint bubble and the three bottom bars, open
over the outline and under the bubble. Exits 1 on a failure.
"""
import os
import sys

import numpy as np
from PIL import Image

# scene: object w, h, origin from the outline centre, reveal centre from it, outline y from the bottom
SCENES = {
    1: (322, 124, (-215, -101), (2, -3), 80), 2: (228, 174, (-113, -90), (2, -3), 100),
    3: (200, 208, (-128, -130), (2, -3), 110), 4: (200, 208, (-128, -130), (2, -3), 110),
    5: (200, 208, (-128, -130), (2, -3), 110), 6: (200, 208, (-128, -130), (2, -3), 110),
    7: (156, 200, (-112, -128), (3, -4), 110), 8: (192, 196, (-120, -147), (0, -12), 110),
    9: (146, 192, (-120, -147), (-2, -4), 110),
}
SQUARE = [(76, 99), (82, 160), (106, 194), (192, 161), (184, 102), (179, 46), (81, 49), (130, 112)]
TARGETS = {
    1: [(354, 113), (328, 126), (339, 83), (281, 120), (296, 61), (239, 90), (198, 104), (179, 90),
        (143, 107), (119, 108), (85, 106), (76, 120)],
    2: [(159, 112), (193, 94), (130, 64), (191, 35), (133, 34), (117, 128), (70, 52), (75, 103),
        (52, 50), (32, 112), (24, 75), (32, 26)],
    3: SQUARE, 4: SQUARE, 5: SQUARE, 6: SQUARE,
    7: [(90, 63), (95, 120), (124, 118), (112, 146), (104, 177), (161, 158), (154, 191), (94, 205)],
    8: [(47, 188), (131, 212), (169, 184), (98, 178), (51, 115), (119, 142), (177, 126), (142, 73)],
    9: [(162, 96), (109, 70), (170, 170), (113, 125), (73, 109), (64, 174), (129, 181), (89, 196)],
}
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def rgba(path):
    return np.asarray(Image.open(path).convert("RGBA")).astype(np.float32) / 255.0


def drawn_mask(path, deg):
    """The solid pixels (alpha >= 128) of a picture turned deg clockwise, with its centre."""
    img = Image.open(path).convert("RGBA").rotate(-deg, resample=Image.BILINEAR, expand=True)
    a = np.asarray(img)[..., 3] >= 128
    return a, img.width // 2, img.height // 2


def check_scene(out, n):
    folder = os.path.join(out, "data", "hiddenobject", str(n))
    w, h, (ox, oy), (rx, ry), bottom = SCENES[n]
    obj = rgba(os.path.join(folder, "object.png"))
    check(obj.shape[:2] == (h, w), "scene %d: object is %s, not %d x %d" % (n, obj.shape[:2][::-1], w, h))
    # screen layout at width 1366: outline centre (683, 768 - bottom)
    X, Y = 683, 768 - bottom
    objx0, objy0 = X + rx - w // 2, Y + ry - h // 2
    solid = obj[..., 3] >= 0.5
    covered = np.zeros_like(solid)
    for k, (tx, ty) in enumerate(TARGETS[n], 1):
        p = os.path.join(folder, "part%d.png" % k)
        if not os.path.exists(p):
            check(False, "scene %d: part%d.png missing" % (n, k))
            continue
        part = rgba(p)
        ph, pw = part.shape[:2]
        cx, cy = X + ox + tx, Y + oy + ty          # where the part is drawn, centred
        x0, y0 = cx - pw // 2 - objx0, cy - ph // 2 - objy0
        ys, xs = np.nonzero(part[..., 3] >= 0.5)
        oxs, oys = xs + x0, ys + y0
        inside = (oxs >= 0) & (oxs < w) & (oys >= 0) & (oys < h)
        check(inside.all(), "scene %d part %d: reaches outside the object" % (n, k))
        oxs, oys = oxs[inside], oys[inside]
        check(solid[oys, oxs].mean() > 0.995, "scene %d part %d: does not lie on the object" % (n, k))
        covered[oys, oxs] = True
        yy, xx = np.mgrid[0:ph, 0:pw]
        disc = np.hypot(xx - pw // 2, yy - ph // 2) <= 8
        check(part[..., 3][disc].min() >= 0.5, "scene %d part %d: not solid around its point" % (n, k))
    check(covered[solid].mean() > 0.98, "scene %d: the parts leave the object uncovered" % n)
    check(not os.path.exists(os.path.join(folder, "part%d.png" % (len(TARGETS[n]) + 1))),
          "scene %d: more parts than the scene uses" % n)
    block = rgba(os.path.join(folder, "block.png"))
    bh, bw = block.shape[:2]
    bx0, by0 = X - bw // 2 - objx0, Y - bh // 2 - objy0
    ys, xs = np.nonzero(solid)
    bxs, bys = xs - bx0, ys - by0
    ok = (bxs >= 0) & (bxs < bw) & (bys >= 0) & (bys < bh)
    check(ok.all() and (block[bys[ok], bxs[ok], 3] >= 0.5).mean() > 0.99,
          "scene %d: the outline is not solid under the object" % n)
    # the hiding places
    with open(os.path.join(folder, "positions.txt"), "rb") as fh:
        data = fh.read()
    lines = data.split(b"\r\n")
    check(lines[-1] == b"" and len(lines) == 91, "scene %d: positions.txt is not 90 CR LF lines" % n)
    vals = [int(l) for l in lines[:90]]
    K = len(TARGETS[n])
    taken = np.zeros((768, 1366), bool)
    for k in range(1, 31):
        x, y, r = vals[3 * k - 3:3 * k]
        if k > K:
            check((x, y, r) == (0, 0, 0), "scene %d: unused part %d is not 0 0 0" % (n, k))
            continue
        check(abs(r) <= 40, "scene %d part %d: turned %d degrees" % (n, k, r))
        m, hx, hy = drawn_mask(os.path.join(folder, "part%d.png" % k), r)
        x0, y0 = x - hx, y - hy
        ys, xs = np.nonzero(m)
        xs, ys = xs + x0, ys + y0
        check(xs.min() >= 171 + 4 and xs.max() <= 1194 - 4, "scene %d part %d: outside the 1024 view" % (n, k))
        check(ys.min() >= 96 and ys.max() < 768 - 77, "scene %d part %d: under a bar" % (n, k))
        check(not ((abs(xs - 683) < w // 2 + 6) & (ys > Y - h // 2 - 14)).any(),
              "scene %d part %d: over the outline" % (n, k))
        check(not taken[ys, xs].any(), "scene %d part %d: lies over another part" % (n, k))
        taken[ys, xs] = True


def check_interface(out):
    b = rgba(os.path.join(out, "data", "hiddenobject", "hintbubble1.png"))
    check(b.shape[:2] == (120, 120), "hintbubble1.png is not 120 x 120")
    widest = max(v[0] for v in SCENES.values()) // 2 + 10
    for sw, half in ((1024, 512), (1280, 640), (1366, 684)):
        bar = rgba(os.path.join(out, "data", "ui", "ho-ui-down-%d.png" % sw))
        check(bar.shape[:2] == (80, half), "ho-ui-down-%d.png is not %d x 80" % (sw, half))
        check(bar[:, half - widest:, 3].max() < 0.05, "ho-ui-down-%d: covers the outline" % sw)
        # the bubble (handle at its bottom middle, 120 wide) at screenw - 110 or - 140 comes back
        # mirrored at the left end of the half
        corner = 110 + 60 if sw == 1024 else 140 + 60
        check(bar[:60, :corner, 3].max() < 0.05, "ho-ui-down-%d: covers the hint bubble" % sw)
        check(bar[..., 3].max() > 0.9, "ho-ui-down-%d: empty" % sw)


def main():
    if len(sys.argv) != 2:
        print("usage: test_hiddenobject.py OUTPUT_FOLDER")
        return 2
    for n in SCENES:
        check_scene(sys.argv[1], n)
    check_interface(sys.argv[1])
    for f in failures:
        print("FAILED: " + f)
    print("hidden-object data: " + ("ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
