#!/usr/bin/python3
"""Checks that the text fonts read naturally: every letter fills its advance, so gaps between
letters are even and a word space is clearly wider than any gap between letters.

    /usr/bin/python3 tools/datagen/test_fontspacing.py OUTPUT_FOLDER

The advances are the game's (width column less 2); a letter's gap to the next is what its
advance leaves right of its ink plus what the next leaves left of its ink (its light body, opaque and bright: the dark edge and the shadow do not count).
"""
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_fonts as G  # noqa: E402

TEXT_FONTS = (2, 6, 7)
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
MAX_LETTER_GAP = 2       # pixels between the inks of two letters of a word, at most
MIN_SPACE_RATIO = 2.0    # a word gap is at least this many times the widest letter gap
MIN_MEDIAN_RATIO = 3.0   # ... and at least this many times the usual (median) letter gap


def ink_extents(alpha, j, cw, ch):
    c, r = (j - 1) % G.CELLS_PER_ROW, (j - 1) // G.CELLS_PER_ROW
    cell = alpha[r * ch:(r + 1) * ch, c * cw:(c + 1) * cw]
    # the letter's light body: opaque and bright (its dark edge and shadow do not count)
    body = (cell[..., 3] >= 128) & (cell[..., :3].max(axis=-1) >= 128)
    cols = np.nonzero(body.any(axis=0))[0]
    if len(cols) == 0:
        return None
    return int(cols[0]), int(cols[-1]) + 1


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    errors = []
    cells = {}
    for j, e in enumerate(G.ORDINARY, 1):
        if e is not None and e[0] not in cells:
            cells[e[0]] = (j, e)
    for fid in TEXT_FONTS:
        spec = G.FONTS[fid]
        cw, ch = spec["cell"]
        alpha = np.asarray(Image.open(os.path.join(root, spec["path"])).convert("RGBA"))
        left, right = {}, {}
        for ch_ in LETTERS:
            j, e = cells[ord(ch_)]
            ext = ink_extents(alpha, j, cw, ch)
            if ext is None:
                errors.append("font %d %r: no ink" % (fid, ch_))
                continue
            adv = G.advance(fid, e)
            left[ch_], right[ch_] = ext[0], adv - ext[1]
        gaps = {(a, b): right[a] + left[b] for a in left for b in left}
        widest = max(gaps.values())
        worst = max(gaps, key=gaps.get)
        if widest > MAX_LETTER_GAP:
            errors.append("font %d: %d pixels between %r and %r, at most %d" % (fid, widest, worst[0], worst[1],
                                                                                   MAX_LETTER_GAP))
        space = G.advance(fid, cells[32][1])
        word = min(right[a] + space + left[b] for a in left for b in left)
        if word < MIN_SPACE_RATIO * max(widest, 1):
            errors.append("font %d: a word space of %d pixels against letter gaps of up to %d" % (fid, word, widest))
        usual = float(np.median(list(gaps.values())))
        if word < MIN_MEDIAN_RATIO * max(usual, 1):
            errors.append("font %d: a word space of %d pixels against a usual letter gap of %.1f" % (fid, word, usual))
        print("font %d: letter gaps %d..%d (median %.1f), word gaps from %d" % (fid, min(gaps.values()), widest,
                                                                                usual, word))
    for e in errors:
        print("font spacing: " + e)
    print("font spacing: %s" % ("FAILED" if errors else "ok"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
