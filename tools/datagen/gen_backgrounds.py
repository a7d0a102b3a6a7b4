"""The game backgrounds "data/bg/bgN/bg.jpg": painted undersea scenes of 1366 x 768.

One picture per number the game asks for: the levels' chapters, the stories, the hidden-object
and adventure levels, the menu (1) and the trophy room (99).  Each chapter has its own water,
light and scenery; every scene keeps its centre calm (the board lies there) and its busy parts
at the sides and along the floor.  At width 1024 only the middle 1024 columns show, so the
important things stay inside x 171..1195.  The two top and bottom rows are never drawn by the
waving background, so nothing there matters.

    /usr/bin/python3 tools/datagen/gen_backgrounds.py OUT_FOLDER [N ...]   # preview as PNG files
"""
import math
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import bgpaint as P  # noqa: E402
import hoclutter  # noqa: E402
import style as S  # noqa: E402
from bgpaint import mix  # noqa: E402

SOURCES = ["bgpaint.py", "advpaint.py", "hoclutter.py", "gen_hiddenobject.py", "boardkit.py"]
W, H = P.W, P.H
QUALITY = 89


def pal(water, sunx=0.35, glow=S.SURFACE, glowamount=0.35):
    return {"water": water, "sunx": sunx, "glow": glow, "glowamount": glowamount}


# ------------------------------------------------------------------------------ building blocks
def reef_corner(sc, side, yb, fog, scale=1.0, warm=True):
    """A coral reef outcrop standing in one lower corner (side -1 left, +1 right)."""
    rng = sc.rng
    x = 150 if side < 0 else W - 150
    P.boulders(sc, [(x + side * 10, yb + 30, 210 * scale, 120 * scale), (x - side * 120, yb + 70, 130 * scale, 70 * scale)],
               (96, 110, 120), fog + 0.05, texture=0.25)
    corals = [
        (S.CORAL, S.CORAL_DARK, S.CORAL_LIGHT), ((255, 150, 60), (170, 70, 20), (255, 210, 140)),
        (S.ITEM_COLOURS[1][1], S.ITEM_COLOURS[1][2], S.ITEM_COLOURS[1][0]), (S.PURPLE, S.PURPLE_DARK, S.CRYSTAL_LIGHT),
    ]
    c = corals[int(rng.integers(0, 2 if warm else 4))]
    P.brain_coral(sc, [(x - side * 40, yb - 40 * scale, 70 * scale, 46 * scale, (214, 170, 90), (120, 84, 40))], fog)
    P.branch_coral(sc, [(x + side * 70, yb - 60 * scale, 230 * scale, c[0], c[1], c[2])], fog)
    c2 = corals[int(rng.integers(0, 4))]
    P.tube_sponges(sc, [(x - side * 130, yb + 10, 120 * scale, c2[0], c2[2], c2[1])], fog)
    P.anemones(sc, [(x + side * 150, yb + 40, 70 * scale, (255, 170, 200), (255, 240, 250))], fog)
    P.fan_coral(sc, [(x - side * 10, yb - 80 * scale, 260 * scale, (180, 80, 200), (236, 170, 255))], fog + 0.25)


def sandy_floor(sc, base, amp=16, tilt=0.0, ripples=0.1, caustics=0.35, light=S.SAND_LIGHT, mid=S.SAND,
                dark=S.SAND_DARK, fog_far=0.55):
    m, hz = P.floor_line(sc, base, amp=amp, tilt=tilt)
    P.sand(sc, m, hz, light=light, mid=mid, dark=dark, ripples=ripples, caustics=caustics, fog_far=fog_far)
    return m, hz


def yfn_of(hz):
    return lambda x: float(hz[int(min(max(x, 0), W - 1))])


def finish(sc, vignette=0.38, specks=400, contrast=1.04, saturation=1.06):
    if specks:
        sc.specks(specks)
    sc.vignette(vignette)
    sc.grade(contrast, saturation)


# ------------------------------------------------------------------------------ the scenes
CORALS = {
    "coral": (S.CORAL, S.CORAL_DARK, S.CORAL_LIGHT),
    "orange": ((255, 150, 60), (170, 70, 20), (255, 214, 150)),
    "pink": (S.ITEM_COLOURS[1][1], S.ITEM_COLOURS[1][2], S.ITEM_COLOURS[1][0]),
    "purple": (S.PURPLE, S.PURPLE_DARK, S.CRYSTAL_LIGHT),
    "yellow": ((250, 206, 64), (160, 110, 10), (255, 244, 170)),
    "teal": (S.TEAL, S.TEAL_DARK, S.TEAL_LIGHT),
    "red": ((214, 52, 60), (110, 16, 30), (255, 150, 140)),
}
REEF_ROCK = (118, 112, 132)


def coral_cluster(sc, x, yb, size, fog, kinds, side=1):
    """A reef outcrop: a boulder with a brain coral, a staghorn, sponges, an anemone and a fan."""
    rng = sc.rng
    rock = P.boulders(sc, [(x, yb + 28 * size, 200 * size, 112 * size), (x - side * 115 * size, yb + 62 * size, 120 * size, 62 * size)],
                      REEF_ROCK, fog + 0.05, texture=0.28)
    P.moss(sc, rock, (120, 170, 90), fog + 0.05, 0.6)
    c = [CORALS[k] for k in kinds]
    P.fan_coral(sc, [(x - side * 20 * size, yb - 70 * size, 250 * size, c[3 % len(c)][0], c[3 % len(c)][2])], fog + 0.2)
    P.brain_coral(sc, [(x - side * 40 * size, yb - 34 * size, 66 * size, 44 * size, (214, 170, 96), (124, 86, 40))], fog)
    P.branch_coral(sc, [(x + side * 70 * size, yb - 52 * size, 220 * size, c[0][0], c[0][1], c[0][2])], fog)
    P.tube_sponges(sc, [(x - side * 125 * size, yb + 14 * size, 120 * size, c[1][0], c[1][2], c[1][1])], fog)
    P.anemones(sc, [(x + side * 150 * size, yb + 44 * size, 70 * size, c[2][2], (255, 246, 250))], fog)
    return rock


def reef_scene(seed, water, sunx=0.3, glow=S.SURFACE, glowamount=0.35, floor=628, kinds=("coral", "orange", "pink", "purple"),
               kinds2=("pink", "yellow", "teal", "purple"), far=True, kelpc=S.KELP, extra=None, shafts=8, lanterns=False,
               midcorals=True):
    sc = P.Scene(pal(water, sunx=sunx, glow=glow, glowamount=glowamount), seed)
    sc.surface(1.0)
    sc.shafts(shafts, strength=0.3)
    far_m, far_h = P.rocks_layer(sc, floor - 160, 55, 300, (110, 160, 190), 0.8)
    if far:
        P.far_school(sc, 930, 250, 14, 9, 0.82, facing=-1)
    # corals on the far ridge, pale in the distance
    rng = sc.rng
    if midcorals:
        for x in list(rng.uniform(40, 380, 3)) + list(rng.uniform(990, 1330, 3)):
            k = CORALS[kinds2[int(rng.integers(0, len(kinds2)))]]
            P.branch_coral(sc, [(x, float(far_h[int(x)]) + 10, rng.uniform(90, 140), k[0], k[1], k[2])], 0.62)
    P.rocks_layer(sc, floor - 85, 60, 210, (90, 120, 150), 0.5, x1=440)
    P.rocks_layer(sc, floor - 95, 70, 210, (90, 120, 150), 0.5, x0=930)
    m, hz = sandy_floor(sc, floor, tilt=0.02)
    yf = yfn_of(hz)
    P.seagrass(sc, 0, W, yf, 90, 50, [S.KELP, S.KELP_LIGHT], 0.45)
    if extra:
        extra(sc, yf)
    coral_cluster(sc, 150, floor + 12, 1.0, 0.08, kinds, side=-1)
    coral_cluster(sc, W - 150, floor + 22, 1.0, 0.08, kinds2, side=1)
    P.starfish(sc, [(560, floor + 84, 22, (255, 120, 70), -80), (860, floor + 107, 16, (255, 200, 60), -70)], 0.05)
    P.shells(sc, [(700, floor + 72, 10, S.CORAL_LIGHT), (480, floor + 114, 8, (250, 230, 210)), (990, floor + 88, 9, (255, 200, 170))], 0.05)
    P.kelp(sc, [(40, 790, 560, 20, 40), (95, 800, 430, 16, 30), (W - 50, 790, 600, 20, 40), (W - 120, 800, 380, 15, 28)],
           kelpc, S.KELP_DARK, S.KELP_LIGHT, 0.04)
    if lanterns:
        P.lanterns(sc, [(-20, 90, 420, 140, 90, 9), (946, 140, 1390, 80, 90, 9)],
                   [S.GOLD, S.CORAL_LIGHT, S.TEAL_LIGHT, S.GLOW_PINK], 0.0)
    sc.bubbles(14, (220, 300), (250, 620), (2, 6), 0.5)
    finish(sc)
    return sc.image()


def bg_garden():
    def extra(sc, yf):
        P.fan_coral(sc, [(470, yf(470) + 6, 200, (236, 110, 170), (255, 200, 230)), (900, yf(900) + 4, 170, (255, 160, 80), (255, 226, 170))], 0.35)
        P.anemones(sc, [(610, yf(610) + 30, 56, (255, 190, 120), (255, 250, 220)), (780, yf(780) + 40, 50, (180, 140, 255), (240, 230, 255))], 0.2)
        P.brain_coral(sc, [(380, yf(380) + 24, 50, 30, (150, 200, 110), (70, 120, 50)), (1000, yf(1000) + 30, 56, 34, (240, 150, 150), (150, 70, 80))], 0.2)
    return reef_scene(202, [(0, (210, 240, 255)), (0.35, (96, 170, 226)), (1, (40, 84, 160))], sunx=0.6, glow=(255, 236, 250), kinds=("pink", "yellow", "orange", "coral"), kinds2=("coral", "purple", "pink", "orange"),
                      extra=extra, floor=612)


def bg_finale():
    def extra(sc, yf):
        P.fan_coral(sc, [(460, yf(460) + 6, 190, (255, 120, 160), (255, 210, 230)), (910, yf(910) + 6, 190, (255, 200, 70), (255, 240, 170))], 0.3)
        P.treasure(sc, 683, yf(683) + 46, 30, 0.15)
    return reef_scene(4141, S.WATER_CITY, sunx=0.5, glow=S.GOLD_LIGHT, glowamount=0.4, kinds=("red", "yellow", "pink", "purple"),
                      kinds2=("orange", "teal", "pink", "purple"), extra=extra, lanterns=True, shafts=10)


def bg_dusk_reef():
    """The courier's reef at sundown: warm light from the surface, long shadows."""
    return reef_scene(2626, [(0, (255, 214, 170)), (0.3, (120, 150, 190)), (1, (26, 60, 110))], sunx=0.75, glow=S.CORAL_LIGHT,
                      glowamount=0.5, kinds=("orange", "red", "yellow", "coral"), kinds2=("coral", "purple", "orange", "pink"),
                      kelpc=(60, 120, 80), floor=636)


def bg_beach():
    """Shallow sandy water near the beach: a wide floor, rocks and shells, bright light."""
    sc = P.Scene(pal([(0, (210, 250, 240)), (0.3, (110, 214, 214)), (1, (40, 150, 170))], sunx=0.4, glowamount=0.5), 2424)
    sc.surface(1.2)
    sc.shafts(9, strength=0.28, length=0.9)
    P.rocks_layer(sc, 430, 40, 280, (150, 190, 200), 0.7)
    m, hz = sandy_floor(sc, 505, amp=22, tilt=-0.015, ripples=0.14, caustics=0.5)
    yf = yfn_of(hz)
    rock = P.boulders(sc, [(120, 600, 220, 150), (300, 680, 120, 70), (1240, 590, 230, 170), (1070, 690, 110, 60),
                           (560, 700, 40, 22), (820, 660, 55, 30)], (150, 136, 130), 0.1, texture=0.3)
    P.moss(sc, rock, (110, 160, 80), 0.1, 0.8)
    P.seagrass(sc, 0, 380, yf, 40, 40, [S.KELP, S.KELP_LIGHT], 0.25)
    P.seagrass(sc, 980, W, yf, 40, 40, [S.KELP, S.KELP_LIGHT], 0.25)
    P.anemones(sc, [(220, 540, 70, (255, 170, 90), (255, 240, 210)), (1150, 520, 64, (255, 130, 180), (255, 230, 245))], 0.08)
    P.starfish(sc, [(470, 640, 24, (255, 110, 70), -70), (900, 720, 20, (250, 190, 60), -85), (640, 590, 14, (230, 90, 140), -60),
                    (1010, 610, 16, (255, 140, 60), -95)], 0.05)
    P.shells(sc, [(560, 610, 11, S.CORAL_LIGHT), (740, 650, 9, (250, 236, 220)), (380, 700, 10, (255, 200, 170)),
                  (820, 600, 8, (240, 220, 255)), (980, 680, 12, (255, 214, 180))], 0.04)
    P.pebbles(sc, 60, 350, 1020, yf, (3, 7), [(190, 170, 150), (150, 140, 136), (220, 206, 186)], 0.05)
    sc.bubbles(10, (1100, 1180), (200, 480), (2, 6), 0.5)
    finish(sc, vignette=0.32)
    return sc.image()


def kelp_forest(seed, water, glow=(220, 250, 180), farc=(40, 120, 100), floorc=((200, 196, 150), (150, 150, 110), (80, 90, 70)),
                farm=False):
    sc = P.Scene(pal(water, sunx=0.45, glow=glow, glowamount=0.45), seed)
    sc.surface(0.8, colour=glow)
    sc.shafts(10, strength=0.34, colour=glow)
    rng = sc.rng
    # three depths of kelp: pale and thin far away, dark and broad near
    far = [(x, 600, rng.uniform(380, 560), rng.uniform(7, 10), rng.uniform(15, 30)) for x in np.linspace(30, W - 30, 16) + rng.uniform(-30, 30, 16)]
    P.kelp(sc, far, farc, mix(farc, (0, 0, 0), 0.3), mix(farc, (255, 255, 255), 0.3), 0.72)
    P.rocks_layer(sc, 520, 40, 260, (80, 120, 110), 0.62)
    mid = [(x, 640, rng.uniform(420, 600), rng.uniform(11, 15), rng.uniform(20, 40)) for x in list(rng.uniform(20, 420, 4)) + list(rng.uniform(950, W - 20, 4))]
    P.kelp(sc, mid, (70, 150, 80), S.KELP_DARK, S.KELP_LIGHT, 0.42)
    m, hz = sandy_floor(sc, 612, amp=14, light=floorc[0], mid=floorc[1], dark=floorc[2], caustics=0.3)
    yf = yfn_of(hz)
    if farm:
        # the farm: kelp planted in neat rows between fence posts with a rope
        xs = np.linspace(300, 1066, 7)
        for x in xs:
            P.posts(sc, [(x, yf(x) + 40, 13)], S.WOOD, S.WOOD_LIGHT, S.WOOD_DARK, 0.3, top=yf(x) - 110)
        P.kelp(sc, [(x + 55, yf(x) + 40, rng.uniform(200, 280), 11, 16) for x in xs[:-1]], (90, 170, 80), S.KELP_DARK, S.KELP_LIGHT, 0.25)
        rope = P.Shapes()
        rope.line([(x, yf(x) - 60 + 12 * math.sin(i * 1.3)) for i, x in enumerate(xs)], 2.5)
        sc.paint(rope.mask(), sc.fogged((200, 170, 110), 0.3), 1.0)
        P.crates(sc, [(150, yf(150) + 70, 36, 0.1), (1220, yf(1220) + 80, 30, -0.15)], S.WOOD, S.WOOD_DARK, 0.1)
    rock = P.boulders(sc, [(130, 700, 200, 120), (1230, 690, 210, 130), (420, 730, 80, 40), (940, 740, 90, 40)], (96, 110, 100), 0.08)
    P.moss(sc, rock, (110, 170, 80), 0.08, 0.9)
    P.seagrass(sc, 0, W, yf, 120, 44, [S.KELP, S.KELP_LIGHT, (120, 180, 70)], 0.3)
    near = [(20, 800, 700, 26, 50), (110, 800, 560, 22, 40), (250, 800, 360, 16, 30), (W - 20, 800, 720, 26, 50),
            (W - 110, 800, 540, 22, 40), (W - 240, 800, 330, 16, 30)]
    P.kelp(sc, near, (56, 130, 60), (16, 60, 36), (130, 200, 100), 0.03)
    sc.bubbles(16, (1120, 1180), (200, 640), (2, 6), 0.45)
    finish(sc, vignette=0.42, specks=600)
    return sc.image()


def rocky_scene(seed, water, sunx=0.3, rockc=(70, 80, 104), farc=(60, 90, 130), floorc=None, cave=False, arch=None,
                glowc=None, hole=None, shafts=5, shells=True):
    sc = P.Scene(pal(water, sunx=sunx, glowamount=0.3), seed)
    sc.surface(0.6)
    sc.shafts(shafts, strength=0.26)
    P.rocks_layer(sc, 440, 80, 240, farc, 0.72)
    P.rocks_layer(sc, 540, 90, 190, mix(farc, rockc, 0.5), 0.48, x1=520)
    P.rocks_layer(sc, 530, 90, 190, mix(farc, rockc, 0.5), 0.48, x0=860)
    if arch:
        P.arch(sc, arch[0], arch[1], arch[2], arch[3], arch[4], mix(farc, rockc, 0.6), 0.35)
    fl = floorc or ((170, 170, 170), (120, 120, 130), (70, 70, 86))
    m, hz = sandy_floor(sc, 630, amp=20, light=fl[0], mid=fl[1], dark=fl[2], caustics=0.22)
    yf = yfn_of(hz)
    if hole:
        hx, hy, hr = hole
        sh = P.Shapes()
        sh.polygon(P.boulder_pts(hx, hy, hr * 1.5, hr * 1.2, sc.rng, n=16, rough=0.1))
        rockm = sh.mask()
        sc.shade(rockm, rockc, fog=0.25, texture=0.25, rim=0.5, emboss=5)
        sh2 = P.Shapes().ellipse(hx + 10, hy + hr * 0.3, hr * 0.6, hr * 0.45)
        sc.paint(P.blur(sh2.mask(), 4), (12, 18, 34), 0.92)
    rock = P.boulders(sc, [(110, 690, 230, 170), (300, 740, 130, 70), (1250, 680, 230, 180), (1060, 740, 140, 70)], rockc, 0.05, texture=0.3)
    P.moss(sc, rock, (90, 130, 100), 0.05, 0.6)
    if glowc:
        P.anemones(sc, [(210, 570, 64, glowc, (255, 250, 255)), (1170, 560, 60, glowc, (255, 250, 255))], 0.05)
        sc.glows([(210, 545, 40), (1170, 535, 40)], glowc, 0.25)
    if shells:
        P.shells(sc, [(620, yf(620) + 60, 10, (230, 220, 240)), (820, yf(820) + 90, 9, (255, 210, 190))], 0.1)
    if cave:
        P.cave_frame(sc, mix(rockc, (0, 0, 0), 0.3))
    sc.bubbles(10, (240, 290), (200, 560), (2, 5), 0.4)
    finish(sc, vignette=0.45, specks=500)
    return sc.image()


def ruins_scene(seed, water, sunx=0.35, glow=S.SURFACE, stone=(206, 196, 170), city=False):
    sc = P.Scene(pal(water, sunx=sunx, glow=glow, glowamount=0.45), seed)
    sc.surface(1.0, colour=glow)
    sc.shafts(9, strength=0.32, colour=glow)
    light, dark = mix(stone, (255, 255, 255), 0.4), mix(stone, (30, 30, 50), 0.55)
    P.rocks_layer(sc, 500, 40, 320, (120, 170, 180), 0.78)
    if city:
        # towers of the far city
        sh = P.Shapes()
        rng = sc.rng
        for x in np.linspace(120, W - 120, 9):
            hgt = rng.uniform(140, 300)
            wd = rng.uniform(50, 90)
            sh.rect(x - wd / 2, 520 - hgt, x + wd / 2, 560)
            sh.polygon([(x - wd / 2 - 6, 520 - hgt), (x, 520 - hgt - wd * 0.9), (x + wd / 2 + 6, 520 - hgt)])
        sc.shade(sh.mask(), stone, fog=0.75, emboss=2, lightc=light)
    P.temple(sc, 683, 575, 520, 230, stone, light, dark, 0.55, cols=8 if city else 6)
    m, hz = sandy_floor(sc, 600, amp=12)
    yf = yfn_of(hz)
    # broken steps and fallen pieces
    sh = P.Shapes()
    sh.rect(420, yf(420) + 40, 560, yf(560) + 56, radius=3)
    sh.rect(820, yf(820) + 48, 1000, yf(1000) + 62, radius=3)
    sc.shade(sh.mask(), stone, fog=0.3, lightc=light, darkc=dark, emboss=3, texture=0.15)
    P.columns(sc, [(70, 740, 560, 64), (230, 705, 330, 54), (1296, 740, 580, 64), (1130, 700, 260, 54)], stone, light, dark, 0.06,
              broken=(1, 3))
    # a fallen drum of a column
    P.barrels(sc, [(330, 730, 26, 0.2)], stone, dark, 0.08)
    P.seagrass(sc, 0, W, yf, 80, 40, [S.KELP, S.KELP_LIGHT], 0.3)
    P.branch_coral(sc, [(230, 378, 90, *CORALS["coral"]), (1130, 442, 80, *CORALS["orange"])], 0.08)
    P.anemones(sc, [(300, 700, 50, (255, 160, 200), (255, 240, 250))], 0.08)
    if city:
        P.treasure(sc, 990, yf(990) + 70, 26, 0.12)
        sc.glows([(683, 300, 160)], S.GOLD_LIGHT, 0.3)
    P.kelp(sc, [(10, 800, 520, 18, 30), (W - 10, 800, 480, 18, 30)], S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.04)
    finish(sc, vignette=0.38)
    return sc.image()


def bg_wreck():
    sc = P.Scene(pal(S.WATER_WRECK, sunx=0.6, glowamount=0.3), 707)
    sc.surface(0.7)
    sc.shafts(6, strength=0.3)
    P.rocks_layer(sc, 470, 60, 260, (70, 120, 150), 0.75)
    P.far_school(sc, 420, 230, 12, 10, 0.8, facing=1)
    P.wreck(sc, 430, 600, 700, 150, -0.1, S.WOOD, S.WOOD_DARK, S.WOOD_LIGHT, 0.42)
    m, hz = sandy_floor(sc, 615, amp=14, light=(214, 200, 160), mid=(170, 150, 116), dark=(100, 86, 70), caustics=0.28)
    yf = yfn_of(hz)
    P.anchor(sc, 1000, yf(1000) + 40, 70, (90, 96, 104), 0.12, angle=0.5)
    P.barrels(sc, [(840, yf(840) + 70, 26, 0.3), (300, yf(300) + 110, 30, -0.2)], S.WOOD, (60, 60, 70), 0.08)
    rock = P.boulders(sc, [(1230, 690, 220, 160), (120, 720, 190, 100)], (80, 92, 110), 0.05, texture=0.3)
    P.moss(sc, rock, (90, 140, 90), 0.05, 0.7)
    P.seagrass(sc, 0, W, yf, 70, 44, [S.KELP, S.KELP_DARK], 0.3)
    P.anemones(sc, [(1200, 540, 60, (255, 180, 120), (255, 246, 220))], 0.05)
    P.kelp(sc, [(W - 30, 800, 640, 22, 44), (W - 120, 800, 460, 16, 30), (40, 800, 420, 18, 30)], (60, 130, 70), S.KELP_DARK, S.KELP_LIGHT, 0.04)
    sc.bubbles(14, (560, 620), (300, 560), (2, 5), 0.45)
    finish(sc, vignette=0.45)
    return sc.image()


def bg_ship_inside():
    """Inside a sunken ship: planked walls, portholes with light, beams and cargo."""
    sc = P.Scene(pal([(0, (120, 170, 180)), (0.5, (50, 100, 120)), (1, (24, 50, 70))], sunx=0.5, glowamount=0.2), 2828)
    wall = P.Shapes().rect(0, 0, W, 640)
    wm = wall.mask()
    sc.shade(wm, S.WOOD, fog=0.32, texture=0.15, tex_cell=10, emboss=0)
    planks = P.Shapes()
    for y in range(30, 640, 38):
        planks.line([(0, y), (W, y + 4)], 2.2, caps=False)
    rng = sc.rng
    for y in range(30, 640, 38):
        for x in rng.uniform(0, W, 3):
            planks.line([(x, y), (x, y + 38)], 1.6, caps=False)
    sc.paint(planks.mask(), sc.fogged(S.WOOD_DARK, 0.3), 0.7)
    # portholes with light streaming in
    holes = [(260, 250), (683, 200), (1106, 250)]
    for x, y in holes:
        ring = P.Shapes().circle(x, y, 58).circle(x, y, 44, 0)
        glass = P.Shapes().circle(x, y, 44)
        sc.paint(glass.mask(), (160, 230, 240), 0.9)
        sc.light(glass.mask() * 0.5, S.SURFACE)
        sc.shade(ring.mask(), S.GOLD_DARK, fog=0.2, lightc=S.GOLD_LIGHT, darkc=(90, 60, 20), emboss=3, rim=0.3)
    beams = P.Shapes()
    for x0, x1 in ((470, 430), (900, 940)):
        pass
    ray = P.Shapes(W // 2, H // 2, 1)
    for x, y in holes:
        ray.polygon([((x - 40) / 2, y / 2), ((x + 40) / 2, y / 2), ((x + 160) / 2, 700 / 2), ((x - 60) / 2, 700 / 2)], 150)
    from PIL import Image as _I
    rm = np.asarray(ray.img.resize((W, H), _I.BILINEAR), np.float32) / 255.0
    sc.light(P.blur(rm, 18) * 0.45, S.SURFACE)
    P.posts(sc, [(40, 800, 70), (470, 800, 46), (896, 800, 46), (W - 40, 800, 70)], S.WOOD, S.WOOD_LIGHT, S.WOOD_DARK, 0.12)
    top = P.Shapes().rect(0, -10, W, 40)
    sc.shade(top.mask(), S.WOOD, fog=0.12, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=4, texture=0.2)
    m, hz = sandy_floor(sc, 640, amp=6, light=(200, 180, 140), mid=(150, 120, 90), dark=(90, 70, 56), ripples=0.05, caustics=0.15)
    yf = yfn_of(hz)
    P.barrels(sc, [(160, 690, 40, 0), (300, 720, 34, 0.15), (1180, 700, 40, -0.05)], S.WOOD, (70, 70, 80), 0.05)
    P.crates(sc, [(1050, 700, 44, 0.05), (560, 730, 30, -0.2), (820, 726, 32, 0.25)], S.WOOD_LIGHT, S.WOOD_DARK, 0.06)
    P.treasure(sc, 683, 712, 26, 0.1)
    P.seagrass(sc, 0, W, yf, 40, 30, [S.KELP, S.KELP_LIGHT], 0.2)
    sc.bubbles(12, (640, 720), (260, 600), (2, 5), 0.45)
    finish(sc, vignette=0.5, specks=600)
    return sc.image()


def bg_volcano(seed=808, cave=False):
    sc = P.Scene(pal(S.WATER_VOLCANO, sunx=0.4, glow=(190, 190, 230), glowamount=0.25), seed)
    sc.surface(0.5)
    sc.shafts(4, strength=0.2)
    P.rocks_layer(sc, 420, 110, 200, (90, 80, 110), 0.72, octaves=6)
    P.rocks_layer(sc, 520, 120, 150, (70, 56, 80), 0.45, octaves=6, x1=560)
    P.rocks_layer(sc, 510, 120, 150, (70, 56, 80), 0.45, octaves=6, x0=820)
    m, hz = sandy_floor(sc, 636, amp=24, light=(120, 110, 120), mid=(80, 70, 86), dark=(40, 34, 48), caustics=0.12, ripples=0.05)
    yf = yfn_of(hz)
    vents = [(230, 560), (1130, 545), (560, yf(560) + 30), (880, yf(880) + 26)]
    rock = P.boulders(sc, [(120, 700, 250, 190), (1250, 690, 240, 200), (230, 600, 90, 90), (1130, 585, 90, 100)], S.BASALT, 0.04,
                      texture=0.35, lightc=(150, 110, 120))
    # the glow of hot vents, with rising bubbles
    rng = sc.rng
    for x, y in vents:
        sh = P.Shapes()
        hgt = rng.uniform(60, 110)
        pts = [(x + rng.uniform(-4, 4) * t, y + 30 - (hgt + 30) * t) for t in np.linspace(0, 1, 8)]
        sh.tapered(pts, [54, 48, 40, 36, 32, 30, 28, 30])
        cm = sh.mask()
        sc.shade(cm, S.BASALT, fog=0.1, emboss=3, texture=0.35, tex_cell=8, volume=10, lightc=(130, 90, 100))
        top = (pts[-1][0], pts[-1][1])
        mouth = P.Shapes().ellipse(top[0], top[1] + 2, 12, 5)
        sc.paint(mouth.mask(), (255, 170, 90), 1.0)
        sc.glows([(top[0], top[1], 24)], S.EMBER, 1.3)
        sc.glows([(top[0], top[1] - 40, 70)], (255, 80, 40), 0.3)
        sc.bubbles(12, (top[0] - 14, top[0] + 14), (top[1] - 280, top[1] - 10), (2, 6), 0.5)
    edge = P.blur(np.clip(rock - P.shift(rock, 0, -5), 0, 1), 2)
    sc.light(edge * 0.5, S.EMBER)
    if cave:
        P.cave_frame(sc, (40, 30, 46))
        sc.glows([(200, 740, 120), (1170, 740, 120)], S.EMBER, 0.4)
    finish(sc, vignette=0.48, specks=300, saturation=1.1)
    return sc.image()


def bg_open_blue():
    sc = P.Scene(pal(S.WATER_OPEN, sunx=0.45, glowamount=0.4), 909)
    sc.surface(0.9)
    sc.shafts(11, strength=0.34, spread=1.2)
    P.manta(sc, 880, 210, 150, 0.7, facing=-1)
    P.far_school(sc, 420, 300, 18, 8, 0.8)
    P.rocks_layer(sc, 520, 50, 300, (70, 120, 170), 0.75)
    P.arch(sc, 330, 600, 360, 300, 70, (70, 100, 140), 0.5)
    P.arch(sc, 1090, 610, 280, 230, 60, (60, 90, 130), 0.42)
    m, hz = sandy_floor(sc, 620, amp=14, light=(220, 214, 190), mid=(170, 160, 140), dark=(100, 96, 96))
    yf = yfn_of(hz)
    rock = P.boulders(sc, [(90, 720, 200, 120), (1280, 710, 200, 130)], (70, 86, 110), 0.05, texture=0.3)
    P.moss(sc, rock, (80, 150, 140), 0.05, 0.6)
    P.fan_coral(sc, [(150, 620, 200, *CORALS["purple"][0:1], CORALS["purple"][2]), (1240, 610, 220, (80, 190, 200), (200, 250, 255))], 0.1)
    P.seagrass(sc, 0, W, yf, 60, 40, [S.TEAL, S.KELP], 0.35)
    finish(sc, vignette=0.4)
    return sc.image()


def bg_blue_hole():
    """A round hole in the reef: steep walls, a bright ring of light above, deep blue below."""
    sc = P.Scene(pal([(0, (200, 246, 250)), (0.3, (40, 150, 210)), (1, (6, 30, 80))], sunx=0.5, glowamount=0.6), 3030)
    sc.surface(1.2)
    sc.shafts(12, strength=0.4, spread=0.6, angle=0.0)
    rng = sc.rng
    for side, x0, x1 in ((-1, 0, 400), (1, 966, W)):
        sh = P.Shapes()
        pts = [(x0 if side < 0 else x1, -10)]
        for i in range(21):
            t = i / 20
            y = -10 + t * 800
            edge = (320 if side < 0 else W - 320) + side * (-80 * math.sin(t * 3) + rng.uniform(-20, 20) - 60 * t)
            pts.append((edge, y))
        pts.append((x0 if side < 0 else x1, 800))
        sh.polygon(pts)
        wallm = sh.mask()
        sc.shade(wallm, (60, 90, 120), fog=0.2, texture=0.3, tex_cell=24, rim=0.4, emboss=6)
        P.moss(sc, wallm, (120, 180, 120), 0.2, 0.7, depth=20)
    P.branch_coral(sc, [(250, 300, 110, *CORALS["coral"]), (1110, 360, 100, *CORALS["yellow"])], 0.15)
    P.fan_coral(sc, [(300, 520, 160, (200, 90, 210), (240, 180, 255)), (1070, 560, 150, (255, 140, 80), (255, 220, 170))], 0.25)
    P.far_school(sc, 683, 420, 20, 7, 0.7)
    sc.glows([(683, 760, 300)], (0, 20, 60), 0.0)
    finish(sc, vignette=0.5, specks=700)
    return sc.image()


def bg_meadow():
    sc = P.Scene(pal(S.WATER_MEADOW, sunx=0.55, glow=(250, 250, 200), glowamount=0.5), 1010)
    sc.surface(1.0, colour=(250, 250, 210))
    sc.shafts(10, strength=0.36, colour=(250, 250, 210))
    P.far_school(sc, 430, 230, 10, 12, 0.8)
    m1, h1 = P.ridge(sc, 540, 50, 500, octaves=2)
    P.sand(sc, m1, h1, light=(230, 226, 170), mid=(200, 190, 140), dark=(150, 140, 100), fog_far=0.7, caustics=0.2)
    P.seagrass(sc, 0, W, lambda x: float(h1[int(min(max(x, 0), W - 1))]), 220, 40, [(110, 180, 100), (150, 200, 110)], 0.5)
    m, hz = sandy_floor(sc, 630, amp=28, light=(240, 230, 180), mid=(214, 196, 140), dark=(150, 126, 86))
    yf = yfn_of(hz)
    P.seagrass(sc, 0, W, yf, 360, 70, [(70, 150, 70), (110, 190, 80), (150, 210, 100)], 0.15, width=(2.5, 5))
    P.boulders(sc, [(1220, 720, 150, 90), (150, 740, 130, 60)], (150, 140, 120), 0.06)
    P.starfish(sc, [(600, 720, 20, (255, 130, 60), -80)], 0.05)
    P.shells(sc, [(760, 700, 10, (250, 230, 210))], 0.05)
    P.kelp(sc, [(30, 800, 560, 18, 40), (W - 30, 800, 600, 18, 40)], (80, 160, 80), S.KELP_DARK, S.KELP_LIGHT, 0.04)
    sc.bubbles(12, (1080, 1140), (240, 560), (2, 5), 0.45)
    finish(sc, vignette=0.34)
    return sc.image()


def harbour_scene(seed, water, junk=1, pipes_on=False, heaps=False):
    sc = P.Scene(pal(water, sunx=0.5, glow=(220, 230, 200), glowamount=0.35), seed)
    sc.surface(0.6, colour=(220, 230, 200))
    sc.shafts(6, strength=0.24, colour=(220, 230, 200))
    rng = sc.rng
    # the far pier: a few leaning pilings fading into the murk
    far = P.Shapes()
    for x in (180, 420, 930, 1190):
        lean = rng.uniform(-0.06, 0.06)
        far.tapered([(x, 580), (x + lean * 600, -20)], [26, 20])
    sc.shade(far.mask(), (110, 120, 110), fog=0.8, emboss=2)
    P.rocks_layer(sc, 540, 40, 280, (80, 110, 100), 0.6)
    if heaps:
        hm, hh = P.rocks_layer(sc, 560, 70, 160, S.RUST, 0.35, octaves=6)
    m, hz = sandy_floor(sc, 630, amp=14, light=(190, 186, 150), mid=(140, 136, 110), dark=(80, 80, 70), caustics=0.2)
    yf = yfn_of(hz)
    if pipes_on:
        P.pipes(sc, [(-20, 560, 520, 610, 22), (860, 640, 1400, 590, 26), (400, 760, 900, 700, 18)], (110, 110, 100), 0.15)
        P.pipes(sc, [(1100, -20, 1120, 600, 20)], (90, 96, 90), 0.25)
    # two old pilings near the edges, grown over with weed
    near = P.Shapes()
    near.tapered([(70, 800), (40, -20)], [58, 50])
    near.tapered([(W - 80, 800), (W - 40, -20)], [54, 48])
    nm = near.mask()
    sc.drop(nm, 12, 0, 10, 0.25)
    sc.shade(nm, S.WOOD, fog=0.1, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=4, texture=0.25, tex_cell=8, volume=10)
    P.moss(sc, nm, (100, 150, 70), 0.1, 0.9, cell=10, depth=30)
    P.barrels(sc, [(180, 700, 34, 0.25), (1180, 690, 32, -0.3), (700, yf(700) + 80, 22, 0.1)][:2 + junk], S.RUST, (70, 60, 50), 0.06)
    P.crates(sc, [(420, 720, 34, 0.2), (960, 730, 30, -0.15)], S.WOOD, S.WOOD_DARK, 0.06)
    P.tyres(sc, [(560, 740, 34), (1080, yf(1080) + 90, 30)][:junk + 1], (50, 54, 60), 0.06)
    if heaps:
        P.barrels(sc, [(480, 560, 20, 0.6), (880, 575, 22, -0.4)], (200, 80, 60), (80, 40, 30), 0.3)
        P.tyres(sc, [(680, 570, 26)], (60, 60, 66), 0.3)
    rock = P.boulders(sc, [(1250, 740, 160, 80)], (90, 100, 96), 0.05)
    P.moss(sc, rock, (110, 150, 80), 0.05, 0.8)
    P.seagrass(sc, 0, W, yf, 80, 40, [(90, 130, 70), (120, 150, 80)], 0.25)
    P.kelp(sc, [(20, 800, 480, 16, 30), (W - 160, 800, 400, 14, 26)], (80, 120, 60), (30, 60, 30), (130, 170, 90), 0.05)
    sc.bubbles(10, (300, 340), (250, 600), (2, 5), 0.4)
    finish(sc, vignette=0.45, specks=900, saturation=0.98)
    return sc.image()


def bg_under_pier():
    """Under the old pier of the harbour: the dark deck overhead with light falling through its
    gaps, rows of pilings joined by cross braces running off into the murk, a sunken rowing boat
    on the floor at the left and a heap of junk at the right."""
    water = [(0, (150, 180, 160)), (0.4, (60, 104, 100)), (1, (24, 50, 56))]
    sc = P.Scene(pal(water, sunx=0.62, glow=(220, 230, 200), glowamount=0.3), 1414)
    rng = sc.rng
    gaps = [250, 470, 700, 930, 1160]
    # light through the gaps of the deck: bright slanted bands
    ray = P.Shapes(W // 2, H // 2, 1)
    for x in gaps:
        w0 = rng.uniform(14, 24)
        ray.polygon([((x - w0) / 2, 60), ((x + w0) / 2, 60), ((x + 150 + w0 * 3) / 2, 380), ((x + 90 - w0 * 2) / 2, 380)],
                    int(rng.uniform(150, 230)))
    from PIL import Image as _I
    rm = np.asarray(ray.img.resize((W, H), _I.BILINEAR), np.float32) / 255.0
    fade = np.clip(1 - (sc.yy - 0.08) / 0.75, 0, 1) ** 1.4
    sc.light(P.blur(rm, 12) * fade * 0.45, (230, 240, 200))
    # far rows of pilings, smaller and paler toward the back
    for depth, (fog, wd, ybase, xs) in enumerate(((0.78, 12, 500, np.linspace(90, 1290, 11)),
                                                  (0.6, 20, 540, np.linspace(40, 1330, 8) + 50))):
        far = P.Shapes()
        for x in xs:
            far.rect(x - wd / 2, 90, x + wd / 2, ybase)
        far.line([(0, 250 + 40 * depth), (W, 210 + 40 * depth)], wd * 0.5, caps=False)
        for a, b in zip(xs[:-1], xs[1:]):
            far.line([(a, 160 + 30 * depth), (b, ybase - 60)], wd * 0.35, caps=False)
        sc.shade(far.mask(), (86, 90, 76), fog=fog, emboss=2, texture=0.1)
    P.rocks_layer(sc, 560, 30, 300, (80, 110, 100), 0.6)
    m, hz = sandy_floor(sc, 622, amp=12, light=(186, 182, 146), mid=(138, 132, 106), dark=(78, 76, 66), caustics=0.18)
    yf = yfn_of(hz)
    # the sunken rowing boat lying on its side in the lower left
    boat = P.Shapes()
    bx, by = 330, 700
    hull = [(bx - 230 + 460 * t, by + 60 * math.sin(math.pi * t) - 10 * t) for t in np.linspace(0, 1, 24)]
    boat.polygon([(bx - 250, by - 50)] + hull + [(bx + 250, by - 70), (bx + 150, by - 40), (bx - 150, by - 30)])
    bm = boat.mask()
    sc.drop(bm, 14, 8, 12, 0.35)
    sc.shade(bm, S.WOOD, fog=0.12, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=4, texture=0.25, tex_cell=8, volume=14)
    ribs = P.Shapes()
    for t in np.linspace(0.1, 0.9, 7):
        x = bx - 230 + 460 * t
        ribs.line([(x, by - 35 - 10 * t), (x + 6, by + 50 * math.sin(math.pi * t))], 3, caps=False)
    ribs.line([(bx - 240, by - 40), (bx + 240, by - 62)], 5, caps=False)
    sc.paint(ribs.mask() * bm, sc.fogged(S.WOOD_DARK, 0.12), 0.7)
    oar = P.Shapes().tapered([(bx + 200, by + 52), (bx + 430, by + 40)], [6, 5])
    oar.ellipse(bx + 450, by + 40, 30, 12)
    sc.shade(oar.mask(), S.WOOD_LIGHT, fog=0.12, darkc=S.WOOD_DARK, emboss=2)
    P.moss(sc, bm, (100, 150, 70), 0.12, 0.7, cell=10, depth=18)
    # junk heaped at the right: a barrel, a crate, tyres and an old pipe
    P.pipes(sc, [(900, 720, 1420, 650, 24)], (110, 110, 100), 0.12)
    P.tyres(sc, [(1050, 690, 36), (1110, 715, 30)], (50, 54, 60), 0.08)
    P.barrels(sc, [(1200, 680, 34, -0.2)], S.RUST, (70, 60, 50), 0.08)
    P.crates(sc, [(1300, 700, 40, 0.12)], S.WOOD, S.WOOD_DARK, 0.08)
    P.shells(sc, [(620, yf(620) + 70, 9, (230, 220, 200)), (820, yf(820) + 100, 8, (250, 210, 190))], 0.1)
    P.seagrass(sc, 0, W, yf, 60, 36, [(90, 130, 70), (120, 150, 80)], 0.25)
    # the near pilings under the deck: thick, leaning a little, grown over with weed
    near = P.Shapes()
    near.tapered([(215, 800), (200, 60)], [46, 42])
    near.tapered([(1165, 800), (1185, 60)], [42, 38])
    brace = P.Shapes()
    brace.line([(200, 130), (-40, 420)], 16, caps=False)
    brace.line([(1185, 150), (1420, 430)], 16, caps=False)
    nm = near.mask()
    sc.drop(nm, 12, 0, 10, 0.25)
    sc.shade(P.blur(brace.mask(), 0.8), S.WOOD, fog=0.35, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=3, texture=0.2)
    sc.shade(nm, S.WOOD, fog=0.1, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=4, texture=0.25, tex_cell=8, volume=10)
    P.moss(sc, nm, (100, 150, 70), 0.1, 0.9, cell=10, depth=26)
    # the deck overhead: heavy beams and planks with narrow gaps of light between them
    deck = P.Shapes()
    deck.rect(-10, -10, W + 10, 70)
    for x in (0, 360, 820, 1280):
        deck.rect(x - 30, 60, x + 30, 112)
    deck.polygon([(-10, 60), (W + 10, 60), (W + 10, 84), (-10, 96)])
    dm = deck.mask()
    sc.drop(dm, 0, 14, 12, 0.4, colour=(8, 20, 20))
    sc.shade(dm, (70, 60, 46), fog=0.05, lightc=(130, 110, 80), darkc=(26, 22, 18), emboss=4, texture=0.12, tex_cell=14)
    # the planks run out toward us: dark seams between them, a few open to the light
    planks = P.Shapes()
    for x in range(20, W, 46):
        if all(abs(x - g) > 20 for g in gaps):
            planks.line([(x, -10), (x + (x - 683) * 0.02, 62)], 1.6, caps=False)
    sc.paint(planks.mask() * dm, (24, 20, 16), 0.65)
    joist = P.Shapes().rect(-10, 60, W + 10, 70)
    sc.shade(joist.mask(), (84, 72, 54), fog=0.05, lightc=(140, 118, 86), darkc=(26, 22, 18), emboss=2, texture=0.2)
    cracks = P.Shapes()
    for x in gaps:
        cracks.polygon([(x - 3, -10), (x + 3, -10), (x + 4, 60), (x - 4, 60)])
    sc.paint(P.blur(cracks.mask(), 1.0), (200, 226, 196), 0.7)
    sc.glows([(x, 40, 16) for x in gaps], (200, 226, 196), 0.35)
    P.kelp(sc, [(30, 800, 520, 18, 34), (W - 40, 800, 480, 16, 30)], (80, 120, 60), (30, 60, 30), (130, 170, 90), 0.05)
    sc.bubbles(10, (700, 760), (200, 600), (2, 5), 0.4)
    finish(sc, vignette=0.45, specks=800, saturation=0.98)
    return sc.image()


def bg_octavia_cave():
    """Octavia's cave: a steep rock face fills the left side, its cave mouth low down half shut by a
    great round rock; to the right the cliff gives way to her garden in open, lighter water."""
    water = [(0, (160, 200, 220)), (0.4, (48, 100, 140)), (1, (20, 40, 80))]
    sc = P.Scene(pal(water, sunx=0.75, glowamount=0.35), 2323)
    sc.surface(0.7)
    sc.shafts(7, strength=0.3)
    rng = sc.rng
    rockc = (96, 80, 90)
    P.rocks_layer(sc, 520, 60, 240, (90, 110, 150), 0.7, x0=520)
    m, hz = sandy_floor(sc, 640, amp=14, light=(180, 176, 180), mid=(128, 124, 136), dark=(72, 70, 90), caustics=0.24)
    yf = yfn_of(hz)
    # the cliff: a ragged rock face from the top down to the floor, leaning back to the left
    cliff = P.Shapes()
    pts = [(-20, -20)]
    for i in range(25):
        t = i / 24
        pts.append((640 - 260 * t ** 0.7 + 50 * math.sin(t * 5.0) + rng.uniform(-16, 16), -20 + t * 830))
    pts.append((-20, 810))
    cliff.polygon(pts)
    # an overhang of the cliff reaching out over the top, one rock with it
    opts = [(560, -20), (1180, -20)]
    for i in range(17):
        t = 1 - i / 16
        opts.append((560 + t * 620, -20 + 150 * (1 - t) ** 0.6 + 10 * math.sin(t * 7) * (1 - t) + rng.uniform(-5, 5) * (1 - t)))
    cliff.polygon(opts)
    cm = P.blur(cliff.mask(), 1.0)
    sc.drop(cm, 18, 10, 16, 0.35)
    sc.shade(cm, rockc, fog=0.08, texture=0.32, tex_cell=22, rim=0.45, emboss=6, volume=30, volamount=0.55)
    P.moss(sc, cm, (110, 150, 100), 0.08, 0.6, depth=20)
    # the cave mouth low in the cliff, and the rock that rolled in front of it
    mouth = P.Shapes().ellipse(200, 620, 150, 120)
    sc.paint(P.blur(mouth.mask(), 6) * cm, (14, 14, 30), 0.94)
    rock = P.boulders(sc, [(300, 640, 150, 130)], (120, 100, 104), 0.05, texture=0.3)
    P.moss(sc, rock, (100, 150, 90), 0.05, 0.5)
    # Octavia's garden along the right: anemones, corals, a fan and a few stones
    coral_cluster(sc, W - 170, 640, 1.0, 0.08, ("purple", "pink", "orange", "teal"), side=1)
    P.anemones(sc, [(820, yf(820) + 40, 54, (255, 170, 140), (255, 246, 236)), (1000, yf(1000) + 70, 48, (200, 150, 255), (250, 240, 255))],
               0.1)
    P.fan_coral(sc, [(960, yf(960) + 10, 190, (240, 120, 170), (255, 210, 230))], 0.3)
    P.shells(sc, [(640, yf(640) + 70, 10, (240, 220, 240)), (720, yf(720) + 100, 9, (255, 210, 190))], 0.08)
    P.pebbles(sc, 40, 560, 1100, yf, (3, 7), [(170, 160, 170), (130, 120, 136)], 0.08)
    P.starfish(sc, [(760, yf(760) + 96, 18, (255, 130, 80), -70)], 0.05)
    P.seagrass(sc, 520, W, yf, 70, 40, [S.KELP, S.KELP_LIGHT], 0.3)
    P.kelp(sc, [(W - 40, 800, 560, 18, 34), (W - 110, 800, 400, 14, 26)], S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.05)
    sc.bubbles(12, (1050, 1120), (200, 560), (2, 5), 0.45)
    finish(sc, vignette=0.42, specks=500)
    return sc.image()


def bg_abyss_plain():
    """The floor of the abyss: an overhang of black rock closes the top, and under it the plain runs
    off into the dark, where a faint glow far below hums; sea pens and tube worms glow on the mud,
    the ribs of an old whale lie at the right."""
    sc = P.Scene(pal(S.WATER_ABYSS, sunx=0.6, glow=(60, 100, 170), glowamount=0.15), 1717)
    rng = sc.rng
    # the far glow low in the distance, right of the middle
    sc.glows([(860, 560, 300)], (30, 70, 140), 0.55)
    sc.glows([(860, 590, 120)], (60, 140, 200), 0.35)
    P.rocks_layer(sc, 560, 30, 240, (30, 50, 90), 0.7)
    m, hz = sandy_floor(sc, 600, amp=10, light=(80, 96, 130), mid=(52, 60, 92), dark=(22, 26, 48), caustics=0.0, ripples=0.05)
    yf = yfn_of(hz)
    # the bones of an old whale on the mud at the right: skull, spine and ribs arching over, the
    # far ribs paler behind the near ones
    bone, bone_far = (200, 198, 184), (150, 156, 170)
    spine_y = lambda x: yf(x) + 46 - 0.05 * (x - 900)
    far_ribs, near = P.Shapes(), P.Shapes()
    for k in range(7):
        x = 1010 + k * 50
        yb = spine_y(x)
        hgt = 190 - abs(k - 2) * 22
        for sh, lean, wd in ((far_ribs, -22, 7), (near, 0, 10)):
            pts = [(x + lean * t + 70 * math.sin(t * math.pi * 0.6) - 10 * t, yb - hgt * math.sin(t * math.pi * 0.55))
                   for t in np.linspace(0, 1, 14)]
            sh.tapered(pts, list(np.linspace(wd, wd * 0.45, 14)))
    sc.shade(far_ribs.mask(), bone_far, fog=0.5, emboss=2, texture=0.1)
    for k in range(16):
        x = 930 + k * 30
        near.ellipse(x, spine_y(x), 15, 10)
    near.ellipse(890, spine_y(890) + 4, 78, 26)          # the skull
    near.polygon([(820, spine_y(820) + 10), (900, spine_y(900) + 24), (820, spine_y(820) + 30)])   # the jaw
    nb = near.mask()
    sc.drop(nb, 8, 8, 8, 0.3)
    sc.shade(nb, bone, fog=0.3, lightc=(240, 240, 228), darkc=(80, 80, 90), emboss=3, texture=0.15, volume=6)
    eye = P.Shapes().ellipse(905, spine_y(905) - 2, 9, 6)
    sc.paint(P.blur(eye.mask(), 1.5), (10, 14, 30), 0.8)
    # boulders on the left under the overhang
    rock = P.boulders(sc, [(140, 700, 240, 150), (400, 750, 110, 50)], (40, 48, 76), 0.04, texture=0.3, lightc=(90, 110, 160))
    # sea pens and tube worms, glowing
    pens = [(x, yf(x) + rng.uniform(20, 80), rng.uniform(60, 150)) for x in list(rng.uniform(280, 520, 6)) + list(rng.uniform(640, 800, 4))]
    P.glow_plants(sc, pens[:6], (40, 60, 100), S.GLOW_CYAN, 0.05)
    P.glow_plants(sc, pens[6:], (60, 40, 90), S.GLOW_PINK, 0.08)
    tubes = P.Shapes()
    tips = []
    for x in (120, 230, 1250):
        y = yf(x) + 60
        for k in range(5):
            tx = x + rng.uniform(-26, 26)
            hgt = rng.uniform(40, 90)
            tubes.tapered([(tx, y), (tx + rng.uniform(-5, 5), y - hgt)], [6, 5])
            tips.append((tx, y - hgt, 8))
    sc.shade(tubes.mask(), (200, 200, 190), fog=0.2, emboss=2)
    sc.glows(tips, (255, 90, 110), 0.6)
    P.jellyfish(sc, [(560, 330, 20, S.GLOW_PINK), (1150, 260, 16, S.GLOW_CYAN)], 0.3)
    # the overhang: black rock across the top, hanging lower at the left
    over = P.Shapes()
    pts = [(-20, -20), (W + 20, -20)]
    for i in range(33):
        t = 1 - i / 32
        x = -20 + t * (W + 40)
        pts.append((x, 70 + 190 * (1 - t) ** 2.2 + 30 * math.sin(t * 9) + rng.uniform(-10, 10)))
    over.polygon(pts)
    om = P.blur(over.mask(), 1.0)
    sc.drop(om, 6, 16, 14, 0.4, colour=(2, 4, 12))
    sc.shade(om, (30, 36, 60), fog=0.05, texture=0.3, tex_cell=22, rim=0.3, rimc=(90, 130, 200), emboss=6, volume=24)
    drips = P.Shapes()
    for x in rng.uniform(40, 1320, 9):
        base = 70 + 190 * (1 - x / W) ** 2.2
        drips.tapered([(x, base - 10), (x + rng.uniform(-4, 4), base + rng.uniform(20, 60))], [14, 2])
    sc.shade(drips.mask(), (30, 36, 60), fog=0.08, emboss=2, texture=0.2)
    sc.specks(900, colour=(160, 230, 255), alpha=(0.1, 0.5))
    sc.vignette(0.5)
    sc.grade(1.05, 1.1)
    return sc.image()


def bg_polar():
    sc = P.Scene(pal(S.WATER_POLAR, sunx=0.5, glow=S.ICE_LIGHT, glowamount=0.5), 1515)
    sc.surface(1.0, colour=S.ICE_LIGHT)
    sc.shafts(7, strength=0.3, colour=S.ICE_LIGHT)
    P.icebergs(sc, [(200, 420, 200), (700, 300, 90), (1150, 460, 240)], S.ICE, S.ICE_LIGHT, 0.25)
    P.rocks_layer(sc, 500, 70, 260, (120, 170, 200), 0.72)
    m, hz = sandy_floor(sc, 625, amp=18, light=(230, 236, 240), mid=(180, 196, 210), dark=(110, 130, 150), caustics=0.3)
    yf = yfn_of(hz)
    rock = P.boulders(sc, [(120, 700, 220, 150), (1240, 690, 220, 160), (460, 740, 70, 36), (900, 730, 90, 40)], (90, 110, 130), 0.05)
    P.moss(sc, rock, S.ICE_LIGHT, 0.05, 0.9, depth=18)
    P.kelp(sc, [(60, 800, 460, 16, 30), (W - 70, 800, 500, 16, 30)], (90, 150, 130), (30, 80, 80), (160, 220, 190), 0.05)
    P.starfish(sc, [(620, 700, 20, (255, 120, 110), -80), (1000, 640, 16, (255, 170, 90), -60)], 0.06)
    P.anemones(sc, [(230, 560, 60, (255, 200, 220), (255, 250, 255)), (1120, 545, 56, (200, 230, 255), (255, 255, 255))], 0.06)
    sc.bubbles(12, (760, 800), (300, 600), (2, 5), 0.45)
    finish(sc, vignette=0.34, specks=700, saturation=1.0)
    return sc.image()


def deep_scene(seed, water, glowc=S.GLOW_CYAN, glow2=S.GLOW_PINK, jelly=True, canyon=False, cave=False, vents=False,
               crystal=False, cart=False):
    sc = P.Scene(pal(water, sunx=0.5, glow=(120, 160, 220), glowamount=0.3), seed)
    sc.shafts(4, strength=0.14, colour=(140, 180, 240))
    rng = sc.rng
    P.rocks_layer(sc, 470, 70, 240, (40, 60, 100), 0.7)
    if jelly:
        P.jellyfish(sc, [(420, 210, 30, glow2), (980, 300, 24, glowc), (780, 140, 18, glow2), (300, 420, 16, glowc)], 0.3)
    if canyon:
        for side in (-1, 1):
            sh = P.Shapes()
            pts = [(0 if side < 0 else W, -10)]
            for i in range(21):
                t = i / 20
                x = (260 if side < 0 else W - 260) + side * (50 * math.sin(t * 5 + side) + rng.uniform(-25, 25))
                pts.append((x, -10 + t * 800))
            pts.append((0 if side < 0 else W, 800))
            sh.polygon(pts)
            sc.shade(sh.mask(), (34, 44, 70), fog=0.25, texture=0.3, tex_cell=22, rim=0.25, rimc=(120, 160, 220), emboss=6)
    m, hz = sandy_floor(sc, 630, amp=20, light=(90, 100, 130), mid=(60, 66, 96), dark=(30, 34, 56), caustics=0.0, ripples=0.06)
    yf = yfn_of(hz)
    rock = P.boulders(sc, [(120, 700, 230, 160), (1240, 690, 230, 170)], (40, 48, 76), 0.04, texture=0.3, lightc=(90, 110, 160))
    if vents:
        for x in (300, 520, 860, 1080):
            y = yf(x) + 20
            tubes = P.Shapes()
            tips = []
            for k in range(6):
                tx = x + rng.uniform(-30, 30)
                hgt = rng.uniform(40, 110)
                tubes.tapered([(tx, y), (tx + rng.uniform(-6, 6), y - hgt)], [7, 5])
                tips.append((tx, y - hgt, 6))
            sc.shade(tubes.mask(), (200, 200, 190), fog=0.2, emboss=2)
            tipm = P.Shapes()
            for tx, ty, r in tips:
                tipm.ellipse(tx, ty, 6, 5)
            sc.paint(tipm.mask(), sc.fogged((230, 40, 60), 0.15), 1.0)
            sc.glows([(x, y - 60, 60)], glowc, 0.3)
            sc.bubbles(8, (x - 10, x + 10), (y - 300, y - 80), (2, 5), 0.4)
    if crystal:
        P.crystals(sc, [(180, 610, 180, S.CRYSTAL, S.CRYSTAL_LIGHT), (1200, 600, 200, (60, 170, 200), S.GLOW_CYAN),
                        (420, yf(420) + 40, 90, S.CRYSTAL, S.CRYSTAL_LIGHT), (960, yf(960) + 44, 100, (60, 170, 200), S.GLOW_CYAN),
                        (70, 760, 120, (200, 90, 200), S.GLOW_PINK), (1300, 770, 130, S.CRYSTAL, S.CRYSTAL_LIGHT)], 0.05, glow=0.8)
    plants = [(x, yf(x) + rng.uniform(10, 60), rng.uniform(40, 120)) for x in list(rng.uniform(20, 400, 7)) + list(rng.uniform(966, W - 20, 7))]
    P.glow_plants(sc, plants[:7], (40, 70, 90), glowc, 0.05)
    P.glow_plants(sc, plants[7:], (60, 40, 90), glow2, 0.05)
    if cart:
        import advpaint   # the wrecked cart of the wheel scene (its props are placed on it)
        advpaint.wrecked_cart(sc)
    if cave:
        P.cave_frame(sc, (20, 24, 44))
    sc.specks(900, colour=(160, 230, 255), alpha=(0.1, 0.5))
    sc.vignette(0.5)
    sc.grade(1.05, 1.1)
    return sc.image()


def bg_treasure_cave():
    sc = P.Scene(pal([(0, (150, 200, 200)), (0.4, (50, 110, 130)), (1, (20, 44, 60))], sunx=0.5, glow=S.GOLD_LIGHT, glowamount=0.3), 3131)
    sc.shafts(5, strength=0.35, spread=0.35, angle=0.05, colour=S.GOLD_LIGHT)
    P.rocks_layer(sc, 480, 60, 240, (80, 110, 120), 0.65)
    m, hz = sandy_floor(sc, 640, amp=10, light=(214, 190, 140), mid=(160, 130, 90), dark=(90, 70, 50), caustics=0.2)
    yf = yfn_of(hz)
    P.treasure(sc, 380, yf(380) + 60, 34, 0.1)
    P.treasure(sc, 1000, yf(1000) + 70, 28, 0.1)
    gold = P.Shapes()
    rng = sc.rng
    for _ in range(60):
        x = rng.uniform(300, 1100)
        gold.ellipse(x, yf(x) + rng.uniform(40, 110), 5, 3)
    sc.shade(gold.mask(), S.GOLD, fog=0.08, lightc=S.GOLD_LIGHT, darkc=S.GOLD_DARK, emboss=1)
    P.barrels(sc, [(200, 700, 30, 0.1)], S.WOOD, S.GOLD_DARK, 0.06)
    P.cave_frame(sc, (56, 50, 56))
    sc.glows([(380, 680, 120), (1000, 690, 100)], S.GOLD, 0.5)
    finish(sc, vignette=0.5, specks=500)
    return sc.image()


def bg_trophy_hall():
    """The trophy room: a calm hall of an old palace with tall columns and a warm light."""
    sc = P.Scene(pal([(0, (250, 230, 190)), (0.35, (80, 170, 180)), (1, (20, 70, 100))], sunx=0.5, glow=S.GOLD_LIGHT, glowamount=0.45), 9999)
    sc.surface(0.8, colour=S.GOLD_LIGHT)
    sc.shafts(7, strength=0.3, spread=0.7, colour=S.GOLD_LIGHT)
    stone = (214, 200, 170)
    light, dark = (250, 240, 214), (110, 96, 80)
    # back wall of the hall with a row of far arches
    wall = P.Shapes().rect(0, 80, W, 600)
    for x in np.linspace(150, W - 150, 6):
        wall.rect(x - 60, 260, x + 60, 600, 0)
        wall.ellipse(x, 260, 60, 60, 0)
    sc.shade(wall.mask(), stone, fog=0.68, emboss=3, texture=0.08)
    # floor of stone slabs
    fl = P.Shapes().rect(0, 600, W, H + 4)
    flm = fl.mask()
    sc.shade(flm, (170, 150, 120), fog=0.25, emboss=0, texture=0.1, gradient=1, top=(200, 186, 160), bottom=(130, 110, 86))
    seams = P.Shapes()
    for k in range(6):
        y = 600 + (k ** 1.6) * 12
        seams.line([(0, y), (W, y)], 1.5, caps=False)
    for k in range(-8, 9):
        seams.line([(683 + k * 60, 600), (683 + k * 240, H + 10)], 1.5, caps=False)
    sc.paint(seams.mask() * flm, sc.fogged((90, 76, 60), 0.25), 0.6)
    sc.caustic_light(flm, 0.3, cell=44, colour=S.GOLD_LIGHT)
    P.columns(sc, [(90, 780, 760, 90), (W - 90, 780, 760, 90), (320, 640, 520, 50), (W - 320, 640, 520, 50)], stone, light, dark, 0.06)
    band = P.Shapes().rect(0, 0, W, 26)
    sc.shade(band.mask(), stone, fog=0.1, lightc=light, darkc=dark, emboss=3, texture=0.1)
    P.kelp(sc, [(200, 800, 300, 12, 20), (W - 200, 800, 300, 12, 20)], S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.1)
    sc.glows([(683, 360, 220)], S.GOLD_LIGHT, 0.25)
    finish(sc, vignette=0.42, specks=300)
    return sc.image()


def lit_windows(sc, rects, colour, fog, glow=0.9):
    """Windows glowing from inside: rects [(x0, y0, x1, y1)] with round tops, a soft glow round them."""
    win = P.Shapes()
    pts = []
    for x0, y0, x1, y1 in rects:
        r = (x1 - x0) / 2
        win.rect(x0, y0 + r, x1, y1)
        win.ellipse((x0 + x1) / 2, y0 + r, r, r)
        pts.append(((x0 + x1) / 2, (y0 + y1) / 2, max(x1 - x0, (y1 - y0) * 0.6)))
    m = win.mask()
    sc.paint(m, sc.fogged(colour, fog), 1.0)
    core = P.blur(np.clip(m - P.blur(m, 3) * 0.0, 0, 1), 3) * m
    sc.light(core * 0.25 * (1 - fog), (255, 236, 190))
    sc.glows(pts, colour, glow * (1 - fog))


def bg_deep_palace():
    """The palace of the deep, where the last chapter's levels are played before the machine
    is mended: no sunlight reaches it; the light comes from its own windows, from lanterns and
    from glowing life.  A great dark gateway stands at the left and over the top, the palace's
    domes and towers rise in the middle distance to the right, a lit stair leads up to them."""
    water = [(0, (30, 44, 92)), (0.5, (18, 30, 76)), (1, (8, 14, 40))]
    sc = P.Scene(pal(water, sunx=0.62, glow=(70, 110, 180), glowamount=0.25), 1919)
    rng = sc.rng
    stone = (70, 76, 120)
    light, dark = (150, 160, 220), (24, 24, 52)
    # the glow of the palace spreads through the water of the middle distance
    sc.glows([(900, 420, 380)], (40, 70, 130), 0.5)
    sc.glows([(900, 460, 180)], S.GOLD_DARK, 0.18)
    # far towers of the deep city, only their lights show
    far = P.Shapes()
    for x in np.linspace(380, 1330, 8) + rng.uniform(-30, 30, 8):
        hgt, wd = rng.uniform(120, 240), rng.uniform(40, 70)
        far.rect(x - wd / 2, 560 - hgt, x + wd / 2, 580)
        far.ellipse(x, 560 - hgt, wd / 2, wd * 0.6)
    sc.shade(far.mask(), (40, 50, 96), fog=0.7, emboss=2)
    # the palace: a wide hall with a great dome and two towers
    pal_sh = P.Shapes()
    cx, yb = 880, 560
    pal_sh.rect(cx - 300, yb - 170, cx + 300, yb)
    pal_sh.rect(cx - 130, yb - 250, cx + 130, yb - 160)
    pal_sh.ellipse(cx, yb - 250, 130, 120)
    pal_sh.rect(cx - 8, yb - 420, cx + 8, yb - 360)
    for tx in (cx - 270, cx + 270):
        pal_sh.rect(tx - 42, yb - 330, tx + 42, yb)
        pal_sh.ellipse(tx, yb - 330, 42, 56)
        pal_sh.rect(tx - 4, yb - 420, tx + 4, yb - 380)
    pm = pal_sh.mask()
    sc.shade(pm, stone, fog=0.42, lightc=light, darkc=dark, emboss=3, texture=0.12, rim=0.45, rimc=(120, 200, 255))
    wins = []
    for i in range(7):
        x = cx - 240 + i * 80
        wins.append((x - 13, yb - 140, x + 13, yb - 70))
    for tx in (cx - 270, cx + 270):
        for k in range(3):
            wins.append((tx - 10, yb - 300 + k * 80, tx + 10, yb - 250 + k * 80))
    wins += [(cx - 60 + 40 * k - 9, yb - 235, cx - 60 + 40 * k + 9, yb - 195) for k in range(4)]
    lit_windows(sc, wins, (236, 170, 80), 0.3, glow=0.45)
    sc.glows([(cx, yb - 410, 16), (cx - 270, yb - 420, 12), (cx + 270, yb - 420, 12)], S.GLOW_CYAN, 1.2)
    # the floor of dark paving
    m, hz = sandy_floor(sc, 640, amp=10, light=(80, 86, 124), mid=(50, 54, 90), dark=(22, 24, 50), caustics=0.0,
                        ripples=0.04)
    yf = yfn_of(hz)
    seams = P.Shapes()
    for k in range(-9, 10):
        seams.line([(683 + k * 70, 640), (683 + k * 230, H + 10)], 1.4, caps=False)
    for k in range(5):
        y = 652 + (k ** 1.5) * 14
        seams.line([(0, y), (W, y)], 1.2, caps=False)
    sc.paint(seams.mask() * m, sc.fogged((14, 16, 36), 0.2), 0.5)
    # the palace door, and a wide stair coming down from it onto the floor
    lit_windows(sc, [(cx - 30, yb - 86, cx + 30, yb)], (236, 170, 80), 0.3, glow=0.6)
    stair = P.Shapes()
    for k in range(8):
        y0, y1 = yb + 12 + k * 18, yb + 12 + (k + 1) * 18
        half = 120 + k * 34
        stair.rect(cx - half, y0, cx + half, y1 + 1)
    stm = stair.mask()
    sc.drop(stm, 10, 8, 10, 0.3, colour=(2, 4, 14))
    sc.shade(stm, (62, 66, 108), fog=0.22, lightc=(150, 160, 220), darkc=(20, 20, 44), emboss=3, texture=0.1)
    edges = P.Shapes()
    for k in range(8):
        half = 120 + k * 34
        edges.line([(cx - half, yb + 12 + k * 18), (cx + half, yb + 12 + k * 18)], 1.5, caps=False)
    sc.light(edges.mask() * 0.35, (150, 170, 230))
    sc.glows([(cx, yb + 40, 140)], S.GOLD_DARK, 0.2)
    # lamp posts along the floor, each casting a warm pool
    posts = [(450, 700), (1090, 690), (1250, 730)]
    lamp = P.Shapes()
    for x, y in posts:
        lamp.rect(x - 4, y - 120, x + 4, y)
        lamp.rect(x - 12, y - 8, x + 12, y + 2, radius=2)
        lamp.ellipse(x, y - 132, 11, 14)
    sc.shade(lamp.mask(), (60, 60, 90), fog=0.1, lightc=(130, 130, 180), darkc=(20, 20, 40), emboss=2)
    for x, y in posts:
        bulb = P.Shapes().ellipse(x, y - 132, 7, 10)
        sc.paint(bulb.mask(), mix(S.GOLD_LIGHT, (255, 255, 255), 0.5), 1.0)
        sc.glows([(x, y - 132, 22)], S.GOLD_LIGHT, 1.2)
        sc.glows([(x, y - 20, 120)], S.GOLD_DARK, 0.3)
    # the great gateway at the left: a tall pier and an arch sweeping over the top
    gate = P.Shapes()
    gate.rect(-20, 80, 150, H + 10)
    pts = []
    for i in range(31):
        t = i / 30
        pts.append((150 + t * 760, 150 - 130 * math.sin(t * math.pi * 0.5) ** 0.8 - 20 * t))
    gate.polygon([(-20, -20), (980, -20)] + pts[::-1] + [(150, 200), (-20, 200)])
    gm = gate.mask()
    sc.drop(gm, 16, 14, 14, 0.4, colour=(2, 4, 14))
    sc.shade(gm, (40, 42, 78), fog=0.05, lightc=(110, 120, 190), darkc=(10, 10, 26), emboss=5, texture=0.22,
             tex_cell=16, rim=0.4, rimc=(120, 220, 255), volume=18)
    carve = P.Shapes()
    for i, y in enumerate(range(200, 780, 64)):
        carve.rect(-20, y, 150, y + 4)
        for x in ((45, 110) if i % 2 else (10, 78, 140)):
            carve.rect(x, y - 60, x + 4, y)
    for i in range(1, 12):
        t = i / 12
        x = 150 + t * 760
        carve.line([(x, -10), (x + 10, 150 - 130 * math.sin(t * math.pi * 0.5) ** 0.8 - 20 * t)], 3, caps=False)
    sc.paint(carve.mask() * gm, (12, 12, 30), 0.5)
    inner = P.Shapes().rect(132, 150, 150, H + 10)
    sc.light(P.blur(inner.mask(), 6) * gm * 0.25, S.GLOW_CYAN)
    sconce = P.Shapes()
    sconce.rect(150, 392, 172, 400)
    sconce.ellipse(174, 380, 10, 14)
    sc.shade(sconce.mask(), (60, 60, 90), fog=0.05, lightc=(130, 130, 180), darkc=(20, 20, 40), emboss=2)
    sc.paint(P.Shapes().ellipse(174, 380, 6, 9).mask(), mix(S.GOLD_LIGHT, (255, 255, 255), 0.5), 1.0)
    sc.glows([(174, 380, 20)], S.GOLD_LIGHT, 1.2)
    sc.glows([(174, 400, 90)], S.GOLD_DARK, 0.3)
    # lanterns hanging from the arch
    P.lanterns(sc, [(180, 150, 560, 70, 60, 7), (560, 70, 960, -5, 50, 7)],
               [S.GOLD_LIGHT, S.GLOW_CYAN, S.GLOW_PINK], 0.0)
    # glowing life at the foot of the gateway and at the right
    plants = [(x, yf(x) + rng.uniform(20, 70), rng.uniform(50, 130)) for x in list(rng.uniform(160, 330, 6)) +
              list(rng.uniform(1140, W - 20, 7))]
    P.glow_plants(sc, plants[:6], (40, 60, 100), S.GLOW_CYAN, 0.05)
    P.glow_plants(sc, plants[6:], (70, 40, 100), S.GLOW_PINK, 0.05)
    P.jellyfish(sc, [(1240, 230, 26, S.GLOW_PINK), (1130, 120, 16, S.GLOW_CYAN), (330, 330, 18, S.GLOW_CYAN)], 0.25)
    P.crystals(sc, [(1300, 780, 130, S.CRYSTAL, S.CRYSTAL_LIGHT), (240, 790, 90, (60, 170, 200), S.GLOW_CYAN)], 0.05,
               glow=0.7)
    sc.bubbles(10, (1180, 1240), (260, 620), (2, 5), 0.35)
    sc.specks(800, colour=(170, 220, 255), alpha=(0.08, 0.4))
    sc.vignette(0.45, cy=0.55)
    sc.grade(1.05, 1.08)
    return sc.image()


BUILDERS = {
    1: lambda: reef_scene(101, S.WATER_REEF),
    2: bg_garden,
    3: lambda: kelp_forest(303, S.WATER_KELP),
    4: lambda: rocky_scene(404, S.WATER_DUSK, rockc=(70, 74, 100), farc=(60, 90, 140), cave=True, glowc=(200, 150, 255)),
    6: lambda: ruins_scene(606, S.WATER_RUINS),
    7: bg_wreck,
    8: bg_volcano,
    9: bg_open_blue,
    10: bg_meadow,
    13: lambda: harbour_scene(1313, S.WATER_HARBOUR),
    14: bg_under_pier,
    15: bg_polar,
    16: lambda: deep_scene(1616, S.WATER_TWILIGHT),
    17: bg_abyss_plain,
    18: lambda: deep_scene(1818, S.WATER_CRYSTAL, crystal=True, cave=True, jelly=False),
    19: bg_deep_palace,
    22: lambda: rocky_scene(2222, [(0, (170, 220, 230)), (0.4, (50, 120, 160)), (1, (16, 50, 90))], rockc=(80, 86, 100),
                            farc=(80, 120, 150), arch=(1050, 640, 340, 300, 66), shafts=7),
    23: bg_octavia_cave,
    24: bg_beach,
    25: lambda: kelp_forest(2525, S.WATER_MEADOW, glow=(250, 250, 200), farc=(90, 160, 110),
                            floorc=((236, 220, 170), (200, 180, 130), (130, 110, 80)), farm=True),
    26: bg_dusk_reef,
    28: bg_ship_inside,
    29: lambda: bg_volcano(2929, cave=True),
    30: bg_blue_hole,
    31: bg_treasure_cave,
    33: lambda: harbour_scene(3333, [(0, (190, 210, 180)), (0.4, (90, 140, 120)), (1, (36, 70, 70))], junk=2, heaps=True),
    41: bg_finale,
    51: lambda: deep_scene(5151, [(0, (60, 60, 120)), (0.45, (30, 26, 80)), (1, (12, 10, 36))], glowc=S.GLOW_PINK, glow2=(255, 210, 120),
                           cave=True, jelly=True),
    52: lambda: deep_scene(5252, [(0, (30, 56, 100)), (0.45, (8, 24, 60)), (1, (4, 10, 28))], vents=True, jelly=False, canyon=True,
                        cart=True),
    99: bg_trophy_hall,
}


def jpeg_bytes(img):
    """JPEG of the picture, with no pixel that decodes to exact black (the loader would make it
    transparent): the darkest shades are lifted until none is left."""
    import io
    from PIL import Image
    a = np.asarray(img.convert("RGB"))
    for floor in (6, 10, 16, 24):
        b = np.maximum(a, floor).astype(np.uint8)
        buf = io.BytesIO()
        Image.fromarray(b, "RGB").save(buf, format="JPEG", quality=QUALITY, optimize=True)
        data = buf.getvalue()
        back = np.asarray(Image.open(io.BytesIO(data)).convert("RGB")).astype(np.int32)
        if not (back.sum(axis=2) == 0).any():
            return data
    raise RuntimeError("background keeps decoding to black pixels")


def build(n):
    img = BUILDERS[n]()
    if n in hoclutter.BG_SCENE:
        img = hoclutter.dress(n, img)   # the hidden-object scenes' clutter
    return n, jpeg_bytes(img)


def generate(ctx):
    numbers = sorted(BUILDERS)
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for n, data in pool.map(build, numbers):
            ctx.write_bytes("data/bg/bg%d/bg.jpg" % n, data)


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    wanted = [int(a) for a in sys.argv[2:]] or sorted(BUILDERS)
    import time
    for n in wanted:
        t0 = time.time()
        img = BUILDERS[n]()
        img.save(os.path.join(out, "bg%d.png" % n))
        print("bg%d %.1fs" % (n, time.time() - t0))
