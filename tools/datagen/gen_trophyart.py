"""The win panel's star and trophy pictures, all centred.

  data/game/star1..4.png      64 x 64: 1 an empty star (a dark socket), 2 an earned star (gold),
                              3 the star of a three-star result (gold with a glow and sparkle),
                              4 a silver star (not drawn by the game)
  data/trophies/t1..t20.png   128 x 128: trophy medals, each with its own undersea emblem on an
                              enamel disc inside a bronze, silver or gold rim (the trophy room
                              draws them at (x, y - 70) over a small panel; the win panel at 1)
"""
import math

import numpy as np

import boardkit as K
import gen_board as B
import common
import style as S

SOURCES = ["boardkit.py", "gen_board.py"]

GOLD = (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)
SILVER = ((250, 252, 255), (178, 190, 206), (86, 98, 120))
BRONZE = ((255, 204, 160), (200, 120, 64), (110, 56, 24))
WHITE = ((255, 255, 255), (226, 238, 248), (130, 150, 176))


# ---------------------------------------------------------------------------------------------- stars

def star(n):
    size = 64
    cv = S.Canvas(size, size, 4)
    c = size / 2.0
    r = 26.0
    pts = S.star_points(c, c + 1.5, r, r * 0.5)
    d = K.poly_sdf(cv, pts) - 2.0
    m = cv.cover(d)
    if n == 1:
        # the empty socket: a sunken dark star with a light rim
        cv.paint(S.dilate(m, 1.2 * cv.ss), S.INK, 0.6)
        cv.paint(m, S.WELL, 0.8)
        inner = cv.cover(d + 2.0)
        cv.paint(np.clip(m - S.shift(inner, 4, 6), 0, 1), S.SHADOW, 0.5)
        ring = np.clip(m - S.erode(m, 1.6 * cv.ss), 0, 1)
        lit_ring = np.clip(1.2 - (cv.x + cv.y) / size, 0.35, 1)
        cv.paint(ring * lit_ring, S.PANEL_RIM, 0.8)
        return cv.done()
    cols = SILVER if n == 4 else GOLD
    if n == 3:
        glow = np.clip(1 - np.hypot(cv.x - c, cv.y - c - 1) / 31.5, 0, 1) ** 1.1
        halo = K.fblur(S.dilate(m, 2.5 * cv.ss), 3.0 * cv.ss)
        cv.paint(np.clip(glow * 0.7 + halo * 0.6, 0, 1), (255, 224, 110), 0.85)
    K.shadow_under(cv, m, 1.8, 2.6, 1.8, 0.4)
    K.outline(cv, m, 1.2, S.INK if n != 3 else (150, 70, 0), 0.9)
    h = np.clip(-d / (r * 0.42), 0, 1) * m
    K.paint_relief(cv, m, cols, (c - r, c - r, c + r, c + r), height=h, strength=r * 0.55, spec_power=18,
                   spec_amount=0.6, shade_mix=0.3, reflect=0.2)
    K.gloss_dot(cv, m, c - r * 0.28, c - r * 0.3, r * 0.2, r * 0.12, 0.85)
    if n == 3:
        rim = np.clip(m - S.erode(m, 1.6 * cv.ss), 0, 1) * np.clip(1.3 - (cv.x + cv.y) / size, 0, 1)
        cv.light(rim, (255, 255, 255), 0.6)
        sk = cv.sketch()
        for x, y, s in ((c + 14, c - 15, 6.0), (c - 17, c + 10, 3.8)):
            for a in (0, 90, 180, 270):
                ra = math.radians(a)
                sk.polygon([(x + math.cos(ra) * s, y + math.sin(ra) * s), (x + math.cos(ra + 0.8) * s * 0.2,
                            y + math.sin(ra + 0.8) * s * 0.2), (x, y), (x + math.cos(ra - 0.8) * s * 0.2,
                                                                        y + math.sin(ra - 0.8) * s * 0.2)])
        sp = sk.mask()
        cv.light(S.blur_mask(sp, 1.2 * cv.ss), (255, 240, 170), 0.8)
        cv.light(sp, (255, 255, 255), 1.0)
    return cv.done()


# ---------------------------------------------------------------------------------------------- medals

TROPHIES = {
    # t: (rim metal, enamel (light, dark), emblem)
    1: (BRONZE, ((60, 170, 190), (12, 70, 110)), "compass"),
    2: (GOLD, ((120, 90, 200), (40, 20, 96)), "pearls"),
    3: (BRONZE, ((214, 170, 110), (120, 80, 40)), "spade"),
    4: (BRONZE, ((255, 140, 120), (170, 40, 60)), "starfish"),
    5: (SILVER, ((90, 200, 220), (16, 90, 130)), "fins"),
    6: (SILVER, ((236, 120, 190), (120, 30, 96)), "necklace"),
    7: (BRONZE, ((110, 170, 230), (20, 60, 130)), "hourglass"),
    8: (SILVER, ((70, 130, 190), (10, 40, 90)), "helmet"),
    9: (GOLD, ((90, 150, 230), (16, 40, 120)), "lightningeel"),
    10: (SILVER, ((190, 160, 110), (100, 70, 40)), "clam"),
    11: (SILVER, ((200, 90, 70), (96, 20, 30)), "mines"),
    12: (GOLD, ((120, 210, 130), (20, 100, 60)), "cleandrop"),
    13: (GOLD, ((255, 140, 60), (140, 30, 20)), "volcano"),
    14: (GOLD, ((80, 200, 230), (10, 80, 140)), "school"),
    15: (GOLD, ((200, 230, 90), (70, 110, 20)), "eel"),
    16: (GOLD, ((170, 180, 200), (60, 66, 90)), "brokenchain"),
    17: (GOLD, ((255, 180, 80), (170, 80, 10)), "puffer"),
    18: (SILVER, ((120, 120, 220), (30, 30, 110)), "twostars"),
    19: (GOLD, ((230, 80, 120), (110, 10, 60)), "crown"),
    20: (GOLD, ((40, 190, 190), (4, 60, 80)), "trident"),
}


def emblem_paint(cv, m, cols=GOLD, bevel=3.0, strength=4.0, spec=0.7, outline_px=1.1, shadow=True):
    if shadow:
        K.shadow_under(cv, m, 1.6, 2.4, 1.6, 0.45)
    K.outline(cv, m, outline_px, S.INK, 0.9)
    K.paint_relief(cv, m, cols, _box(cv, m), bevel=bevel, strength=strength, spec_amount=spec, rim=0.7, shade_mix=0.45, reflect=0.2)


def _box(cv, m):
    bb = S.bbox(m, 0.5)
    if bb is None:
        return (0, 0, cv.w, cv.h)
    return (bb[0] / cv.ss, bb[1] / cv.ss, bb[2] / cv.ss, bb[3] / cv.ss)


def medal(t):
    size = 128
    ss = 4
    cv = S.Canvas(size, size, ss)
    c = size / 2.0
    metal, (en_light, en_dark), emblem = TROPHIES[t]
    R = 54.0
    disc = cv.circle(c, c, R)
    K.shadow_under(cv, disc, 2.5, 3.5, 3.0, 0.45)
    K.outline(cv, disc, 1.2, S.INK, 0.95)
    # the metal rim: a rounded ring, lit from the top left
    rr = np.hypot(cv.x - c, cv.y - c)
    prof = np.clip((rr - (R - 9)) / 9.0, 0, 1)
    h = np.sin(prof * math.pi) * disc
    K.paint_relief(cv, disc, metal, (c - R, c - R, c + R, c + R), height=h, strength=7, spec_power=24,
                   spec_amount=0.7, rim=0.8, shade_mix=0.4, reflect=0.25)
    # notches around the rim
    ang = np.arctan2(cv.y - c, cv.x - c)
    notch = (np.cos(ang * 36) > 0.7) * (rr > R - 3.5) * disc
    cv.paint(notch.astype(np.float32), metal[2], 0.35)
    # the enamel disc, sunken, with caustic light
    er = R - 9.5
    en = cv.circle(c, c, er)
    cv.paint(en, S.vgradient(cv, c - er, c + er, [(0, en_light), (1, en_dark)]))
    caus = S.caustics(cv.W, cv.H, 100 + t, cell=30 * ss)
    cv.light(caus * en * np.clip(1.1 - (cv.y - (c - er)) / (2 * er), 0, 1), (255, 255, 255), 0.16)
    inner_sh = np.clip(en - S.shift(S.erode(en, 1.0 * ss), int(2 * ss), int(3 * ss)), 0, 1)
    cv.paint(inner_sh, S.SHADOW, 0.5)
    cv.paint(np.clip(en - S.erode(en, 0.9 * ss), 0, 1), metal[2], 0.8)
    sub = S.Canvas(size, size, ss)
    globals()["em_" + emblem](sub, c, c + 1, 30.0)
    S.over(cv.layer, sub.layer)
    # glass gloss over the whole medal
    gl = cv.ellipse(c - 8, c - 26, 34, 16) * en
    cv.light(S.blur_mask(gl, 3 * ss) * np.clip((c - cv.y) / 30, 0, 1), (255, 255, 255), 0.22)
    return cv.done()


# ---------------------------------------------------------------------------------------------- emblems
# each draws into cv around (c, y) with a radius of about s

def em_compass(cv, c, y, s):
    back = cv.circle(c, y, s * 0.62)
    emblem_paint(cv, back, WHITE, bevel=2, strength=2, spec=0.4)
    ring = cv.cover(np.abs(cv.sdf_circle(c, y, s * 0.52)) - 0.7)
    cv.paint(ring, S.INK, 0.5)
    sk = cv.sketch()
    for a in range(0, 360, 90):
        ra = math.radians(a - 90)
        sk.polygon([(c + math.cos(ra) * s * 0.95, y + math.sin(ra) * s * 0.95),
                    (c + math.cos(ra + 0.5) * s * 0.22, y + math.sin(ra + 0.5) * s * 0.22), (c, y),
                    (c + math.cos(ra - 0.5) * s * 0.22, y + math.sin(ra - 0.5) * s * 0.22)])
    small = cv.sketch()
    for a in range(45, 360, 90):
        ra = math.radians(a - 90)
        small.polygon([(c + math.cos(ra) * s * 0.62, y + math.sin(ra) * s * 0.62),
                       (c + math.cos(ra + 0.6) * s * 0.16, y + math.sin(ra + 0.6) * s * 0.16), (c, y),
                       (c + math.cos(ra - 0.6) * s * 0.16, y + math.sin(ra - 0.6) * s * 0.16)])
    emblem_paint(cv, small.mask(), SILVER, bevel=1.5, strength=2, shadow=False)
    m = sk.mask()
    emblem_paint(cv, m, GOLD, bevel=2, strength=3)
    north = cv.polygon([(c, y - s * 0.95), (c + s * 0.11, y - s * 0.2), (c - s * 0.11, y - s * 0.2)])
    cv.paint(north * m, S.CORAL, 0.85)
    cv.paint(cv.circle(c, y, s * 0.08), S.INK)


def em_pearls(cv, c, y, s):
    for i in range(6):
        a = math.radians(-90 + i * 60)
        x, yy = c + math.cos(a) * s * 0.6, y + math.sin(a) * s * 0.6
        col = S.ITEM_COLOURS[i + 1] if i < 5 else (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK)
        p = cv.circle(x, yy, s * 0.27)
        K.shadow_under(cv, p, 1.2, 1.8, 1.2, 0.4)
        K.outline(cv, p, 0.9, S.INK, 0.85)
        q = np.clip(1 - ((cv.x - x) ** 2 + (cv.y - yy) ** 2) / (s * 0.27) ** 2, 0, 1)
        K.paint_relief(cv, p, col, (x - 8, yy - 8, x + 8, yy + 8), height=np.sqrt(q) * p, strength=s * 0.24,
                       spec_amount=0.9, spec_power=40, shade_mix=0.35)
    centre = cv.circle(c, y, s * 0.22)
    emblem_paint(cv, centre, GOLD, bevel=2, strength=3)


def em_spade(cv, c, y, s):
    handle = cv.round_rect(c - s * 0.09, y - s * 0.95, c + s * 0.09, y + s * 0.1, s * 0.05)
    grip = cv.cover(np.abs(cv.sdf_ellipse(c, y - s * 0.95, s * 0.24, s * 0.14)) - s * 0.06)
    wood = ((236, 190, 130), (178, 120, 60), (96, 56, 24))
    emblem_paint(cv, np.maximum(handle, grip), wood, bevel=1.5, strength=2)
    blade = cv.cover(K.poly_sdf(cv, [(c - s * 0.42, y - s * 0.02), (c + s * 0.42, y - s * 0.02), (c + s * 0.4, y + s * 0.5),
                                     (c, y + s * 0.95), (c - s * 0.4, y + s * 0.5)]) - 1.5)
    emblem_paint(cv, blade, SILVER, bevel=3, strength=4)
    sand = cv.sketch()
    for x, yy, r in ((-0.7, 0.75, 0.09), (0.65, 0.8, 0.07), (0.75, 0.55, 0.05), (-0.62, 0.5, 0.06)):
        sand.circle(c + x * s, y + yy * s, r * s)
    emblem_paint(cv, sand.mask(), (S.SAND_LIGHT, S.SAND, S.SAND_DARK), bevel=1, strength=1.5, shadow=False)


def _starfish_mask(cv, cx, cy, r):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return cv.cover(K.poly_sdf(cv, pts) - r * 0.12)


def em_starfish(cv, c, y, s):
    m = _starfish_mask(cv, c, y + s * 0.05, s * 0.95)
    emblem_paint(cv, m, (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK), bevel=5, strength=5)
    dots = cv.sketch()
    for i in range(5):
        a = math.radians(-90 + i * 72)
        for f in (0.3, 0.5, 0.68):
            dots.circle(c + math.cos(a) * s * f, y + s * 0.05 + math.sin(a) * s * f, s * 0.05)
    cv.light(dots.mask() * m, (255, 240, 230), 0.8)


def em_fins(cv, c, y, s):
    for sgn, dx in ((-1, -0.32), (1, 0.32)):
        pts = [(c + dx * s - s * 0.16, y - s * 0.75), (c + dx * s + s * 0.16, y - s * 0.75),
               (c + dx * s + s * 0.34, y + s * 0.85), (c + dx * s - s * 0.34, y + s * 0.85)]
        pts = K.rot(pts, c + dx * s, y, sgn * 10)
        m = cv.cover(K.poly_sdf(cv, pts) - s * 0.08)
        emblem_paint(cv, m, ((255, 236, 140), (250, 190, 40), (170, 100, 0)), bevel=3, strength=3)
        ribs = cv.sketch()
        for f in (-0.18, 0.0, 0.18):
            ribs.line(K.rot([(c + dx * s + f * s * 0.8, y - s * 0.2), (c + dx * s + f * s * 1.4, y + s * 0.75)],
                            c + dx * s, y, sgn * 10), 1.2)
        cv.paint(ribs.mask() * m, (170, 100, 0), 0.5)
        strap = cv.cover(K.poly_sdf(cv, K.rot([(c + dx * s - s * 0.2, y - s * 0.5), (c + dx * s + s * 0.2, y - s * 0.5),
                                                 (c + dx * s + s * 0.2, y - s * 0.32), (c + dx * s - s * 0.2, y - s * 0.32)],
                                                c + dx * s, y, sgn * 10)))
        cv.paint(strap * m, S.INK, 0.7)


def em_necklace(cv, c, y, s):
    for i in range(10):
        a = math.radians(200 - i * 22)
        x, yy = c + math.cos(a) * s * 0.75, y - s * 0.1 - math.sin(a) * s * 0.7
        p = cv.circle(x, yy, s * 0.15)
        K.outline(cv, p, 0.8, S.INK, 0.8)
        q = np.clip(1 - ((cv.x - x) ** 2 + (cv.y - yy) ** 2) / (s * 0.15) ** 2, 0, 1)
        K.paint_relief(cv, p, ((255, 250, 245), (232, 222, 226), (150, 130, 150)), (x - 5, yy - 5, x + 5, yy + 5),
                       height=np.sqrt(q) * p, strength=4, spec_amount=0.9, spec_power=40, shade_mix=0.3)
    big = cv.circle(c, y + s * 0.58, s * 0.26)
    K.shadow_under(cv, big, 1.4, 2.0, 1.4, 0.4)
    K.outline(cv, big, 0.9, S.INK, 0.85)
    q = np.clip(1 - ((cv.x - c) ** 2 + (cv.y - y - s * 0.58) ** 2) / (s * 0.26) ** 2, 0, 1)
    K.paint_relief(cv, big, S.ITEM_COLOURS[1], (c - 8, y, c + 8, y + s), height=np.sqrt(q) * big, strength=7,
                   spec_amount=0.9, spec_power=40, shade_mix=0.3)


def em_hourglass(cv, c, y, s):
    frame_t = cv.round_rect(c - s * 0.62, y - s * 0.95, c + s * 0.62, y - s * 0.75, s * 0.06)
    frame_b = cv.round_rect(c - s * 0.62, y + s * 0.75, c + s * 0.62, y + s * 0.95, s * 0.06)
    posts = np.maximum(cv.round_rect(c - s * 0.56, y - s * 0.8, c - s * 0.46, y + s * 0.8, 1),
                       cv.round_rect(c + s * 0.46, y - s * 0.8, c + s * 0.56, y + s * 0.8, 1))
    wood = ((236, 190, 130), (178, 120, 60), (96, 56, 24))
    glass_pts = [(c - s * 0.38, y - s * 0.75), (c + s * 0.38, y - s * 0.75), (c + s * 0.06, y), (c + s * 0.38, y + s * 0.75),
                 (c - s * 0.38, y + s * 0.75), (c - s * 0.06, y)]
    gl = cv.cover(K.poly_sdf(cv, glass_pts) - s * 0.06)
    K.outline(cv, gl, 0.9, S.INK, 0.8)
    cv.paint(gl, (220, 245, 255), 0.6)
    sand_top = gl * (cv.y > y - s * 0.35) * (cv.y < y)
    sand_bot = gl * (cv.y > y + s * 0.45)
    pile = gl * (cv.y > y + s * 0.2) * (np.abs(cv.x - c) < (cv.y - (y + s * 0.2)) * 1.4)
    stream = gl * (np.abs(cv.x - c) < 0.7) * (cv.y > y) * (cv.y < y + s * 0.5)
    sand = np.maximum.reduce([sand_top, sand_bot, pile, stream])
    cv.paint(sand, S.vgradient(cv, y - s, y + s, [(0, S.SAND_LIGHT), (1, S.SAND_DARK)]))
    cv.light(cv.ellipse(c - s * 0.2, y - s * 0.5, s * 0.06, s * 0.16) * gl, (255, 255, 255), 0.8)
    emblem_paint(cv, np.maximum.reduce([frame_t, frame_b, posts]), wood, bevel=1.5, strength=2)


def em_helmet(cv, c, y, s):
    dome = cv.circle(c, y - s * 0.08, s * 0.72)
    collar = cv.round_rect(c - s * 0.78, y + s * 0.5, c + s * 0.78, y + s * 0.9, s * 0.15)
    emblem_paint(cv, np.maximum(dome, collar), BRONZE, bevel=5, strength=6)
    for dx, dy, r in ((0, -0.08, 0.36), (-0.5, 0.02, 0.15), (0.5, 0.02, 0.15)):
        win = cv.circle(c + dx * s, y + dy * s, r * s)
        ring = cv.circle(c + dx * s, y + dy * s, r * s + 2.2)
        K.paint_relief(cv, ring, SILVER, (c - s, y - s, c + s, y + s), bevel=1.5, strength=2, spec_amount=0.6)
        cv.paint(win, S.vgradient(cv, y - s * 0.5, y + s * 0.3, [(0, (120, 220, 240)), (1, (10, 60, 100))]))
        cv.light(cv.ellipse(c + dx * s - r * s * 0.35, y + dy * s - r * s * 0.4, r * s * 0.35, r * s * 0.2) * win,
                 (255, 255, 255), 0.85)
    bolts = cv.sketch()
    for i in range(7):
        bolts.circle(c - s * 0.6 + i * s * 0.2, y + s * 0.7, s * 0.045)
    cv.light(bolts.mask(), SILVER[0], 0.8)


def em_sailfish(cv, c, y, s):
    body = cv.cover(K.poly_sdf(cv, K.ellipse_pts(c - s * 0.05, y + s * 0.2, s * 0.62, s * 0.2, 40, -12)))
    bill = cv.line([(c + s * 0.5, y + s * 0.05), (c + s * 0.98, y - s * 0.12)], s * 0.07)
    sail = cv.cover(K.poly_sdf(cv, [(c - s * 0.45, y + s * 0.12), (c - s * 0.3, y - s * 0.78), (c + s * 0.05, y - s * 0.62),
                                    (c + s * 0.32, y + s * 0.05)]) - 1)
    tail = cv.polygon([(c - s * 0.58, y + s * 0.3), (c - s * 0.98, y - s * 0.05), (c - s * 0.85, y + s * 0.35),
                       (c - s * 0.98, y + s * 0.72)])
    fishc = ((190, 230, 255), (60, 130, 220), (14, 40, 120))
    emblem_paint(cv, sail, ((190, 170, 255), (110, 90, 220), (40, 30, 120)), bevel=2, strength=2)
    emblem_paint(cv, np.maximum.reduce([body, bill, tail]), fishc, bevel=3, strength=4)
    cv.paint(cv.circle(c + s * 0.38, y + s * 0.1, s * 0.06), S.INK)
    # speed lines
    sk = cv.sketch()
    for dy, ln in ((-0.05, 0.25), (0.35, 0.35), (0.6, 0.2)):
        sk.line([(c - s * 1.0, y + dy * s + 6), (c - s * (1.0 - ln), y + dy * s + 6)], 1.6)
    cv.paint(sk.mask(), (255, 255, 255), 0.7)


def em_lightningeel(cv, c, y, s):
    """A moray-like eel swimming in an S across the medal, a lightning bolt crackling over it."""
    n = 48
    mid = []
    for i in range(n + 1):
        t = i / n
        mid.append((c - s * 0.95 + s * 1.75 * t, y + s * 0.18 + s * 0.34 * math.sin(t * math.pi * 1.7 + 0.5)))
    def width(t):   # half width: a thin tail, a round body, a blunt head
        return s * (0.04 + 0.21 * math.sin(min(t, 0.92) / 0.92 * math.pi * 0.5) ** 0.8)
    left, right = [], []
    for i, (x, yy) in enumerate(mid):
        x0, y0 = mid[max(i - 1, 0)]
        x1, y1 = mid[min(i + 1, n)]
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        w = width(i / n)
        left.append((x + nx * w, yy + ny * w))
        right.append((x - nx * w, yy - ny * w))
    hx, hy = mid[-1]
    body = np.maximum(cv.polygon(left + right[::-1]), cv.ellipse(hx, hy, s * 0.26, s * 0.2))
    fin = cv.polygon([p for p in left[8:-6]] + [(x, yy - s * 0.09) for x, yy in left[8:-6]][::-1])
    eelc = ((232, 246, 140), (170, 204, 50), (70, 100, 16))
    emblem_paint(cv, np.maximum(body, fin * 0.0), eelc, bevel=3, strength=4)
    fin_only = np.clip(fin - body, 0, 1)
    emblem_paint(cv, fin_only, ((255, 236, 150), (236, 180, 60), (130, 80, 10)), bevel=1.5, strength=2, shadow=False,
                 outline_px=0.8)
    # belly band, eye and mouth
    band = cv.polygon([(x, yy + width(i / n) * 0.35) for i, (x, yy) in enumerate(mid[6:-2], 6)] +
                      [(x, yy + width(i / n) * 0.85) for i, (x, yy) in list(enumerate(mid[6:-2], 6))[::-1]])
    cv.paint(band * body, (250, 252, 210), 0.55)
    cv.paint(cv.circle(hx + s * 0.06, hy - s * 0.06, s * 0.075), (255, 255, 255))
    cv.paint(cv.circle(hx + s * 0.08, hy - s * 0.06, s * 0.045), S.INK)
    cv.light(cv.circle(hx + s * 0.065, hy - s * 0.08, s * 0.018), (255, 255, 255), 1.0)
    sk = cv.sketch()
    sk.line([(hx + s * 0.08, hy + s * 0.07), (hx + s * 0.2, hy + s * 0.04)], 1.3)
    cv.paint(sk.mask(), S.INK, 0.8)
    # the bolt
    bx, by = c + s * 0.12, y - s * 0.55
    bolt = cv.polygon([(bx - s * 0.05, by - s * 0.38), (bx + s * 0.2, by - s * 0.38), (bx + s * 0.06, by - s * 0.08),
                       (bx + s * 0.22, by - s * 0.08), (bx - s * 0.14, by + s * 0.36), (bx - s * 0.02, by + s * 0.02),
                       (bx - s * 0.17, by + s * 0.02)])
    emblem_paint(cv, bolt, GOLD, bevel=1.5, strength=3)
    sparks = cv.sketch()
    for a, r0, r1 in ((200, 0.3, 0.45), (330, 0.28, 0.42), (20, 0.3, 0.44)):
        ra = math.radians(a)
        sparks.line([(bx + math.cos(ra) * s * r0, by + math.sin(ra) * s * r0),
                     (bx + math.cos(ra) * s * r1, by + math.sin(ra) * s * r1)], 1.4)
    cv.light(sparks.mask(), (255, 246, 170), 1.0)


def em_clam(cv, c, y, s):
    lower = cv.cover(np.maximum(cv.sdf_ellipse(c, y + s * 0.2, s * 0.85, s * 0.55), -(cv.y - (y + s * 0.15))))
    upper = S.item_mask(cv, 3, c, y - s * 0.35, s * 0.62)
    pearl = cv.circle(c, y + s * 0.12, s * 0.26)
    emblem_paint(cv, lower, (S.SAND_LIGHT, S.SAND, S.SAND_DARK), bevel=3, strength=3)
    emblem_paint(cv, upper, (S.SAND_LIGHT, S.SAND, S.SAND_DARK), bevel=3, strength=4)
    K.outline(cv, pearl, 0.9, S.INK, 0.8)
    q = np.clip(1 - ((cv.x - c) ** 2 + (cv.y - y - s * 0.12) ** 2) / (s * 0.26) ** 2, 0, 1)
    K.paint_relief(cv, pearl, ((255, 255, 255), (236, 232, 240), (160, 150, 176)), (c - 8, y - 8, c + 8, y + 8),
                   height=np.sqrt(q) * pearl, strength=7, spec_amount=1.0, spec_power=40, shade_mix=0.3)
    sk = cv.sketch()
    for x, yy, r in ((-0.75, -0.65, 0.12), (0.72, -0.5, 0.09), (0.85, -0.8, 0.06)):
        for a in (0, 90, 180, 270):
            ra = math.radians(a)
            sk.polygon([(c + x * s + math.cos(ra) * r * s, y + yy * s + math.sin(ra) * r * s), (c + x * s, y + yy * s),
                        (c + x * s + math.cos(ra + 1.2) * r * s * 0.25, y + yy * s + math.sin(ra + 1.2) * r * s * 0.25)])
    cv.light(sk.mask(), (255, 255, 255), 1.0)


def _mine(cv, x, y, r):
    horns = np.zeros((cv.H, cv.W), np.float32)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        horns = np.maximum(horns, cv.line([(x, y), (x + math.cos(a) * r * 1.3, y + math.sin(a) * r * 1.3)], r * 0.28))
        horns = np.maximum(horns, cv.circle(x + math.cos(a) * r * 1.3, y + math.sin(a) * r * 1.3, r * 0.2))
    body = cv.circle(x, y, r)
    emblem_paint(cv, horns, GOLD, bevel=1.5, strength=2)
    K.outline(cv, body, 1.0, S.INK, 0.9)
    q = np.clip(1 - ((cv.x - x) ** 2 + (cv.y - y) ** 2) / r ** 2, 0, 1)
    K.paint_relief(cv, body, ((88, 104, 136), (38, 46, 70), (10, 14, 30)), (x - r, y - r, x + r, y + r),
                   height=np.sqrt(q) * body, strength=r * 0.9, spec_amount=0.9, spec_power=36, shade_mix=0.35)
    cv.paint(cv.circle(x + r * 0.25, y - r * 0.4, r * 0.18), (255, 80, 60))


def em_mines(cv, c, y, s):
    _mine(cv, c - s * 0.38, y + s * 0.18, s * 0.36)
    _mine(cv, c + s * 0.38, y - s * 0.18, s * 0.36)
    bolt = cv.polygon([(c - s * 0.05, y - s * 0.95), (c + s * 0.18, y - s * 0.5), (c + s * 0.03, y - s * 0.45),
                       (c + s * 0.2, y + s * 0.0), (c - s * 0.15, y - s * 0.55), (c + 0.0, y - s * 0.58)])
    cv.light(S.blur_mask(bolt, 1.5 * cv.ss), (255, 240, 160), 0.8)
    emblem_paint(cv, bolt, ((255, 255, 220), (255, 230, 90), (200, 140, 0)), bevel=1, strength=1.5, shadow=False)


def em_cleandrop(cv, c, y, s):
    d1 = cv.sdf_circle(c, y + s * 0.25, s * 0.6)
    cone = K.poly_sdf(cv, [(c, y - s * 0.95), (c + s * 0.56, y + s * 0.05), (c - s * 0.56, y + s * 0.05)])
    hm = np.clip(0.5 + 0.5 * (cone - d1) / 3, 0, 1)
    d = cone * (1 - hm) + d1 * hm - 3 * hm * (1 - hm)
    m = cv.cover(d)
    emblem_paint(cv, m, S.ITEM_COLOURS[4], bevel=6, strength=8, spec=0.9)
    leaf = S.item_mask(cv, 5, c + s * 0.12, y + s * 0.3, s * 0.42)
    emblem_paint(cv, leaf, S.ITEM_COLOURS[5], bevel=2, strength=3, shadow=False)
    K.gloss_dot(cv, m, c - s * 0.22, y - s * 0.1, s * 0.1, s * 0.2, 0.9)


def em_volcano(cv, c, y, s):
    mount = cv.cover(K.poly_sdf(cv, [(c - s * 0.95, y + s * 0.85), (c - s * 0.25, y - s * 0.35), (c + s * 0.25, y - s * 0.35),
                                     (c + s * 0.95, y + s * 0.85)]) - 1.5)
    emblem_paint(cv, mount, ((150, 120, 110), (90, 64, 60), (40, 26, 26)), bevel=4, strength=5)
    flow = cv.sketch()
    flow.polygon([(c - s * 0.22, y - s * 0.33), (c + s * 0.22, y - s * 0.33), (c + s * 0.12, y + s * 0.1),
                  (c + s * 0.3, y + s * 0.55), (c + s * 0.05, y + s * 0.25), (c - s * 0.2, y + s * 0.7),
                  (c - s * 0.12, y + s * 0.05)])
    fm = flow.mask() * mount
    cv.paint(fm, S.vgradient(cv, y - s * 0.4, y + s * 0.7, [(0, (255, 240, 150)), (0.5, (255, 140, 30)), (1, (200, 40, 10))]))
    cv.light(S.blur_mask(fm, 1.5 * cv.ss), (255, 120, 30), 0.5)
    blobs = cv.sketch()
    for x, yy, r in ((0, -0.62, 0.16), (-0.28, -0.85, 0.1), (0.3, -0.8, 0.12), (0.05, -0.98, 0.07)):
        blobs.circle(c + x * s, y + yy * s, r * s)
    bm = blobs.mask()
    cv.light(S.blur_mask(bm, 2 * cv.ss), (255, 140, 40), 0.7)
    emblem_paint(cv, bm, LAVA_BLOB, bevel=1.5, strength=2, shadow=False)


LAVA_BLOB = ((255, 246, 170), (255, 150, 40), (200, 50, 10))


def _fish(cv, x, y, r, cols, flip=False):
    body = cv.ellipse(x, y, r, r * 0.62)
    sx = -1 if flip else 1
    tail = cv.polygon([(x - sx * r * 0.8, y), (x - sx * r * 1.45, y - r * 0.55), (x - sx * r * 1.45, y + r * 0.55)])
    m = np.maximum(body, tail)
    emblem_paint(cv, m, cols, bevel=2.5, strength=3.5)
    stripe = cv.cover(np.abs(cv.x - (x - sx * r * 0.2)) - r * 0.12) * body
    cv.paint(stripe, (255, 255, 255), 0.6)
    cv.paint(cv.circle(x + sx * r * 0.5, y - r * 0.12, r * 0.14), S.INK)
    cv.light(cv.circle(x + sx * r * 0.46, y - r * 0.18, r * 0.05), (255, 255, 255), 1.0)


def em_school(cv, c, y, s):
    _fish(cv, c - s * 0.25, y - s * 0.45, s * 0.34, S.ITEM_COLOURS[2])
    _fish(cv, c + s * 0.38, y - s * 0.02, s * 0.34, S.ITEM_COLOURS[3])
    _fish(cv, c - s * 0.2, y + s * 0.48, s * 0.34, (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK))


def em_eel(cv, c, y, s):
    B.creature(cv, 1, c, y + s * 0.1, s * 1.05)


def em_brokenchain(cv, c, y, s):
    for x, yy, a, half in ((-0.55, 0.45, 45, 0), (-0.18, 0.08, 45, 1), (0.2, -0.16, 45, 2), (0.56, -0.52, 45, 0)):
        cx, cy = c + x * s, y + yy * s
        outer = K.poly_sdf(cv, K.ellipse_pts(cx, cy, s * 0.3, s * 0.18, 40, -a))
        inner = K.poly_sdf(cv, K.ellipse_pts(cx, cy, s * 0.17, s * 0.07, 40, -a))
        m = cv.cover(np.maximum(outer, -inner))
        if half == 1:
            m = m * ((cv.x - cx) + (cv.y - cy) < -1.5)
        elif half == 2:
            m = m * ((cv.x - cx) + (cv.y - cy) > 1.5)
        emblem_paint(cv, m, SILVER, bevel=1.5, strength=2)
    sk = cv.sketch()
    for a in range(0, 360, 45):
        ra = math.radians(a)
        sk.line([(c + math.cos(ra) * s * 0.12, y - s * 0.04 + math.sin(ra) * s * 0.12),
                 (c + math.cos(ra) * s * 0.3, y - s * 0.04 + math.sin(ra) * s * 0.3)], 1.3)
    cv.light(sk.mask(), (255, 240, 160), 1.0)


def em_puffer(cv, c, y, s):
    B.creature(cv, 6, c, y, s * 1.05)


def em_twostars(cv, c, y, s):
    for x, yy, r, cols in ((-0.35, 0.2, 0.62, SILVER), (0.35, -0.2, 0.62, GOLD)):
        pts = S.star_points(c + x * s, y + yy * s, r * s, r * s * 0.5)
        d = K.poly_sdf(cv, pts) - 1.5
        m = cv.cover(d)
        K.shadow_under(cv, m, 1.6, 2.4, 1.6, 0.45)
        K.outline(cv, m, 1.1, S.INK, 0.9)
        K.paint_relief(cv, m, cols, (c - s, y - s, c + s, y + s), height=np.clip(-d / (r * s * 0.42), 0, 1) * m,
                       strength=r * s * 0.55, spec_amount=0.6, spec_power=18, shade_mix=0.3)


def em_crown(cv, c, y, s):
    pts = [(c - s * 0.85, y + s * 0.55), (c - s * 0.9, y - s * 0.45), (c - s * 0.45, y - s * 0.05), (c, y - s * 0.75),
           (c + s * 0.45, y - s * 0.05), (c + s * 0.9, y - s * 0.45), (c + s * 0.85, y + s * 0.55)]
    m = cv.cover(K.poly_sdf(cv, pts) - 1.5)
    band = cv.round_rect(c - s * 0.88, y + s * 0.42, c + s * 0.88, y + s * 0.75, s * 0.08)
    emblem_paint(cv, np.maximum(m, band), GOLD, bevel=3.5, strength=5)
    for x, yy, col in ((-0.9, -0.45, 4), (0, -0.75, 1), (0.9, -0.45, 4)):
        g = cv.circle(c + x * s, y + yy * s, s * 0.13)
        K.outline(cv, g, 0.8, S.INK, 0.8)
        K.paint_relief(cv, g, S.ITEM_COLOURS[col], (c - s, y - s, c + s, y + s), bevel=1.5, strength=2, spec_amount=0.9)
    for x, col in ((-0.5, 5), (0, 1), (0.5, 5)):
        g = cv.ellipse(c + x * s, y + s * 0.585, s * 0.12, s * 0.09)
        K.paint_relief(cv, g, S.ITEM_COLOURS[col], (c - s, y - s, c + s, y + s), bevel=1.2, strength=1.5, spec_amount=0.9)


def em_trident(cv, c, y, s):
    shaft = cv.round_rect(c - s * 0.07, y - s * 0.3, c + s * 0.07, y + s * 0.98, s * 0.04)
    head = cv.sketch()
    head.polygon([(c - s * 0.55, y - s * 0.35), (c + s * 0.55, y - s * 0.35), (c + s * 0.5, y - s * 0.18),
                  (c - s * 0.5, y - s * 0.18)])
    for x in (-0.5, 0, 0.5):
        head.polygon([(c + x * s - s * 0.08, y - s * 0.3), (c + x * s + s * 0.08, y - s * 0.3),
                      (c + x * s + s * 0.08, y - s * 0.72), (c + x * s, y - s * (0.98 if x == 0 else 0.86)),
                      (c + x * s - s * 0.08, y - s * 0.72)])
        if x:   # barbs on the outer prongs
            for sgn in (-1, 1):
                head.polygon([(c + x * s + sgn * s * 0.08, y - s * 0.72), (c + x * s + sgn * s * 0.17, y - s * 0.62),
                              (c + x * s + sgn * s * 0.08, y - s * 0.58)])
    m = np.maximum(shaft, head.mask())
    emblem_paint(cv, m, GOLD, bevel=2, strength=3)
    waves = cv.sketch()
    for i, yy in enumerate((0.55, 0.78)):
        pts = [(c - s * 0.9 + t * s * 1.8, y + yy * s + math.sin(t * 12 + i) * s * 0.05) for t in np.linspace(0, 1, 30)]
        waves.line(pts, 2.0)
    wm = waves.mask() * (1 - shaft)
    emblem_paint(cv, wm, WHITE, bevel=1, strength=1, shadow=False, outline_px=0.8)


def jobs():
    j = [("data/game/star%d.png" % n, "star", (n,)) for n in range(1, 5)]
    j += [("data/trophies/t%d.png" % t, "medal", (t,)) for t in range(1, 21)]
    return j


def _run(job):
    rel, fname, args = job
    return rel, S.to_image(globals()[fname](*args))


def generate(ctx):
    results = common.parallel_map(_run, jobs(), 4)
    for rel, img in results:
        ctx.save_png(rel, img)
