#!/usr/bin/python3
"""Contact sheet of the match-3 boards: every level as a small coloured diagram.

gen_levels.py writes it as level_sheet.png into the generator's output
folder. As a script: level_sheet.py OUT.png [SOURCE_FOLDER] draws the sources
(default: levels/ beside this file) without checking them.

Colours: dark blue water, sand cells, brown dirt, orange lava, purple oil,
grey stones, cells with a dark cross for chains, cyan dots for trapped fish,
order fish as the game draws them: a yellow ring for the fish with its bubble, white
rings for every place its wish bubbles sway to; the pale lines left and right of each board
are the screen edges at 1024, 1280 and 1366 wide (the board sits further right on wider
screens), the thin line round the cells the outer edge of the board's frame.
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
LEFT, RIGHT = 4, 6       # grid columns of water drawn beside the board, for the screen edges
EDGE_COLOURS = {1024: (230, 120, 120), 1280: (200, 200, 120), 1366: (120, 200, 230)}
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
    w = (lc.W + LEFT + RIGHT) * CELL + 2 * PAD
    h = lc.H * CELL + 2 * PAD + LABEL
    img = Image.new("RGB", (w, h), COLOURS["frame"])
    d = ImageDraw.Draw(img)
    d.rectangle([PAD - 2, LABEL + PAD - 2, w - PAD + 1, h - PAD + 1], fill=CHAPTER_TINT[chapter - 1])
    d.rectangle([PAD, LABEL + PAD, w - PAD - 1, h - PAD - 1], fill=COLOURS["water"])
    # the rows the board may use
    top = LABEL + PAD + (lc.CELL_ROWS[0] - 1) * CELL
    bottom = LABEL + PAD + lc.CELL_ROWS[1] * CELL - 1
    d.rectangle([PAD + (1 + LEFT) * CELL, top, PAD + (lc.W + LEFT) * CELL - 1, bottom], outline=(30, 58, 92))
    d.text((PAD, 1), label, fill=(235, 235, 235), font=font(12))

    def box(c, r):
        x0 = PAD + (c - 1 + LEFT) * CELL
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
    k = CELL / 48.0

    def at(x, y):
        """Sheet point of a board point (cell centres at 48 c, 48 r - 20)."""
        return PAD + (x / 48.0 - 0.5 + LEFT) * CELL, LABEL + PAD + ((y + 20) / 48.0 - 0.5) * CELL

    # the outer edge of the frame
    for (c, r) in cells:
        x, y = at(*lc.fish_xy(c, r))
        e = (lc.CELL_HALF + lc.FRAME_OUT) * k
        for dc, dr, pts in ((0, -1, (x - e, y - e, x + e, y - e)), (0, 1, (x - e, y + e, x + e, y + e)),
                            (-1, 0, (x - e, y - e, x - e, y + e)), (1, 0, (x + e, y - e, x + e, y + e))):
            if (c + dc, r + dr) not in cells:
                d.line(pts, fill=(236, 220, 150), width=1)
    # the screen edges at the three widths
    for wide, bx in sorted(lc.BOARDX.items()):
        for ex in (-bx, wide - bx):
            x, _y = at(ex, 0)
            d.line([x, LABEL + PAD, x, h - PAD - 1], fill=EDGE_COLOURS[wide], width=1)
    for (c, r, size) in lc.fish_list(g):
        discs = lc.order_discs(size, *lc.fish_xy(c, r))
        for dx, dy, dr in discs[1:]:
            x, y = at(dx, dy)
            d.ellipse([x - dr * k, y - dr * k, x + dr * k, y + dr * k], outline=(250, 250, 250))
        x, y = at(*discs[0][:2])
        rad = discs[0][2] * k
        d.ellipse([x - rad, y - rad, x + rad, y + rad], fill=(246, 204, 56), outline=(120, 90, 10))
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
    text = "order fish as drawn (white: where its wishes sway)"
    d.text((x + 18, y), text, fill=(220, 220, 220), font=f)
    x += 40 + int(d.textlength(text, font=f))
    for wide, colour in sorted(EDGE_COLOURS.items()):
        d.line([x, y + 1, x, y + 14], fill=colour, width=2)
        d.text((x + 6, y), "screen %d" % wide, fill=(220, 220, 220), font=f)
        x += 22 + int(d.textlength("screen %d" % wide, font=f))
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
