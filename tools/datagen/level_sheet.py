#!/usr/bin/python3
"""Contact sheet of the match-3 boards: every level as a small coloured diagram.

gen_levels.py writes it as level_sheet.png into the generator's output
folder. As a script: level_sheet.py OUT.png [SOURCE_FOLDER] draws the sources
(default: levels/ beside this file) without checking them.

Colours: dark blue water, sand cells, brown dirt, orange lava, purple oil,
grey stones, cells with a dark cross for chains, cyan dots for trapped fish,
yellow discs for order fish (size by wishes) with white dots for the wishes.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import levelcheck as lc

CELL = 10
PAD = 6
LABEL = 16
PER_ROW = 10
COLOURS = {
    "water": (16, 38, 66),
    "frame": (8, 22, 40),
    lc.CELL: (212, 200, 166),
    lc.TRAPPED: (212, 200, 166),
    lc.DIRT: (122, 84, 44),
    lc.LAVA: (236, 86, 24),
    lc.OIL: (84, 40, 118),
    lc.STONE: (128, 128, 140),
    lc.CHAIN: (190, 190, 200),
}
CHAPTER_TINT = [(60, 120, 170), (150, 60, 60), (120, 120, 60), (70, 70, 140), (40, 140, 140)]


def font(size):
    for p in ("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"):
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def draw_board(g, label, chapter):
    w = lc.W * CELL + 2 * PAD
    h = lc.H * CELL + 2 * PAD + LABEL
    img = Image.new("RGB", (w, h), COLOURS["frame"])
    d = ImageDraw.Draw(img)
    d.rectangle([PAD - 2, LABEL + PAD - 2, w - PAD + 1, h - PAD + 1], fill=CHAPTER_TINT[chapter - 1])
    d.rectangle([PAD, LABEL + PAD, w - PAD - 1, h - PAD - 1], fill=COLOURS["water"])
    # the rows the board may use
    top = LABEL + PAD + (lc.CELL_ROWS[0] - 1) * CELL
    bottom = LABEL + PAD + lc.CELL_ROWS[1] * CELL - 1
    d.rectangle([PAD + CELL, top, w - PAD - 1, bottom], outline=(30, 58, 92))
    d.text((PAD, 1), label, fill=(235, 235, 235), font=font(12))

    def box(c, r):
        x0 = PAD + (c - 1) * CELL
        y0 = LABEL + PAD + (r - 1) * CELL
        return x0, y0, x0 + CELL - 1, y0 + CELL - 1

    cells = lc.board_cells(g)
    for (c, r) in cells:
        code = g[r][c]
        x0, y0, x1, y1 = box(c, r)
        d.rectangle([x0, y0, x1 - 1, y1 - 1], fill=COLOURS.get(code, (255, 0, 255)))
        if code == lc.CHAIN:
            d.line([x0 + 1, y0 + 1, x1 - 2, y1 - 2], fill=(40, 40, 50), width=2)
            d.line([x0 + 1, y1 - 2, x1 - 2, y0 + 1], fill=(40, 40, 50), width=2)
        elif code == lc.TRAPPED:
            d.ellipse([x0 + 2, y0 + 2, x1 - 3, y1 - 3], fill=(40, 200, 230))
        elif code == lc.STONE:
            d.ellipse([x0 + 1, y0 + 1, x1 - 2, y1 - 2], fill=(90, 90, 100))
    for (c, r, size) in lc.fish_list(g):
        x, y = lc.fish_xy(c, r)
        sx = PAD + (x - 24) / 48.0 * CELL + CELL / 2.0
        sy = LABEL + PAD + (y + 20 - 48) / 48.0 * CELL + CELL / 2.0
        rad = lc.BODY_RADIUS[size] / 48.0 * CELL
        d.ellipse([sx - rad, sy - rad, sx + rad, sy + rad], fill=(246, 204, 56), outline=(120, 90, 10))
        for a in lc.WISH_ANGLES[size]:
            t = math.radians(a)
            wx = sx + lc.WISH_RADIUS[size] / 48.0 * CELL * math.cos(t)
            wy = sy + lc.WISH_RADIUS[size] / 48.0 * CELL * math.sin(t)
            d.ellipse([wx - 2.5, wy - 2.5, wx + 2.5, wy + 2.5], fill=(250, 250, 250))
    return img


def summary(g):
    cells = lc.board_cells(g)
    tiles = sum(1 for (c, r) in cells if g[r][c] in lc.TILES)
    return len(cells), tiles


def draw_sheet(levels, headers=None):
    """One PNG of all levels, a new row for every chapter."""
    tiles = []
    rows = []
    current = None
    for n in sorted(levels):
        level = lc.file_to_level(n)
        ch = lc.chapter_of_level(level)
        if ch != current:
            rows.append([])
            current = ch
        elif len(rows[-1]) == PER_ROW:
            rows.append([])
        ncells, ntiles = summary(levels[n])
        label = "%03d  L%d  %dc %dt  T%d" % (n, level, ncells, ntiles, lc.order_target(level))
        rows[-1].append(draw_board(levels[n], label, ch))
    if not rows:
        return Image.new("RGB", (64, 64), COLOURS["frame"])
    tw, th = rows[0][0].size
    top = 28
    sheet = Image.new("RGB", (PER_ROW * tw + 8, top + len(rows) * th + 8), (4, 10, 20))
    draw_legend(ImageDraw.Draw(sheet), 8, 6)
    for i, row in enumerate(rows):
        for j, im in enumerate(row):
            sheet.paste(im, (4 + j * tw, top + 4 + i * th))
    return sheet


def draw_legend(d, x, y):
    f = font(13)
    items = [(lc.CELL, "cell"), (lc.DIRT, "dirt"), (lc.LAVA, "lava"), (lc.OIL, "oil"), (lc.STONE, "stone"),
             (lc.CHAIN, "chain"), (lc.TRAPPED, "trapped fish")]
    for code, name in items:
        d.rectangle([x, y + 2, x + 11, y + 13], fill=COLOURS[code])
        if code == lc.CHAIN:
            d.line([x + 1, y + 3, x + 10, y + 12], fill=(40, 40, 50), width=2)
            d.line([x + 1, y + 12, x + 10, y + 3], fill=(40, 40, 50), width=2)
        elif code == lc.TRAPPED:
            d.ellipse([x + 2, y + 4, x + 9, y + 11], fill=(40, 200, 230))
        elif code == lc.STONE:
            d.ellipse([x + 1, y + 3, x + 10, y + 12], fill=(90, 90, 100))
        d.text((x + 16, y), name, fill=(220, 220, 220), font=f)
        x += 28 + int(d.textlength(name, font=f))
    d.ellipse([x, y + 1, x + 13, y + 14], fill=(246, 204, 56))
    d.text((x + 18, y), "order fish (white dots: wishes)", fill=(220, 220, 220), font=f)
    x += 40 + int(d.textlength("order fish (white dots: wishes)", font=f))
    for i, tint in enumerate(CHAPTER_TINT):
        d.rectangle([x, y + 2, x + 11, y + 13], outline=tint, width=3)
        d.text((x + 16, y), "chapter %d" % (i + 1), fill=(220, 220, 220), font=f)
        x += 30 + int(d.textlength("chapter %d" % (i + 1), font=f))
    d.text((x + 10, y), "label: file, level, cells, tiles, order target", fill=(160, 170, 190), font=f)


def main(argv):
    if len(argv) < 2:
        print("usage: level_sheet.py OUT.png [SOURCE_FOLDER]", file=sys.stderr)
        return 2
    import gen_levels
    folder = argv[2] if len(argv) > 2 else gen_levels.LEVEL_DIR
    levels, headers = gen_levels.load_sources(folder)
    draw_sheet(levels, headers).save(argv[1])
    return 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main(sys.argv))
