#!/usr/bin/python3
"""Composes the board pictures the way the game draws them, to look at them together.

    /usr/bin/python3 tools/datagen/board_mockup.py DATA_ROOT OUT_FOLDER

DATA_ROOT is the generated folder that holds data/.  Writes into OUT_FOLDER:
  board.png     a 1024 x 768 game screen: a level-shaped board with its frame, tiles, items,
                chains, stones, a bomb, trapped creatures, a path selection with glows and
                arrows, a hint, order fish with their wish bubbles (fish pictures when present)
  waste.png     the same board as on the polluted levels (stones as waste) with shaded cells
  borders.png   frame pieces assembled around test shapes (left) next to the continuous frame
                (right); pixels that differ are marked magenta
  win.png       the star rating and a trophy as the win panel shows them
  items.png     every item at 1x and 3x, on cells and on each tile
"""
import math
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_board as B  # noqa: E402
import style as S  # noqa: E402

BOARDX = -16    # at screen width 1024


class Pics:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def __call__(self, rel):
        if rel not in self.cache:
            p = os.path.join(self.root, rel)
            self.cache[rel] = Image.open(p).convert("RGBA") if os.path.exists(p) else None
        return self.cache[rel]


def put(img, pic, x, y, alpha=1.0, scale=1.0, topleft=False, mirror=False, rotate=0.0):
    """Draws pic with its handle (centre = (w // 2, h // 2), or the top-left corner) at (x, y)."""
    if pic is None:
        return
    hx, hy = (0, 0) if topleft else (pic.width // 2, pic.height // 2)
    if mirror:
        pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        hx = pic.width - hx
    if scale != 1.0:
        w, h = max(1, int(round(pic.width * scale))), max(1, int(round(pic.height * scale)))
        pic = pic.resize((w, h), Image.BILINEAR)
        hx, hy = hx * scale, hy * scale
    if rotate:
        cx, cy = pic.width / 2, pic.height / 2
        pic = pic.rotate(-rotate, Image.BILINEAR, expand=True)
        hx, hy = hx - cx + pic.width / 2, hy - cy + pic.height / 2
    if alpha < 1.0:
        a = np.asarray(pic).astype(np.float32)
        a[..., 3] *= alpha
        pic = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGBA")
    img.alpha_composite(pic, (int(round(x - hx)), int(round(y - hy))))


def add(img, pic, x, y, alpha=1.0):
    """Light blending: dst + src colour x src alpha x alpha."""
    if pic is None:
        return
    x0, y0 = int(round(x - pic.width // 2)), int(round(y - pic.height // 2))
    dst = np.asarray(img).astype(np.float32)
    src = np.asarray(pic).astype(np.float32)
    H, W = dst.shape[:2]
    sx0, sy0 = max(0, -x0), max(0, -y0)
    dx0, dy0 = max(0, x0), max(0, y0)
    w = min(pic.width - sx0, W - dx0)
    h = min(pic.height - sy0, H - dy0)
    if w <= 0 or h <= 0:
        return
    s = src[sy0:sy0 + h, sx0:sx0 + w]
    d = dst[dy0:dy0 + h, dx0:dx0 + w]
    d[..., :3] = np.minimum(d[..., :3] + s[..., :3] * s[..., 3:4] / 255.0 * alpha, 255)
    img.paste(Image.fromarray(dst.astype(np.uint8), "RGBA"))


def backdrop(P, w, h, seed=3):
    bg = P("data/bg/bg1/bg.jpg")
    if bg is not None:
        return bg.resize((w, h)).convert("RGBA") if bg.size != (w, h) else bg.convert("RGBA")
    return S.to_image(S.water_backdrop(w, h, seed))


# a level-like board: . none, o plain, d dirt, l lava, v oil, s stone, c chain, f trapped fish,
# 1..3 an order fish with that many wishes (grid columns 1..20, rows 1..15)
LEVEL = [
    "....................",
    "....................",
    "..1...oooooooo...2..",
    "......oooooooo......",
    "....oooooooooooo....",
    "....oooddooddooo....",
    "....oovvoofoolloo...",
    "....oovvooooolloo...",
    "....oooooscooooo.3..",
    "....oooo..oooooo....",
    "....oooo..oooooo....",
    "....ooddoooooddo....",
    "......oooooooo......",
    "......ooffoooo......",
    "....................",
]


def level_cells(level):
    cells = {}
    fish = []
    for r, row in enumerate(level, 1):
        for c, ch in enumerate(row, 1):
            if ch in "123":
                fish.append((48 * c, 48 * r - 20, int(ch)))
            elif ch != "." and c >= 2 and r >= 2:
                cells[(c, r)] = ch
    return cells, fish


def draw_board(P, img, level, seed=5, waste=False, shaded=False, extras=True):
    cells, fish = level_cells(level)
    grid = set(cells)
    rng = np.random.default_rng(seed)
    pos = lambda c, r: (48 * c + BOARDX, 48 * r - 20)  # noqa: E731
    # cells and tiles
    for (c, r), ch in cells.items():
        x, y = pos(c, r)
        if ch == "l":
            put(img, P("data/match3/lava1.png"), x, y)
            add(img, P("data/match3/lava1.png"), x, y, 0.3 + 0.3 * math.sin(math.radians(5 * 17 + 48 * c)))
        else:
            put(img, P("data/match3/cell.png"), x, y)
            if shaded:
                put(img, P("data/match3/shadow.png"), x, y)
        if ch == "d":
            put(img, P("data/match3/dirt.png"), x, y)
        if ch == "v":
            put(img, P("data/match3/oil.png"), x, y)
    for (c, r) in sorted(grid, key=lambda p: (p[1], p[0])):
        k = B.border_piece(B.neighbourhood(grid, c, r))
        if k:
            x, y = pos(c, r)
            put(img, P("data/match3/border%d.png" % k), x - 42, y - 42, topleft=True)
    # the selection: a path of pearls along a few cells, with glows and arrows
    path = [(9, 5), (10, 5), (11, 6), (12, 6), (13, 5)] if extras else []
    hover = (15, 9) if extras else None
    for (c, r) in path:
        x, y = pos(c, r)
        add(img, P("data/match3/cellglow.png"), x - 1, y, 1.0)
    if hover:
        x, y = pos(*hover)
        add(img, P("data/match3/cellglow.png"), x - 1, y, math.sin(math.radians(90)))
    # items
    for (c, r), ch in sorted(cells.items(), key=lambda p: (p[0][1], p[0][0])):
        x, y = pos(c, r)
        if (c, r) in path:
            t = 1
        elif ch == "s":
            t = 7
        elif ch == "f":
            t = 13 + (c + r) % 6
        else:
            t = int(rng.integers(1, 6))
        if extras and (c, r) == (6, 5):
            t = 10
        if extras and (c, r) in ((14, 3), (15, 11)):
            t = 12 + (c % 6) + 1
        rot = 10 * math.sin(math.radians(10 * 6)) if extras and (c, r) in ((6, 10), (7, 10), (6, 11)) else 0
        if t == 7 and waste:
            put(img, P("data/match3/waste%d.png" % (1 + (c * 7 + r) % 5)), x, y)
        else:
            put(img, P("data/match3/item1-%d.png" % t), x, y, rotate=rot)
        if ch == "c":
            put(img, P("data/match3/chain.png"), x, y)
    for a, b in zip(path, path[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        k = {(1, 0): 1, (-1, 0): 2, (0, 1): 3, (0, -1): 4, (1, 1): 5, (1, -1): 6, (-1, -1): 7, (-1, 1): 8}[(dx, dy)]
        x, y = pos(*a)
        put(img, P("data/match3/arrow%d.png" % k), x + 24 * dx, y + 24 * dy)
    if extras:
        x, y = pos(6, 12)
        put(img, P("data/match3/arrow1.png"), x + 24, y)
    # order fish with their bubbles and wishes
    kinds = {1: 7, 2: 1, 3: 3}
    for n, (fx, fy, size) in enumerate(fish):
        X = fx + BOARDX
        f = -1 if fx > 512 else 1
        if extras and size == 3:
            put(img, P("data/fishes/zombieflare.png"), X, fy, 0.8, scale=1.0, rotate=20)
        fishpic = P("data/fishes/f%d1.png" % kinds[size])
        if fishpic is not None:
            put(img, fishpic, X, fy, mirror=(f < 0))
        else:
            stand_in_fish(img, X, fy, [34, 50, 70][size - 1], f)
        put(img, P("data/fishes/orderbubble%d.png" % size), X, fy)
        rad = {1: 63, 2: 86, 3: 111}[size]
        angs = {1: [90], 2: [72, 108], 3: [64, 90, 116]}[size]
        for j, a in enumerate(angs):
            wx = X + rad * math.cos(math.radians(a))
            wy = fy + rad * math.sin(math.radians(a))
            col = 1 + (n * 2 + j) % 5
            put(img, P("data/match3/item1-%d.png" % col), wx, wy + 2, scale=0.8)
            put(img, P("data/fishes/pofbubble.png"), wx, wy)


def stand_in_fish(img, x, y, r, f):
    """A plain oval fish where no fish picture has been generated yet."""
    size = int(r * 3)
    cv = S.Canvas(size, size, 2)
    c = size / 2
    body = cv.ellipse(c, c, r, r * 0.6)
    tail = cv.polygon([(c - f * r * 0.8, c), (c - f * r * 1.4, c - r * 0.5), (c - f * r * 1.4, c + r * 0.5)])
    m = np.maximum(body, tail)
    cv.paint(S.dilate(m, 2), S.INK)
    cv.paint(m, S.vgradient(cv, c - r, c + r, [(0, S.CORAL_LIGHT), (1, S.CORAL_DARK)]))
    cv.paint(cv.circle(c + f * r * 0.5, c - r * 0.15, r * 0.12), S.INK)
    put(img, S.to_image(cv.done()), x, y)


def hud(P, img):
    """The match-3 bars at width 1024: each half drawn by its handle and again mirrored."""
    W, H = img.size
    cx = W // 2
    for rel, y, hy in (("data/ui/ui-up-1024.png", 79, 80), ("data/ui/game-ui-down-1024-2.png", H - 77, 0)):
        half = P(rel)
        if half is not None:
            img.alpha_composite(half, (cx - 512, y - hy))
            img.alpha_composite(half.transpose(Image.FLIP_LEFT_RIGHT), (cx, y - hy))


def board_screen(P, out, waste=False, shaded=False, name="board.png"):
    img = backdrop(P, 1024, 768, 3 if not waste else 8)
    draw_board(P, img, LEVEL, waste=waste, shaded=shaded)
    hud(P, img)
    img.save(os.path.join(out, name))


SHAPES = [
    # shapes the frame draws completely
    ["oooooo", "oooooo", "oo..oo", "oo..oo", "oooooo", "oooooo"],
    ["..oooo", "..oooo", "oooooo", "oooooo", "oooo..", "oooo.."],
    ["oooo....", "oooo....", "oooooooo", "oooooooo", "....oooo", "....oooo"],
    ["ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "...ooo...", "...ooo..."],
    # shapes the 24 rules cannot frame: one-cell steps, one-wide runs, one-cell notches
    [".oo.", "oooo", "oooo", ".oo."],
    ["ooooo", "o.o.o", "ooooo"],
    ["oooooo", "oo.ooo", "oooooo", "o....o"],
]


def borders_sheet(P, out):
    pieces = {k: np.asarray(P("data/match3/border%d.png" % k), np.float32) / 255.0 for k in range(1, 25)}
    cellpic = np.asarray(P("data/match3/cell.png"), np.float32) / 255.0
    rows = []
    for shape in SHAPES:
        grid = {(i, j) for j, row in enumerate(shape) for i, ch in enumerate(row) if ch == "o"}
        lay, x0, y0 = B.assemble_board(grid, pieces, cellpic)
        h, w = lay.shape[:2]
        ref = S.new(w, h)
        for (i, j) in grid:
            S.over(ref, cellpic, i * 48 - 24 - x0, j * 48 - 24 - y0)
        S.over(ref, B.frame_layer(grid, x0, y0, w, h))
        ref = np.round(np.clip(ref, 0, 1) * 255) / 255
        diff = np.abs(lay - ref).max(-1) > 3 / 255
        left = S.water_backdrop(w, h, 2)
        S.over(left, lay)
        left[diff, :3] = (1, 0, 1)
        left[diff, 3] = 1
        right = S.water_backdrop(w, h, 2)
        S.over(right, ref)
        row = np.concatenate([left, np.zeros((h, 12, 4), np.float32), right], 1)
        rows.append(row)
    W = max(r.shape[1] for r in rows)
    sheet = np.concatenate([np.pad(r, ((0, 12), (0, W - r.shape[1]), (0, 0))) for r in rows], 0)
    S.to_image(sheet).save(os.path.join(out, "borders.png"))


def win_sheet(P, out):
    W, H = 1024, 768
    img = backdrop(P, W, H, 11)
    dim = Image.new("RGBA", (W, H), (0, 0, 0, 110))
    img.alpha_composite(dim)
    cx, cy = W // 2, H // 2
    for i in range(1, 4):
        x, y = cx - 250 + 120 + 80 * i, cy + 100
        put(img, P("data/game/star1.png"), x, y)
        put(img, P("data/game/star3.png" if i < 3 else "data/game/star2.png"), x, y)
    # one star flying in
    put(img, P("data/game/star2.png"), cx + 200, cy + 40, 0.6, scale=1.5)
    for t, x in ((6, cx - 300), (14, cx - 150), (19, cx + 300)):
        put(img, P("data/trophies/t%d.png" % t), x, cy - 150)
    glow = P("data/effects/glower.png")
    if glow is not None:
        put(img, glow, cx, cy - 130, scale=0.8)
    put(img, P("data/trophies/t20.png"), cx, cy - 130)
    # the tooltip stars at 0.4
    for i, k in enumerate((2, 2, 1)):
        put(img, P("data/game/star%d.png" % k), cx - 40 + 30 * i, cy + 250, scale=0.4)
    img.save(os.path.join(out, "win.png"))


def items_sheet(P, out):
    types = [1, 2, 3, 4, 5, 11, 7, 10, 13, 14, 15, 16, 17, 18, 6]
    W, H = 60 + 56 * len(types), 60 + 56 * 5 + 150
    img = backdrop(P, W, H, 6)
    for j, tile in enumerate((None, "dirt", "lava1", "oil", "shadow")):
        for i, t in enumerate(types):
            x, y = 40 + 56 * i, 40 + 56 * j
            if tile != "lava1":
                put(img, P("data/match3/cell.png"), x, y)
            if tile:
                put(img, P("data/match3/%s.png" % tile), x, y)
            put(img, P("data/match3/item1-%d.png" % t), x, y)
    for i, t in enumerate(types[:8]):
        pic = P("data/match3/item1-%d.png" % t)
        if pic is not None:
            big = pic.resize((pic.width * 3, pic.height * 3), Image.LANCZOS)
            img.alpha_composite(big, (10 + 150 * i, 40 + 56 * 5))
    img.save(os.path.join(out, "items.png"))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    root, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    P = Pics(root)
    board_screen(P, out)
    board_screen(P, out, waste=True, shaded=True, name="waste.png")
    borders_sheet(P, out)
    win_sheet(P, out)
    items_sheet(P, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
