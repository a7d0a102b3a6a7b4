"""Effect pictures: the glows, stars and debris the particles are drawn with, the bubble, the
fire strip, the bomb flare, the trophy glower, the dynamite stick and the oil splat.

The game draws particles untinted (only the fade tint applies), so every glow is a white-to-
transparent radial shape tinted in the picture.  One colour per index 1..9 across the three
numbered series glb, glo and star, so an effect keeps its hue whichever series draws it:
  1 orange (item 3, lava)      2 pink (item 1, ink)      3 teal (homing shots)
  4 yellow (item 2, dirt, zap) 5 green (item 5)          6 coral
  7 white (stones)             8 violet (oil)            9 blue (item 4, bombs)
Deliveries use the index of their item's colour (item 1 -> 2, 2 -> 4, 3 -> 1, 4 -> 9, 5 -> 5).

Sizes follow the drawing (all handles centred):
  glb1..9     40 x 40   soft blobs with a white core; drawn at 0.3 .. 2.4 (shots, trails, ink)
  glo1..9     64 x 64   broad halos; fading glows at 0.9 and 1.5 over a 48-pixel cell, pulses
  star1..9    40 x 40   five-point stars with a glow; falling stars at 0.1 .. 0.9, spinning
  dirt1..9    24 x 24   debris: 1 lava crust, 4 dirt clod, 7 stone chip, 8 oil drop, 9 chain link
                        (2, 3, 5, 6 are coral, sea glass, kelp and coral chips, never drawn)
  bubble      128 x 128 a clear bubble; background bubbles at up to 0.3, rising ones 0.05 .. 0.25
  fire        600 x 70  12 frames of 50 x 70 in one row; a flame rising from the bottom edge
                        (the game draws it 30 pixels above the lava cell's centre)
  bombflare   200 x 200 additive burst of rays, grows from 0.2 to 1.2 while it turns
  glower      320 x 320 golden rays behind the trophy of the level-won panel (drawn at 0.8)
  dynamite    64 x 64   an upright red stick with paper bands and a lit fuse
  oilsplat    64 x 40   a drop flying toward +x (the game turns it to its direction of motion)
"""
import math

import numpy as np

import style as S

SOURCES = []

# the board's own lava and oil colours (the tiles these effects come from)
LAVA_HOT = ((255, 246, 170), (255, 170, 40), (232, 78, 16))
LAVA_CRUST = ((120, 52, 40), (70, 24, 22), (34, 10, 14))
OIL = ((120, 96, 150), (40, 28, 58), (12, 8, 20))

WHITE = (255, 255, 255)


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# (light, mid, dark) of each effect colour 1..9
EFFECT_COLOURS = {
    1: S.ITEM_COLOURS[3],
    2: S.ITEM_COLOURS[1],
    3: (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK),
    4: S.ITEM_COLOURS[2],
    5: S.ITEM_COLOURS[5],
    6: (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK),
    7: ((255, 255, 255), S.STONE_LIGHT, S.STONE),
    8: (_mix(OIL[0], WHITE, 0.25), OIL[0], OIL[1]),
    9: S.ITEM_COLOURS[4],
}


# ------------------------------------------------------------------------------ helpers
def grid(size_w, size_h, ss):
    """Sample coordinates (pixel centres, in final pixels) of a size_w x size_h picture at ss x."""
    ys, xs = np.mgrid[0:size_h * ss, 0:size_w * ss].astype(np.float32)
    return (xs + 0.5) / ss, (ys + 0.5) / ss


def layer_from(colour, alpha):
    """A layer from an (h, w, 3) colour array in 0..1 (or one RGB colour) and an alpha array."""
    h, w = alpha.shape
    out = np.empty((h, w, 4), np.float32)
    if isinstance(colour, np.ndarray):
        out[..., :3] = colour
    else:
        out[..., :3] = S.rgb(colour)
    out[..., 3] = np.clip(alpha, 0, 1)
    return out


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


# ------------------------------------------------------------------------------ glows and stars
def glb(n):
    """A small soft blob: a white core melting into the colour, fading to nothing at the rim."""
    light, mid, _ = EFFECT_COLOURS[n]
    size, ss = 40, 4
    x, y = grid(size, size, ss)
    r = np.hypot(x - size / 2, y - size / 2) / (size / 2)
    a = np.clip(1 - r, 0, 1) ** 1.2
    a = np.maximum(a, np.clip(1 - r / 0.25, 0, 1))
    t = np.clip(r / 0.8, 0, 1)
    col = S.gradient_stops(t, [(0, WHITE), (0.25, light), (0.75, mid), (1, mid)])
    return S.resize(layer_from(col, a), size, size)


def glo(n):
    """A broad halo: soft all over, with a faint brighter ring about two thirds out."""
    light, mid, _ = EFFECT_COLOURS[n]
    size, ss = 64, 4
    x, y = grid(size, size, ss)
    r = np.hypot(x - size / 2, y - size / 2) / (size / 2)
    a = np.clip(1 - r, 0, 1) ** 1.25 * 0.8
    a += 0.45 * np.exp(-((r - 0.6) / 0.13) ** 2) * np.clip(1 - r, 0, 1)
    t = np.clip(r, 0, 1)
    col = S.gradient_stops(t, [(0, WHITE), (0.2, light), (0.55, mid), (1, mid)])
    return S.resize(layer_from(col, np.clip(a, 0, 1)), size, size)


def star(n):
    """A five-point star, white in the middle and coloured at the tips, over its own glow."""
    light, mid, dark = EFFECT_COLOURS[n]
    size = 40
    cv = S.Canvas(size, size, 4)
    c = size / 2
    halo = layer_from(np.broadcast_to(S.rgb(light), (cv.H, cv.W, 3)).copy(),
                      np.clip(1 - np.hypot(cv.x - c, cv.y - c) / (size / 2), 0, 1) ** 2.2 * 0.7)
    S.over(cv.layer, halo)
    m = cv.polygon(S.star_points(c, c + 0.6, 16.5, 7.0))
    rr = np.hypot(cv.x - c, cv.y - c) / 16.5
    cv.paint(m, S.gradient_stops(rr, [(0, WHITE), (0.35, light), (0.85, mid), (1, mid)]))
    rim = np.clip(m - S.erode(m, 1.0 * cv.ss), 0, 1)
    cv.paint(rim, dark, 0.55)
    hl = cv.cover(cv.sdf_ellipse(c - 3.5, c - 4.5, 2.6, 1.6)) * m
    cv.light(hl, WHITE, 0.8)
    return cv.done()


# ------------------------------------------------------------------------------ debris
def _chunk_points(rng, cx, cy, r, n, rough):
    pts = []
    base = rng.uniform(0, 2 * math.pi)
    for i in range(n):
        a = base + 2 * math.pi * i / n + rng.uniform(-0.25, 0.25) * (2 * math.pi / n)
        rr = r * (1 - rough * rng.uniform(0, 1))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.85))
    return pts


def _shade_chunk(cv, m, light, mid, dark, gloss=0.6):
    """Body lit from the top left, a darker rim of its own hue, a small highlight, a soft shadow."""
    sh = S.blur_mask(S.shift(m, cv.ss, int(1.5 * cv.ss)), cv.ss)
    cv.paint(sh, S.SHADOW, 0.3)
    t = np.clip(((cv.x - 4) * 0.6 + (cv.y - 4) * 0.8) / 22, 0, 1)
    cv.paint(m, S.gradient_stops(t, [(0, light), (0.5, mid), (1, dark)]))
    rim = np.clip(m - S.erode(m, 1.0 * cv.ss), 0, 1)
    cv.paint(rim, dark, 0.8)
    bb = S.bbox(m)
    if bb and gloss > 0:
        x0, y0 = bb[0] / cv.ss, bb[1] / cv.ss
        hl = cv.cover(cv.sdf_ellipse(x0 + 4.5, y0 + 3.5, 2.2, 1.3)) * S.erode(m, cv.ss)
        cv.light(hl, WHITE, gloss)


def dirt(n):
    size = 24
    cv = S.Canvas(size, size, 4)
    c = size / 2
    rng = np.random.default_rng(500 + n)
    if n == 1:
        # a crust of lava with glowing cracks
        m = cv.polygon(_chunk_points(rng, c, c, 9.5, 9, 0.3))
        _shade_chunk(cv, m, LAVA_CRUST[0], LAVA_CRUST[1], LAVA_CRUST[2], gloss=0.25)
        sk = cv.sketch()
        sk.line([(c - 6, c - 2), (c - 1, c + 1), (c + 2, c - 3), (c + 6, c - 1)], 1.1)
        sk.line([(c - 1, c + 1), (c + 1, c + 6)], 0.9)
        crack = sk.mask() * S.erode(m, 1.5 * cv.ss)
        cv.light(S.blur_mask(crack, 1.2 * cv.ss), LAVA_HOT[1], 0.9)
        cv.paint(crack, LAVA_HOT[0], 0.9)
    elif n == 4:
        # a clod of sandy dirt with darker grains
        m = cv.polygon(_chunk_points(rng, c, c, 9.5, 11, 0.25))
        _shade_chunk(cv, m, S.SAND, S.SAND_DARK, _mix(S.SAND_DARK, S.INK, 0.45), gloss=0.3)
        sk = cv.sketch()
        for _ in range(7):
            sk.circle(c + rng.uniform(-5, 5), c + rng.uniform(-4, 5), rng.uniform(0.6, 1.2))
        cv.paint(sk.mask() * m, _mix(S.SAND_DARK, S.INK, 0.5), 0.6)
    elif n == 7:
        # an angular stone chip
        m = cv.polygon(_chunk_points(rng, c, c, 10, 6, 0.35))
        _shade_chunk(cv, m, S.STONE_LIGHT, S.STONE, S.STONE_DARK, gloss=0.7)
        facet = cv.polygon([(c - 2, c - 6), (c + 5, c - 2), (c + 1, c + 1)])
        cv.light(facet * m, WHITE, 0.2)
    elif n == 8:
        # a glossy drop of oil
        m = np.maximum(cv.circle(c, c + 1.5, 7.5), cv.polygon([(c - 5.2, c - 2), (c, c - 10), (c + 5.2, c - 2)]))
        _shade_chunk(cv, m, OIL[0], OIL[1], OIL[2], gloss=0.0)
        hl = cv.cover(cv.sdf_ellipse(c - 2.6, c - 1.0, 1.6, 2.6)) * m
        cv.light(hl, WHITE, 0.85)
        cv.light(cv.cover(cv.sdf_circle(c + 3, c + 4.5, 0.9)) * m, WHITE, 0.4)
    elif n == 9:
        # a broken chain link: a thick steel arc
        d = np.abs(np.hypot((cv.x - c) / 1.0, (cv.y - c) / 0.72) - 7.0) - 2.1
        ring = cv.cover(d)
        gap = (np.arctan2(cv.y - c, cv.x - c) > 0.35) & (np.arctan2(cv.y - c, cv.x - c) < 1.45)
        m = ring * (~gap)
        _shade_chunk(cv, m, S.STONE_LIGHT, S.STONE, S.STONE_DARK, gloss=0.0)
        shine = np.clip(1 - np.abs(np.hypot(cv.x - c, (cv.y - c) / 0.72) - 6.3) / 0.9, 0, 1)
        cv.light(shine * m * (cv.y < c + 1), WHITE, 0.6)
    else:
        # chips of coral (2, 6), sea glass (3) and kelp (5)
        light, mid, dark = EFFECT_COLOURS[n]
        m = cv.polygon(_chunk_points(rng, c, c, 9, 7 if n != 5 else 5, 0.35))
        _shade_chunk(cv, m, light, mid, dark, gloss=0.6)
    return cv.done()


# ------------------------------------------------------------------------------ bubble
def bubble():
    """A clear bubble: faint inside, a bright thin skin, a window highlight at the top left."""
    size, ss = 128, 4
    x, y = grid(size, size, ss)
    c = size / 2
    R = size / 2 - 2
    r = np.hypot(x - c, y - c) / R
    inside = smoothstep(1.0, 0.985, r)
    # the skin shows more toward the rim (like a soap film seen edge on)
    film = np.clip(r, 0, 1) ** 3 * 0.55 + 0.06
    rim = np.exp(-((r - 0.955) / 0.035) ** 2)
    lit = np.clip(0.75 - ((x - c) + (y - c)) / (2.6 * R), 0.25, 1.0)
    a = np.clip(inside * film + rim * (0.55 + 0.45 * lit), 0, 1)
    col = S.gradient_stops(np.clip(r, 0, 1), [(0, S.SURFACE), (0.8, S.TEAL_LIGHT), (1, WHITE)])
    lay = layer_from(col, a)
    # window highlight and a small glint opposite
    hx, hy = c - 0.42 * R, c - 0.45 * R
    u, v = (x - hx) * 0.8 + (y - hy) * 0.6, -(x - hx) * 0.6 + (y - hy) * 0.8
    hl = smoothstep(1.0, 0.6, np.hypot(u / (0.27 * R), v / (0.13 * R)))
    glint = smoothstep(1.0, 0.3, np.hypot(x - (c + 0.5 * R), y - (c + 0.52 * R)) / (0.07 * R))
    spot = np.clip(hl * 0.95 + glint * 0.6, 0, 1)
    lay[..., :3] = lay[..., :3] * (1 - spot[..., None]) + spot[..., None]
    lay[..., 3] = np.maximum(lay[..., 3], spot)
    return S.resize(lay, size, size)


# ------------------------------------------------------------------------------ fire
def fire_frame(f):
    """Frame f of 12: three flame tongues over a glowing base, licking upward; the motion repeats
    every 12 frames, so the strip loops without a jump."""
    W, H, ss = 50, 70, 4
    x, y = grid(W, H, ss)
    ph = 2 * math.pi * f / 12.0
    t = np.clip((H - 3 - y) / (H - 8), 0, 1)          # 0 at the base, 1 at the top
    dens = np.zeros_like(x)
    tongues = [(0.0, 1.0, 15.5, 0.0), (-8.0, 0.72, 9.0, 2.1), (8.5, 0.8, 9.5, 4.2)]
    for ox, height, width, off in tongues:
        tt = np.clip(t / height, 0, 1.2)
        sway = (2.6 * np.sin(ph + off + tt * 4.0) + 1.4 * np.sin(2 * ph + off * 1.7 + tt * 7.0)) * tt
        w = width * (1 - np.clip(tt, 0, 1)) ** 0.8 * np.clip(tt * 5 + 0.45, 0, 1)
        # the tip flickers up and down a little
        w *= 1 + 0.12 * np.sin(3 * ph + off) * tt
        d = 1 - np.abs(x - W / 2 - ox - sway) / np.maximum(w, 1e-3)
        dens = np.maximum(dens, np.clip(d, 0, 1) * (tt <= 1.0))
    # rising ripples inside the flame
    ripple = 0.85 + 0.15 * np.sin(t * 18 - ph * 2 + np.sin(x * 0.35) * 1.5)
    heat = np.clip(dens ** 1.7 * ripple * (1.1 - 0.6 * t), 0, 1)
    a = smoothstep(0.02, 0.35, dens) * np.clip(1.1 - 0.5 * t, 0, 1)
    # a soft glow at the base
    base = np.exp(-(((x - W / 2) / 16) ** 2 + ((y - (H - 6)) / 6) ** 2))
    a = np.maximum(a, base * 0.55)
    heat = np.maximum(heat, base * 0.5)
    col = S.gradient_stops(heat, [(0, LAVA_HOT[2]), (0.35, LAVA_HOT[1]), (0.7, LAVA_HOT[0]), (1, WHITE)])
    return S.resize(layer_from(col, a), W, H)


def fire_strip():
    strip = S.new(600, 70)
    for f in range(12):
        S.over(strip, fire_frame(f), 50 * f, 0)
    return strip


# ------------------------------------------------------------------------------ flares
def bombflare():
    """A burst of light: a white core, a warm glow and eight long rays with eight short ones."""
    size, ss = 200, 2
    x, y = grid(size, size, ss)
    c = size / 2
    dx, dy = x - c, y - c
    r = np.hypot(dx, dy) / c
    ang = np.arctan2(dy, dx)
    glow = np.clip(1 - r, 0, 1) ** 2.4
    core = np.clip(1 - r / 0.16, 0, 1) ** 0.8
    rays = np.zeros_like(r)
    for k, (count, length, width) in enumerate([(8, 1.0, 0.05), (8, 0.62, 0.07)]):
        off = 0 if k == 0 else math.pi / 8
        dist = np.abs(((ang - off) * count / (2 * math.pi) + 0.5) % 1.0 - 0.5) * (2 * math.pi / count)
        across = dist * np.maximum(r, 0.02) * c
        rays = np.maximum(rays, np.exp(-(across / (width * c * (1 - 0.7 * np.clip(r / length, 0, 1)))) ** 2)
                          * np.clip(1 - r / length, 0, 1) ** 1.3)
    a = np.clip(np.maximum(np.maximum(glow, core), rays * 0.9), 0, 1)
    heat = np.clip(np.maximum(core, glow * 0.8 + rays * 0.5), 0, 1)
    col = S.gradient_stops(heat, [(0, S.GOLD), (0.45, S.GOLD_LIGHT), (1, WHITE)])
    return S.resize(layer_from(col, a), size, size)


def glower():
    """Twelve soft golden rays around a glow, for the trophy of the level-won panel."""
    size, ss = 320, 2
    x, y = grid(size, size, ss)
    c = size / 2
    dx, dy = x - c, y - c
    r = np.hypot(dx, dy) / c
    ang = np.arctan2(dy, dx)
    rays = (0.5 + 0.5 * np.cos(ang * 12)) ** 3
    fade = np.clip(1 - r, 0, 1) ** 1.3
    glow = np.clip(1 - r / 0.8, 0, 1) ** 1.6
    a = np.clip(rays * fade * 0.8 + glow * 0.75, 0, 0.95)
    t = np.clip(r * 1.2, 0, 1)
    col = S.gradient_stops(t, [(0, WHITE), (0.3, S.GOLD_LIGHT), (1, S.GOLD)])
    return S.resize(layer_from(col, a), size, size)


# ------------------------------------------------------------------------------ dynamite and oil
def dynamite():
    size = 64
    cv = S.Canvas(size, size, 4)
    cx, top, bottom, half = 32.0, 20.0, 58.0, 8.0
    body = cv.round_rect(cx - half, top, cx + half, bottom, 4.0)
    sh = S.blur_mask(S.shift(body, 2 * cv.ss, 3 * cv.ss), 2 * cv.ss)
    cv.paint(sh, S.SHADOW, 0.3)
    # a round stick: light a little left of its middle, dark at both sides
    u = (cv.x - (cx - half)) / (2 * half)
    shade = np.clip(1 - np.abs(u - 0.35) * 1.9, 0, 1)
    cv.paint(body, S.gradient_stops(shade, [(0, S.CORAL_DARK), (0.55, S.CORAL), (1, S.CORAL_LIGHT)]))
    for by in (27.0, 49.0):
        band = cv.round_rect(cx - half - 0.4, by - 2.6, cx + half + 0.4, by + 2.6, 1.2) * body
        cv.paint(band, S.gradient_stops(shade, [(0, S.SAND_DARK), (0.6, S.SAND), (1, S.SAND_LIGHT)]))
    rim = np.clip(body - S.erode(body, 1.1 * cv.ss), 0, 1)
    cv.paint(rim, _mix(S.CORAL_DARK, S.INK, 0.4), 0.9)
    # the cap and the fuse with its spark
    cap = cv.ellipse(cx, top + 1.2, half - 1.0, 2.0)
    cv.paint(cap, _mix(S.CORAL_DARK, S.INK, 0.3))
    fuse = cv.line([(cx, top + 1), (cx + 1.5, 14), (cx + 5.5, 10), (cx + 8.5, 8.5)], 1.8)
    cv.paint(fuse, S.SAND_DARK)
    sx, sy = cx + 9.5, 8.0
    g = np.clip(1 - np.hypot(cv.x - sx, cv.y - sy) / 8.0, 0, 1) ** 1.6
    cv.paint(g, S.GOLD, 0.9)
    sp = cv.polygon(S.star_points(sx, sy, 5.5, 2.0, n=4, rot=-45))
    cv.paint(sp, S.GOLD_LIGHT)
    cv.paint(cv.circle(sx, sy, 1.6), WHITE)
    hl = cv.cover(cv.sdf_ellipse(cx - 3.0, 38.0, 1.3, 7.0)) * body
    cv.light(hl, WHITE, 0.5)
    return cv.done()


def oilsplat():
    """A drop of oil flying to the right: a round head and a tail that thins out behind it."""
    W, H = 64, 40
    cv = S.Canvas(W, H, 4)
    hx, hy, hr = 43.0, 20.0, 11.0
    pts = [(hx, hy - hr)]
    for i in range(1, 25):
        t = i / 24.0
        xx = hx - t * 38
        pts.append((xx, hy - hr * (1 - t) ** 1.4 + 1.2 * math.sin(t * 7)))
    for i in range(24, 0, -1):
        t = i / 24.0
        xx = hx - t * 38
        pts.append((xx, hy + hr * (1 - t) ** 1.4 * 0.9 + 1.2 * math.sin(t * 7)))
    pts.append((hx, hy + hr))
    m = np.maximum(cv.circle(hx, hy, hr), cv.polygon(pts))
    # two droplets trailing behind
    m = np.maximum(m, cv.circle(8.0, 21.5, 2.3))
    m = np.maximum(m, cv.circle(14.5, 13.5, 1.6))
    sh = S.blur_mask(S.shift(m, cv.ss, 2 * cv.ss), 1.5 * cv.ss)
    cv.paint(sh, S.SHADOW, 0.3)
    t = np.clip((cv.y - (hy - hr)) / (2 * hr), 0, 1)
    cv.paint(m, S.gradient_stops(t, [(0, OIL[0]), (0.45, OIL[1]), (1, OIL[2])]))
    rim = np.clip(m - S.erode(m, 1.0 * cv.ss), 0, 1)
    cv.paint(rim, OIL[2], 0.8)
    # an oily sheen: a bright streak on the head and a thin one along the tail
    hl = cv.cover(cv.sdf_ellipse(hx - 3.0, hy - 5.5, 4.5, 2.0)) * m
    cv.light(hl, WHITE, 0.75)
    streak = cv.line([(hx - 10, hy - 5.0), (hx - 24, hy - 3.0)], 1.0) * m
    cv.light(streak, OIL[0], 0.5)
    return cv.done()


# ------------------------------------------------------------------------------ all
def pictures():
    """(path, layer) of every effect picture."""
    out = [
        ("data/effects/glower.png", glower()),
        ("data/effects/bombflare.png", bombflare()),
        ("data/effects/bubble.png", bubble()),
        ("data/effects/dynamite.png", dynamite()),
        ("data/effects/oilsplat.png", oilsplat()),
        ("data/effects/fire.png", fire_strip()),
    ]
    for n in range(1, 10):
        out.append(("data/effects/glb%d.png" % n, glb(n)))
        out.append(("data/effects/glo%d.png" % n, glo(n)))
        out.append(("data/effects/dirt%d.png" % n, dirt(n)))
        out.append(("data/effects/star%d.png" % n, star(n)))
    return out


def generate(ctx):
    for path, layer in pictures():
        ctx.save_png(path, S.to_image(layer))
