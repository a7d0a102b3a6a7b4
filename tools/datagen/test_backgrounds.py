#!/usr/bin/python3
"""Checks the 30 game backgrounds data/bg/bgN/bg.jpg of a generated folder.

    /usr/bin/python3 tools/datagen/test_backgrounds.py OUTPUT_FOLDER

- every background the game asks for is there, 1366 x 768, and no pixel decodes to pure black
  (the loader would make it transparent);
- backgrounds of one chapter that once read as one place have their own layout: a grey 96 x 54
  thumbnail of one, minus its mean, correlates at most 0.6 with the other's;
- the deep chapter's palace (bg19, levels 115..124) lies in dark water: mean luminance at most 110
  of 255, and so does the abyss floor (bg17) before it.
Prints the measured figures (they go in tools/datagen/README.md) and exits 1 on a failure.
"""
import os
import sys

import numpy as np
from PIL import Image

NUMBERS = [1, 2, 3, 4, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 28, 29, 30, 31, 33, 41, 51, 52,
           99]
# pairs of backgrounds that stand for two places of one chapter
TWINS = [(13, 14), (22, 23), (16, 17), (6, 19)]
MAX_CORRELATION = 0.6
DARK = {19: 110, 17: 110}


def grey(img):
    """Luminance 0..255 (ITU-R 601, as Pillow's grey conversion)."""
    return np.asarray(img.convert("L"), np.float64)


def thumbnail(img):
    """The grey 96 x 54 thumbnail (area averages) minus its mean."""
    t = np.asarray(img.convert("L").resize((96, 54), Image.BOX), np.float64)
    return t - t.mean()


def correlation(a, b):
    ta, tb = thumbnail(a), thumbnail(b)
    den = np.sqrt((ta * ta).sum() * (tb * tb).sum())
    return float((ta * tb).sum() / den) if den > 0 else 1.0


def selftest():
    """The measure must tell a near copy from a different layout."""
    rng = np.random.default_rng(7)
    yy, xx = np.mgrid[0:768, 0:1366].astype(np.float64)
    base = 200 - 150 * yy / 768 + 30 * np.sin(xx / 90)
    copy = base + rng.normal(0, 20, base.shape)
    other = 120 + 80 * np.cos(xx / 300) * np.sin(yy / 200)
    im = lambda a: Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "L").convert("RGB")
    bad = []
    if correlation(im(base), im(copy)) <= 0.9:
        bad.append("a noisy copy of a picture should correlate above 0.9")
    if correlation(im(base), im(other)) > MAX_CORRELATION:
        bad.append("two different layouts should correlate at most %.1f" % MAX_CORRELATION)
    return bad


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = os.path.join(sys.argv[1], "data", "bg")
    errors = ["selftest: " + e for e in selftest()]
    pics = {}
    for n in NUMBERS:
        p = os.path.join(root, "bg%d" % n, "bg.jpg")
        if not os.path.exists(p):
            errors.append("bg%d: missing" % n)
            continue
        img = Image.open(p).convert("RGB")
        if img.size != (1366, 768):
            errors.append("bg%d: %d x %d, expected 1366 x 768" % ((n,) + img.size))
        if (np.asarray(img).sum(axis=2) == 0).any():
            errors.append("bg%d: pixels that decode to pure black" % n)
        pics[n] = img
    for a, b in TWINS:
        if a in pics and b in pics:
            r = correlation(pics[a], pics[b])
            print("bg%d / bg%d: thumbnail correlation %.2f (at most %.1f)" % (a, b, r, MAX_CORRELATION))
            if r > MAX_CORRELATION:
                errors.append("bg%d and bg%d read as one place: their thumbnails correlate %.2f" % (a, b, r))
    for n in sorted({x for pair in TWINS for x in pair}):
        if n in pics:
            lum = grey(pics[n]).mean()
            print("bg%d: mean luminance %.0f" % (n, lum))
            if n in DARK and lum > DARK[n]:
                errors.append("bg%d: mean luminance %.0f, the deep chapter's water allows %d" % (n, lum, DARK[n]))
    for e in errors:
        print("FAIL " + e)
    print("test_backgrounds: %d backgrounds, %d failures" % (len(pics), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
