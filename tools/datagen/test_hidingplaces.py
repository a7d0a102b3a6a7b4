#!/usr/bin/python3
"""How well the hidden-object parts hide: test_hidingplaces.py OUT [--verbose].

Every scene is put together as the game shows it at rest (the story's background, every part of
the positions file turned by its rotation and drawn centred at its place at 70 % over it), and
for each part the mean colour of its solid pixels is compared with the mean colour of the scene in
a ring 3 to 12 pixels around it (CIELAB delta E of the two means). Over all parts of the nine
scenes the median must be at most 11 and at least 75 % of the parts under 15; every part at least
4 (it must not vanish). In every scene the rings' median luminance spread (standard deviation of
L) must be at least 10 (the parts lie among things, not on flat water or smooth rock), and no
three parts stand in a row (centres within 14 pixels of one horizontal or vertical line).
Exits 1 on a failure.
"""
import os
import statistics
import sys

import numpy as np
from PIL import Image

# scene: (background its story leaves loaded, parts)
SCENES = {1: (22, 12), 2: (24, 12), 3: (28, 8), 4: (29, 8), 5: (30, 8), 6: (31, 8), 7: (13, 8), 8: (15, 8),
          9: (51, 8)}
HIDDEN_ALPHA = 0.7
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def to_lab(rgb):
    """sRGB in 0..1 to CIELAB under D65."""
    c = np.where(rgb > 0.04045, ((rgb + 0.055) / 1.055) ** 2.4, rgb / 12.92)
    x = (0.4124 * c[..., 0] + 0.3576 * c[..., 1] + 0.1805 * c[..., 2]) / 0.95047
    y = 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]
    z = (0.0193 * c[..., 0] + 0.1192 * c[..., 1] + 0.9505 * c[..., 2]) / 1.08883
    f = [np.where(t > (6 / 29) ** 3, np.cbrt(t), t / (3 * (6 / 29) ** 2) + 4 / 29) for t in (x, y, z)]
    return np.stack([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])], axis=-1)


def grow(mask, r):
    """Pixels within about r of the mask (alternating 4- and 8-neighbour steps, an octagon)."""
    m = mask.copy()
    for i in range(r):
        g = m.copy()
        g[1:] |= m[:-1]
        g[:-1] |= m[1:]
        g[:, 1:] |= m[:, :-1]
        g[:, :-1] |= m[:, 1:]
        if i % 2:
            g[1:, 1:] |= m[:-1, :-1]
            g[1:, :-1] |= m[:-1, 1:]
            g[:-1, 1:] |= m[1:, :-1]
            g[:-1, :-1] |= m[1:, 1:]
        m = g
    return m


def turned(path, deg):
    """The part picture turned deg degrees clockwise (as the game draws it), rgba in 0..1."""
    img = Image.open(path).convert("RGBA").rotate(-deg, resample=Image.BICUBIC, expand=True)
    return np.asarray(img).astype(np.float32) / 255.0


def positions(folder):
    with open(os.path.join(folder, "positions.txt"), "rb") as fh:
        return [int(v) for v in fh.read().split(b"\r\n")[:90]]


def scene_figures(out, n):
    """Per part (delta E, ring L spread, centre) of scene n as the game shows it."""
    bgn, K = SCENES[n]
    folder = os.path.join(out, "data", "hiddenobject", str(n))
    shot = np.asarray(Image.open(os.path.join(out, "data", "bg", "bg%d" % bgn, "bg.jpg")).convert("RGB"))
    shot = shot.astype(np.float32) / 255.0
    H, W = shot.shape[:2]
    vals = positions(folder)
    drawn = []
    for k in range(1, K + 1):
        x, y, r = vals[3 * k - 3:3 * k]
        p = turned(os.path.join(folder, "part%d.png" % k), r)
        h, w = p.shape[:2]
        x0, y0 = x - w // 2, y - h // 2
        a = p[..., 3:4] * HIDDEN_ALPHA
        region = shot[y0:y0 + h, x0:x0 + w]
        region[...] = p[..., :3] * a + region * (1 - a)
        drawn.append((x0, y0, p[..., 3], (x, y)))
    lab = to_lab(shot)
    figures = []
    for x0, y0, alpha, centre in drawn:
        h, w = alpha.shape
        pad = 14
        seen = np.zeros((h + 2 * pad, w + 2 * pad), bool)
        seen[pad:pad + h, pad:pad + w] = alpha > 0.05
        ring = grow(seen, 12) & ~grow(seen, 3)
        solid = alpha > 0.5
        X0, Y0 = x0 - pad, y0 - pad
        box = lab[Y0:Y0 + h + 2 * pad, X0:X0 + w + 2 * pad]
        part = lab[y0:y0 + h, x0:x0 + w][solid].mean(axis=0)
        around = box[ring]
        de = float(np.linalg.norm(part - around.mean(axis=0)))
        figures.append((de, float(around[:, 0].std()), centre))
    return figures


def rows(centres, reach=14):
    """Groups of three centres within `reach` of one horizontal or vertical line."""
    found = []
    for axis, name in ((1, "row"), (0, "column")):
        v = sorted((c[axis], i + 1) for i, c in enumerate(centres))
        for i in range(len(v) - 2):
            if v[i + 2][0] - v[i][0] <= 2 * reach:
                found.append("%s of parts %s" % (name, ", ".join(str(p[1]) for p in v[i:i + 3])))
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    verbose = "--verbose" in sys.argv
    if len(args) != 1:
        print("usage: test_hidingplaces.py OUTPUT_FOLDER [--verbose]")
        return 2
    out = args[0]
    everything = []
    for n in SCENES:
        figs = scene_figures(out, n)
        everything += [f[0] for f in figs]
        spread = statistics.median(f[1] for f in figs)
        des = [f[0] for f in figs]
        print("scene %d: delta E median %.1f (%.1f .. %.1f), ring L spread median %.1f" %
              (n, statistics.median(des), min(des), max(des), spread))
        if verbose:
            for k, (de, sp, c) in enumerate(figs, 1):
                print("  part %d at %s: delta E %.1f, ring L spread %.1f" % (k, c, de, sp))
        for k, (de, _sp, _c) in enumerate(figs, 1):
            check(de >= 4, "scene %d part %d: delta E %.1f, it vanishes into the scene" % (n, k, de))
        check(spread >= 10, "scene %d: the rings' luminance spread is %.1f, the parts lie on flat ground" % (n, spread))
        for r in rows([f[2] for f in figs]):
            check(False, "scene %d: a %s" % (n, r))
    med = statistics.median(everything)
    under = sum(1 for d in everything if d < 15) / len(everything)
    print("all %d parts: delta E median %.1f, %.0f %% under 15" % (len(everything), med, under * 100))
    check(med <= 11, "the parts' median delta E is %.1f (at most 11)" % med)
    check(under >= 0.75, "only %.0f %% of the parts are under delta E 15 (at least 75 %%)" % (under * 100))
    for f in failures:
        print("FAILED: " + f)
    print("hiding places: " + ("ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
