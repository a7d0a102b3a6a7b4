"""The match-3 board's pictures (data/match3/ and data/game/coin.png).

All pictures are drawn for a board on a 48-pixel grid and are centred on their position,
except the 24 border pieces, whose handle is their top-left corner:

  item1-1 .. item1-20  48 x 48  items by type: 1..5 the five colours (pearl, star, shell,
                                drop, leaf), 7 stone, 10 bomb (sea mine), 11 colour 4 as drawn
                                on the first two levels (the plain drop; 4 carries a spark, as
                                colour 4 makes bombs from level 3 on), 13..18 the six trapped
                                creatures in bubbles, 6 8 9 12 19 20 spare empty bubbles
  cell                 48 x 48  the cell: a square of the board's dark glass tray with a
                                rounded tile in it; covers the whole square, so neighbouring
                                cells make one tray
  cellmask             48 x 48  pick mask: fully opaque rounded square of 44 x 44 (a 2-pixel
                                clear margin, so the 3 x 3 pointer spot never touches two cells,
                                and cut corners, so a diagonal drag misses the side cells)
  cellglow             56 x 56  additive hover / selection glow (drawn 1 pixel left of the cell)
  cellmark             52 x 52  the selected-cell ring of the help pages
  shadow               48 x 48  darkening over the cells of the shaded levels
  dirt, lava1..8       48 x 48  tiles drawn in place of the cell: tray plus tile, opaque
  oil                  48 x 48  the slick drawn over the cell (fades in)
  chain                48 x 48  chains drawn over a chained item
  waste1..5            48 x 48  the stones of the polluted levels: can, boot, bottle, tyre, barrel
  arrow1..8            32 x 32  path and hint arrows: right, left, down, up, right-down,
                                right-up, left-up, left-down; drawn between two cells
  border1..24          84 x 84  handle top-left, drawn at (cell - 42, cell - 42): the frame
                                around the board, one piece per border rule (see FRAME below)
  border               84 x 84  one framed cell (the win panel's tile pictures stand on it)
  data/game/coin.png   32 x 32  a gold coin (loaded with the board, never drawn)

The frame: every piece is cut from one continuous frame drawn around the union of the cells
(a distance field: the frame runs from the cells' outer edge 13 pixels out, its shadow to 18
pixels out).  Each piece holds exactly the part of that frame nearest to its own cell, for the
most likely neighbourhood of its rule, so pieces that meet never overlap and join without a
seam.  See border_report() for the neighbourhoods the 24 rules cannot frame.
"""
import math
import os
from concurrent.futures import ProcessPoolExecutor

import numpy as np

import boardkit as K
import style as S

SOURCES = ["boardkit.py"]

GRID = 48
HALF = 24
PIECE = 84            # border piece size; its top-left corner is 42 pixels up-left of the cell
PIECE_OFF = 42
FRAME_IN = 0.0        # the frame starts at the cells' outer edge ...
FRAME_OUT = 13.0      # ... and ends this far out
FRAME_SHADOW = 16.5   # its shadow on the water ends here, inside the pieces' 18-pixel margin

# materials of the board (built from the palette)
TRAY = S.WELL
TRAY_TILE = (30, 84, 124)
FRAME_COLOURS = (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)
MUD = ((196, 150, 98), (140, 98, 58), (78, 50, 28))
LAVA_HOT = ((255, 246, 170), (255, 170, 40), (232, 78, 16))
LAVA_CRUST = ((120, 52, 40), (70, 24, 22), (34, 10, 14))
OIL = ((120, 96, 150), (40, 28, 58), (12, 8, 20))
STEEL = ((214, 224, 236), (132, 146, 166), (52, 60, 78))
RUST = ((226, 150, 92), (170, 84, 40), (92, 40, 20))

# ---------------------------------------------------------------------------------------
# Border rules: which piece a cell gets from its eight neighbours (the last rule that holds)
# ---------------------------------------------------------------------------------------

NEIGHBOURS = {"N": (0, -1), "S": (0, 1), "W": (-1, 0), "E": (1, 0),
              "NE": (1, -1), "SE": (1, 1), "SW": (-1, 1), "NW": (-1, -1)}
NAMES = ["N", "S", "W", "E", "NE", "SE", "SW", "NW"]
RULES = [
    (("W", "E"), ("N", "NW", "NE")),
    (("W", "E"), ("S", "SW", "SE")),
    (("N", "S"), ("W", "NW", "SW")),
    (("N", "S"), ("E", "NE", "SE")),
    (("E",), ("N", "W", "NE", "SW")),
    (("W",), ("N", "E", "NW", "SE")),
    (("W",), ("S", "E", "SW", "NE")),
    (("E",), ("S", "W", "SE", "NW")),
    (("N", "SE"), ("E",)),
    (("N", "SW"), ("W",)),
    (("E", "NW"), ("N",)),
    (("W", "NE"), ("N",)),
    (("S", "NE"), ("E",)),
    (("S", "NW"), ("W",)),
    (("E", "SW"), ("S",)),
    (("W", "SE"), ("S",)),
    (("E", "NW"), ("S", "W", "SE")),
    (("W", "NE"), ("S", "E", "SW")),
    (("W", "SE"), ("N", "E", "NW")),
    (("E", "SW"), ("N", "W", "NE")),
    (("S", "NW"), ("N", "E", "SE")),
    (("S", "NE"), ("N", "W", "SW")),
    (("N", "SE"), ("S", "W", "NW")),
    (("N", "SW"), ("S", "E", "NE")),
]


def neighbourhood(cells, i, j):
    """{name: bool} for the eight neighbours of grid cell (i, j) in the set cells."""
    return {n: (i + dx, j + dy) in cells for n, (dx, dy) in NEIGHBOURS.items()}


def border_piece(nb):
    """The border piece 0..24 the game chooses for a neighbourhood (the last rule that holds)."""
    k = 0
    for idx, (have, hasnt) in enumerate(RULES, 1):
        if all(nb[h] for h in have) and not any(nb[h] for h in hasnt):
            k = idx
    return k


def all_neighbourhoods():
    for bits in range(256):
        yield {n: bool(bits >> b & 1) for b, n in enumerate(NAMES)}


_DIAG = {"NE": ("N", "E"), "SE": ("S", "E"), "SW": ("S", "W"), "NW": ("N", "W")}


def _likelihood(nb):
    """How ordinary a neighbourhood is: sides present, a corner cell present exactly when both
    of its sides are (no pinches, no stray diagonal contacts)."""
    s = sum(2 for n in ("N", "S", "W", "E") if nb[n])
    for d, (a, b) in _DIAG.items():
        s += 1 if nb[d] == (nb[a] and nb[b]) else -1
    return s


def canonical_neighbourhoods():
    """For each piece 1..24, the most ordinary neighbourhood that the rules give that piece."""
    best = {}
    for nb in all_neighbourhoods():
        k = border_piece(nb)
        if k and (k not in best or _likelihood(nb) > _likelihood(best[k])):
            best[k] = nb
    return best


# ---------------------------------------------------------------------------------------
# The frame: a distance field around the union of the cells
# ---------------------------------------------------------------------------------------

def grid_sd(bx, by, cells):
    """Exact signed distance (pixels, positive outside) from board points (bx, by) to the union
    of the cells' 48-pixel squares; cell (i, j) is centred at (48 i, 48 j)."""
    gi = np.floor((bx + HALF) / GRID).astype(np.int32)
    gj = np.floor((by + HALF) / GRID).astype(np.int32)
    i0, j0 = int(gi.min()) - 1, int(gj.min()) - 1
    occ = np.zeros((int(gj.max()) - j0 + 2, int(gi.max()) - i0 + 2), bool)
    for (i, j) in cells:
        if 0 <= j - j0 < occ.shape[0] and 0 <= i - i0 < occ.shape[1]:
            occ[j - j0, i - i0] = True
    dout = np.full(bx.shape, 1e9, np.float32)
    din = np.full(bx.shape, 1e9, np.float32)
    own = occ[gj - j0, gi - i0]
    for dj in (-1, 0, 1):
        for di in (-1, 0, 1):
            ci, cj = gi + di, gj + dj
            f = occ[cj - j0, ci - i0]
            qx = np.abs(bx - ci * GRID) - HALF
            qy = np.abs(by - cj * GRID) - HALF
            d = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
            dout = np.where(f, np.minimum(dout, d), dout)
            din = np.where(~f, np.minimum(din, d), din)
    return np.where(own, -din, dout).astype(np.float32)


def frame_layer(cells, x0, y0, w, h, ss=4):
    """The frame around the cells over the board region [x0, x0 + w) x [y0, y0 + h) (final
    pixels, a layer of w x h).  Depends only on cells within 24 pixels of each point."""
    cv = S.Canvas(w, h, ss)
    bx, by = cv.x + x0, cv.y + y0
    sd = grid_sd(bx, by, cells)
    gy, gx = np.gradient(sd)
    gn = np.hypot(gx, gy) + 1e-6
    gx, gy = gx / gn, gy / gn
    span = FRAME_OUT - FRAME_IN
    u = np.clip((sd - FRAME_IN) / span, 0, 1)
    # profile across the frame: a low inner step, a rounded main moulding, a bevelled outer lip
    v = 2 * u - 1
    th = (math.pi / 2) * 0.82 * np.sign(v) * np.abs(v) ** 1.6
    groove = np.exp(-((u - 0.3) / 0.05) ** 2)
    th = th - groove * 0.9 * np.sign(u - 0.3 + 1e-6) * 0.6
    nx, ny, nz = np.sin(th) * gx, np.sin(th) * gy, np.cos(th)
    dif, spec = K.lit(nx, ny, nz)
    light, mid, dark = FRAME_COLOURS
    col = S.gradient_stops(dif, [(0, dark), (0.5, mid), (0.85, light), (1, (255, 252, 230))])
    col = np.clip(col + (spec ** 36)[..., None] * 0.6, 0, 1)
    col = col * (1 - 0.35 * groove[..., None])
    cover = np.clip((FRAME_OUT - sd) * ss + 0.5, 0, 1) * np.clip((sd - FRAME_IN) * ss + 0.5, 0, 1)
    # shadow on the water only (never over the cells), down-right of the frame
    sh = grid_sd(bx - 1.5, by - 2.5, cells)
    sha = 0.45 * np.clip(1 - (sh - FRAME_OUT + 1.5) / (FRAME_SHADOW - FRAME_OUT), 0, 1)
    sha *= np.clip(sd * ss + 0.5, 0, 1) * np.clip((FRAME_SHADOW - sd) * ss * 0.25, 0, 1)
    cv.paint(sha, S.SHADOW)
    cv.paint(cover, col)
    edge_o = cover * np.clip(1 - np.abs(sd - (FRAME_OUT - 0.55)) / 0.75, 0, 1)
    cv.paint(edge_o, S.INK, 0.9)
    edge_i = cover * np.clip(1 - np.abs(sd - FRAME_IN - 0.45) / 0.6, 0, 1)
    cv.paint(edge_i, S.INK, 0.7)
    return cv.done()


def owner_map(cells, x0, y0, w, h):
    """For every pixel centre of the region, the cell whose square is nearest (ties go to the
    cell with the lower row, then the lower column): the pixel belongs to that cell's piece."""
    order = sorted(cells, key=lambda p: (p[1], p[0]))
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    bx, by = xs + 0.5 + x0, ys + 0.5 + y0
    best = np.full((h, w), 1e9, np.float32)
    own = np.full((h, w), -1, np.int32)
    for k, (i, j) in enumerate(order):
        qx = np.abs(bx - i * GRID) - HALF
        qy = np.abs(by - j * GRID) - HALF
        d = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
        better = d < best - 1e-6
        best = np.where(better, d, best)
        own = np.where(better, k, own)
    return own, order


def piece_for_neighbourhood(nb):
    """The frame part owned by a cell with these neighbours: PIECE x PIECE, top-left corner
    at (cell - 42, cell - 42)."""
    cells = {(0, 0)} | {NEIGHBOURS[n] for n in NAMES if nb[n]}
    pad = 18
    x0 = y0 = -PIECE_OFF - pad
    n = PIECE + 2 * pad
    lay = frame_layer(cells, x0, y0, n, n)
    own, order = owner_map(cells, x0, y0, n, n)
    lay[own != order.index((0, 0))] = 0
    return lay[pad:pad + PIECE, pad:pad + PIECE].copy()


def border_pieces():
    canon = canonical_neighbourhoods()
    return {k: piece_for_neighbourhood(canon[k]) for k in range(1, 25)}


def assemble_board(cells, pieces, cell_pic=None, x0=None, y0=None, w=None, h=None):
    """Composes cells and border pieces as the game draws them (cells, then each cell's piece by
    its top-left corner).  Returns (layer, x0, y0) in board pixels."""
    xs = [i * GRID for i, _ in cells]
    ys = [j * GRID for _, j in cells]
    if x0 is None:
        x0, y0 = min(xs) - 60, min(ys) - 60
        w, h = max(xs) - min(xs) + 120, max(ys) - min(ys) + 120
    out = S.new(w, h)
    if cell_pic is not None:
        for (i, j) in cells:
            S.over(out, cell_pic, i * GRID - HALF - x0, j * GRID - HALF - y0)
    for (i, j) in sorted(cells, key=lambda p: (p[1], p[0])):
        k = border_piece(neighbourhood(cells, i, j))
        if k:
            S.over(out, pieces[k], i * GRID - PIECE_OFF - x0, j * GRID - PIECE_OFF - y0)
    return out, x0, y0


def border_report():
    """Neighbourhoods whose frame the pieces cannot draw exactly: (piece, present neighbours,
    differing pixels), for neighbourhoods without corner-only contacts."""
    canon = canonical_neighbourhoods()
    pieces = {k: piece_for_neighbourhood(canon[k]) for k in canon}
    out = []
    for nb in all_neighbourhoods():
        if any(nb[d] and not nb[a] and not nb[b] for d, (a, b) in _DIAG.items()):
            continue
        k = border_piece(nb)
        ideal = piece_for_neighbourhood(nb)
        got = pieces[k] if k else np.zeros_like(ideal)
        diff = (np.abs(ideal[..., 3] - got[..., 3]) > 0.1) | \
               ((np.abs(ideal[..., :3] - got[..., :3]).max(-1) * np.minimum(ideal[..., 3], got[..., 3])) > 0.1)
        if diff.any():
            out.append((k, " ".join(n for n in NAMES if nb[n]), int(diff.sum())))
    return out


# ---------------------------------------------------------------------------------------
# Cells, glow, mark, mask, shadow
# ---------------------------------------------------------------------------------------

def cell_tray(cv, alpha=1.0):
    """The board's glass tray over the whole 48 x 48 square of a canvas of that size."""
    base = np.ones((cv.H, cv.W), np.float32)
    cv.paint(base, TRAY, 0.62 * alpha)


def cell():
    cv = S.Canvas(GRID, GRID, 4)
    cell_tray(cv)
    t = cv.round_rect(2, 2, 46, 46, 8)
    cv.paint(t, S.vgradient(cv, 2, 46, [(0, (40, 104, 146)), (1, (20, 62, 104))]), 0.5)
    ring = np.clip(t - S.erode(t, 1.2 * cv.ss), 0, 1)
    litr = np.clip(1.15 - (cv.x + cv.y) / 56, 0.1, 1)
    cv.paint(ring * litr, S.PANEL_RIM, 0.42)
    dark = np.clip(t - S.shift(S.erode(t, 1.0 * cv.ss), -int(1.2 * cv.ss), -int(1.2 * cv.ss)), 0, 1)
    cv.paint(dark * (1 - litr), S.SHADOW, 0.3)
    return cv.done()


def cellmask():
    out = S.new(GRID, GRID)
    ys, xs = np.mgrid[0:GRID, 0:GRID].astype(np.float32) + 0.5
    # rounded square 44 x 44 (pixels 2..45) with corners of radius 10
    qx = np.abs(xs - 24) - (22 - 10)
    qy = np.abs(ys - 24) - (22 - 10)
    d = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - 10
    inside = d <= 0
    out[inside] = (1, 1, 1, 1)
    return out


def cellglow():
    n = 56
    cv = S.Canvas(n, n, 4)
    c = n / 2
    d = cv.sdf_round_rect(c - 23, c - 23, c + 23, c + 23, 10)
    fill = np.clip(0.5 - d / 5.0, 0, 1) ** 1.2
    ring = np.exp(-((d + 1.5) / 2.6) ** 2)
    outer = np.exp(-np.maximum(d, 0) / 2.5) * (d > 0)
    a = np.clip(fill * 0.34 + ring * 0.75 + outer * 0.35, 0, 1)
    col = S.gradient_stops(np.clip(1 - ring, 0, 1), [(0, (255, 255, 255)), (1, S.TEAL_LIGHT)])
    cv.layer = np.dstack([col, a]).astype(np.float32)
    return cv.done()


def cellmark():
    n = 52
    cv = S.Canvas(n, n, 4)
    c = n / 2
    d = cv.sdf_round_rect(c - 24, c - 24, c + 24, c + 24, 11)
    ring = cv.cover(np.abs(d + 2.2) - 1.9)
    cv.paint(S.blur_mask(ring, 2.0 * cv.ss), S.GOLD_LIGHT, 0.6)
    cv.paint(S.dilate(ring, 0.8 * cv.ss), S.INK, 0.8)
    cv.paint(ring, S.vgradient(cv, 2, n - 2, [(0, S.GOLD_LIGHT), (0.5, S.GOLD), (1, S.GOLD_DARK)]))
    # bright corner ticks
    sk = cv.sketch()
    for sx in (-1, 1):
        for sy in (-1, 1):
            sk.circle(c + sx * 17.5, c + sy * 17.5, 2.2)
    cv.light(sk.mask() * ring, (255, 255, 255), 0.8)
    return cv.done()


def shadow():
    cv = S.Canvas(GRID, GRID, 4)
    d = cv.sdf_round_rect(0, 0, 48, 48, 4)
    inner = np.clip(1 - (-d) / 14.0, 0, 1) ** 1.5
    cv.paint(np.ones((cv.H, cv.W), np.float32), S.SHADOW, 0.26)
    cv.paint(inner, S.SHADOW, 0.42)
    # darker towards the bottom right, as if something stood over the board
    cv.paint(K.diag(cv, 0, 0, 48, 48) ** 2, S.SHADOW, 0.25)
    return cv.done()


# ---------------------------------------------------------------------------------------
# Tiles
# ---------------------------------------------------------------------------------------

def dirt():
    ss = 4
    cv = S.Canvas(GRID, GRID, ss)
    cell_tray(cv)
    slab_d = cv.sdf_round_rect(1.5, 1.5, 46.5, 46.5, 9)
    # a lumpy outline
    wob = K.fblur(np.random.default_rng(41).random((cv.H, cv.W)).astype(np.float32), 3 * ss)
    wob = (wob - wob.mean()) / (wob.std() + 1e-6)
    slab = cv.cover(slab_d + wob * 0.7)
    K.shadow_under(cv, slab, 1.2, 1.8, 1.4, 0.45)
    noise = S.value_noise(cv.W, cv.H, 10 * ss, 42, octaves=3)
    fine = S.value_noise(cv.W, cv.H, 3 * ss, 43, octaves=2)
    h = K.height_field(cv, slab, 5) * (0.78 + 0.22 * noise) + (fine - 0.5) * 0.08 * slab
    light, mid, dark = MUD
    K.paint_relief(cv, slab, (light, mid, dark), (0, 0, 48, 48), height=np.clip(h, 0, 1), strength=7,
                   spec_power=12, spec_amount=0.12, rim=1.0, rim_colour=dark, shade_mix=0.5, reflect=0.1)
    # mottled wet patches
    patches = K.smoothstep(0.55, 0.7, noise) * S.erode(slab, 2 * ss)
    cv.paint(patches, dark, 0.22)
    # pebbles and shell grit
    rng = np.random.default_rng(7)
    sk = cv.sketch()
    hl = cv.sketch()
    for _ in range(11):
        x, y = rng.uniform(7, 41), rng.uniform(7, 41)
        r = rng.uniform(1.0, 2.4)
        sk.ellipse(x, y, r * 1.2, r)
        hl.ellipse(x - r * 0.35, y - r * 0.35, r * 0.45, r * 0.35)
    peb = sk.mask() * slab
    cv.paint(S.shift(peb, ss, ss), dark, 0.5)
    cv.paint(peb, S.SAND, 0.9)
    cv.light(hl.mask() * slab, (255, 255, 255), 0.35)
    # cracks in the dried crust
    cr = cv.sketch()
    for _ in range(4):
        x, y = rng.uniform(10, 38), rng.uniform(10, 38)
        pts = [(x, y)]
        a = rng.uniform(0, 2 * math.pi)
        for _s in range(4):
            a += rng.uniform(-0.8, 0.8)
            x, y = x + math.cos(a) * 3.5, y + math.sin(a) * 3.5
            pts.append((x, y))
        cr.line(pts, 0.7)
    cv.paint(cr.mask() * S.erode(slab, 3 * ss), dark, 0.55)
    return cv.done()


def lava(phase=0):
    """Lava tile: dark crust plates over thin glowing cracks.  phase 0..7 moves the glow."""
    ss = 4
    cv = S.Canvas(GRID, GRID, ss)
    cell_tray(cv)
    slab = cv.cover(cv.sdf_round_rect(1, 1, 47, 47, 8))
    rng = np.random.default_rng(17)
    pts = [(12, 11), (35, 9), (9, 34), (30, 31), (47, 27), (22, 48), (-3, 20), (24, -4), (50, 50), (44, -2)]
    pts = [(x + rng.uniform(-2, 2), y + rng.uniform(-2, 2)) for x, y in pts]
    ang = phase * math.pi / 4
    d1 = np.full((cv.H, cv.W), 1e9, np.float32)
    d2 = np.full((cv.H, cv.W), 1e9, np.float32)
    warp = S.value_noise(cv.W, cv.H, 6 * ss, 21, octaves=2) - 0.5
    for px, py in pts:
        d = np.hypot(cv.x - px + warp * 5, cv.y - py - warp * 5)
        d2 = np.minimum(d2, np.maximum(d1, d))
        d1 = np.minimum(d1, d)
    edge = (d2 - d1) * 0.5                  # distance to the nearest crack
    noise = S.value_noise(cv.W, cv.H, 9 * ss, 19, octaves=2)
    pulse = 0.5 + 0.5 * np.sin(noise * 7.0 + ang)
    # the molten layer: white-yellow in the cracks, orange, then deep red under the crust
    heat = np.exp(-edge / (1.1 + 0.6 * pulse)) * (0.85 + 0.25 * pulse)
    col = S.gradient_stops(np.clip(heat, 0, 1), [(0, (120, 16, 10)), (0.35, LAVA_HOT[2]), (0.7, LAVA_HOT[1]),
                                                   (1, LAVA_HOT[0])])
    cv.paint(slab, col)
    # crust plates, raised and lit from the top left, with hot glowing rims
    plate = K.smoothstep(1.0, 2.6, edge) * slab
    h = K.fblur(plate, 1.4 * ss) * (0.85 + 0.3 * noise)
    nx, ny, nz = K.normals(cv, h, 3.5)
    dif, spec = K.lit(nx, ny, nz)
    pc = S.gradient_stops(np.clip(1 - dif * 0.95 + (noise - 0.5) * 0.3, 0, 1),
                          [(0, LAVA_CRUST[0]), (0.5, LAVA_CRUST[1]), (1, LAVA_CRUST[2])])
    cv.paint(plate, pc, 0.96)
    cv.light(plate * spec ** 16, (255, 190, 150), 0.22)
    rim = plate * np.exp(-(edge - 1.6) / 1.3) * (edge > 1.0)
    cv.light(np.clip(rim, 0, 1), LAVA_HOT[2], 0.55)
    # a few glowing pores in the crust
    pores = cv.sketch()
    for x, y, r in ((14, 15, 1.1), (33, 14, 0.9), (26, 35, 1.2), (11, 38, 0.8), (40, 36, 0.9)):
        pores.circle(x, y, r)
    pm = pores.mask() * plate
    cv.light(S.blur_mask(pm, 1.5 * ss), LAVA_HOT[1], 0.7)
    cv.light(pm, LAVA_HOT[0], 0.6)
    cv.paint(np.clip(slab - S.erode(slab, 1.0 * ss), 0, 1), (40, 8, 10), 0.85)
    return cv.done()


def oil():
    ss = 4
    cv = S.Canvas(GRID, GRID, ss)
    blobs = cv.sketch()
    for x, y, r in ((24, 23, 15.5), (15, 19, 9), (33, 17, 8.5), (17, 32, 9.5), (32, 31, 10),
                    (9, 38, 4.0), (40, 40, 3.6), (41, 9, 3.0), (24, 41.5, 4.0), (6, 13, 2.6)):
        blobs.circle(x, y, r)
    raw = blobs.mask()
    slick = np.clip((K.fblur(raw, 1.6 * ss) - 0.5) * 6 + 0.5, 0, 1)
    light, mid, dark = OIL
    K.shadow_under(cv, slick, 1.0, 1.6, 1.4, 0.45)
    h = K.height_field(cv, slick, 7)
    K.paint_relief(cv, slick, (mid, dark, dark), (0, 0, 48, 48), height=h, strength=6, spec_power=40,
                   spec_amount=0.9, rim=1.0, rim_colour=(6, 4, 12), shade_mix=0.25, reflect=0.3, alpha=0.95)
    # a rainbow sheen swirling over the slick
    n = S.value_noise(cv.W, cv.H, 16 * ss, 29, octaves=2)
    band = np.exp(-((n - 0.5) / 0.05) ** 2) * S.erode(slick, 3 * ss)
    hue = S.gradient_stops(K.diag(cv, 0, 0, 48, 48), [(0, (90, 220, 200)), (0.5, (180, 110, 240)), (1, (250, 180, 90))])
    K_light(cv, band, hue, 0.4)
    K.gloss_dot(cv, slick, 17, 14, 6.5, 2.6, 0.8, 0.8)
    K.gloss_dot(cv, slick, 31, 30, 2.6, 1.3, 0.45, 0.6)
    K.gloss_dot(cv, slick, 9.2, 37.2, 1.2, 0.8, 0.6, 0.3)
    return cv.done()


def K_light(cv, mask, colours, amount):
    S.add_light(cv.layer, S.fill(mask, colours), amount=amount)


def chain():
    ss = 4
    cv = S.Canvas(GRID, GRID, ss)
    links = []
    # two chains crossing the item from corner to corner; links alternate face-on and edge-on
    for sgn in (1, -1):
        for t in np.linspace(-1, 1, 7):
            cx, cy = 24 + t * 19, 24 + sgn * t * 19
            links.append((cx, cy, 45 * sgn, int(round((t + 1) * 3)) % 2))
    light, mid, dark = STEEL
    shadow_m = np.zeros((cv.H, cv.W), np.float32)
    layers = []
    for cx, cy, a, flat in links:
        if flat:
            outer = K.poly_sdf(cv, K.ellipse_pts(cx, cy, 5.6, 3.4, 40, a))
            inner = K.poly_sdf(cv, K.ellipse_pts(cx, cy, 3.2, 1.2, 40, a))
            m = cv.cover(np.maximum(outer, -inner))
        else:
            m = cv.cover(K.poly_sdf(cv, K.ellipse_pts(cx, cy, 5.8, 1.6, 40, a)))
        layers.append(m)
        shadow_m = np.maximum(shadow_m, m)
    K.shadow_under(cv, shadow_m, 1.4, 2.0, 1.4, 0.45)
    for m in layers:
        K.outline(cv, m, 0.9, S.INK, 0.9)
        K.paint_relief(cv, m, (light, mid, dark), (0, 0, 48, 48), bevel=2.2, strength=3, spec_power=24,
                       spec_amount=0.9, rim=0.6, shade_mix=0.3, reflect=0.2)
    # a small padlock where the chains cross
    body = cv.round_rect(19, 23, 29, 31, 2.2)
    shackle = cv.cover(np.abs(cv.sdf_circle(24, 22.5, 3.4)) - 0.9) * (cv.y < 23.5)
    lock = np.maximum(body, shackle)
    K.shadow_under(cv, lock, 1.2, 1.6, 1.0, 0.5)
    K.outline(cv, lock, 0.9, S.INK, 0.95)
    K.paint_relief(cv, lock, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), (19, 19, 29, 31), bevel=2, strength=3,
                   spec_amount=0.7, rim=0.5, shade_mix=0.4)
    cv.paint(cv.circle(24, 26.3, 1.1), S.INK, 0.9)
    cv.paint(cv.round_rect(23.6, 26.5, 24.4, 29.2, 0.3), S.INK, 0.9)
    return cv.done()


# ---------------------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------------------

ITEM_R = {"pearl": 21.5, "star": 21.0, "shell": 20.0, "drop": 21.5, "leaf": 26.0}


def colour_item(kind, variant=None, size=GRID, ss=4):
    """Colour item 1..5 (variant "spark" for colour 4's bomb-making drop)."""
    light, mid, dark = S.ITEM_COLOURS[kind]
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    shape = S.ITEM_SHAPES[kind]
    r = ITEM_R[shape] * k
    cx = cy = size / 2.0 - 0.5 * k
    if shape == "pearl":
        rr = r * 0.86
        m = cv.circle(cx, cy, rr)
        K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.6 * k)
        K.outline(cv, m, 0.9 * k, dark, 0.95)
        q = np.clip(1 - ((cv.x - cx) ** 2 + (cv.y - cy) ** 2) / (rr * rr), 0, 1)
        K.paint_relief(cv, m, (light, mid, dark), (cx - rr, cy - rr, cx + rr, cy + rr), height=np.sqrt(q) * m,
                       strength=rr * 0.9, spec_power=40, spec_amount=0.9, shade_mix=0.35, reflect=0.35)
        band = np.clip(1 - np.abs((cv.y - cy) + (cv.x - cx) * 0.35 + rr * 0.25) / (rr * 0.22), 0, 1) * m
        cv.light(S.blur_mask(band, 2 * ss * k), (255, 235, 250), 0.22)
        K.gloss_dot(cv, m, cx - rr * 0.36, cy - rr * 0.42, rr * 0.26, rr * 0.16, 0.9, 0.6 * k)
    elif shape == "star":
        pts = S.star_points(cx, cy + r * 0.07, r * 1.04, r * 0.5)
        d = K.poly_sdf(cv, pts) - 1.4 * k
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.6 * k)
        K.outline(cv, m, 0.9 * k, dark, 0.95)
        h = np.clip(-d / (r * 0.42), 0, 1) * m
        K.paint_relief(cv, m, (light, mid, dark), (cx - r, cy - r, cx + r, cy + r), height=h, strength=r * 0.55,
                       spec_power=18, spec_amount=0.55, shade_mix=0.3, reflect=0.2)
        K.gloss_dot(cv, m, cx - r * 0.28, cy - r * 0.3, r * 0.2, r * 0.12, 0.8, 0.6 * k)
    elif shape == "shell":
        scy = cy - r * 0.05
        m = S.item_mask(cv, kind, cx, scy, r)
        K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.6 * k)
        K.outline(cv, m, 0.9 * k, dark, 0.95)
        hx, hy = cx, scy + r * 0.72
        ang = np.arctan2(cv.y - hy, cv.x - hx)
        dist = np.hypot(cv.x - hx, cv.y - hy)
        ribs = 0.5 + 0.5 * np.cos((ang + math.pi / 2) * 14.0)
        base = K.height_field(cv, m, 5 * k)
        h = np.clip(base * (0.72 + 0.28 * ribs * np.clip(dist / (r * 0.4), 0, 1)), 0, 1) * m
        K.paint_relief(cv, m, (light, mid, dark), (cx - r * 1.1, scy - r * 0.8, cx + r * 1.1, scy + r),
                       height=h, strength=7 * k, spec_power=16, spec_amount=0.45, shade_mix=0.45, reflect=0.2)
        rings = (0.5 + 0.5 * np.cos(dist / (r * 0.17) * 2 * math.pi)) ** 6 * np.clip(dist / r - 0.35, 0, 1)
        cv.paint(rings * S.erode(m, 2 * ss * k), dark, 0.2)
        K.gloss_dot(cv, m, cx - r * 0.45, scy - r * 0.5, r * 0.22, r * 0.1, 0.8, 0.6 * k)
    elif shape == "drop":
        d1 = cv.sdf_circle(cx, cy + r * 0.3, r * 0.64)
        tip = (cx, cy - r * 0.98)
        cone = K.poly_sdf(cv, [tip, (cx + r * 0.6, cy + r * 0.12), (cx - r * 0.6, cy + r * 0.12)])
        kk = 3.0 * k
        hm = np.clip(0.5 + 0.5 * (cone - d1) / kk, 0, 1)
        d = cone * (1 - hm) + d1 * hm - kk * hm * (1 - hm)
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.6 * k)
        K.outline(cv, m, 0.9 * k, dark, 0.95)
        h = np.sqrt(np.clip(-d / (r * 0.62), 0, 1)) * m
        K.paint_relief(cv, m, (light, mid, dark), (cx - r * 0.7, cy - r, cx + r * 0.7, cy + r * 0.95), height=h,
                       strength=r * 0.7, spec_power=50, spec_amount=0.85, shade_mix=0.6, reflect=0.2)
        pool = S.blur_mask(cv.ellipse(cx + r * 0.12, cy + r * 0.48, r * 0.34, r * 0.24), 2.5 * ss * k) * m
        cv.light(pool, light, 0.22)
        if variant == "spark":
            sk = cv.sketch()
            sx, sy = cx + r * 0.05, cy + r * 0.34
            for a in (0, 90, 180, 270):
                ra = math.radians(a + 45 * 0)
                ln = r * (0.4 if a in (90, 270) else 0.32)
                sk.polygon([(sx + math.cos(ra) * ln, sy + math.sin(ra) * ln),
                            (sx + math.cos(ra + 0.8) * r * 0.08, sy + math.sin(ra + 0.8) * r * 0.08),
                            (sx, sy),
                            (sx + math.cos(ra - 0.8) * r * 0.08, sy + math.sin(ra - 0.8) * r * 0.08)])
            spark = sk.mask()
            cv.light(S.blur_mask(spark, 1.6 * ss * k), S.TEAL_LIGHT, 0.45)
            cv.light(spark, (255, 255, 255), 0.95)
        K.gloss_dot(cv, m, cx - r * 0.26, cy - r * 0.12, r * 0.14, r * 0.24, 0.9, 0.6 * k)
    elif shape == "leaf":
        m = S.item_mask(cv, kind, cx, cy, r)
        K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.6 * k)
        K.outline(cv, m, 0.9 * k, dark, 0.95)
        (tx, ty), (ex, ey) = S._leaf_tips(cx, cy, r)
        vx, vy = ex - tx, ey - ty
        side = (cv.x - tx) * vy - (cv.y - ty) * vx
        h = K.height_field(cv, m, 6 * k)
        K.paint_relief(cv, m, (light, mid, dark), (cx - r, cy - r, cx + r, cy + r), height=h, strength=8 * k,
                       spec_power=20, spec_amount=0.5, shade_mix=0.5, reflect=0.2)
        cv.paint(np.clip(side / (30 * k * k), 0, 1) * m, dark, 0.25)
        vein = cv.line([(tx + vx * 0.08, ty + vy * 0.08), (tx + vx * 0.9, ty + vy * 0.9)], max(0.8, r * 0.07))
        cv.paint(vein * m, light, 0.85)
        sk = cv.sketch()
        for f in (0.3, 0.5, 0.7):
            px, py = tx + vx * f, ty + vy * f
            for sgn in (-1, 1):
                nxv, nyv = -vy * sgn, vx * sgn
                ln = math.hypot(nxv, nyv)
                sk.line([(px, py), (px + vx * 0.14 + nxv / ln * r * 0.42, py + vy * 0.14 + nyv / ln * r * 0.42)],
                        max(0.6, r * 0.045))
        cv.paint(sk.mask() * S.erode(m, 1.5 * ss * k), light, 0.45)
        K.gloss_dot(cv, m, cx - r * 0.2, cy - r * 0.3, r * 0.22, r * 0.12, 0.75, 0.6 * k)
    return cv.done()


def stone_item(size=GRID, ss=4):
    """A grey boulder with facets, cracks and a little moss: it does not fall or match."""
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    c = size / 2.0
    rng = np.random.default_rng(5)
    pts = []
    for i in range(11):
        a = -math.pi / 2 + i * 2 * math.pi / 11 + rng.uniform(-0.12, 0.12)
        rr = (20.5 + rng.uniform(-1.6, 1.2)) * k
        pts.append((c + math.cos(a) * rr * 1.04, c + 1 * k + math.sin(a) * rr * 0.94))
    d = K.poly_sdf(cv, pts) - 1.2 * k
    m = cv.cover(d)
    K.shadow_under(cv, m, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
    K.outline(cv, m, 1.0 * k, S.INK, 0.9)
    # facets: the distance to the outline gives ridges toward the corners; a little noise on top
    noise = S.value_noise(cv.W, cv.H, 6 * ss * k, 8, octaves=3)
    h = np.clip(-d / (9.0 * k), 0, 1) ** 0.7 * (0.85 + 0.15 * noise) * m
    K.paint_relief(cv, m, (S.STONE_LIGHT, S.STONE, S.STONE_DARK), (c - 20 * k, c - 20 * k, c + 20 * k, c + 20 * k),
                   height=h, strength=9 * k, spec_power=10, spec_amount=0.25, shade_mix=0.45, reflect=0.12)
    speck = (S.value_noise(cv.W, cv.H, 1.5 * ss * k, 9) > 0.72) * S.erode(m, 2 * ss * k)
    cv.paint(speck.astype(np.float32), S.STONE_DARK, 0.35)
    cr = cv.sketch()
    for p0 in ((c - 4 * k, c - 14 * k), (c + 9 * k, c + 3 * k)):
        x, y = p0
        a = rng.uniform(0.8, 2.2)
        line = [(x, y)]
        for _s in range(4):
            a += rng.uniform(-0.6, 0.6)
            x, y = x + math.cos(a) * 3.4 * k, y + math.sin(a) * 3.4 * k
            line.append((x, y))
        cr.line(line, 0.9 * k)
    crm = cr.mask() * S.erode(m, 2.5 * ss * k)
    cv.paint(S.shift(crm, int(ss * 0.6 * k), int(ss * 0.6 * k)), S.STONE_LIGHT, 0.4)
    cv.paint(crm, S.INK, 0.55)
    moss = K.smoothstep(0.55, 0.75, S.value_noise(cv.W, cv.H, 4 * ss * k, 11, octaves=2)) * \
        np.clip((cv.y - (c + 6 * k)) / (8 * k), 0, 1) * S.erode(m, 1.5 * ss * k)
    cv.paint(moss, S.KELP, 0.55)
    K.gloss_dot(cv, m, c - 8 * k, c - 11 * k, 5 * k, 2.2 * k, 0.35, 1.2 * k)
    return cv.done()


def bomb_item(size=GRID, ss=4):
    """A round sea mine with studs and a glowing red lamp."""
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    cx, cy = size / 2.0 - 0.5 * k, size / 2.0 + 0.5 * k
    R = 14.5 * k
    body = cv.circle(cx, cy, R)
    horns = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        hx, hy = cx + math.cos(a) * (R + 3.2 * k), cy + math.sin(a) * (R + 3.2 * k)
        stem = cv.line([(cx + math.cos(a) * R * 0.8, cy + math.sin(a) * R * 0.8), (hx, hy)], 3.4 * k)
        knob = cv.circle(hx, hy, 2.6 * k)
        horns.append((stem, knob))
    allm = body.copy()
    for s, kb in horns:
        allm = np.maximum(allm, np.maximum(s, kb))
    K.shadow_under(cv, allm, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
    K.outline(cv, allm, 1.0 * k, S.INK, 0.95)
    for s, kb in horns:
        K.paint_relief(cv, s, STEEL, (cx - R, cy - R, cx + R, cy + R), bevel=1.5 * k, strength=2 * k,
                       spec_amount=0.4, rim=0.5 * k, shade_mix=0.5)
        K.paint_relief(cv, kb, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), (cx - R, cy - R, cx + R, cy + R), bevel=1.5 * k,
                       strength=2 * k, spec_amount=0.8, rim=0.5 * k, shade_mix=0.4)
    q = np.clip(1 - ((cv.x - cx) ** 2 + (cv.y - cy) ** 2) / (R * R), 0, 1)
    K.paint_relief(cv, body, ((88, 104, 136), (38, 46, 70), (10, 14, 30)), (cx - R, cy - R, cx + R, cy + R),
                   height=np.sqrt(q) * body, strength=R * 0.9, spec_power=36, spec_amount=0.85, shade_mix=0.35,
                   reflect=0.3, rim_colour=S.INK)
    # a riveted band around the middle
    band = cv.cover(np.abs(cv.y - (cy + 1.5 * k) - (cv.x - cx) * 0.0) - 1.4 * k) * body
    cv.paint(band, (24, 30, 48), 0.7)
    sk = cv.sketch()
    for i in range(-2, 3):
        sk.circle(cx + i * 5.2 * k, cy + 1.5 * k - 0.15 * abs(i) * k, 0.9 * k)
    cv.light(sk.mask() * body, STEEL[0], 0.6)
    # the lamp
    lx, ly = cx + 3.5 * k, cy - 6.0 * k
    K.radial_glow(cv, lx, ly, 7.5 * k, (255, 70, 50), 0.9, 1.6)
    lamp = cv.circle(lx, ly, 2.7 * k)
    cv.paint(lamp, (255, 80, 60))
    cv.light(cv.circle(lx - 0.8 * k, ly - 0.8 * k, 1.0 * k), (255, 240, 220), 0.95)
    K.gloss_dot(cv, body, cx - R * 0.42, cy - R * 0.42, R * 0.26, R * 0.15, 0.85, 0.6 * k)
    return cv.done()


# -------------------------------------------------------------------------- trapped creatures

CREATURES = {
    1: ("eel", ((238, 252, 150), (196, 222, 40), (92, 116, 10))),        # zap
    2: ("jelly", ((214, 246, 255), (110, 214, 250), (26, 110, 170))),    # homing shots
    3: ("octopus", ((236, 204, 255), (168, 104, 230), (78, 34, 132))),   # ink
    4: ("crab", ((255, 178, 160), (232, 70, 50), (130, 20, 20))),        # dynamite
    5: ("turtle", ((186, 240, 170), (62, 170, 100), (16, 84, 50))),      # serving
    6: ("puffer", ((255, 228, 160), (252, 160, 48), (160, 78, 10))),     # bomb
}


def eye(cv, x, y, r, look=(0.3, 0.1)):
    white = cv.circle(x, y, r)
    cv.paint(S.dilate(white, 0.5 * cv.ss), S.INK, 0.9)
    cv.paint(white, (255, 255, 255))
    cv.paint(cv.circle(x + look[0] * r, y + look[1] * r, r * 0.58), S.INK)
    cv.light(cv.circle(x + look[0] * r - r * 0.25, y + look[1] * r - r * 0.28, r * 0.22), (255, 255, 255), 1.0)


def _part(cv, m, cols, box, bevel=2.5, strength=4.0, spec=0.6, outline_px=0.8):
    K.outline(cv, m, outline_px, S.INK, 0.85)
    K.paint_relief(cv, m, cols, box, bevel=bevel, strength=strength, spec_amount=spec, rim=0.6,
                   shade_mix=0.45, reflect=0.2)


def creature(cv, kind, cx, cy, s):
    """Draws trapped creature kind 1..6 centred at (cx, cy), about 2 s across."""
    name, cols = CREATURES[kind]
    light, mid, dark = cols
    box = (cx - s, cy - s, cx + s, cy + s)
    if name == "eel":
        path = K.bezier((cx - s * 0.95, cy + s * 0.45), (cx - s * 0.4, cy - s * 0.9),
                        (cx + s * 0.1, cy + s * 0.9), (cx + s * 0.75, cy - s * 0.05), 30)
        sk = cv.sketch()
        for i in range(len(path) - 1):
            t = i / (len(path) - 1)
            sk.line([path[i], path[i + 1]], s * (0.22 + 0.3 * t))
        body = sk.mask()
        head = cv.ellipse(cx + s * 0.72, cy - s * 0.08, s * 0.34, s * 0.27)
        m = np.maximum(body, head)
        _part(cv, m, cols, box, bevel=2.0, strength=3.5)
        # dark stripes across the body
        st = cv.sketch()
        for f in (0.2, 0.38, 0.56, 0.72):
            x, y = path[int(f * (len(path) - 1))]
            st.circle(x, y, s * 0.12)
        cv.paint(st.mask() * m, dark, 0.5)
        eye(cv, cx + s * 0.8, cy - s * 0.17, s * 0.14, (0.3, 0.0))
        # a spark over the head
        bolt = cv.polygon([(cx + s * 0.15, cy - s * 1.0), (cx + s * 0.42, cy - s * 0.68), (cx + s * 0.3, cy - s * 0.64),
                           (cx + s * 0.5, cy - s * 0.38), (cx + s * 0.12, cy - s * 0.72), (cx + s * 0.26, cy - s * 0.74)])
        cv.light(S.blur_mask(bolt, 1.2 * cv.ss), (255, 255, 180), 0.7)
        cv.paint(bolt, (255, 250, 200))
    elif name == "jelly":
        bell = cv.cover(np.maximum(cv.sdf_ellipse(cx, cy - s * 0.1, s * 0.78, s * 0.68), cv.y - (cy + s * 0.12)))
        skirt = cv.ellipse(cx, cy + s * 0.1, s * 0.8, s * 0.16)
        tent = cv.sketch()
        for i, x in enumerate((-0.5, -0.18, 0.16, 0.48)):
            pts = []
            for t in np.linspace(0, 1, 12):
                pts.append((cx + s * x + math.sin(t * 7 + i * 1.3) * s * 0.1, cy + s * 0.15 + t * s * 0.85))
            tent.line(pts, s * 0.11)
        tm = tent.mask()
        cv.paint(S.dilate(tm, 0.5 * cv.ss), S.INK, 0.6)
        cv.paint(tm, mid, 0.9)
        m = np.maximum(bell, skirt)
        _part(cv, m, cols, box, bevel=3.0, strength=4.0, spec=0.8)
        cv.light(S.blur_mask(cv.ellipse(cx, cy - s * 0.05, s * 0.45, s * 0.3), cv.ss * 1.5) * m, (255, 255, 255), 0.25)
        eye(cv, cx - s * 0.25, cy - s * 0.12, s * 0.14, (0.2, 0.2))
        eye(cv, cx + s * 0.25, cy - s * 0.12, s * 0.14, (0.2, 0.2))
        K.gloss_dot(cv, m, cx - s * 0.35, cy - s * 0.5, s * 0.2, s * 0.1, 0.8)
    elif name == "octopus":
        arms = cv.sketch()
        for i, a in enumerate((-150, -115, -65, -30)):
            ra = math.radians(a)
            x0, y0 = cx + math.cos(ra) * s * 0.3, cy + s * 0.25
            pts = K.bezier((x0, y0), (x0 + math.cos(ra) * s * 0.1, y0 + s * 0.6),
                           (x0 + math.cos(ra) * s * 0.9, y0 + s * 0.5), (x0 + math.cos(ra) * s * 0.75, y0 + s * 0.15), 16)
            arms.line(pts, s * 0.2)
        am = arms.mask()
        head = cv.ellipse(cx, cy - s * 0.15, s * 0.62, s * 0.6)
        m = np.maximum(head, am)
        _part(cv, m, cols, box, bevel=2.6, strength=4.0, spec=0.7)
        spots = cv.sketch()
        for x, y, r in ((-0.25, -0.5, 0.08), (0.22, -0.55, 0.06), (0.35, -0.3, 0.05)):
            spots.circle(cx + x * s, cy + y * s, r * s)
        cv.paint(spots.mask() * m, dark, 0.4)
        eye(cv, cx - s * 0.22, cy - s * 0.05, s * 0.16, (0.25, 0.1))
        eye(cv, cx + s * 0.22, cy - s * 0.05, s * 0.16, (0.25, 0.1))
        K.gloss_dot(cv, head, cx - s * 0.28, cy - s * 0.5, s * 0.2, s * 0.11, 0.8)
    elif name == "crab":
        legs = cv.sketch()
        for sgn in (-1, 1):
            for i in range(3):
                y = cy + s * (0.05 + i * 0.16)
                legs.line([(cx + sgn * s * 0.4, y), (cx + sgn * s * 0.8, y + s * 0.12), (cx + sgn * s * 0.88, y + s * 0.3)],
                          s * 0.09)
        lm = legs.mask()
        cv.paint(S.dilate(lm, 0.5 * cv.ss), S.INK, 0.8)
        cv.paint(lm, dark)
        claws = np.zeros_like(lm)
        for sgn in (-1, 1):
            arm = cv.line([(cx + sgn * s * 0.35, cy - s * 0.05), (cx + sgn * s * 0.68, cy - s * 0.42)], s * 0.14)
            pincer = cv.cover(np.maximum(cv.sdf_circle(cx + sgn * s * 0.72, cy - s * 0.62, s * 0.27),
                                         -cv.sdf_circle(cx + sgn * s * 0.6, cy - s * 0.84, s * 0.15)))
            claws = np.maximum(claws, np.maximum(arm, pincer))
        _part(cv, claws, cols, box, bevel=2.0, strength=3.0)
        body = cv.ellipse(cx, cy + s * 0.12, s * 0.62, s * 0.42)
        stalks = cv.sketch()
        for sgn in (-1, 1):
            stalks.line([(cx + sgn * s * 0.18, cy - s * 0.1), (cx + sgn * s * 0.22, cy - s * 0.36)], s * 0.07)
        cv.paint(stalks.mask(), dark)
        _part(cv, body, cols, box, bevel=3.0, strength=4.0, spec=0.7)
        eye(cv, cx - s * 0.22, cy - s * 0.4, s * 0.13, (0.0, 0.2))
        eye(cv, cx + s * 0.22, cy - s * 0.4, s * 0.13, (0.0, 0.2))
        smile = cv.cover(np.abs(cv.sdf_circle(cx, cy + s * 0.08, s * 0.2)) - s * 0.035) * (cv.y > cy + s * 0.14)
        cv.paint(smile, S.INK, 0.8)
        K.gloss_dot(cv, body, cx - s * 0.25, cy - s * 0.05, s * 0.2, s * 0.09, 0.7)
    elif name == "turtle":
        fl = np.zeros((cv.H, cv.W), np.float32)
        for x, y, rx, ry, a in ((-0.62, -0.32, 0.3, 0.14, -35), (0.62, -0.32, 0.3, 0.14, 35),
                                (-0.52, 0.45, 0.24, 0.12, 30), (0.52, 0.45, 0.24, 0.12, -30)):
            fl = np.maximum(fl, cv.cover(K.poly_sdf(cv, K.ellipse_pts(cx + x * s, cy + y * s, rx * s, ry * s, 32, a))))
        head = cv.ellipse(cx, cy - s * 0.72, s * 0.24, s * 0.22)
        skin = ((214, 240, 170), (150, 196, 96), (66, 110, 40))
        _part(cv, np.maximum(fl, head), skin, box, bevel=2.0, strength=3.0)
        shell = cv.ellipse(cx, cy + s * 0.02, s * 0.58, s * 0.62)
        _part(cv, shell, cols, box, bevel=3.5, strength=5.0, spec=0.6)
        plates = cv.sketch()
        hexs = [(0, 0, 0.2)] + [(math.cos(math.radians(a)) * 0.38, math.sin(math.radians(a)) * 0.4, 0.14) for a in range(0, 360, 60)]
        for x, y, r in hexs:
            plates.polygon([(cx + x * s + math.cos(math.radians(30 + 60 * i)) * r * s,
                             cy + y * s + math.sin(math.radians(30 + 60 * i)) * r * s) for i in range(6)])
        pm = plates.mask() * S.erode(shell, 1.0 * cv.ss)
        cv.paint(pm, light, 0.35)
        cv.paint(np.clip(pm - S.erode(pm, 0.5 * cv.ss), 0, 1), dark, 0.6)
        eye(cv, cx - s * 0.1, cy - s * 0.76, s * 0.08, (0.0, -0.2))
        eye(cv, cx + s * 0.1, cy - s * 0.76, s * 0.08, (0.0, -0.2))
        K.gloss_dot(cv, shell, cx - s * 0.25, cy - s * 0.3, s * 0.18, s * 0.1, 0.7)
    elif name == "puffer":
        spikes = cv.sketch()
        for i in range(14):
            a = math.radians(i * 360 / 14 + 8)
            r0, r1 = s * 0.6, s * 0.88
            spikes.polygon([(cx + math.cos(a - 0.14) * r0, cy + math.sin(a - 0.14) * r0),
                            (cx + math.cos(a) * r1, cy + math.sin(a) * r1),
                            (cx + math.cos(a + 0.14) * r0, cy + math.sin(a + 0.14) * r0)])
        sm = spikes.mask()
        cv.paint(S.dilate(sm, 0.5 * cv.ss), S.INK, 0.8)
        cv.paint(sm, light)
        tail = cv.polygon([(cx - s * 0.55, cy), (cx - s * 0.95, cy - s * 0.28), (cx - s * 0.95, cy + s * 0.28)])
        _part(cv, tail, cols, box, bevel=1.5, strength=2.0)
        body = cv.circle(cx + s * 0.02, cy, s * 0.64)
        _part(cv, body, cols, box, bevel=4.0, strength=6.0, spec=0.7)
        belly = cv.ellipse(cx + s * 0.08, cy + s * 0.3, s * 0.42, s * 0.25) * body
        cv.paint(S.blur_mask(belly, cv.ss), light, 0.6)
        eye(cv, cx + s * 0.26, cy - s * 0.16, s * 0.18, (0.35, 0.0))
        cv.paint(cv.ellipse(cx + s * 0.58, cy + s * 0.1, s * 0.08, s * 0.06), S.INK, 0.9)
        K.gloss_dot(cv, body, cx - s * 0.2, cy - s * 0.38, s * 0.2, s * 0.1, 0.8)


def bubble_glass(cv, cx, cy, r, tint=0.16):
    """A clear bubble over whatever was drawn: tinted glass, a bright rim, highlights."""
    d = cv.sdf_circle(cx, cy, r)
    m = cv.cover(d)
    cv.paint(m, S.TEAL_LIGHT, tint)
    fres = np.clip(1 + d / (r * 0.32), 0, 1) ** 2 * m
    cv.light(fres, S.TEAL_LIGHT, 0.55)
    edge = np.clip(1 - np.abs(d + 0.7) / 0.9, 0, 1)
    cv.paint(edge, (255, 255, 255), 0.75)
    cv.paint(np.clip(1 - np.abs(d - 0.5) / 0.8, 0, 1), S.TEAL_DARK, 0.45)
    arc = cv.cover(np.abs(cv.sdf_circle(cx, cy, r * 0.78)) - r * 0.07) * \
        np.clip(((cx - cv.x) * 0.6 + (cy - cv.y) * 0.8) / (r * 0.7) - 0.35, 0, 1)
    cv.light(S.blur_mask(arc, 0.8 * cv.ss), (255, 255, 255), 0.7)
    cv.light(cv.circle(cx - r * 0.48, cy - r * 0.5, r * 0.1), (255, 255, 255), 0.95)
    cv.light(cv.circle(cx + r * 0.52, cy + r * 0.45, r * 0.06), (255, 255, 255), 0.5)
    return m


def trapped_item(kind, size=GRID, ss=4):
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    cx = cy = size / 2.0 - 0.5 * k
    R = 21.5 * k
    m = cv.circle(cx, cy, R)
    K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.8 * k, 0.25)
    cv.paint(m, S.DEEP_WATER, 0.35)
    creature(cv, kind, cx, cy + 0.5 * k, 16.0 * k)
    bubble_glass(cv, cx, cy, R)
    return cv.done()


def empty_bubble(size=GRID, ss=4):
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    cx = cy = size / 2.0 - 0.5 * k
    m = cv.circle(cx, cy, 19 * k)
    K.shadow_under(cv, m, 1.6 * k, 2.4 * k, 1.8 * k, 0.2)
    bubble_glass(cv, cx, cy, 19 * k, tint=0.2)
    return cv.done()


# ---------------------------------------------------------------------------------------------- waste

def waste(n, size=GRID, ss=4):
    """Stones of the polluted levels: 1 tin can, 2 old boot, 3 bottle, 4 tyre, 5 barrel."""
    cv = S.Canvas(size, size, ss)
    k = size / 48.0
    c = size / 2.0
    box = (c - 20 * k, c - 20 * k, c + 20 * k, c + 20 * k)
    grime = S.value_noise(cv.W, cv.H, 5 * ss * k, 60 + n, octaves=3)

    def dirty(m, amount=0.35):
        cv.paint(K.smoothstep(0.5, 0.8, grime) * S.erode(m, 1.2 * ss * k), (70, 60, 40), amount)

    if n == 1:   # a dented tin can lying on its side
        a = -18
        body = cv.cover(K.poly_sdf(cv, K.rot([(c - 15 * k, c - 10 * k), (c + 13 * k, c - 10 * k), (c + 13 * k, c + 10 * k),
                                              (c - 15 * k, c + 10 * k)], c, c, a)) - 1.5 * k)
        K.shadow_under(cv, body, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
        K.outline(cv, body, 1.0 * k, S.INK, 0.9)
        # ribs along the can
        ang = math.radians(a)
        along = (cv.x - c) * math.cos(ang) + (cv.y - c) * math.sin(ang)
        across = -(cv.x - c) * math.sin(ang) + (cv.y - c) * math.cos(ang)
        h = np.sqrt(np.clip(1 - (across / (11 * k)) ** 2, 0, 1)) * (0.9 + 0.1 * np.cos(along / (2.2 * k))) * body
        K.paint_relief(cv, body, STEEL, box, height=h, strength=8 * k, spec_power=20, spec_amount=0.7, shade_mix=0.4)
        label = body * (np.abs(along + 1 * k) < 7 * k)
        cv.paint(label, S.CORAL_DARK, 0.75)
        cv.paint(label * (np.abs(across) < 2.5 * k), S.SAND_LIGHT, 0.7)
        lid = cv.cover(K.poly_sdf(cv, K.ellipse_pts(c + 13 * k * math.cos(ang), c + 13 * k * math.sin(ang), 3.2 * k, 10.5 * k,
                                                     32, a)))
        K.paint_relief(cv, lid, STEEL, box, bevel=2 * k, strength=3 * k, spec_amount=0.5, shade_mix=0.5)
        rust = K.smoothstep(0.55, 0.75, grime) * body
        cv.paint(rust, RUST[1], 0.55)
        dirty(body, 0.2)
    elif n == 2:   # an old boot
        pts = [(c - 10 * k, c - 19 * k), (c + 3 * k, c - 19 * k), (c + 4 * k, c + 2 * k), (c + 16 * k, c + 6 * k),
               (c + 19 * k, c + 11 * k), (c + 19 * k, c + 16 * k), (c - 12 * k, c + 16 * k), (c - 12 * k, c - 4 * k)]
        d = K.poly_sdf(cv, pts) - 1.5 * k
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
        K.outline(cv, m, 1.0 * k, S.INK, 0.9)
        leather = ((150, 112, 84), (98, 66, 46), (44, 28, 20))
        K.paint_relief(cv, m, leather, box, bevel=5 * k, strength=6 * k, spec_power=14, spec_amount=0.25, shade_mix=0.45)
        sole = m * (cv.y > c + 12 * k)
        cv.paint(sole, (40, 34, 30), 0.9)
        sk = cv.sketch()
        for i in range(4):
            y = c - 14 * k + i * 4.2 * k
            sk.line([(c - 6 * k, y), (c + 1 * k, y + 2 * k)], 1.0 * k)
            sk.line([(c - 6 * k, y + 2 * k), (c + 1 * k, y)], 1.0 * k)
        cv.paint(sk.mask() * m, S.SAND_LIGHT, 0.8)
        cv.paint(cv.ellipse(c - 4 * k, c - 18.5 * k, 7 * k, 1.8 * k) * m, (26, 18, 14), 0.9)
        dirty(m, 0.45)
        sea = K.smoothstep(0.6, 0.8, S.value_noise(cv.W, cv.H, 3 * ss * k, 70, octaves=2)) * S.erode(m, 1.5 * ss * k)
        cv.paint(sea * (cv.y > c), S.KELP, 0.6)
    elif n == 3:   # a green glass bottle, lying slanted
        a = 35
        pts = K.rot([(c - 16 * k, c - 6.5 * k), (c + 4 * k, c - 6.5 * k), (c + 9 * k, c - 2.8 * k), (c + 17 * k, c - 2.8 * k),
                     (c + 17 * k, c + 2.8 * k), (c + 9 * k, c + 2.8 * k), (c + 4 * k, c + 6.5 * k), (c - 16 * k, c + 6.5 * k)],
                    c, c, -a)
        d = K.poly_sdf(cv, pts) - 1.4 * k
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.8 * k, 2.6 * k, 1.8 * k, 0.35)
        K.outline(cv, m, 1.0 * k, S.INK, 0.9)
        glass = ((170, 236, 170), (60, 150, 90), (20, 70, 46))
        h = np.clip(-d / (6 * k), 0, 1) ** 0.5 * m
        K.paint_relief(cv, m, glass, box, height=h, strength=7 * k, spec_power=50, spec_amount=0.95,
                       shade_mix=0.3, reflect=0.5, alpha=0.95)
        ang = math.radians(-a)
        along = (cv.x - c) * math.cos(ang) + (cv.y - c) * math.sin(ang)
        across = -(cv.x - c) * math.sin(ang) + (cv.y - c) * math.cos(ang)
        streak = m * (np.abs(across + 3.2 * k) < 1.0 * k) * (along < 3 * k) * (along > -13 * k)
        cv.light(S.blur_mask(streak, 0.5 * ss * k), (255, 255, 255), 0.7)
        cork = m * (along > 15 * k)
        cv.paint(cork, SAND_CORK, 0.95)
        paper = m * (np.abs(along + 6 * k) < 4 * k) * (np.abs(across) < 5 * k)
        cv.paint(paper, S.SAND_LIGHT, 0.55)
        dirty(m, 0.25)
    elif n == 4:   # a tyre
        cy = c + 1 * k
        outer = cv.sdf_ellipse(c, cy, 20 * k, 17 * k)
        inner = cv.sdf_ellipse(c, cy - 0.5 * k, 8.5 * k, 7 * k)
        m = cv.cover(np.maximum(outer, -inner))
        K.shadow_under(cv, m, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
        K.outline(cv, m, 1.0 * k, S.INK, 0.9)
        rr = np.hypot((cv.x - c) / 20, (cv.y - cy) / 17) * k
        h = np.sin(np.clip((rr - 0.43 * k) / (0.57 * k), 0, 1) * math.pi) * m
        rubber = ((110, 116, 128), (50, 54, 62), (14, 16, 22))
        K.paint_relief(cv, m, rubber, box, height=h, strength=9 * k, spec_power=18, spec_amount=0.35, shade_mix=0.4)
        ang = np.arctan2(cv.y - cy, cv.x - c)
        tread = (np.cos(ang * 18) > 0.55) * (rr > 0.86 * k) * m
        cv.paint(tread.astype(np.float32), (10, 12, 16), 0.7)
        rim = cv.cover(np.abs(cv.sdf_ellipse(c, cy - 0.5 * k, 9.5 * k, 8 * k)) - 0.8 * k)
        cv.paint(rim * m, STEEL[1], 0.5)
        dirty(m, 0.3)
    elif n == 5:   # a small rusty barrel
        pts = [(c - 14 * k, c - 18 * k), (c + 14 * k, c - 18 * k), (c + 16.5 * k, c), (c + 14 * k, c + 18 * k),
               (c - 14 * k, c + 18 * k), (c - 16.5 * k, c)]
        d = K.poly_sdf(cv, pts) - 1.5 * k
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.8 * k, 2.6 * k, 1.8 * k, 0.4)
        K.outline(cv, m, 1.0 * k, S.INK, 0.9)
        across = (cv.x - c) / (16 * k)
        h = np.sqrt(np.clip(1 - across ** 2, 0, 1)) * m
        K.paint_relief(cv, m, RUST, box, height=h, strength=9 * k, spec_power=16, spec_amount=0.35, shade_mix=0.35)
        for y in (-11, 0, 11):
            hoop = m * (np.abs(cv.y - (c + y * k)) < 1.6 * k)
            cv.paint(hoop, STEEL[2], 0.85)
            cv.light(hoop * (np.abs(cv.y - (c + y * k) + 0.6 * k) < 0.6 * k), STEEL[0], 0.35)
        sym = cv.cover(cv.sdf_circle(c, c - 5.5 * k, 3.2 * k))
        cv.paint(sym, S.GOLD, 0.7)
        cv.paint(cv.polygon([(c - 1.2 * k, c - 7 * k), (c + 1.2 * k, c - 7 * k), (c, c - 3.8 * k)]), S.INK, 0.8)
        drip = m * np.clip(1 - np.abs(cv.x - (c + 6 * k)) / (1.6 * k), 0, 1) * (cv.y > c - 16 * k) * (cv.y < c - 2 * k)
        cv.paint(drip, OIL[2], 0.7)
        dirty(m, 0.4)
    return cv.done()


SAND_CORK = (196, 150, 98)


# ---------------------------------------------------------------------------------------------- arrows

ARROW_DIRS = {1: 0, 2: 180, 3: 90, 4: 270, 5: 45, 6: 315, 7: 225, 8: 135}   # degrees, clockwise from right


def arrow(n, size=32, ss=4):
    cv = S.Canvas(size, size, ss)
    c = size / 2.0
    pts = [(-11, -3.6), (1.5, -3.6), (1.5, -9), (12, 0), (1.5, 9), (1.5, 3.6), (-11, 3.6)]
    pts = [(c + x, c + y) for x, y in pts]
    pts = K.rot(pts, c, c, ARROW_DIRS[n])
    d = K.poly_sdf(cv, pts) - 1.2
    m = cv.cover(d)
    cv.paint(S.blur_mask(S.dilate(m, 1.5 * ss), 2.0 * ss), S.TEAL_LIGHT, 0.5)
    K.shadow_under(cv, m, 1.2, 1.8, 1.2, 0.45)
    K.outline(cv, m, 1.3, S.INK, 0.95)
    h = np.clip(-d / 3.5, 0, 1) * m
    K.paint_relief(cv, m, ((255, 255, 255), S.GOLD_LIGHT, S.GOLD), (c - 12, c - 12, c + 12, c + 12), height=h,
                   strength=3.0, spec_power=20, spec_amount=0.5, rim=0.7, rim_colour=S.GOLD_DARK, shade_mix=0.5,
                   reflect=0.15)
    return cv.done()


# ---------------------------------------------------------------------------------------------- misc

def framed_cell():
    """One cell with the frame all around it (the win panel's tile base)."""
    lay = piece_for_neighbourhood({n: False for n in NAMES})
    base = S.new(PIECE, PIECE)
    S.over(base, cell(), PIECE_OFF - HALF, PIECE_OFF - HALF)
    # the lone cell's piece is cut from its own frame: every pixel of the frame belongs to it
    S.over(base, frame_layer({(0, 0)}, -PIECE_OFF, -PIECE_OFF, PIECE, PIECE))
    return base


def coin():
    n = 32
    cv = S.Canvas(n, n, 4)
    c = n / 2 - 0.5
    m = cv.circle(c, c, 13.5)
    K.shadow_under(cv, m, 1.2, 1.8, 1.2, 0.4)
    K.outline(cv, m, 0.9, S.GOLD_DARK, 0.95)
    q = np.clip(1 - ((cv.x - c) ** 2 + (cv.y - c) ** 2) / 13.5 ** 2, 0, 1)
    K.paint_relief(cv, m, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), (c - 13, c - 13, c + 13, c + 13), height=np.sqrt(q) ** 0.3 * m,
                   strength=4, spec_amount=0.6, shade_mix=0.5)
    ring = cv.cover(np.abs(cv.sdf_circle(c, c, 10.5)) - 0.6)
    cv.paint(ring, S.GOLD_DARK, 0.6)
    emb = S.item_mask(cv, 3, c, c - 0.5, 6.5)
    cv.paint(S.shift(emb, 2, 2), S.GOLD_DARK, 0.7)
    cv.paint(emb, S.GOLD_LIGHT, 0.9)
    K.gloss_dot(cv, m, c - 5, c - 6, 3.5, 1.8, 0.8)
    return cv.done()


# ---------------------------------------------------------------------------------------------- the set

SPARE_TYPES = (6, 8, 9, 12, 19, 20)


def item_picture(t):
    if 1 <= t <= 5:
        return colour_item(t, "spark" if t == 4 else None)
    if t == 11:
        return colour_item(4)
    if t == 7:
        return stone_item()
    if t == 10:
        return bomb_item()
    if 13 <= t <= 18:
        return trapped_item(t - 12)
    return empty_bubble()


def jobs():
    j = [("data/match3/item1-%d.png" % t, "item_picture", (t,)) for t in range(1, 21)]
    j += [("data/match3/cell.png", "cell", ()),
          ("data/match3/cellmask.png", "cellmask", ()),
          ("data/match3/cellglow.png", "cellglow", ()),
          ("data/match3/cellmark.png", "cellmark", ()),
          ("data/match3/shadow.png", "shadow", ()),
          ("data/match3/dirt.png", "dirt", ()),
          ("data/match3/oil.png", "oil", ()),
          ("data/match3/chain.png", "chain", ()),
          ("data/match3/border.png", "framed_cell", ()),
          ("data/game/coin.png", "coin", ())]
    j += [("data/match3/lava%d.png" % p, "lava", (p - 1,)) for p in range(1, 9)]
    j += [("data/match3/waste%d.png" % n, "waste", (n,)) for n in range(1, 6)]
    j += [("data/match3/arrow%d.png" % n, "arrow", (n,)) for n in range(1, 9)]
    j += [("data/match3/border%d.png" % k, "border_job", (k,)) for k in range(1, 25)]
    return j


def border_job(k):
    return piece_for_neighbourhood(canonical_neighbourhoods()[k])


def _run(job):
    rel, fname, args = job
    return rel, S.to_image(globals()[fname](*args))


def generate(ctx):
    todo = jobs()
    workers = min(4, os.cpu_count() or 1)
    try:
        with ProcessPoolExecutor(max_workers=workers) as ex:
            results = list(ex.map(_run, todo))
    except (OSError, RuntimeError):
        results = [_run(j) for j in todo]
    for rel, img in results:
        ctx.save_png(rel, img)
