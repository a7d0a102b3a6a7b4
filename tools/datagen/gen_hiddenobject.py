"""Hidden-object scenes (data/hiddenobject/N/ for N = 1..9) and their interface pictures.

Per scene:
  object.png      the whole object at the size the game expects (scene table below)
  block.png       its outline: the silhouette, dark and faint, with the seams of the parts; the
                  picture is 12 x 28 pixels larger than the object and the silhouette sits where
                  the game reveals the object (reveal centre minus outline centre), so the found
                  parts and the revealed object fall exactly on it
  partI.png       the object cut into K parts (12 for scenes 1 and 2, 8 for the others): each part
                  is centred on its place in the object, so a part drawn centred at origin + target
                  lies exactly on the object; opaque for at least 9 pixels around its centre
  positions.txt   90 lines (parts 1..30 x (x, y, rotation)): hidden places over the scene's
                  background (1366 layout), near the places hoclutter.plan gave them (where the
                  strewn background heaps the part's own colours), where the part as the game
                  shows it comes closest to the ring of scene round it without vanishing; no
                  two parts overlap, no three stand in a row
Interface:
  data/hiddenobject/hintbubble1.png   120 x 120, handle (60, 120): a glass bubble with a lens
  data/ui/ho-ui-down-1024/1280/1366.png   left halves of the bottom band (handle (w, 0)): open
                  in the middle over the outline and at the corner under the hint bubble
"""
import math
import os

import numpy as np
from PIL import Image

import boardkit as K
import common
import gen_ui as U
import hoclutter as C
import style as S

SOURCES = ["boardkit.py", "gen_ui.py", "gen_backgrounds.py", "bgpaint.py", "hoclutter.py"]

# scene: (w, h, origin offset from the outline centre, reveal offset, object y above the bottom,
#         background of the scene's story)
SCENES = {
    1: (322, 124, (-215, -101), (2, -3), 80, 22),
    2: (228, 174, (-113, -90), (2, -3), 100, 24),
    3: (200, 208, (-128, -130), (2, -3), 110, 28),
    4: (200, 208, (-128, -130), (2, -3), 110, 29),
    5: (200, 208, (-128, -130), (2, -3), 110, 30),
    6: (200, 208, (-128, -130), (2, -3), 110, 31),
    7: (156, 200, (-112, -128), (3, -4), 110, 13),
    8: (192, 196, (-120, -147), (0, -12), 110, 15),
    9: (146, 192, (-120, -147), (-2, -4), 110, 51),
}
T36 = [(76, 99), (82, 160), (106, 194), (192, 161), (184, 102), (179, 46), (81, 49), (130, 112)]
TARGETS = {
    1: [(354, 113), (328, 126), (339, 83), (281, 120), (296, 61), (239, 90), (198, 104), (179, 90),
        (143, 107), (119, 108), (85, 106), (76, 120)],
    2: [(159, 112), (193, 94), (130, 64), (191, 35), (133, 34), (117, 128), (70, 52), (75, 103),
        (52, 50), (32, 112), (24, 75), (32, 26)],
    3: T36, 4: T36, 5: T36, 6: T36,
    7: [(90, 63), (95, 120), (124, 118), (112, 146), (104, 177), (161, 158), (154, 191), (94, 205)],
    8: [(47, 188), (131, 212), (169, 184), (98, 178), (51, 115), (119, 142), (177, 126), (142, 73)],
    9: [(162, 96), (109, 70), (170, 170), (113, 125), (73, 109), (64, 174), (129, 181), (89, 196)],
}
BLOCK_PAD = (6, 14)   # the outline picture is the object plus this on every side
SEED_MARGIN = 9       # every part is opaque this far around its centre
SS = 3


def seeds(n):
    """Part centres in object pixels: origin + target - reveal centre + half the object."""
    w, h, (ox, oy), (rx, ry), _b, _bg = SCENES[n]
    return [(ox + tx - rx + w // 2, oy + ty - ry + h // 2) for tx, ty in TARGETS[n]]


# ------------------------------------------------------------------------------ painting helpers
def relief(cv, m, colours, bevel=5.0, strength=6.0, spec=0.5, rim=1.0):
    bb = S.bbox(m)
    if not bb:
        return
    box = tuple(v / cv.ss for v in bb)
    K.paint_relief(cv, m, colours, box, bevel=bevel, strength=strength, spec_amount=spec, rim=rim,
                   spec_power=24, reflect=0.2)


def mix(c, d, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c, d))


def stripes(cv, m, period, width, vertical=False, offset=0.0, wobble=0.0):
    v = cv.x if vertical else cv.y
    u = cv.y if vertical else cv.x
    ph = (v + offset + wobble * np.sin(u / 23.0)) % period
    return np.clip(1 - np.abs(ph - period / 2) / width, 0, 1) * m


def grain(cv, m, seed, amount=0.12, colour=S.WOOD_DARK):
    nz = S.value_noise(cv.W, cv.H, 6 * cv.ss, seed, octaves=3)
    streak = np.clip((nz - 0.5) * 3, 0, 1)
    cv.paint(streak * m, colour, amount)


def dots(cv, pts, r, colours, m=None):
    for (x, y) in pts:
        d = cv.circle(x, y, r)
        if m is not None:
            d = d * m
        relief(cv, d, colours, bevel=r * 0.8, strength=3.0, spec=0.8, rim=0.6)


WOOD3 = (S.WOOD_LIGHT, S.WOOD, S.WOOD_DARK)
GOLD3 = (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)
BRASS3 = ((250, 226, 150), (206, 160, 70), (110, 72, 26))
COPPER3 = ((255, 196, 150), (200, 110, 60), (110, 50, 28))
GLASS3 = ((200, 250, 255), (80, 170, 200), (16, 70, 100))
TERRA3 = ((246, 170, 120), (196, 102, 60), (110, 50, 30))
LEATHER3 = ((196, 132, 84), (140, 84, 48), (72, 40, 24))
SHELL3 = ((255, 220, 206), (246, 150, 140), (170, 76, 86))


# ------------------------------------------------------------------------------ the nine objects
def obj_rowboat(cv):
    top = [(4, 36), (60, 40), (150, 42), (230, 38), (290, 32), (320, 24)]
    bottom = [(318, 34), (306, 102), (260, 113), (160, 119), (60, 115), (10, 107)]
    hull = cv.cover(K.poly_sdf(cv, top + bottom))
    K.shadow_under(cv, hull, 2, 3, 2.5, 0.25)
    relief(cv, hull, WOOD3, bevel=8, strength=7, spec=0.25)
    grain(cv, hull, 11)
    # the strakes follow the hull
    for k in range(1, 5):
        yy = [(x, 40 + k * 16 + 4 * math.sin(x / 90.0) - (x / 320.0) * 6) for x in range(6, 316, 6)]
        cv.paint(cv.line(yy, 1.4) * hull, S.WOOD_DARK, 0.55)
        cv.light(cv.line([(x, y + 1.6) for x, y in yy], 0.8) * hull, S.WOOD_LIGHT, 0.25)
    # painted gunwale stripe and rim
    rim = cv.line(top, 7.0) * hull
    relief(cv, rim, (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK), bevel=3, strength=3, spec=0.6)
    band = cv.line([(x, y + 12) for x, y in top], 4.0) * hull
    cv.paint(band, S.TEAL, 0.75)
    # oarlocks, an oar resting across the boat and a shell emblem on the side
    oar = cv.line([(118, 14), (196, 40)], 5.0)
    blade = cv.cover(K.poly_sdf(cv, K.ellipse_pts(112, 12, 15, 6, rot_deg=18)))
    relief(cv, np.clip(oar + blade, 0, 1), (S.SAND_LIGHT, S.SAND, S.SAND_DARK), bevel=2, strength=3, spec=0.4)
    dots(cv, [(100, 44), (200, 43)], 4.5, BRASS3)
    emb = cv.cover(K.poly_sdf(cv, K.ellipse_pts(150, 84, 12, 10)))
    relief(cv, emb, GOLD3, bevel=3, strength=4, spec=0.9)
    for a in (-50, -25, 0, 25, 50):
        t = math.radians(a - 90)
        cv.paint(cv.line([(150, 92), (150 + 11 * math.cos(t), 92 + 11 * math.sin(t))], 1.0) * emb, S.GOLD_DARK, 0.8)
    # the lantern on its post
    post = cv.round_rect(236, 20, 244, 52, 2)
    relief(cv, post, WOOD3, bevel=2, strength=3)
    lamp = cv.round_rect(226, 10, 254, 40, 6)
    relief(cv, lamp, BRASS3, bevel=3, strength=4, spec=0.8)
    glass = cv.round_rect(231, 15, 249, 35, 4)
    cv.paint(glass, (255, 214, 110), 1.0)
    K.radial_glow(cv, 240, 25, 12, (255, 250, 210), 0.9)
    cv.paint(stripes(cv, glass, 9, 0.8, vertical=True, offset=4), S.GOLD_DARK, 0.7)
    cap = cv.round_rect(224, 6, 256, 13, 3)
    relief(cv, cap, BRASS3, bevel=2, strength=3, spec=0.8)


def obj_chest(cv):
    body = cv.round_rect(10, 72, 218, 166, 10)
    lid = cv.round_rect(8, 10, 220, 120, 28) * (cv.y < 82)
    K.shadow_under(cv, np.maximum(body, lid), 2, 3, 2.5, 0.28)
    relief(cv, body, WOOD3, bevel=6, strength=6, spec=0.2)
    grain(cv, body, 21)
    cv.paint(stripes(cv, body, 24, 0.8, offset=8), S.WOOD_DARK, 0.6)
    relief(cv, lid, mix(WOOD3[0], S.CORAL, 0.15) and (mix(S.WOOD_LIGHT, S.CORAL_LIGHT, 0.2), S.WOOD,
                                                      S.WOOD_DARK), bevel=9, strength=8, spec=0.3)
    grain(cv, lid, 22)
    cv.paint(stripes(cv, lid, 18, 0.8, offset=2) * (cv.y > 28), S.WOOD_DARK, 0.5)
    # gold bands over lid and body, the seam and the lock
    for x0 in (30, 182):
        b = cv.round_rect(x0, 12, x0 + 16, 166, 4) * np.maximum(body, lid)
        relief(cv, b, GOLD3, bevel=3, strength=4, spec=0.9)
        dots(cv, [(x0 + 8, y) for y in (26, 60, 96, 128, 154)], 2.6, BRASS3)
    seam = cv.round_rect(10, 74, 218, 84, 3)
    relief(cv, seam, GOLD3, bevel=3, strength=4, spec=0.8)
    plate = cv.round_rect(96, 66, 132, 110, 8)
    relief(cv, plate, GOLD3, bevel=4, strength=5, spec=1.0)
    hole = cv.ellipse(114, 86, 4.5, 6) + cv.round_rect(112, 88, 116, 100, 1)
    cv.paint(np.clip(hole, 0, 1), S.INK, 0.9)
    # a few pearls spilling from under the lid
    for i, (x, y) in enumerate([(60, 70), (74, 68), (150, 69), (166, 71)]):
        relief(cv, cv.circle(x, y, 5), S.ITEM_COLOURS[1] if i % 2 else ((255, 255, 255), (230, 226, 240), (150, 140, 170)),
               bevel=4, strength=4, spec=1.0)


def obj_lantern(cv):
    body = cv.round_rect(26, 44, 174, 176, 18)
    cap = cv.round_rect(34, 8, 166, 50, 16)
    base = cv.round_rect(30, 166, 170, 202, 10)
    ring = np.clip(cv.cover(np.abs(cv.sdf_circle(100, 10, 9)) - 3.0), 0, 1)
    allm = np.clip(body + cap + base + ring, 0, 1)
    K.shadow_under(cv, allm, 2, 3, 2.5, 0.28)
    relief(cv, ring, BRASS3, bevel=2, strength=3, spec=0.9)
    relief(cv, body, BRASS3, bevel=6, strength=6, spec=0.6)
    glass = cv.round_rect(40, 56, 160, 164, 12)
    cv.paint(glass, (255, 206, 96), 1.0)
    K.radial_glow(cv, 100, 108, 70, (255, 248, 214), 1.0, power=1.5)
    flame = cv.cover(K.poly_sdf(cv, K.bezier((100, 76), (124, 110), (112, 132), (100, 134)) +
                                K.bezier((100, 134), (88, 132), (76, 110), (100, 76))))
    cv.paint(flame, (255, 150, 60), 0.9)
    cv.light(S.blur_mask(cv.ellipse(100, 118, 7, 12), 2 * cv.ss), (255, 255, 230), 1.0)
    # the frame bars over the glass
    for x in (70, 100, 130):
        bar = cv.round_rect(x - 3, 52, x + 3, 168, 2)
        relief(cv, bar, BRASS3, bevel=2, strength=3, spec=0.8)
    cross = cv.round_rect(30, 104, 170, 110, 2)
    relief(cv, cross, BRASS3, bevel=2, strength=3, spec=0.8)
    relief(cv, cap, (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK), bevel=7, strength=7, spec=0.6)
    cv.paint(stripes(cv, cap, 12, 0.9, vertical=True), S.TEAL_DARK, 0.5)
    relief(cv, base, (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK), bevel=6, strength=6, spec=0.6)
    dots(cv, [(46, 184), (100, 184), (154, 184), (52, 30), (148, 30)], 4.0, BRASS3)


def obj_shell(cv):
    hx, hy = 100.0, 212.0
    dx, dy = cv.x - hx, cv.y - hy
    r = np.hypot(dx, dy)
    th = np.degrees(np.arctan2(dx, -dy))
    nrib = 13
    edge = 208.0 + 2.5 * np.cos(np.radians(th) * nrib * 2.9)
    fan = cv.cover(np.maximum(r - edge, np.abs(th) - 64) * 1.0)
    fan = fan * cv.round_rect(3, 0, 197, 212, 30)
    ears = cv.cover(K.poly_sdf(cv, [(52, 186), (148, 186), (136, 207), (64, 207)]))
    m = np.clip(fan + ears, 0, 1)
    K.shadow_under(cv, m, 2, 3, 2.5, 0.28)
    relief(cv, m, SHELL3, bevel=6, strength=6, spec=0.4)
    # ribs: ridges along the rays
    ph = (th / (128.0 / nrib)) % 1.0
    ridge = np.clip(1 - np.abs(ph - 0.5) / 0.16, 0, 1) * m * np.clip((r - 20) / 40, 0, 1)
    cv.light(ridge, (255, 240, 230), 0.35)
    groove = np.clip(1 - np.abs(ph) / 0.07, 0, 1) + np.clip(1 - np.abs(ph - 1) / 0.07, 0, 1)
    cv.paint(groove * m * np.clip((r - 20) / 40, 0, 1), S.CORAL_DARK, 0.45)
    # growth lines
    for rr in (60, 100, 140, 176):
        cv.paint(np.clip(1 - np.abs(r - rr) / 1.0, 0, 1) * m, S.CORAL_DARK, 0.25)
    relief(cv, ears, (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK), bevel=4, strength=4, spec=0.4)
    # a pearl in the lap of the shell
    relief(cv, cv.circle(100, 170, 11), ((255, 255, 255), (232, 228, 244), (150, 140, 176)), bevel=8,
           strength=6, spec=1.0)


def obj_compass(cv):
    case = cv.round_rect(4, 6, 196, 204, 34)
    K.shadow_under(cv, case, 2, 3, 2.5, 0.3)
    relief(cv, case, WOOD3, bevel=8, strength=7, spec=0.25)
    grain(cv, case, 51)
    inner = cv.round_rect(16, 18, 184, 192, 26)
    cv.paint(np.clip(case - inner, 0, 1), S.WOOD_DARK, 0.3)
    dots(cv, [(30, 32), (170, 32), (30, 178), (170, 178)], 5, BRASS3)
    ring = cv.circle(100, 105, 80)
    relief(cv, ring, BRASS3, bevel=7, strength=7, spec=0.8)
    face = cv.circle(100, 105, 66)
    cv.paint(face, S.SAND_LIGHT, 1.0)
    cv.paint(face * np.clip(np.hypot(cv.x - 100, cv.y - 105) / 66, 0, 1) ** 2, S.SAND_DARK, 0.5)
    # ticks and the compass rose
    for k in range(32):
        a = math.radians(k * 360 / 32)
        l0 = 56 if k % 4 else 50
        cv.paint(cv.line([(100 + math.sin(a) * l0, 105 - math.cos(a) * l0),
                          (100 + math.sin(a) * 63, 105 - math.cos(a) * 63)], 1.6 if k % 4 else 2.4), S.INK, 0.8)
    for k, (ln, wd, col) in enumerate([(46, 10, S.CORAL), (46, 10, S.TEAL_DARK), (46, 10, S.TEAL_DARK), (46, 10, S.TEAL_DARK)]):
        a = math.radians(k * 90)
        tip = (100 + math.sin(a) * ln, 105 - math.cos(a) * ln)
        l = (100 + math.sin(a - math.pi / 2) * wd, 105 - math.cos(a - math.pi / 2) * wd)
        rr = (100 + math.sin(a + math.pi / 2) * wd, 105 - math.cos(a + math.pi / 2) * wd)
        relief(cv, cv.cover(K.poly_sdf(cv, [tip, l, (100, 105), rr])), (mix(col, (255, 255, 255), 0.4), col,
                                                                         mix(col, (0, 0, 0), 0.4)), bevel=3,
               strength=3, spec=0.5)
    needle = cv.cover(K.poly_sdf(cv, [(100, 58), (108, 105), (100, 152), (92, 105)]))
    relief(cv, needle * (cv.y < 105), (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK), bevel=3, strength=4, spec=0.8)
    relief(cv, needle * (cv.y >= 105), (S.STONE_LIGHT, S.STONE, S.STONE_DARK), bevel=3, strength=4, spec=0.8)
    dots(cv, [(100, 105)], 6, GOLD3)
    # the glass over the face
    cv.light(S.blur_mask(cv.ellipse(78, 78, 26, 12), 2 * cv.ss) * face, (255, 255, 255), 0.35)


def obj_amphora(cv):
    belly = cv.ellipse(100, 104, 82, 76)
    neck = cv.round_rect(72, 6, 128, 50, 8)
    foot = cv.cover(K.poly_sdf(cv, [(70, 150), (130, 150), (146, 204), (54, 204)]))
    # two looped handles from the neck down to the shoulders
    earl = cv.circle(46, 46, 30)
    earr = cv.circle(154, 44, 31)
    holes = np.clip(cv.circle(46, 46, 9) + cv.circle(154, 44, 9), 0, 1)
    armL = cv.line([(46, 18), (74, 18)], 16)
    armR = cv.line([(154, 16), (126, 16)], 16)
    shoulders = cv.round_rect(58, 12, 142, 44, 8)
    m = np.clip(belly + neck + foot + earl + earr + armL + armR + shoulders, 0, 1)
    m = m * (1 - holes * (1 - belly))
    K.shadow_under(cv, m, 2, 3, 2.5, 0.3)
    relief(cv, m, TERRA3, bevel=9, strength=8, spec=0.25)
    holeL = cv.ellipse(50, 38, 8, 7) * 0
    # painted bands: a teal wave band and two dark lines
    band = (np.abs(cv.y - 92) < 11) * belly
    cv.paint(band, S.TEAL_DARK, 0.8)
    wave = np.clip(1 - np.abs(cv.y - (92 + 6 * np.sin(cv.x / 7.0))) / 2.2, 0, 1) * band
    cv.paint(wave, S.SAND_LIGHT, 0.85)
    for yy in (74, 110, 134):
        cv.paint(np.clip(1 - np.abs(cv.y - yy) / 1.4, 0, 1) * belly, S.WOOD_DARK, 0.7)
    cv.paint(np.clip(1 - np.abs(cv.y - 14) / 2.0, 0, 1) * neck, S.WOOD_DARK, 0.6)
    cv.paint(cv.ellipse(100, 8, 22, 4) * neck, S.WOOD_DARK, 0.7)
    cv.paint(holeL, S.INK, 0)
    # barnacles and a little starfish
    dots(cv, [(148, 150), (156, 140), (40, 122)], 4.0, (S.STONE_LIGHT, S.STONE, S.STONE_DARK), m)
    star = cv.cover(K.poly_sdf(cv, S.star_points(64, 150, 14, 6)))
    relief(cv, star, ((255, 200, 140), S.EMBER, S.CORAL_DARK), bevel=3, strength=3, spec=0.5)


def obj_boot(cv):
    shaft = cv.round_rect(32, 14, 108, 150, 14)
    cuff = cv.round_rect(26, 12, 114, 46, 12)
    foot = cv.round_rect(32, 114, 150, 196, 34)
    heel = cv.round_rect(30, 176, 80, 198, 6)
    m = np.clip(shaft + cuff + foot + heel, 0, 1)
    K.shadow_under(cv, m, 2, 3, 2.5, 0.3)
    relief(cv, m, LEATHER3, bevel=9, strength=8, spec=0.3)
    grain(cv, m, 71, 0.1, S.WOOD_DARK)
    relief(cv, cuff, mix(LEATHER3[0], S.SAND_LIGHT, 0.2) and (mix(S.WOOD_LIGHT, S.SAND, 0.3), S.WOOD, S.WOOD_DARK),
           bevel=6, strength=6, spec=0.3)
    sole = cv.round_rect(30, 186, 150, 198, 6) * m
    relief(cv, sole, (S.STONE, S.STONE_DARK, S.BASALT), bevel=3, strength=3, spec=0.2)
    # stitching and laces
    st = np.clip(1 - np.abs(((cv.y + 0.0) % 8) - 4) / 1.6, 0, 1) * np.clip(1 - np.abs(cv.x - 40) / 1.0, 0, 1) * shaft
    cv.paint(st, S.SAND_LIGHT, 0.7)
    for k in range(6):
        y = 56 + k * 14
        cv.paint(cv.line([(66, y), (96, y + 10)], 2.4) + cv.line([(96, y), (66, y + 10)], 2.4), S.SAND_LIGHT, 0.9)
        dots(cv, [(66, y), (96, y)], 2.6, BRASS3)
    # a starfish that made the boot its home
    star = cv.cover(K.poly_sdf(cv, S.star_points(118, 150, 20, 8, rot=-70)))
    relief(cv, star, ((255, 214, 150), (255, 150, 60), S.CORAL_DARK), bevel=4, strength=4, spec=0.5)
    dots(cv, [(118, 150)], 2.5, ((255, 240, 200), (255, 200, 120), S.CORAL_DARK))


def obj_helmet(cv):
    dome = cv.circle(96, 90, 82)
    plate = cv.round_rect(2, 128, 190, 194, 22)
    m = np.clip(dome + plate, 0, 1)
    K.shadow_under(cv, m, 2, 3, 2.5, 0.3)
    relief(cv, plate, BRASS3, bevel=7, strength=6, spec=0.6)
    relief(cv, dome, COPPER3, bevel=12, strength=10, spec=0.8)
    collar = cv.ellipse(96, 150, 62, 14) * plate
    relief(cv, collar, BRASS3, bevel=4, strength=4, spec=0.8)
    dots(cv, [(20, 150), (20, 176), (172, 150), (172, 176), (60, 182), (132, 182), (96, 186)], 4.5, BRASS3)
    # the windows
    for (cx, cy, r) in ((96, 96, 34), (30, 86, 15), (162, 86, 15)):
        frame = cv.circle(cx, cy, r + 6)
        relief(cv, frame, BRASS3, bevel=4, strength=5, spec=1.0)
        glass = cv.circle(cx, cy, r)
        cv.paint(glass, S.GLOW_CYAN if False else (30, 96, 120), 1.0)
        cv.paint(glass * np.clip(1 - np.hypot(cv.x - cx, cv.y - cy) / r, 0, 1), (60, 160, 180), 0.8)
        cv.light(S.blur_mask(cv.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.4, r * 0.18), cv.ss) * glass,
                 (255, 255, 255), 0.7)
    for a in range(0, 360, 45):
        x = 96 + math.cos(math.radians(a)) * 37
        y = 96 + math.sin(math.radians(a)) * 37
        dots(cv, [(x, y)], 2.4, GOLD3)
    # the bars over the front window
    for x in (84, 108):
        relief(cv, cv.round_rect(x - 2, 64, x + 2, 128, 1), BRASS3, bevel=1.5, strength=2, spec=0.8)
    # the air valve on top
    relief(cv, cv.round_rect(124, 14, 150, 28, 5), BRASS3, bevel=3, strength=3, spec=0.9)


def obj_jug(cv):
    body = cv.circle(74, 112, 70)
    neck = cv.round_rect(44, 8, 100, 72, 12)
    spout = cv.ellipse(114, 46, 24, 15)
    spout2 = cv.line([(96, 52), (114, 46)], 20)
    handle = cv.ellipse(22, 80, 17, 36)
    m = np.clip(body + neck + spout + spout2 + handle, 0, 1)
    K.shadow_under(cv, m, 2, 3, 2.5, 0.3)
    relief(cv, m, ((120, 190, 230), (40, 96, 170), (16, 34, 92)), bevel=10, strength=9, spec=0.9)
    hole = cv.ellipse(22, 82, 6, 20)
    cv.paint(hole, (14, 30, 70), 0.95)
    cv.paint(cv.ellipse(72, 12, 24, 5) * neck, (10, 24, 60), 0.8)
    # glowing painted patterns of the deep
    for yy in (96, 136):
        line = np.clip(1 - np.abs(cv.y - (yy + 5 * np.sin(cv.x / 8.0))) / 2.0, 0, 1) * body
        cv.paint(line, S.GLOW_CYAN, 0.9)
        cv.light(S.blur_mask(line, 2 * cv.ss), S.GLOW_CYAN, 0.4)
    for (x, y) in ((50, 116), (76, 118), (102, 116), (62, 156), (90, 156)):
        d = cv.circle(x, y, 4)
        cv.paint(d * body, S.GLOW_PINK, 0.95)
        cv.light(S.blur_mask(d, 2 * cv.ss) * body, S.GLOW_PINK, 0.5)
    cv.paint(np.clip(1 - np.abs(cv.y - 60) / 2.2, 0, 1) * neck, S.GLOW_CYAN, 0.8)


DRAW = {1: obj_rowboat, 2: obj_chest, 3: obj_lantern, 4: obj_shell, 5: obj_compass, 6: obj_amphora,
        7: obj_boot, 8: obj_helmet, 9: obj_jug}


def water_tint(layer, bgrgb, amount=0.1):
    """A touch of the scene's water in the object's colours, so it belongs to the place."""
    out = layer.copy()
    out[..., :3] = out[..., :3] * (1 - amount) + np.asarray(bgrgb, np.float32)[None, None, :] * amount
    return out


def draw_object(n, bgrgb):
    w, h = SCENES[n][:2]
    cv = S.Canvas(w, h, SS)
    DRAW[n](cv)
    return water_tint(cv.done(), bgrgb)


# ------------------------------------------------------------------------------ cutting
def cut(n, obj):
    """Labels 0 (outside) or 1..K per pixel: cells around the part centres with wavy borders."""
    h, w = obj.shape[:2]
    a = obj[..., 3]
    sd = seeds(n)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    wob = (S.value_noise(w, h, 14, 300 + n, octaves=2) - 0.5) * 9.0
    best = np.full((h, w), 1e9, np.float32)
    lab = np.zeros((h, w), np.int32)
    for k, (sx, sy) in enumerate(sd, 1):
        d = np.hypot(xs - sx, ys - sy) + wob * (1 if k % 2 else -1)
        near = d < best
        best = np.where(near, d, best)
        lab = np.where(near, k, lab)
    # around its centre every part keeps a solid disc (up to halfway to a close neighbour)
    near = np.full((h, w), 1e9, np.float32)
    own = np.zeros((h, w), np.int32)
    for k, (sx, sy) in enumerate(sd, 1):
        d = np.hypot(xs - sx, ys - sy)
        own = np.where(d < near, k, own)
        near = np.minimum(near, d)
    disc = near <= SEED_MARGIN
    lab[disc] = own[disc]
    lab[a < 1.0 / 255] = 0
    return lab


def check_margins(n, obj):
    a = obj[..., 3]
    h, w = a.shape
    ys, xs = np.mgrid[0:h, 0:w]
    for k, (sx, sy) in enumerate(seeds(n), 1):
        disc = np.hypot(xs - sx, ys - sy) <= SEED_MARGIN
        if disc.sum() < 200 or a[disc].min() < 0.75:
            raise ValueError("scene %d part %d: the object is not solid around %s" % (n, k, (sx, sy)))


def part_image(obj, lab, k, sx, sy):
    h, w = lab.shape
    ys, xs = np.nonzero(lab == k)
    hw = int(max(sx - xs.min(), xs.max() + 1 - sx)) + 2
    hh = int(max(sy - ys.min(), ys.max() + 1 - sy)) + 2
    pw, ph = 2 * hw, 2 * hh
    out = S.new(pw, ph)
    x0, y0 = sx - hw, sy - hh
    sel = (lab == k).astype(np.float32)
    # a soft half-pixel edge on cut sides so neighbours join without a gap
    piece = obj.copy()
    piece[..., 3] *= sel
    S.over(out, piece, -x0, -y0)
    return out


def block_image(n, obj, lab):
    w, h = SCENES[n][:2]
    rx, ry = SCENES[n][3]
    px, py = BLOCK_PAD
    W, H = w + 2 * px, h + 2 * py
    ox, oy = px + rx, py + ry
    a = obj[..., 3]
    sil = np.zeros((H, W), np.float32)
    sil[oy:oy + h, ox:ox + w] = a
    labs = np.zeros((H, W), np.int32)
    labs[oy:oy + h, ox:ox + w] = lab
    out = S.new(W, H)
    # the silhouette: dark and faint, a light inner rim, the seams of the parts
    S.over(out, S.fill(sil, (10, 34, 62), 0.62))
    inner = S.erode(sil, 2)
    S.over(out, S.fill(np.clip(sil - inner, 0, 1), S.PANEL_RIM, 0.55))
    seam = np.zeros_like(sil)
    seam[:, 1:] = np.maximum(seam[:, 1:], (labs[:, 1:] != labs[:, :-1]) & (labs[:, 1:] > 0) & (labs[:, :-1] > 0))
    seam[1:, :] = np.maximum(seam[1:, :], (labs[1:, :] != labs[:-1, :]) & (labs[1:, :] > 0) & (labs[:-1, :] > 0))
    S.over(out, S.fill(seam * inner, S.PANEL_RIM, 0.35))
    out[..., 3] = np.where(sil > 0.5, np.maximum(out[..., 3], 0.6), out[..., 3])
    return out


# ------------------------------------------------------------------------------ hiding places
def load_bg(ctx, bgn):
    p = os.path.join(ctx.out, "data", "bg", "bg%d" % bgn, "bg.jpg")
    img = Image.open(p).convert("RGB")
    if img.size != (1366, 768):
        img = img.resize((1366, 768))
    return np.asarray(img, np.float32) / 255.0


def rotated(part, deg):
    """The part as the game draws it turned by deg clockwise: (rgba, handle offset)."""
    img = S.to_image(part)
    r = img.rotate(-deg, resample=Image.BICUBIC, expand=True)
    return S.from_image(r)


def ring_masks(m):
    """The ring 3..12 pixels around a part's drawn pixels, on a canvas 12 pixels larger."""
    pad = 12
    big = np.zeros((m.shape[0] + 2 * pad, m.shape[1] + 2 * pad), np.float32)
    big[pad:-pad, pad:-pad] = m
    near = S.dilate(big, 3) > 0.5
    far = S.dilate(big, 12) > 0.5
    return far & ~near


def place_parts(n, parts, bg):
    """Hidden places (x, y, rotation) in the 1366 layout, in part order: each part settles near
    the place hoclutter planned for it (where a heap of its own colours lies), where the scene
    around it is closest to it in colour as the game shows it (the part tinted to its place and
    drawn at 70 % over the scene), yet never so close that it vanishes; no two parts touch, no
    three stand in one row."""
    planned = C.plan(n, [s for _c, s in C.part_colours(n)])
    keep = C.keep_clear(n)
    bglab = C.lab(bg)
    taken = np.zeros((768, 1366), bool)
    result = [None] * len(parts)
    order = sorted(range(len(parts)), key=lambda i: -parts[i].shape[0] * parts[i].shape[1])
    for i in order:
        px, py, pdeg = planned[i]
        best = None
        for reach in (12, 24, 36, 48):
            best = settle(i, px, py, pdeg, reach, parts, bg, bglab, keep, taken, planned, result)
            if best is not None:
                break
        if best is None:
            raise ValueError("scene %d: no place for part %d" % (n, i + 1))
        _s, x, y, deg, m, x0, y0, local = best
        taken[y0:y0 + m.shape[0], x0:x0 + m.shape[1]] |= m
        result[i] = (x, y, deg, local)
    return result


def settle(i, px, py, pdeg, reach, parts, bg, bglab, keep, taken, planned, result):
    """The best place for part i within reach of its planned place: (score, x, y, deg, mask,
    x0, y0, mean colour under it), or None."""
    best = None
    if True:
        for deg in sorted({int(np.clip(pdeg + d, -34, 34)) for d in (-8, -4, 0, 4, 8)}):
            rp = rotated(parts[i], deg)
            ph, pw = rp.shape[:2]
            a = rp[..., 3]
            m = a > 0.05
            solid = a > 0.5
            ring = ring_masks(m.astype(np.float32))
            grown = S.dilate(m.astype(np.float32), 10) > 0.5
            own = (rp[..., :3] * a[..., None]).sum(axis=(0, 1)) / max(float(a.sum()), 1e-3)
            for dy in range(-reach, reach + 1, 3):
                for dx in range(-reach, reach + 1, 3):
                    if reach > 12 and max(abs(dx), abs(dy)) <= reach - 12:
                        continue      # tried with the smaller reach
                    x, y = px + dx, py + dy
                    x0, y0 = x - pw // 2, y - ph // 2
                    if x0 - 12 < 0 or y0 - 12 < 0 or x0 + pw + 12 > 1366 or y0 + ph + 12 > 768:
                        continue
                    if (keep[y0:y0 + ph, x0:x0 + pw] & m).any() or (taken[y0:y0 + ph, x0:x0 + pw] & grown).any():
                        continue
                    # rows: against the settled parts and the planned places of the rest
                    others = [(result[j][0], result[j][1]) if result[j] else planned[j][:2]
                              for j in range(len(parts)) if j != i]
                    if not C.rows_ok(others + [(x, y)], 28):
                        continue
                    under = bg[y0:y0 + ph, x0:x0 + pw]
                    local = under[m].mean(axis=0)
                    ratio = np.clip(local / np.maximum(own, 0.05), 0.4, 2.5)
                    tinted = np.clip(rp[..., :3] * (0.7 + 0.3 * ratio), 0, 1)
                    shown = tinted * 0.7 * a[..., None] + under * (1 - 0.7 * a[..., None])
                    pl = C.lab(shown[solid]).mean(axis=0)
                    rl = bglab[y0 - 12:y0 + ph + 12, x0 - 12:x0 + pw + 12][ring]
                    de = float(np.linalg.norm(pl - rl.mean(axis=0)))
                    spread = float(rl[:, 0].std())
                    # close in colour, but never invisible: aim well above the floor of 4
                    score = abs(de - 8.0) - 0.15 * min(spread, 16) + 0.02 * math.hypot(dx, dy)
                    if best is None or score < best[0]:
                        best = (score, x, y, deg, m, x0, y0, local)
    return best


def tint_to_place(part, local, amount=0.3):
    """Shifts a part's colour balance toward what lies under its hiding place (weathered by it)."""
    a = part[..., 3:4]
    mean = (part[..., :3] * a).sum(axis=(0, 1)) / max(float(a.sum()), 1e-3)
    ratio = np.clip(np.asarray(local, np.float32) / np.maximum(mean, 0.05), 0.4, 2.5)
    out = part.copy()
    out[..., :3] = np.clip(part[..., :3] * (1 - amount) + part[..., :3] * ratio[None, None, :] * amount, 0, 1)
    return out


def positions_text(places):
    lines = []
    for k in range(30):
        x, y, r = places[k] if k < len(places) else (0, 0, 0)
        lines += [x, y, r]
    return "".join("%d\r\n" % v for v in lines).encode("ascii")


def scene_job(args):
    out, n = args
    bgn = SCENES[n][5]

    class _C:
        pass
    c = _C()
    c.out = out
    bg = load_bg(c, bgn)
    bgrgb = bg[200:600, 200:1166].reshape(-1, 3).mean(axis=0)
    obj = draw_object(n, bgrgb)
    check_margins(n, obj)
    lab = cut(n, obj)
    parts = [part_image(obj, lab, k, sx, sy) for k, (sx, sy) in enumerate(seeds(n), 1)]
    placed = place_parts(n, parts, bg)
    parts = [tint_to_place(p, pl[3]) for p, pl in zip(parts, placed)]
    places = [pl[:3] for pl in placed]
    files = {"object.png": S.to_image(obj), "block.png": S.to_image(block_image(n, obj, lab))}
    for k, p in enumerate(parts, 1):
        files["part%d.png" % k] = S.to_image(p)
    return n, files, positions_text(places)


# ------------------------------------------------------------------------------ interface
def hint_bubble():
    size = 120
    cv = S.Canvas(size, size, 3)
    c, r = 60.0, 54.0
    d = cv.sdf_circle(c, c, r)
    m = cv.cover(d)
    cv.paint(m, S.TEAL_LIGHT, 0.16)
    fres = np.clip(1 + d / (r * 0.3), 0, 1) ** 2.2 * m
    cv.paint(fres, S.TEAL_LIGHT, 0.4)
    cv.paint(np.clip(1 - np.abs(d + 0.9) / 1.1, 0, 1), (255, 255, 255), 0.85)
    cv.paint(np.clip(1 - np.abs(d - 0.6) / 0.9, 0, 1), S.TEAL_DARK, 0.5)
    # a golden lens inside
    lens = cv.circle(54, 52, 20)
    rimm = np.clip(lens - cv.circle(54, 52, 14), 0, 1)
    handle = cv.line([(69, 67), (84, 82)], 9)
    relief(cv, handle, WOOD3, bevel=3, strength=3, spec=0.5)
    relief(cv, rimm, GOLD3, bevel=3, strength=4, spec=1.0)
    cv.paint(cv.circle(54, 52, 14), (170, 236, 250), 0.55)
    cv.light(S.blur_mask(cv.ellipse(48, 46, 6, 3.5), cv.ss), (255, 255, 255), 0.9)
    cv.light(S.blur_mask(cv.ellipse(c - r * 0.45, c - r * 0.55, r * 0.22, r * 0.1), cv.ss), (255, 255, 255), 0.9)
    return cv.done()


def ho_bar(screen_w):
    """The left half of the bottom band: low under the hint bubble's corner, raised in the middle
    of the half, and ending in a rounded cap before the outline."""
    half = U.HALF[screen_w]
    W, H = half, 80
    cv = S.Canvas(W, H, 2)
    x0, x1 = 240.0, W - 192.0

    def edge(x):
        low, high = 66.0, 34.0 + 2.0 * math.sin(x / 37.0)
        t = 1 / (1 + math.exp(-(x - x0) / 9.0))
        return low + (high - low) * t
    m = U.band_mask(cv, edge, top=False)
    m = m * cv.round_rect(-40, 0, x1, 120, 24)
    U.shade(cv, m, 30, H, (40, 120, 156), (10, 46, 86), alpha=0.95, rim_px=2.5, gloss=0.16,
            shadow=(0, -2, 3, 0.25), highlight=False, caustic=0.08, seed=screen_w + 7)
    xs = np.arange(cv.W, dtype=np.float32) / cv.ss
    e = np.array([edge(x) for x in xs], np.float32)[None, :]
    trim = np.clip(1 - np.abs(cv.y - (e + 5.0)) / 1.1, 0, 1) * (cv.x > 8) * (cv.x < x1 - 18)
    cv.paint(trim, S.GOLD, 0.55)
    # a shell on the raised part, a pearl at the cap
    sh = cv.cover(K.poly_sdf(cv, K.ellipse_pts((x0 + x1) / 2, 52, 12, 9)))
    relief(cv, sh, SHELL3, bevel=3, strength=3, spec=0.6)
    relief(cv, cv.circle(x1 - 14, 50, 5), ((255, 255, 255), (230, 226, 240), (150, 140, 170)), bevel=4,
           strength=4, spec=1.0)
    return cv.done()


def _ui_job(job):
    rel, fn, args = job
    return rel, S.to_image(fn(*args))


def generate(ctx):
    results = common.parallel_map(scene_job, [(ctx.out, n) for n in range(1, 10)], 4)
    for n, files, pos in results:
        for name, img in files.items():
            ctx.save_png("data/hiddenobject/%d/%s" % (n, name), img)
        ctx.write_bytes("data/hiddenobject/%d/positions.txt" % n, pos)
    ctx.save_png("data/hiddenobject/hintbubble1.png", S.to_image(hint_bubble()))
    for sw in (1024, 1280, 1366):
        ctx.save_png("data/ui/ho-ui-down-%d.png" % sw, S.to_image(ho_bar(sw)))


if __name__ == "__main__":
    import sys
    # preview: gen_hiddenobject.py OUT_WITH_DATA N  -> writes /tmp/ho-N-*.png
    out, n = sys.argv[1], int(sys.argv[2])
    _n, files, pos = scene_job((out, n))
    for name, img in files.items():
        img.save("/tmp/ho-%d-%s" % (n, name))
    open("/tmp/ho-%d-positions.txt" % n, "wb").write(pos)
