"""The trophy room's lock, centred.

  data/trophies/lock.png   128 x 128, the size of a trophy medal: a disc of dark, frosted sea glass
                           that hides the medal under it, with a stone-and-gold padlock in front.
                           The room draws it over every trophy not yet won and fades it out while
                           a new trophy unlocks.

The help pages and the room's labels are text items (texts/game/12.txt, texts/menu/24.txt).
"""
import math

import numpy as np

import boardkit as K
import style as S

SOURCES = ["boardkit.py"]

GOLD = (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)
STONE = (S.STONE_LIGHT, S.STONE, S.STONE_DARK)


def lock():
    size = 128
    ss = 4
    cv = S.Canvas(size, size, ss)
    c = size / 2.0
    R = 55.0
    # the frosted glass cover: as large as the medal's rim, dark enough to hide it
    disc = cv.circle(c, c, R)
    cv.paint(disc, S.vgradient(cv, c - R, c + R, [(0, S.PANEL_TOP), (0.55, S.PANEL_BOTTOM), (1, S.ABYSS)]), 0.9)
    frost = S.value_noise(cv.W, cv.H, 9 * ss, 41, octaves=2)
    cv.light(frost * disc, S.PANEL_RIM, 0.08)
    caus = S.caustics(cv.W, cv.H, 77, cell=26 * ss)
    cv.light(caus * disc * np.clip(1.0 - (cv.y - (c - R)) / (2 * R), 0, 1), (255, 255, 255), 0.1)
    ring = np.clip(disc - S.erode(disc, 2.2 * ss), 0, 1)
    lit_ring = np.clip(1.25 - (cv.x + cv.y) / size, 0.3, 1)
    cv.paint(ring * lit_ring, S.PANEL_RIM, 0.75)
    cv.paint(np.clip(S.dilate(disc, 1.0 * ss) - disc, 0, 1), S.PANEL_RIM_DARK, 0.8)

    # the padlock: a gold shackle over a stone body with a gold keyhole plate
    bx0, by0, bx1, by1 = c - 25, c - 6, c + 25, c + 34
    sk = cv.sketch()
    pts = []
    for i in range(25):
        a = math.radians(180 + 180 * i / 24)
        pts.append((c + 15 * math.cos(a), c - 8 + 17 * math.sin(a)))
    pts = [(c - 15, c + 2)] + pts + [(c + 15, c + 2)]
    sk.line(pts, 7.0)
    shackle = sk.mask()
    K.shadow_under(cv, shackle, 1.6, 2.4, 1.6, 0.4)
    K.outline(cv, shackle, 1.1, S.INK, 0.9)
    K.paint_relief(cv, shackle, GOLD, (c - 19, c - 29, c + 19, c + 2), bevel=3.0, strength=4.0, spec_amount=0.7,
                   rim=0.7, shade_mix=0.4, reflect=0.2)
    body = cv.round_rect(bx0, by0, bx1, by1, 7)
    K.shadow_under(cv, body, 2.0, 3.0, 2.0, 0.45)
    K.outline(cv, body, 1.2, S.INK, 0.95)
    K.paint_relief(cv, body, STONE, (bx0, by0, bx1, by1), bevel=4.0, strength=5.0, spec_amount=0.6, rim=0.7,
                   shade_mix=0.45, reflect=0.2)
    # rivets in the corners
    riv = cv.sketch()
    for x, y in ((bx0 + 6, by0 + 6), (bx1 - 6, by0 + 6), (bx0 + 6, by1 - 6), (bx1 - 6, by1 - 6)):
        riv.circle(x, y, 2.2)
    rm = riv.mask()
    K.paint_relief(cv, rm, GOLD, (bx0, by0, bx1, by1), bevel=1.0, strength=1.5, spec_amount=0.5)
    plate = cv.circle(c, c + 12, 10)
    K.outline(cv, plate, 0.9, S.INK, 0.8)
    K.paint_relief(cv, plate, GOLD, (c - 10, c + 2, c + 10, c + 22), bevel=2.0, strength=3.0, spec_amount=0.7)
    hole = np.maximum(cv.circle(c, c + 9, 3.6),
                      cv.cover(K.poly_sdf(cv, [(c - 2.2, c + 10), (c + 2.2, c + 10), (c + 3.4, c + 19),
                                                (c - 3.4, c + 19)])))
    cv.paint(hole, S.INK, 0.95)
    K.gloss_dot(cv, body, bx0 + 13, by0 + 7, 9, 4, 0.5)
    # the glass gloss over everything
    gl = cv.ellipse(c - 10, c - 30, 32, 14) * disc
    cv.light(S.blur_mask(gl, 3 * ss) * np.clip((c - cv.y) / 30, 0, 1), (255, 255, 255), 0.18)
    return cv.done()


def generate(ctx):
    ctx.save_png("data/trophies/lock.png", S.to_image(lock()))
