#!/usr/bin/python3
"""Lays sentences drawn by the game beside the same sentences set in DejaVu Sans.

    /usr/bin/python3 tools/datagen/font_compare.py DRAWN.png LIST.txt OUT.png

DRAWN.png is a screenshot of the game's text drawing; LIST.txt has one line per sentence:
font id, the y of the top of its glyph cells in the screenshot, and the sentence (Latin-1),
separated by tabs.  OUT.png shows, for each sentence, the game's drawing (a band of the cell's
height, cropped to the sentence) over the sentence set in DejaVu Sans at the font's cap
height, both enlarged three times, so the letter spacing of the two can be compared.
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_fonts as G  # noqa: E402
import style as S  # noqa: E402

ZOOM = 3
BACK = (24, 62, 96)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    drawn = Image.open(sys.argv[1]).convert("RGB")
    rows = []
    with open(sys.argv[2], encoding="latin-1") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t", 2)
            if len(parts) != 3:
                continue
            fid, top, text = int(parts[0]), int(parts[1]), parts[2]
            cw, ch = G.FONTS[fid]["cell"]
            band = np.asarray(drawn.crop((0, max(0, top), drawn.width, top + ch)))
            inked = np.nonzero(band.max(axis=(0, 2)) > 40)[0]
            right = int(inked[-1]) + 4 if len(inked) else 40
            game = Image.fromarray(band[:, :right])
            look = G.LOOKS[fid]
            px = G.px_for_cap("body", look["cap"])
            face = S.font("body", px)
            w = int(face.getlength(text)) + 16
            ref = Image.new("RGB", (w, ch), (0, 0, 0))
            ImageDraw.Draw(ref).text((8, look["base"]), text, font=face, fill=(255, 250, 236), anchor="ls")
            rows.append(("font %d" % fid, game, ref))
    if not rows:
        print("font compare: no sentences")
        return 1
    label_w = 70
    width = label_w + max(max(g.width, r.width) for _, g, r in rows) * ZOOM + 8
    height = sum((g.height + r.height) * ZOOM + 12 for _, g, r in rows) + 8
    out = Image.new("RGB", (width, height), BACK)
    d = ImageDraw.Draw(out)
    label = S.font("body", 14)
    y = 6
    for name, g, r in rows:
        d.text((6, y + 4), name, font=label, fill=(255, 255, 255))
        d.text((6, y + g.height * ZOOM + 4), "DejaVu", font=label, fill=(200, 220, 230))
        out.paste(g.resize((g.width * ZOOM, g.height * ZOOM), Image.NEAREST), (label_w, y))
        y += g.height * ZOOM
        out.paste(r.resize((r.width * ZOOM, r.height * ZOOM), Image.NEAREST), (label_w, y))
        y += r.height * ZOOM + 12
    out.save(sys.argv[3])
    print("font compare: %d sentences in %s" % (len(rows), sys.argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
