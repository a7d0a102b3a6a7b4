#!/usr/bin/python3
"""Checks the generated board, order and trophy pictures.

    /usr/bin/python3 tools/datagen/test_boardart.py OUTPUT_FOLDER

OUTPUT_FOLDER holds data/.  Exits 1 and lists every failure: missing files, sizes, the pick
mask (solid, inside its cell, clear margin), cells and tiles that must cover their square, the
border pieces (each frames the sides its rule leaves open, none draws over its cell, and pieces
assembled around test boards match the continuous frame without a seam), arrows pointing their
way, items that differ in shape and colour, bubbles that leave their fish visible.
"""
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_board as B  # noqa: E402
import style as S  # noqa: E402

SIZES = {}
for t in range(1, 21):
    SIZES["data/match3/item1-%d.png" % t] = (48, 48)
for n in ("cell", "cellmask", "shadow", "dirt", "oil", "chain"):
    SIZES["data/match3/%s.png" % n] = (48, 48)
for k in range(1, 9):
    SIZES["data/match3/lava%d.png" % k] = (48, 48)
    SIZES["data/match3/arrow%d.png" % k] = (32, 32)
for k in range(1, 6):
    SIZES["data/match3/waste%d.png" % k] = (48, 48)
for k in range(1, 25):
    SIZES["data/match3/border%d.png" % k] = (84, 84)
SIZES.update({
    "data/match3/border.png": (84, 84),
    "data/match3/cellglow.png": (56, 56),
    "data/match3/cellmark.png": (52, 52),
    "data/game/coin.png": (32, 32),
    "data/fishes/orderbubble1.png": (84, 84),
    "data/fishes/orderbubble2.png": (128, 128),
    "data/fishes/orderbubble3.png": (180, 180),
    "data/fishes/pofbubble.png": (56, 56),
    "data/fishes/zombieflare.png": (224, 224),
    "data/fishes/echoflare.png": (224, 224),
})
for k in range(1, 5):
    SIZES["data/game/star%d.png" % k] = (64, 64)
for t in range(1, 21):
    SIZES["data/trophies/t%d.png" % t] = (128, 128)

# sides of the cell that each border piece frames: its rule's absent side neighbours
# (1 top edge, 2 bottom, 3 left, 4 right, 5..8 outer corners, 9..16 an edge with an inner
# corner, 17..24 an outer corner with an inner corner)
PIECE_SIDES = {1: "N", 2: "S", 3: "W", 4: "E", 5: "NW", 6: "NE", 7: "SE", 8: "SW",
               9: "E", 10: "W", 11: "N", 12: "N", 13: "E", 14: "W", 15: "S", 16: "S",
               17: "SW", 18: "SE", 19: "NE", 20: "NW", 21: "NE", 22: "NW", 23: "SW", 24: "SE"}

# boards whose every cell has a neighbourhood the 24 pieces frame exactly
GOOD_SHAPES = [
    ["oooooo", "oooooo", "oo..oo", "oo..oo", "oooooo", "oooooo"],
    ["..oooo", "..oooo", "oooooo", "oooooo", "oooo..", "oooo.."],
    ["ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "...ooo...", "...ooo..."],
    ["..oo..", "..oo..", "oooooo", "oooooo", "..oo..", "..oo.."],
]


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.cache = {}

    def fail(self, msg):
        self.errors.append(msg)

    def pic(self, rel):
        """The picture as float RGBA (h, w, 4) in 0..1, or None (failure noted)."""
        if rel in self.cache:
            return self.cache[rel]
        p = os.path.join(self.root, rel)
        out = None
        if not os.path.exists(p):
            self.fail("%s: missing" % rel)
        else:
            im = Image.open(p)
            if im.mode != "RGBA":
                self.fail("%s: mode %s, expected RGBA" % (rel, im.mode))
            out = np.asarray(im.convert("RGBA"), np.float32) / 255.0
        self.cache[rel] = out
        return out


def check_sizes(ck):
    for rel, (w, h) in sorted(SIZES.items()):
        a = ck.pic(rel)
        if a is None:
            continue
        if a.shape[1] != w or a.shape[0] != h:
            ck.fail("%s: %dx%d, expected %dx%d" % (rel, a.shape[1], a.shape[0], w, h))
        elif a[..., 3].max() < 0.5:
            ck.fail("%s: nothing drawn" % rel)


def check_cellmask(ck):
    m = ck.pic("data/match3/cellmask.png")
    if m is None:
        return
    a = np.round(m[..., 3] * 255)
    if not np.all((a == 0) | (a == 255)):
        ck.fail("cellmask: alpha must be 0 or 255 only (the overlap test reads a hard mask)")
    solid = a == 255
    ys, xs = np.mgrid[0:48, 0:48].astype(np.float32) + 0.5
    if not solid[np.hypot(xs - 24, ys - 24) <= 21].all() or not solid[2:46, 12:36].all() or not solid[12:36, 2:46].all():
        ck.fail("cellmask: must be solid over the item's body (a disc of radius 21 and the cross to the margin)")
    if solid[:2].any() or solid[-2:].any() or solid[:, :2].any() or solid[:, -2:].any():
        ck.fail("cellmask: a 2-pixel clear margin keeps the pointer spot off two cells at once")
    if not (solid == solid[::-1]).all() or not (solid == solid[:, ::-1]).all():
        ck.fail("cellmask: not symmetric about the cell centre")
    if solid[2, 2] or solid[45, 45]:
        ck.fail("cellmask: corners must be cut so a diagonal drag passes between the side cells")


def check_covering(ck):
    """Pictures drawn in place of the cell (or as the cell) cover the whole 48-pixel square."""
    for rel in ["data/match3/cell.png", "data/match3/dirt.png"] + ["data/match3/lava%d.png" % k for k in range(1, 9)]:
        a = ck.pic(rel)
        if a is not None and a[..., 3].min() < 0.55:
            ck.fail("%s: must cover its whole square (min alpha %.2f), as no cell is drawn under it"
                    % (rel, a[..., 3].min()))
    cell = ck.pic("data/match3/cell.png")
    dirt = ck.pic("data/match3/dirt.png")
    lava = ck.pic("data/match3/lava1.png")
    if cell is not None and dirt is not None and lava is not None:
        def mean(x):
            return (x[8:40, 8:40, :3] * x[8:40, 8:40, 3:]).reshape(-1, 3).mean(0)
        c, d, lv = mean(cell), mean(dirt), mean(lava)
        if np.abs(c - d).sum() < 0.25:
            ck.fail("dirt.png: too close to the plain cell to read as a tile to clear")
        hot = ((lava[..., 0] > 0.9) & (lava[..., 1] > 0.45) & (lava[..., 2] < 0.5)).mean()
        if lv[0] < lv[2] + 0.15 or hot < 0.08:
            ck.fail("lava1.png: must glow (mean colour %s, %.0f %% hot pixels)" % (np.round(lv, 2), hot * 100))
    oil = ck.pic("data/match3/oil.png")
    if oil is not None:
        core = oil[12:36, 12:36]
        lum = (core[..., :3] * [0.3, 0.59, 0.11]).sum(-1)
        if core[..., 3].mean() < 0.8 or np.median(lum) > 0.3:
            ck.fail("oil.png: the slick must be dark and nearly opaque over the cell")


def check_borders(ck):
    pieces = {}
    for k in range(1, 25):
        a = ck.pic("data/match3/border%d.png" % k)
        if a is None:
            return
        pieces[k] = a
        inner = a[42 - 24 + 1:42 + 24 - 1, 42 - 24 + 1:42 + 24 - 1, 3]
        if inner.max() > 8 / 255:
            ck.fail("border%d.png: draws over its own cell (the frame lies outside the cells)" % k)
        strips = {"N": a[0:16, 20:64, 3], "S": a[68:84, 20:64, 3], "W": a[20:64, 0:16, 3], "E": a[20:64, 68:84, 3]}
        for side, s in strips.items():
            has = s.max() > 0.5
            want = side in PIECE_SIDES[k]
            if has != want:
                ck.fail("border%d.png: %s the %s side" % (k, "frames" if has else "does not frame",
                                                          {"N": "top", "S": "bottom", "W": "left", "E": "right"}[side]))
    cellpic = ck.pic("data/match3/cell.png")
    for n, shape in enumerate(GOOD_SHAPES, 1):
        grid = {(i, j) for j, row in enumerate(shape) for i, ch in enumerate(row) if ch == "o"}
        lay, x0, y0 = B.assemble_board(grid, pieces)
        h, w = lay.shape[:2]
        ref = B.frame_layer(grid, x0, y0, w, h)
        ref = np.round(np.clip(ref, 0, 1) * 255) / 255
        d = np.abs(lay[..., 3] - ref[..., 3])
        dc = np.abs(lay[..., :3] - ref[..., :3]).max(-1) * np.minimum(lay[..., 3], ref[..., 3])
        bad = (d > 3 / 255) | (dc > 4 / 255)
        if bad.any():
            ys, xs = np.nonzero(bad)
            ck.fail("border pieces around test board %d differ from the continuous frame at %d pixels "
                    "(first at board %d, %d)" % (n, bad.sum(), xs[0] + x0, ys[0] + y0))
        if cellpic is not None and (ref[..., 3] > 0.5).sum() < 20 * len(grid):
            ck.fail("test board %d: the frame is missing" % n)
    b = ck.pic("data/match3/border.png")
    if b is not None:
        for name, s in (("top", b[0:16, 20:64, 3]), ("bottom", b[68:84, 20:64, 3]), ("left", b[20:64, 0:16, 3]),
                        ("right", b[20:64, 68:84, 3])):
            if s.max() < 0.5:
                ck.fail("border.png: the lone framed cell lacks its %s side" % name)
        if b[30:54, 30:54, 3].min() < 0.55:
            ck.fail("border.png: the framed cell's middle must hold the cell picture")


def check_frame_validator(ck):
    """unframed_cells (for level checks) agrees with rendering the pieces, on sample outlines."""
    samples = ["N S W E NE SE SW NW", "S W E SE SW", "N S E NE SE", "S E SE", "N S W SE SW NW", "N W E NE NW",
               "W E", "N S", "S W E NE NW", "N E NE SE NW", "S E NE SE SW", "N W NE SW", "E NE SE", ""]
    for s in samples:
        nb = {n: n in s.split() for n in B.NAMES}
        exact = B.framed_exactly(nb)
        px = B.frame_mismatch(nb)
        if exact != (px == 0):
            ck.fail("framed_exactly(%r) says %s, but the piece differs at %d pixels" % (s, exact, px))
    board = ["oooo.", "oooo.", "oo.oo", "ooooo", "o...."]   # a one-cell hole, a one-cell stub
    grid = {(i, j) for j, row in enumerate(board) for i, ch in enumerate(row) if ch == "o"}
    if B.unframed_cells(grid) != [(0, 4), (1, 2), (2, 1), (2, 3), (3, 2)]:
        ck.fail("unframed_cells: %s" % B.unframed_cells(grid))
    for shape in GOOD_SHAPES:
        grid = {(i, j) for j, row in enumerate(shape) for i, ch in enumerate(row) if ch == "o"}
        if B.unframed_cells(grid):
            ck.fail("unframed_cells flags a test board it frames: %s" % B.unframed_cells(grid))


def check_arrows(ck):
    vec = {1: (1, 0), 2: (-1, 0), 3: (0, 1), 4: (0, -1), 5: (1, 1), 6: (1, -1), 7: (-1, -1), 8: (-1, 1)}
    ys, xs = np.mgrid[0:32, 0:32].astype(np.float32) + 0.5 - 16
    for k, (vx, vy) in vec.items():
        a = ck.pic("data/match3/arrow%d.png" % k)
        if a is None:
            continue
        w = a[..., 3] > 0.9
        if w.sum() < 40:
            ck.fail("arrow%d.png: too small" % k)
            continue
        # the head is the wide end: a slab across the arrow ahead of the middle holds more
        # ink than the same slab behind it (the shaft), and the ink is centred on the axis
        n = np.hypot(vx, vy)
        along = (xs * vx + ys * vy) / n
        across = (xs * vy - ys * vx) / n
        ahead = (w & (along > 3) & (along < 8)).sum()
        behind = (w & (along < -3) & (along > -8)).sum()
        off = abs((across * w).sum() / w.sum())
        if ahead < behind * 1.25 or off > 1.0:
            ck.fail("arrow%d.png: does not point %s (ink ahead %d, behind %d)" % (k, (vx, vy), ahead, behind))


def silhouette(a):
    return a[..., 3] > 0.5


def check_items(ck):
    pics = {t: ck.pic("data/match3/item1-%d.png" % t) for t in range(1, 21)}
    if any(p is None for p in pics.values()):
        return
    for t, a in pics.items():
        m = a[..., 3] > 0.5
        ys, xs = np.nonzero(m)
        if len(xs) == 0:
            continue
        cx, cy = (xs.min() + xs.max() + 1) / 2, (ys.min() + ys.max() + 1) / 2
        if abs(cx - 24) > 3.5 or abs(cy - 24) > 3.5:
            ck.fail("item1-%d.png: not centred on its cell (ink box centre %.1f, %.1f)" % (t, cx, cy))
        if t in (1, 2, 3, 4, 5, 7, 10, 11) + tuple(range(13, 19)) and m.sum() < 0.35 * 48 * 48:
            ck.fail("item1-%d.png: too small to read on the board (%d solid pixels)" % (t, m.sum()))
    # the five colours: each its own silhouette and its own colour and lightness
    sil = {t: silhouette(pics[t]) for t in range(1, 6)}
    for i in range(1, 6):
        for j in range(i + 1, 6):
            iou = (sil[i] & sil[j]).sum() / max((sil[i] | sil[j]).sum(), 1)
            if iou > 0.8:
                ck.fail("items %d and %d: silhouettes too alike (overlap %.2f)" % (i, j, iou))
    lab = {}
    for t in range(1, 6):
        a = pics[t]
        m = a[..., 3] > 0.9
        lab[t] = srgb_to_lab(a[..., :3][m].mean(0))
    for i in range(1, 6):
        for j in range(i + 1, 6):
            de = np.linalg.norm(lab[i] - lab[j])
            if de < 25:
                ck.fail("items %d and %d: colours too alike (delta E %.1f)" % (i, j, de))
    ls = sorted(lab[t][0] for t in lab)
    if min(b - a for a, b in zip(ls, ls[1:])) < 3:
        ck.fail("the five colours need distinct lightness (L* %s)" % [round(v) for v in ls])
    # colour 4 and its early-level picture: one shape, one hue
    if (silhouette(pics[4]) ^ silhouette(pics[11])).sum() > 20:
        ck.fail("item1-11.png: must keep colour 4's shape")
    if np.linalg.norm(srgb_to_lab(pics[4][..., :3][pics[4][..., 3] > 0.9].mean(0)) -
                      srgb_to_lab(pics[11][..., :3][pics[11][..., 3] > 0.9].mean(0))) > 12:
        ck.fail("item1-11.png: must keep colour 4's colour")
    # stone, bomb and the six trapped creatures all differ from each other and from the colours
    special = [7, 10, 13, 14, 15, 16, 17, 18]
    for i in special:
        for j in list(range(1, 6)) + special:
            if j == i or (j in special and j < i):
                continue
            diff = np.abs(pics[i] - pics[j]).mean()
            if diff < 0.04:
                ck.fail("items %d and %d look alike (mean difference %.3f)" % (i, j, diff))


def srgb_to_lab(c):
    c = np.asarray(c, np.float64)
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
    xyz = m @ lin / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116)
    return np.array([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])])


def check_glow_and_mark(ck):
    g = ck.pic("data/match3/cellglow.png")
    if g is not None:
        a = g[..., 3]
        if a.max() < 0.5 or a[0, 0] > 0.05:
            ck.fail("cellglow.png: a soft glow fading out before its corners")
        if np.abs(a - a[::-1, ::-1]).max() > 0.05:
            ck.fail("cellglow.png: not symmetric")
    mk = ck.pic("data/match3/cellmark.png")
    if mk is not None and mk[20:32, 20:32, 3].max() > 0.1:
        ck.fail("cellmark.png: its middle must stay clear (it is drawn over an item)")


def check_bubbles(ck):
    for rel, r in (("data/fishes/orderbubble1.png", 40), ("data/fishes/orderbubble2.png", 62),
                   ("data/fishes/orderbubble3.png", 87), ("data/fishes/pofbubble.png", 25)):
        a = ck.pic(rel)
        if a is None:
            continue
        h, w = a.shape[:2]
        c = w / 2
        if a[int(c) - 3:int(c) + 3, int(c) - 3:int(c) + 3, 3].max() > 0.3:
            ck.fail("%s: its middle must be nearly clear so the fish or item shows" % rel)
        ys, xs = np.mgrid[0:h, 0:w].astype(np.float32) + 0.5
        rr = np.hypot(xs - c, ys - c)
        rim = a[..., 3][np.abs(rr - (r - 1)) < 1.0].mean()
        out = a[..., 3][rr > r + 2].max() if (rr > r + 2).any() else 0
        if rim < 0.4:
            ck.fail("%s: no visible rim at radius %d" % (rel, r))
        if out > 0.1:
            ck.fail("%s: draws beyond its radius %d" % (rel, r))


def farthest(a, alpha=0.1):
    """Distance of the farthest pixel with some alpha from the picture's centre (its handle)."""
    h, w = a.shape[:2]
    ys, xs = np.nonzero(a[..., 3] > alpha)
    if not len(xs):
        return 0.0
    return float(np.hypot(xs + 1.0 - w / 2, ys + 1.0 - h / 2).max())


def check_order_reach(ck):
    """The level rule that keeps order fish apart (levelcheck V11) must know how far the fish, their
    bubbles and the wish bubbles really reach, at the 2 % swell of their breathing."""
    import levelcheck as L
    for size, kinds in sorted(L.ORDER_KINDS.items()):
        rels = ["data/fishes/orderbubble%d.png" % size] + ["data/fishes/f%d1.png" % k for k in kinds]
        pics = [(rel, ck.pic(rel)) for rel in rels]
        for rel, a in pics:
            if a is not None and farthest(a) * 1.02 > L.ORDER_REACH[size]:
                ck.fail("%s reaches %.1f pixels from the fish's centre, the level rule allows %d for %d wish%s"
                        % (rel, farthest(a) * 1.02, L.ORDER_REACH[size], size, "es" if size > 1 else ""))
    a = ck.pic("data/fishes/pofbubble.png")
    if a is not None and farthest(a) > L.WISH_REACH:
        ck.fail("data/fishes/pofbubble.png reaches %.1f pixels, the level rule allows %d" % (farthest(a), L.WISH_REACH))


def check_distinct(ck, rels, what, limit=0.03):
    pics = [(r, ck.pic(r)) for r in rels]
    pics = [(r, p) for r, p in pics if p is not None]
    for i in range(len(pics)):
        for j in range(i + 1, len(pics)):
            if np.abs(pics[i][1] - pics[j][1]).mean() < limit:
                ck.fail("%s: %s and %s look alike" % (what, pics[i][0], pics[j][0]))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    ck = Checker(sys.argv[1])
    check_sizes(ck)
    check_cellmask(ck)
    check_covering(ck)
    check_borders(ck)
    check_frame_validator(ck)
    check_arrows(ck)
    check_items(ck)
    check_glow_and_mark(ck)
    check_bubbles(ck)
    check_order_reach(ck)
    check_distinct(ck, ["data/trophies/t%d.png" % t for t in range(1, 21)], "trophies")
    check_distinct(ck, ["data/match3/waste%d.png" % k for k in range(1, 6)], "waste")
    check_distinct(ck, ["data/game/star%d.png" % k for k in range(1, 5)], "stars", 0.01)
    for e in ck.errors:
        print("FAIL " + e)
    print("test_boardart: %d files checked, %d failures" % (len(SIZES), len(ck.errors)))
    return 1 if ck.errors else 0


if __name__ == "__main__":
    sys.exit(main())
