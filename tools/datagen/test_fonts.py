#!/usr/bin/python3
"""Checks the generated font pictures cell by cell.

    /usr/bin/python3 tools/datagen/test_fonts.py OUTPUT_FOLDER

OUTPUT_FOLDER is the folder that holds data/.  Exits 1 and lists every failure when a check
fails: picture sizes, ink only inside each glyph's width column, empty cells and the space
empty, every drawable character with ink, one baseline per font, digit strips laid out as
the game reads them.
"""
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_fonts as G  # noqa: E402

FLAT_BOTTOM = "ABDEHIKLMNRTUVWXZ"   # capitals that end on the baseline


def load_alpha(root, rel, errors):
    p = os.path.join(root, rel)
    if not os.path.exists(p):
        errors.append("%s: missing" % rel)
        return None
    im = Image.open(p)
    if im.mode != "RGBA":
        errors.append("%s: mode %s, expected RGBA" % (rel, im.mode))
        im = im.convert("RGBA")
    return np.asarray(im)[..., 3]


def cell_of(alpha, j, cw, ch, per_row):
    c, r = (j - 1) % per_row, (j - 1) // per_row
    return alpha[r * ch:(r + 1) * ch, c * cw:(c + 1) * cw]


def check_table(name, alpha, table, cw, ch, width_of, space, errors):
    rows = -(-len(table) // G.CELLS_PER_ROW)
    want = (ch * rows, cw * G.CELLS_PER_ROW)
    if alpha.shape != want:
        errors.append("%s: size %dx%d, expected %dx%d" % (name, alpha.shape[1], alpha.shape[0], want[1], want[0]))
        return
    bottoms = []
    for j, e in enumerate(table, 1):
        cell = cell_of(alpha, j, cw, ch, G.CELLS_PER_ROW)
        ink = cell > 0
        if e is None or j == space:
            if ink.any():
                errors.append("%s: cell %d should be empty" % (name, j))
            continue
        w = width_of(e)
        cols = np.nonzero(ink.any(axis=0))[0]
        if len(cols) == 0:
            errors.append("%s: cell %d (%r) has no glyph" % (name, j, chr(e[0])))
            continue
        if cols[-1] >= w:
            errors.append("%s: cell %d (%r) has ink in column %d, its width is %d" % (name, j, chr(e[0]), cols[-1], w))
        solid = cell >= 128
        scol = np.nonzero(solid.any(axis=0))[0]
        if len(scol) and (scol[-1] - scol[0] + 1) < min(w - 4, 3):
            errors.append("%s: cell %d (%r) is only %d pixels wide for width %d"
                          % (name, j, chr(e[0]), scol[-1] - scol[0] + 1, w))
        if chr(e[0]) in FLAT_BOTTOM:
            rows_ = np.nonzero((cell >= 128).any(axis=1))[0]
            bottoms.append((rows_[-1], chr(e[0])))
    if bottoms:
        lo, hi = min(b for b, _ in bottoms), max(b for b, _ in bottoms)
        if hi - lo > 1:
            errors.append("%s: capitals end on rows %d..%d, not on one baseline (%s)"
                          % (name, lo, hi, " ".join("%s:%d" % (c, b) for b, c in bottoms)))


def check_strip(spec, alpha, errors):
    cw, ch = spec["cell"]
    per = spec["per_row"]
    frames = 13 if spec["minus"] else 12
    total = frames * spec["blocks"]
    rows = -(-total // per)
    name = spec["path"]
    if alpha.shape != (ch * rows, cw * per):
        errors.append("%s: size %dx%d, expected %dx%d" % (name, alpha.shape[1], alpha.shape[0], cw * per, ch * rows))
        return
    cx, cy = spec["centre"]
    for k in range(total):
        f = k % frames
        cell = cell_of(alpha, k + 1, cw, ch, per)
        ink = cell > 0
        drawn = f < 10 or (spec["minus"] and f == 12)
        if not drawn:
            if ink.any():
                errors.append("%s: frame %d should be empty" % (name, k))
            continue
        cols = np.nonzero((cell >= 128).any(axis=0))[0]
        rws = np.nonzero((cell >= 128).any(axis=1))[0]
        if len(cols) == 0:
            errors.append("%s: frame %d has no digit" % (name, k))
            continue
        wide = cols[-1] - cols[0] + 1
        if wide > spec["pitch"] + 4:
            errors.append("%s: frame %d is %d pixels wide, digits stand %d apart" % (name, k, wide, spec["pitch"]))
        mid = (cols[0] + cols[-1]) / 2.0
        if abs(mid - (cx - 0.5)) > 2.0:
            errors.append("%s: frame %d centred on column %.1f, expected %d" % (name, k, mid, cx))
        if f < 10 and abs((rws[0] + rws[-1]) / 2.0 - (cy - 0.5)) > 2.0:
            errors.append("%s: frame %d centred on row %.1f, expected %d" % (name, k, (rws[0] + rws[-1]) / 2.0, cy))
        if ink[0].any() or ink[-1].any() or ink[:, 0].any() or ink[:, -1].any():
            errors.append("%s: frame %d touches its cell's edge" % (name, k))


def main(argv):
    if len(argv) != 2:
        print("usage: test_fonts.py OUTPUT_FOLDER", file=sys.stderr)
        return 2
    root = argv[1]
    errors = []
    for fid, spec in G.FONTS.items():
        a = load_alpha(root, spec["path"], errors)
        if a is not None:
            cw, ch = spec["cell"]
            check_table(spec["path"], a, G.ORDINARY, cw, ch, lambda e, f=fid: G.glyph_width(f, e),
                        G.SPACE_ORDINARY, errors)
    for fid, spec in G.EFFECT_FONTS.items():
        a = load_alpha(root, spec["path"], errors)
        if a is not None:
            cw, ch = spec["cell"]
            check_table(spec["path"], a, G.EFFECT, cw, ch,
                        (lambda e: int(e[1] * 0.5)) if spec["half"] else (lambda e: e[1]), G.SPACE_EFFECT, errors)
    for spec in (G.NUMBERS, G.NUMBERS_BIG):
        a = load_alpha(root, spec["path"], errors)
        if a is not None:
            check_strip(spec, a, errors)
    for e in errors:
        print("FAIL " + e)
    checked = len(G.FONTS) * 260 + len(G.EFFECT_FONTS) * 110 + 117 + 108
    print("font cells checked: %d, failures: %d" % (checked, len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
