"""The adventure scenes' pictures: data/adventure/1..3/ (backgrounds of 1366 x 768 and every
prop), data/adventure/4/ (the wheel scene's props; its background is bg52 with the wrecked cart,
see advpaint.wrecked_cart), the hint panel "data/ui/adhohelp.png" and the bottom bars
"data/ui/ad-ui-down-1024/1280/1366.png"; the map previews data/adventure/1..3/bgpreview.jpg
(260 x 180, framed like the map's own; scene 4's comes with the map).

Where the game draws them (centred handles unless given; scene coordinates in the 1366 picture):
  scene 1  crowbar 168x168, handle (7, 151) at its chisel tip, the shaft runs to the right;
           crowbar-glow 178x173, handle (12, 151); rock 184x184 at (141, 330) closing the cave;
           front 150x700 at (18, 345): the rock pillar left of the cave, whose buttress hides the
           rock once it has rolled to x 13; the levered crowbar (tip at (210, 380), turned 50
           degrees) comes to rest on the rubble painted at the cave's foot
  scene 2  lava2 960x372, handle bottom right at (1366, 768), its source at the vent (540, 436);
           bigrock 124x200, handle (62, 196) at (410, 406), topples clockwise over the vent;
           rock 124x100 and dynamite 84x46 both at (170, 720) (fuse tip at +28, -15);
           front1 440x250 bottom left, front2 420x236 bottom right
  scene 3  broom 200x240 at the pointer, its head 62..108 below it; broomshade the same canvas,
           opaque only where the head is (a piece is taken with the head over it: click 85 px
           above the piece); w1..w8, gridwaste3 (1012, 603); fishes1..3 schools; gridwaste1/2
           512x512 sludge cut into 16x16 cells; front 1366x768, handle (0, 0)
  scene 4  wheel1/2 (and -2 glows) 128x128; bucket 156x150 over wheel 2 at (450, 432);
           paper, cap drifting; lights 140x60 at (415, 420) on the cart
  hint panel 400x68 at (cx, 740), text lines at 725 and 743 (font 6, 300 wide)
  bottom bars: left halves 512/640/684 x 77 drawn at screenh - 77 and mirrored; low at the
           sides (the scenes' props lie down to y 720) with a cradle for the hint panel
Every clickable prop is opaque around the point where it is drawn (at least 8 pixels).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import advpaint as A  # noqa: E402
import bgpaint as P  # noqa: E402
import gen_backgrounds as B  # noqa: E402
import gen_ui as U  # noqa: E402
import style as S  # noqa: E402
from common import parallel_map  # noqa: E402

SOURCES = ["advpaint.py", "bgpaint.py", "gen_backgrounds.py", "gen_ui.py", "gen_fish.py", "gen_map.py"]
W, H = P.W, P.H


def save(ctx, rel, rgba):
    ctx.save_png(rel, A.to_pil(rgba) if isinstance(rgba, np.ndarray) else rgba)


# ------------------------------------------------------------------------------ scene 1
def bg_scene1():
    sc = P.Scene(B.pal(S.WATER_REEF, sunx=0.65), 9101)
    sc.surface(1.0)
    sc.shafts(7, strength=0.3)
    P.rocks_layer(sc, 330, 50, 280, (110, 160, 190), 0.78)
    P.far_school(sc, 980, 200, 12, 8, 0.8, facing=-1)
    P.rocks_layer(sc, 400, 40, 220, (90, 124, 150), 0.5, x0=420)
    m, hz = B.sandy_floor(sc, 470, amp=14, tilt=0.01)
    yf = B.yfn_of(hz)
    # the cliff on the left with the cave
    sh = P.Shapes()
    pts = [(-20, -20), (250, -20)]
    rng = sc.rng
    for i in range(17):
        t = i / 16
        pts.append((260 + 90 * t + 30 * math.sin(t * 7) + rng.uniform(-10, 10), -20 + t * 560))
    pts += [(420, 600), (360, 800), (-20, 800)]
    sh.polygon(pts)
    cliff = P.blur(sh.mask(), 1.5)
    sc.drop(cliff, 16, 10, 18, 0.35)
    sc.shade(cliff, (96, 100, 122), fog=0.1, texture=0.32, tex_cell=26, rim=0.5, emboss=6, volume=30, volamount=0.5)
    P.moss(sc, cliff, (110, 170, 100), 0.1, 0.5)
    # the cave mouth: dark inside, a lit rim
    cave = P.Shapes()
    # (smaller than the rock, which covers it, and the rock rolls out of sight behind the pillar)
    cave.polygon(P.boulder_pts(141, 328, 62, 72, rng, n=18, rough=0.06, flat=False))
    cm = P.blur(cave.mask(), 2.0)
    depth = P.blur(cm, 24)
    inside = S.gradient_stops(np.clip(depth, 0, 1), [(0, (60, 64, 86)), (0.6, (18, 22, 40)), (1, (6, 10, 22))])
    sc.paint(cm, inside)
    ring = np.clip(P.blur(cm, 3) - cm * 0.9, 0, 1)
    sc.light(ring, (150, 200, 220), 0.25)
    sc.glows([(150, 330, 40)], (60, 140, 160), 0.18)
    # the rubble at the cave's foot, sloping down to the sand: the levered crowbar comes to rest
    # on it (its chisel tip at (210, 380), the shaft turned 50 degrees down to the right)
    d = (math.cos(math.radians(50)), math.sin(math.radians(50)))
    perp = (-d[1], d[0])
    heap = []
    for t, r in ((10, 20), (40, 24), (72, 26), (104, 24), (134, 22), (160, 18)):
        cx = 210 + d[0] * t + perp[0] * (r * 0.7 + 4)
        cy = 380 + d[1] * t + perp[1] * (r * 0.7 + 4)
        heap.append((cx, cy + r * 0.3, r * 1.1, r))
    P.boulders(sc, heap, (120, 122, 142), 0.05, texture=0.35, emboss=7, lightc=(190, 196, 214), volume=14)
    # reef on the right and the floor's small things
    B.coral_cluster(sc, 1190, 560, 1.0, 0.12, ("coral", "orange", "pink", "purple"), side=1)
    B.coral_cluster(sc, 620, 500, 0.55, 0.35, ("yellow", "teal", "pink", "purple"), side=-1)
    P.boulders(sc, [(430, 640, 80, 40), (1000, 700, 90, 44)], (110, 112, 130), 0.1, texture=0.25)
    P.seagrass(sc, 330, W, yf, 70, 44, [S.KELP, S.KELP_LIGHT], 0.3)
    P.shells(sc, [(760, 600, 12, (250, 210, 190)), (540, 690, 10, (240, 200, 230)), (930, 560, 9, (250, 230, 200))], 0.1)
    P.starfish(sc, [(700, 700, 22, (255, 120, 90), 10), (1100, 740, 18, (255, 180, 80), -20)], 0.08)
    P.kelp(sc, [(W - 30, 800, 560, 16, 26), (W - 110, 800, 420, 12, 20)], S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.08)
    sc.bubbles(20, (100, 200), (80, 260), (2, 5), 0.35)
    B.finish(sc, vignette=0.34)
    return sc.image()


def crowbar():
    w, h = 168, 168
    sp = A.Sprite(w, h, 9111)
    sh = sp.shapes()
    # flat chisel tip at (7, 151), a steel shaft to the right, a goose-neck claw rising at the end
    sh.polygon([(0, 142), (9, 141), (24, 146), (24, 157), (9, 161), (0, 160)])
    sh.tapered([(16, 151.5), (120, 150), (140, 146)], [10, 11, 11])
    sh.tapered([(140, 146), (155, 134), (160, 113), (152, 97), (139, 92)], [11, 11, 10, 9, 7])
    m = P.blur(sh.mask(), 0.6)
    sp.shade(m, (118, 132, 150), texture=0.12, tex_cell=6, emboss=2, lightc=(226, 236, 246), darkc=(40, 48, 60), volume=3,
             volamount=0.8)
    # a red painted grip in the middle of the shaft and the claw's split
    grip = sp.shapes()
    grip.tapered([(60, 150.6), (112, 150)], [13, 13])
    gm = grip.mask()
    sp.shade(gm, (206, 48, 44), emboss=2, lightc=(255, 150, 130), darkc=(110, 14, 20), volume=3)
    rib = sp.shapes()
    for x in range(66, 110, 8):
        rib.line([(x, 145), (x, 156)], 1.2, caps=False)
    sp.paint(rib.mask() * gm, (120, 20, 24), 0.6)
    slot = sp.shapes()
    slot.line([(140, 95), (151, 101)], 1.8)
    sp.paint(slot.mask(), (20, 24, 30), 0.9)
    shine = sp.shapes()
    shine.line([(8, 148), (58, 147.5)], 1.4)
    shine.line([(114, 147), (138, 143), (153, 131)], 1.4)
    sp.light(P.blur(shine.mask(), 0.6), (255, 255, 255), 0.6)
    # a little rust at the claw
    rust = np.clip((P.noise2d(w, h, 5, 9112, 2) - 0.62) * 4, 0, 1) * (np.arange(w)[None, :] > 130)
    sp.paint(rust, S.RUST, 0.6)
    return sp.rgba()


def rock1():
    # round enough to roll, 72 pixels across from its centre: rolled to x 13 it lies wholly
    # behind the pillar (front.png, whose edge bulges out to meet it)
    sp = A.Sprite(184, 184, 9121)
    m = A.boulder_mask(sp, 92, 92, 72, 70, rough=0.06)
    sp.shade(m, (112, 110, 118), texture=0.32, tex_cell=12, emboss=3, volume=24, volamount=0.55, rim=0.5,
             lightc=(186, 184, 190))
    top = np.clip(m - P.shift(m, 0, 10), 0, 1)
    n = P.noise2d(184, 184, 8, 9122, octaves=2)
    sp.paint(P.blur(top * (n > 0.45), 1.2), (120, 170, 90), 0.75)
    # a crack and a few barnacles
    cr = sp.shapes()
    cr.line([(60, 40), (80, 70), (74, 100), (96, 130)], 2.2, caps=False)
    sp.paint(P.blur(cr.mask(), 0.6), (40, 36, 40), 0.7)
    for x, y, r in ((120, 120, 6), (132, 110, 4), (52, 124, 5), (110, 52, 4)):
        b = sp.shapes()
        b.circle(x, y, r)
        sp.paint(b.mask(), (226, 220, 200), 0.85)
        c = sp.shapes()
        c.circle(x, y, r * 0.4)
        sp.paint(c.mask(), (60, 54, 50), 0.9)
    return sp.rgba()


def front1():
    w, h = 150, 700
    sp = A.Sprite(w, h, 9131)
    sh = sp.shapes()
    pts = [(-5, -5), (80, -5)]
    for i in range(29):
        t = i / 28
        y = -5 + t * 710
        x = 108 + 14 * math.sin(t * 9.0) + 8 * math.sin(t * 23.0)
        # a buttress over rows 236..432 of the scene: the rolled-away rock (centre x 13, 72 across)
        # comes to rest behind it
        b = max(0.0, 1 - abs(y - 334) / 112)
        x = x + (144 - x) * min(1.0, b * 2.2) - 2 * math.sin(t * 61.0) * b
        pts.append((x, y))
    pts.append((-5, 705))
    sh.polygon(pts)
    m = P.blur(sh.mask(), 1.2)
    sp.shade(m, (70, 74, 96), texture=0.35, tex_cell=18, emboss=5, lightc=(140, 150, 180), darkc=(30, 30, 44), volume=18,
             rim=0.4)
    n = P.noise2d(w, h, 10, 9132, octaves=2)
    edge = np.clip(m - P.shift(m, -12, 0), 0, 1)
    sp.paint(P.blur(edge * (n > 0.5), 1.5), (100, 160, 96), 0.7)
    # a sea fan and small corals hanging on the pillar
    for x, y, r, c in ((96, 210, 9, (255, 120, 150)), (90, 226, 7, (255, 160, 190)), (104, 470, 10, (255, 170, 70)),
                       (98, 488, 7, (255, 210, 120)), (86, 600, 8, (180, 110, 220))):
        b = sp.shapes()
        b.circle(x, y, r)
        sp.shade(b.mask(), c, emboss=2, volume=3)
    return sp.rgba()


# ------------------------------------------------------------------------------ scene 2
VENT = (540, 436)


def bg_scene2():
    sc = P.Scene(B.pal(S.WATER_VOLCANO, sunx=0.4, glow=(255, 180, 120), glowamount=0.2), 9201)
    sc.surface(0.6)
    sc.shafts(5, strength=0.18, colour=(220, 200, 220))
    P.rocks_layer(sc, 300, 70, 200, (70, 60, 90), 0.72, octaves=6)
    P.rocks_layer(sc, 360, 50, 160, (60, 50, 72), 0.5, octaves=6)
    m, hz = B.sandy_floor(sc, 410, amp=10, light=(112, 88, 96), mid=(74, 56, 66), dark=(36, 26, 34), caustics=0.05,
                          ripples=0.05)
    sc.glows([(VENT[0], VENT[1] - 60, 240)], (255, 110, 60), 0.22)
    rng = sc.rng
    # the cooled bed of the lava stream: dark basalt from the vent down to the lower right
    bed = P.Shapes()
    path = [(VENT[0], VENT[1]), (640, 480), (720, 560), (860, 610), (1000, 660), (1140, 700), (1300, 740), (1400, 760)]
    bed.tapered(path, [40, 60, 80, 110, 150, 190, 240, 260])
    bm = P.blur(bed.mask(), 3)
    sc.shade(bm, S.BASALT, fog=0.08, texture=0.4, tex_cell=10, emboss=3)
    # the vent: a cone of basalt with a glowing mouth
    cone = P.Shapes()
    cone.polygon([(VENT[0] - 110, VENT[1] + 34), (VENT[0] - 34, VENT[1] - 30), (VENT[0] + 30, VENT[1] - 34),
                  (VENT[0] + 110, VENT[1] + 30), (VENT[0] + 40, VENT[1] + 44), (VENT[0] - 40, VENT[1] + 46)])
    cm = P.blur(cone.mask(), 1.5)
    sc.drop(cm, 8, 8, 10, 0.35)
    sc.shade(cm, (70, 50, 60), fog=0.05, texture=0.4, tex_cell=12, emboss=4, lightc=(150, 110, 110), volume=10)
    mouth = P.Shapes()
    mouth.ellipse(VENT[0], VENT[1] - 26, 30, 9)
    sc.paint(P.blur(mouth.mask(), 1.5), (255, 150, 60))
    sc.glows([(VENT[0], VENT[1] - 30, 60)], S.EMBER, 0.5)
    # basalt columns and boulders around
    P.boulders(sc, [(150, 420, 160, 70), (880, 420, 120, 50), (1240, 430, 170, 80)], S.BASALT, 0.18, texture=0.35,
               lightc=(140, 110, 130))
    for x in (760, 1000, 1110):
        sc.glows([(x, 380 + rng.uniform(-20, 20), 20)], S.EMBER, 0.18)
    P.tube_sponges(sc, [(1180, 450, 110, (255, 140, 80), (255, 220, 170), (170, 70, 30))], 0.2)
    P.anemones(sc, [(300, 470, 60, (255, 120, 110), (255, 230, 220))], 0.15)
    sc.bubbles(40, (VENT[0] - 30, VENT[0] + 30), (60, 380), (2, 6), 0.4)
    B.finish(sc, vignette=0.4, specks=500)
    return sc.image()


def lava2():
    w, h = 960, 372
    ox, oy = W - w, H - h            # the picture's top left in the scene
    sp = A.Sprite(w, h, 9211, ink=(120, 30, 10))
    path = [(VENT[0], VENT[1] - 20), (640, 480), (720, 560), (860, 610), (1000, 660), (1140, 700), (1300, 740),
            (1400, 760)]
    local = [(x - ox, y - oy) for x, y in path]
    sh = sp.shapes()
    sh.tapered(local, [30, 48, 66, 96, 132, 170, 220, 240])
    m = P.blur(sh.mask(), 2.0)
    core = sp.shapes()
    core.tapered(local, [10, 18, 26, 40, 58, 80, 110, 120])
    cm = P.blur(core.mask(), 6)
    n = P.noise2d(w, h, 14, 9212, octaves=3)
    hot = np.clip(cm * 0.8 + (n - 0.5) * 0.6, 0, 1)
    col = S.gradient_stops(hot, [(0, (150, 30, 16)), (0.4, (236, 80, 24)), (0.75, (255, 170, 50)), (1, (255, 240, 170))])
    sp.fill(m, col)
    crust = np.clip((P.noise2d(w, h, 9, 9213, octaves=2) - 0.62) * 5, 0, 1) * (1 - hot) * m
    sp.paint(crust, (60, 24, 20), 0.85)
    # heat glow around the stream
    halo = P.blur(m, 14) * 0.55
    a = np.maximum(sp.a, halo)
    rgba = sp.rgba()
    glowc = np.asarray((255, 110, 40), np.float32) / 255.0
    inside = sp.a[..., None]
    rgba[..., :3] = rgba[..., :3] * inside + glowc * (1 - inside)
    rgba[..., 3] = a
    return rgba


def bigrock():
    w, h = 124, 200
    sp = A.Sprite(w, h, 9221)
    sh = sp.shapes()
    pts = [(14, 198), (8, 150), (16, 90), (26, 40), (46, 8), (74, 4), (96, 22), (110, 70), (116, 130), (112, 198)]
    sh.polygon(pts)
    m = P.blur(sh.mask(), 1.0)
    sp.shade(m, (74, 62, 78), texture=0.4, tex_cell=12, emboss=4, lightc=(160, 130, 140), darkc=(30, 22, 34), volume=14,
             rim=0.4)
    for pts2 in ([(40, 30), (50, 80), (44, 130)], [(84, 60), (78, 110), (90, 170)]):
        c = sp.shapes()
        c.line(pts2, 2.0, caps=False)
        sp.paint(P.blur(c.mask(), 0.6), (30, 22, 30), 0.7)
    # the glow of the lava on its right flank
    gl = np.clip((np.arange(w, dtype=np.float32)[None, :] - 70) / 50, 0, 1) * np.clip(
        (np.arange(h, dtype=np.float32)[:, None] - 90) / 110, 0, 1)
    sp.light(gl, (255, 110, 40), 0.35)
    return sp.rgba()


def rock2():
    sp = A.rock_sprite(124, 100, 9231, (96, 80, 94), light=(184, 156, 166), rough=0.1, flat=True)
    return sp.rgba()


def dynamite():
    w, h = 84, 46
    sp = A.Sprite(w, h, 9241)
    for y in (18, 28, 38):
        st = sp.shapes()
        st.rect(8, y - 5, 62, y + 5, radius=4)
        sp.shade(P.blur(st.mask(), 0.6), (206, 40, 40), emboss=2, lightc=(255, 140, 120), darkc=(110, 10, 20), volume=3)
    band = sp.shapes()
    band.rect(30, 11, 40, 45, radius=2)
    sp.shade(band.mask(), (230, 200, 120), emboss=1)
    fuse = sp.shapes()
    fuse.line([(62, 18), (66, 14), (70, 9), (68, 6)], 2.6)
    sp.shade(fuse.mask(), (90, 80, 60), emboss=1)
    return sp.rgba()


def front2_1():
    w, h = 440, 250
    sp = A.Sprite(w, h, 9251)
    sh = sp.shapes()
    pts = [(-5, 60)]
    for i in range(12):
        t = i / 11
        pts.append((t * 440, 70 + 40 * t * t + 14 * math.sin(t * 11)))
    pts += [(445, 255), (-5, 255)]
    sh.polygon(pts)
    m = P.blur(sh.mask(), 1.2)
    sp.shade(m, (66, 52, 66), texture=0.4, tex_cell=14, emboss=4, lightc=(150, 120, 130), volume=16, rim=0.35,
             rimc=(255, 170, 120))
    for x, y, r in ((60, 86, 26), (150, 70, 18), (320, 120, 22)):
        b = A.boulder_mask(sp, x, y, r * 1.4, r, rough=0.12)
        sp.shade(b, (80, 64, 78), texture=0.35, emboss=3, lightc=(160, 130, 140), volume=6)
    return sp.rgba()


def front2_2():
    w, h = 420, 236
    sp = A.Sprite(w, h, 9261)
    sh = sp.shapes()
    pts = [(-5, 240), (20, 170)]
    for i in range(10):
        t = i / 9
        pts.append((40 + t * 385, 150 - 110 * t + 12 * math.sin(t * 13)))
    pts += [(425, 20), (425, 240)]
    sh.polygon(pts)
    m = P.blur(sh.mask(), 1.2)
    sp.shade(m, (62, 50, 62), texture=0.4, tex_cell=14, emboss=4, lightc=(150, 120, 130), volume=16, rim=0.35,
             rimc=(255, 170, 120))
    # tube worms with red plumes on the ledge
    for x in (200, 230, 262, 300, 340):
        t = sp.shapes()
        y0 = 150 - 110 * ((x - 40) / 385) + 10
        t.tapered([(x, y0), (x + 4, y0 - 46)], [7, 5])
        sp.shade(t.mask(), (210, 206, 190), emboss=2)
        p = sp.shapes()
        p.ellipse(x + 4, y0 - 50, 7, 6)
        sp.shade(p.mask(), (230, 50, 60), emboss=1)
    return sp.rgba()


# ------------------------------------------------------------------------------ scene 3
FIELD_ORIGIN = {1: 103, 2: 615}


def bg_scene3():
    """The reef floor under the sludge, seen from above the sand: what the player uncovers is a
    lively floor of sand, small rocks, shells, starfish and anemones."""
    water = [(0, (176, 226, 206)), (0.35, (64, 160, 160)), (1, (24, 92, 110))]
    sc = P.Scene(B.pal(water, sunx=0.45, glow=(230, 250, 220), glowamount=0.3), 9301)
    sc.surface(0.9)
    sc.shafts(6, strength=0.28)
    P.rocks_layer(sc, 120, 30, 240, (100, 150, 150), 0.7)
    m, hz = B.sandy_floor(sc, 160, amp=10, caustics=0.4, ripples=0.1)
    yf = B.yfn_of(hz)
    rng = np.random.default_rng(9303)
    # reef at the edges, a little pale from the waste
    B.coral_cluster(sc, 70, 560, 0.7, 0.1, ("coral", "orange", "pink", "purple"), side=-1)
    B.coral_cluster(sc, 1300, 600, 0.75, 0.1, ("yellow", "teal", "pink", "purple"), side=1)
    P.branch_coral(sc, [(60, 330, 150, (236, 214, 196), (160, 130, 120), (252, 244, 236)),
                        (1300, 320, 160, (236, 214, 196), (160, 130, 120), (252, 244, 236))], 0.1)
    # the floor the sludge hides
    stones = [(rng.uniform(140, 1230), rng.uniform(220, 690), rng.uniform(18, 40), rng.uniform(10, 20)) for _ in range(14)]
    P.boulders(sc, [(x, y, rx, ry) for x, y, rx, ry in stones], (140, 140, 150), 0.06, texture=0.25, volume=10)
    P.anemones(sc, [(x + 10, y - 10, rng.uniform(24, 36), c, (255, 244, 250)) for (x, y, _, _), c in
                    zip(stones[:6], [(255, 150, 190), (255, 180, 90), (190, 140, 255), (255, 120, 120), (120, 220, 200),
                                     (255, 200, 120)])], 0.05)
    P.starfish(sc, [(rng.uniform(150, 1220), rng.uniform(220, 680), rng.uniform(14, 22), c, rng.uniform(0, 70))
                    for c in [(255, 120, 90), (255, 180, 80), (230, 90, 160), (255, 140, 60), (200, 110, 230)]], 0.05)
    P.shells(sc, [(rng.uniform(140, 1230), rng.uniform(200, 700), rng.uniform(7, 12),
                   [(250, 220, 200), (240, 200, 230), (250, 236, 200)][k % 3]) for k in range(18)], 0.05)
    P.seagrass(sc, 0, W, yf, 60, 30, [S.KELP, S.KELP_LIGHT], 0.3)
    patches = P.Shapes()
    for _ in range(10):
        patches.ellipse(rng.uniform(150, 1220), rng.uniform(230, 690), rng.uniform(30, 60), rng.uniform(10, 18))
    sc.paint(P.blur(patches.mask(), 8), (120, 170, 90), 0.25)
    murk = P.noise2d(W, H, 160, 9302, octaves=3)
    sc.paint(np.clip(murk - 0.45, 0, 1) * (sc.yy > 0.18), (110, 120, 100), 0.2)
    B.finish(sc, vignette=0.38, specks=600)
    return sc.image()


def valid_cell(field, r, c):
    if field == 1:
        return not ((r <= 7 and c <= 13) or (r >= 29 and c <= 25))
    return not (r >= 18 and c >= 14)


def sludge_both():
    """Both fields painted as one 1024 x 512 mass (field 2 lies right beside field 1 on the
    screen), so the texture runs on across their seam; outside the shape transparent, its outer
    border frayed so that the square cells read as one organic mass."""
    pad = 32
    W2, H2 = 1024 + 2 * pad, 512 + 2 * pad
    seed = 9311
    valid = np.zeros((H2, W2), np.float32)
    for field in (1, 2):
        ox = pad + (field - 1) * 512
        for r in range(1, 33):
            for c in range(1, 33):
                if valid_cell(field, r, c):
                    valid[pad + (r - 1) * 16:pad + r * 16, ox + (c - 1) * 16:ox + c * 16] = 1
    soft = P.blur(valid, 12)
    noise = P.noise2d(W2, H2, 18, seed, octaves=3)
    alpha = np.clip((soft - 0.42 + (noise - 0.5) * 0.7) * 5, 0, 1) * valid
    sp = A.Sprite(W2, H2, seed, ink=(30, 26, 18))
    tex = P.noise2d(W2, H2, 26, seed + 1, octaves=4)
    fine = P.noise2d(W2, H2, 5, seed + 2, octaves=2)
    base = S.gradient_stops(np.clip(tex * 0.8 + fine * 0.3, 0, 1),
                            [(0, (26, 22, 16)), (0.45, (58, 50, 32)), (0.75, (86, 78, 44)), (1, (118, 108, 60))])
    sp.fill(alpha, base)
    # lumps with a wet top light
    lumps = np.clip((P.noise2d(W2, H2, 12, seed + 3, octaves=2) - 0.55) * 4, 0, 1)
    lit = np.clip(lumps - P.shift(lumps, 2, 2), 0, 1)
    sp.light(P.blur(lit, 1.0), (240, 240, 210), 0.55)
    sp.paint(P.blur(np.clip(P.shift(lumps, 2, 2) - lumps, 0, 1), 1.0), (14, 12, 8), 0.5)
    # an oily rainbow sheen in patches
    sheen = np.clip((P.noise2d(W2, H2, 40, seed + 4, octaves=2) - 0.6) * 4, 0, 1)
    hue = P.noise2d(W2, H2, 18, seed + 5, octaves=1)
    rainbow = S.gradient_stops(hue, [(0, (150, 80, 200)), (0.35, (60, 160, 200)), (0.7, (120, 200, 90)), (1, (230, 180, 70))])
    sp.sc.img = sp.sc.img + (rainbow * sheen[..., None] * alpha[..., None] * 0.25)
    # bits of litter stuck in it
    rng = np.random.default_rng(seed + 6)
    for _ in range(52):
        x, y = rng.uniform(pad + 20, W2 - pad - 20), rng.uniform(pad + 20, H2 - pad - 20)
        if alpha[int(y), int(x)] < 0.9:
            continue
        b = sp.shapes()
        if rng.uniform() < 0.5:
            b.rect(x - 5, y - 2, x + 5, y + 2, radius=1)
        else:
            b.circle(x, y, rng.uniform(2, 4))
        sp.paint(b.mask(), tuple(int(v) for v in rng.choice([[200, 190, 170], [180, 60, 50], [70, 120, 170]])), 0.7)
    rgba = sp.rgba()
    return rgba[pad:pad + 512, pad:pad + 512].copy(), rgba[pad:pad + 512, pad + 512:pad + 1024].copy()


def sludge_field(field):
    """512 x 512: the field's part of the sludge, cut into 1024 cells of 16 x 16 by the game."""
    return sludge_both()[field - 1]


def sludge_patch():
    w, h = 250, 190
    sp = A.Sprite(w, h, 9320, ink=(30, 26, 18))
    sh = sp.shapes()
    sh.polygon(P.boulder_pts(w / 2, h / 2, w / 2 - 12, h / 2 - 12, sp.rng, n=22, rough=0.18, flat=False))
    m = P.blur(sh.mask(), 3)
    tex = P.noise2d(w, h, 20, 9321, octaves=4)
    col = S.gradient_stops(tex, [(0, (30, 26, 18)), (0.5, (70, 62, 38)), (1, (120, 110, 62))])
    sp.fill(m, col)
    sheen = np.clip((P.noise2d(w, h, 30, 9322, octaves=2) - 0.5) * 3, 0, 1) * m
    sp.light(sheen, (140, 120, 220), 0.3)
    # a drum leaking into the puddle
    d = sp.shapes()
    d.rect(150, 40, 200, 100, radius=6)
    sp.shade(d.mask(), (70, 110, 140), emboss=3, volume=5, texture=0.3)
    for y in (54, 86):
        l = sp.shapes()
        l.line([(150, y), (200, y)], 2.2, caps=False)
        sp.paint(l.mask(), (40, 60, 80), 0.8)
    return sp.rgba()


def piece(i):
    """The nine pieces of rubbish (1..8; 9 is the sludge patch)."""
    rng_seed = 9330 + i
    if i == 1:   # a dented tin can
        sp = A.Sprite(70, 84, rng_seed)
        sh = sp.shapes()
        sh.polygon([(14, 14), (56, 10), (60, 72), (12, 76)])
        sp.shade(P.blur(sh.mask(), 0.7), (180, 186, 196), emboss=3, volume=6, lightc=(240, 244, 250), texture=0.15)
        lab = sp.shapes()
        lab.polygon([(13, 30), (58, 27), (59, 56), (13, 58)])
        sp.paint(lab.mask(), (220, 60, 50), 0.9)
        st = sp.shapes()
        st.circle(36, 42, 8)
        sp.paint(st.mask(), (255, 230, 120), 0.9)
        rust = np.clip((P.noise2d(70, 84, 6, rng_seed, 2) - 0.6) * 4, 0, 1)
        sp.paint(rust, S.RUST, 0.7)
    elif i == 2:  # a green bottle
        sp = A.Sprite(104, 60, rng_seed)
        sh = sp.shapes()
        sh.tapered([(10, 32), (60, 30), (74, 28), (96, 26)], [34, 34, 14, 12])
        sp.shade(P.blur(sh.mask(), 0.7), (40, 140, 80), emboss=2, volume=5, lightc=(170, 240, 190))
        hl = sp.shapes()
        hl.line([(16, 22), (58, 21)], 3)
        sp.light(P.blur(hl.mask(), 1), (255, 255, 255), 0.5)
        lab = sp.shapes()
        lab.rect(24, 17, 46, 45, radius=2)
        sp.paint(lab.mask(), (240, 230, 200), 0.85)
    elif i == 3:  # an old tyre
        sp = A.Sprite(100, 100, rng_seed)
        sh = sp.shapes()
        sh.circle(50, 50, 44)
        sp.shade(P.blur(sh.mask(), 0.8), (50, 50, 56), emboss=3, volume=8, lightc=(120, 120, 130), texture=0.2)
        hole = sp.shapes()
        hole.circle(50, 50, 20)
        hm = P.blur(hole.mask(), 1.0)
        sp.paint(hm, (70, 62, 44), 1.0)      # sand seen through the tyre, in its shadow
        sp.paint(np.clip(hm - P.shift(hm, 4, 4), 0, 1), (20, 20, 24), 0.8)
        tread = sp.shapes()
        for k in range(20):
            a = k * math.tau / 20
            tread.line([(50 + math.cos(a) * 36, 50 + math.sin(a) * 36), (50 + math.cos(a) * 44, 50 + math.sin(a) * 44)], 3)
        sp.paint(tread.mask(), (24, 24, 28), 0.8)
    elif i == 4:  # a plastic bag
        sp = A.Sprite(92, 96, rng_seed)
        sh = sp.shapes()
        sh.polygon([(18, 30), (30, 10), (38, 26), (56, 26), (64, 8), (76, 30), (82, 80), (46, 90), (10, 80)])
        m = P.blur(sh.mask(), 2)
        sp.shade(m, (226, 232, 236), emboss=2, volume=10, lightc=(255, 255, 255), texture=0.2, tex_cell=10)
        fold = sp.shapes()
        fold.line([(30, 40), (40, 76)], 2)
        fold.line([(60, 36), (58, 80)], 2)
        sp.paint(P.blur(fold.mask(), 1), (160, 170, 180), 0.6)
        stripe = sp.shapes()
        stripe.rect(14, 52, 80, 60)
        sp.paint(stripe.mask(), (60, 120, 220), 0.6)
    elif i == 5:  # a rusty barrel on its side
        sp = A.Sprite(116, 84, rng_seed)
        sh = sp.shapes()
        sh.rect(10, 10, 106, 74, radius=16)
        sp.shade(P.blur(sh.mask(), 0.7), (190, 110, 40), emboss=3, volume=10, lightc=(250, 190, 110), texture=0.3)
        for x in (36, 80):
            l = sp.shapes()
            l.line([(x, 12), (x, 72)], 4, caps=False)
            sp.paint(l.mask(), (110, 60, 30), 0.9)
        rust = np.clip((P.noise2d(116, 84, 8, rng_seed, 2) - 0.55) * 4, 0, 1)
        sp.paint(rust, S.RUST, 0.7)
        sign = sp.shapes()
        sign.polygon([(58, 26), (70, 50), (46, 50)])
        sp.paint(sign.mask(), (30, 30, 30), 0.8)
    elif i == 6:  # an old boot
        sp = A.Sprite(96, 90, rng_seed)
        sh = sp.shapes()
        sh.polygon([(30, 8), (58, 8), (60, 50), (88, 60), (90, 80), (20, 82), (24, 40)])
        sp.shade(P.blur(sh.mask(), 1.0), (110, 70, 44), emboss=3, volume=8, lightc=(180, 130, 90), texture=0.25)
        sole = sp.shapes()
        sole.rect(18, 76, 92, 84, radius=3)
        sp.shade(sole.mask(), (40, 30, 26), emboss=1)
        lace = sp.shapes()
        for y in (20, 30, 40):
            lace.line([(32, y), (56, y + 2)], 2)
        sp.paint(lace.mask(), (220, 210, 180), 0.8)
    elif i == 7:  # a broken crate plank with a nail
        sp = A.Sprite(110, 60, rng_seed)
        sh = sp.shapes()
        sh.polygon([(8, 20), (96, 10), (104, 22), (92, 28), (100, 40), (12, 48)])
        sp.shade(P.blur(sh.mask(), 0.7), S.WOOD_LIGHT, emboss=2, volume=4, texture=0.3, tex_cell=6, darkc=S.WOOD_DARK)
        gr = sp.shapes()
        gr.line([(14, 30), (90, 22)], 1.4)
        gr.line([(16, 38), (84, 32)], 1.4)
        sp.paint(gr.mask(), S.WOOD, 0.8)
        nail = sp.shapes()
        nail.line([(30, 18), (28, 4)], 2.4)
        sp.shade(nail.mask(), (150, 150, 160), emboss=1)
    else:         # a tangle of fishing net and rope
        sp = A.Sprite(104, 84, rng_seed)
        sh = sp.shapes()
        sh.polygon(P.boulder_pts(52, 42, 44, 34, sp.rng, n=16, rough=0.2, flat=False))
        m = P.blur(sh.mask(), 1.5)
        sp.fill(m * 0.7, (60, 110, 100))
        net = sp.shapes()
        for k in range(-6, 7):
            net.line([(52 + k * 8 - 30, 6), (52 + k * 8 + 30, 80)], 1.4, caps=False)
            net.line([(52 + k * 8 + 30, 6), (52 + k * 8 - 30, 80)], 1.4, caps=False)
        sp.fill(net.mask() * m, (200, 230, 210))
        rope = sp.shapes()
        rope.line([(14, 50), (40, 30), (70, 56), (94, 36)], 6)
        sp.shade(rope.mask(), (220, 170, 90), emboss=2, volume=2)
        fl = sp.shapes()
        fl.circle(80, 22, 9)
        sp.shade(fl.mask(), (250, 120, 40), emboss=2, volume=3)
    return sp.rgba()


def fish_school(group):
    import gen_fish as F
    sets = {1: (300, 170, [(1, 60, 40, 0.8), (1, 150, 70, 0.7), (13, 230, 40, 1.0), (1, 90, 120, 0.75), (13, 200, 120, 0.9)]),
            2: (300, 170, [(2, 70, 60, 0.8), (2, 170, 40, 0.75), (2, 240, 100, 0.7), (14, 120, 120, 0.9), (14, 60, 130, 0.9)]),
            3: (280, 180, [(3, 60, 60, 0.7), (4, 150, 50, 0.65), (15, 110, 130, 1.0), (16, 40, 140, 1.0), (15, 180, 120, 0.9)])}
    w, h, fish = sets[group]
    out = S.new(w, h)
    for kind, x, y, s in fish:
        layer = F.draw_fish(kind, (x // 10) % 4)
        fh, fw = layer.shape[:2]
        layer = S.resize(layer, max(1, int(fw * s)), max(1, int(fh * s)))
        if group == 2:
            layer = layer[:, ::-1]      # the upper right school swims left
        S.over(out, layer, int(x - layer.shape[1] / 2), int(y - layer.shape[0] / 2))
    return out


def broom():
    w, h = 200, 240
    sp = A.Sprite(w, h, 9350)
    stick = sp.shapes()
    stick.tapered([(118, 4), (100, 176)], [10, 12])
    sp.shade(stick.mask(), S.WOOD_LIGHT, emboss=2, volume=3, texture=0.25, tex_cell=6, darkc=S.WOOD_DARK)
    head = sp.shapes()
    head.polygon([(70, 172), (130, 172), (180, 226), (172, 234), (28, 234), (20, 226)])
    hm = P.blur(head.mask(), 0.8)
    sp.shade(hm, (226, 190, 100), emboss=2, volume=5, texture=0.2, tex_cell=4, lightc=(255, 236, 170))
    bristle = sp.shapes()
    for k in range(26):
        t = k / 25
        bristle.line([(74 + t * 52, 182), (26 + t * 148, 232)], 1.2, caps=False)
    sp.paint(bristle.mask() * hm, (150, 110, 50), 0.6)
    band = sp.shapes()
    band.rect(68, 168, 132, 184, radius=3)
    sp.shade(band.mask(), (200, 60, 50), emboss=2, volume=2)
    return sp.rgba()


def broomshade():
    w, h = 200, 240
    cv = np.zeros((h, w, 4), np.float32)
    sh = P.Shapes(w, h)
    sh.ellipse(100, 206, 60, 22)
    cv[..., :3] = 0.1
    cv[..., 3] = sh.mask()
    return cv


def front3():
    sp = A.Sprite(W, H, 9360)
    sc = sp.sc
    # kelp and coral at both edges, inside the part that every screen width shows
    P.kelp(sc, [(200, 800, 380, 14, 20), (236, 800, 260, 10, 14), (W - 190, 800, 420, 14, 22), (W - 228, 800, 300, 11, 16)],
           S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.0)
    shm = np.clip(np.abs(sc.img - sc.water).sum(axis=2) * 6, 0, 1)
    sp.a = np.maximum(sp.a, shm)
    m1 = A.boulder_mask(sp, 200, 760, 130, 60, rough=0.12)
    m2 = A.boulder_mask(sp, W - 200, 760, 140, 64, rough=0.12)
    sp.shade(np.maximum(m1, m2), (100, 96, 110), texture=0.3, emboss=4, volume=14, rim=0.4)
    return sp.rgba()


# ------------------------------------------------------------------------------ scene 4
def wheel(kind):
    w = h = 128
    sp = A.Sprite(w, h, 9400 + kind)
    c = 64
    rim = sp.shapes()
    rim.circle(c, c, 58)
    rim.circle(c, c, 46, 0)
    wood = (150, 100, 60) if kind == 1 else (120, 84, 56)
    sp.shade(P.blur(rim.mask(), 0.6), wood, emboss=3, volume=4, texture=0.3, tex_cell=6, lightc=(220, 170, 120),
             darkc=(60, 36, 24))
    iron = sp.shapes()
    iron.circle(c, c, 60)
    iron.circle(c, c, 55, 0)
    sp.shade(iron.mask(), (110, 110, 120), emboss=2, lightc=(200, 200, 210))
    spokes = sp.shapes()
    n = 8 if kind == 1 else 6
    for k in range(n):
        a = k * math.tau / n + (0.2 if kind == 2 else 0)
        spokes.line([(c + math.cos(a) * 12, c + math.sin(a) * 12), (c + math.cos(a) * 48, c + math.sin(a) * 48)], 8)
    sp.shade(spokes.mask(), wood, emboss=2, volume=2, texture=0.25, tex_cell=5, lightc=(220, 170, 120), darkc=(60, 36, 24))
    hub = sp.shapes()
    hub.circle(c, c, 15)
    sp.shade(hub.mask(), (120, 116, 120), emboss=3, volume=4, lightc=(220, 220, 230))
    hole = sp.shapes()
    hole.circle(c, c, 5)
    sp.paint(hole.mask(), (30, 26, 30), 1.0)
    # barnacles and weed on the rim: it lay on the sea floor for years
    rng = np.random.default_rng(9410 + kind)
    for _ in range(7):
        a = rng.uniform(0, math.tau)
        b = sp.shapes()
        b.circle(c + math.cos(a) * 52, c + math.sin(a) * 52, rng.uniform(2.5, 4.5))
        sp.paint(b.mask(), (220, 214, 196), 0.85)
    weed = sp.shapes()
    weed.line([(c - 40, c + 36), (c - 50, c + 52), (c - 44, c + 60)], 3)
    sp.shade(weed.mask(), S.KELP, emboss=1)
    return sp.rgba()


def bucket():
    w, h = 156, 150
    sp = A.Sprite(w, h, 9420)
    sh = sp.shapes()
    # upside down: the wide open end on the ground, the bottom up
    sh.polygon([(30, 22), (126, 22), (148, 136), (8, 136)])
    m = P.blur(sh.mask(), 0.8)
    sp.shade(m, (120, 140, 150), emboss=3, volume=10, texture=0.3, tex_cell=8, lightc=(210, 226, 230), darkc=(50, 60, 70))
    for y in (50, 100):
        band = sp.shapes()
        t = (y - 22) / 114
        band.line([(30 - 22 * t, y), (126 + 22 * t, y)], 5, caps=False)
        sp.paint(band.mask() * m, (80, 96, 104), 0.9)
    lip = sp.shapes()
    lip.rect(4, 130, 152, 142, radius=4)
    sp.shade(lip.mask(), (140, 156, 166), emboss=2, lightc=(220, 230, 236))
    handle = sp.shapes()
    handle.line([(14, 118), (0 + 6, 84), (20, 60)], 4)
    sp.shade(handle.mask(), (100, 110, 120), emboss=1)
    rust = np.clip((P.noise2d(w, h, 10, 9421, 3) - 0.55) * 4, 0, 1)
    sp.paint(rust, S.RUST, 0.75)
    return sp.rgba()


def paper():
    w, h = 84, 64
    sp = A.Sprite(w, h, 9430)
    sh = sp.shapes()
    sh.polygon([(8, 12), (70, 6), (78, 52), (14, 58)])
    sp.shade(P.blur(sh.mask(), 0.8), (230, 226, 210), emboss=2, volume=6, texture=0.15)
    lines = sp.shapes()
    for k in range(6):
        lines.line([(16, 18 + k * 6), (66, 14 + k * 6)], 1.2, caps=False)
    sp.paint(lines.mask(), (120, 120, 130), 0.7)
    pic = sp.shapes()
    pic.rect(18, 38, 38, 52)
    sp.paint(pic.mask(), (90, 100, 130), 0.7)
    return sp.rgba()


def cap():
    w, h = 80, 52
    sp = A.Sprite(w, h, 9440)
    sh = sp.shapes()
    sh.ellipse(40, 26, 30, 16)
    sp.shade(sh.mask(), (240, 240, 244), emboss=2, volume=6, lightc=(255, 255, 255))
    band = sp.shapes()
    band.rect(12, 28, 68, 38, radius=4)
    sp.shade(band.mask(), (30, 50, 110), emboss=2)
    peak = sp.shapes()
    peak.ellipse(40, 42, 22, 6)
    sp.shade(peak.mask(), (20, 30, 60), emboss=1)
    badge = sp.shapes()
    badge.circle(40, 32, 4)
    sp.paint(badge.mask(), S.GOLD, 1.0)
    return sp.rgba()


def lights():
    """Two warning lamps on the cart's side, drawn centred at (415, 420): the lamps sit 66
    pixels higher, on the planks above the bucket, each in a small iron housing."""
    w, h = 180, 160
    sp = A.Sprite(w, h, 9450)
    glow = np.zeros((h, w), np.float32)
    cols = np.zeros((h, w, 3), np.float32)
    y = 80 - 66 + 10
    for x, c in ((50, (255, 70, 50)), (130, (255, 170, 40))):
        g = P.Shapes(w, h)
        g.circle(x, y, 16)
        halo = np.clip(P.blur(g.mask(), 10) * 1.2, 0, 1)
        pick = halo > glow
        cols[pick] = np.asarray(c, np.float32) / 255.0
        glow = np.maximum(glow, halo)
    sp.fill(glow * 0.8, cols)
    for x, c in ((50, (255, 120, 90)), (130, (255, 210, 110))):
        house = sp.shapes()
        house.rect(x - 12, y - 12, x + 12, y + 12, radius=5)
        sp.shade(house.mask(), (70, 66, 70), emboss=2, lightc=(160, 150, 150))
        lamp = sp.shapes()
        lamp.circle(x, y, 8)
        sp.fill(lamp.mask(), c)
        core = sp.shapes()
        core.circle(x - 2, y - 2, 3.5)
        sp.fill(P.blur(core.mask(), 1), (255, 250, 230))
    return sp.rgba()


# ------------------------------------------------------------------------------ interface
def hint_panel():
    w, h = 400, 68
    cv = S.Canvas(w, h, 2)
    m = cv.round_rect(4, 4, w - 4, h - 2, 22)
    U.shade(cv, m, 4, h, S.PANEL_TOP, S.PANEL_BOTTOM, alpha=0.92, rim_px=2.0, gloss=0.16, shadow=(0, 3, 4, 0.35),
            highlight=True, caustic=0.06, seed=77)
    return cv.done()


def ad_bar(screen_w):
    """Left half of the bottom bar: a thin band low at the side that rises in the middle into a
    cradle under the hint panel."""
    half = U.HALF[screen_w]
    Wd, Hd = half, 77
    cv = S.Canvas(Wd, Hd, 2)

    def edge(x):
        base = 62.0 + 2.0 * math.sin(x / 37.0 + 0.5)
        d = (Wd - x) - 214
        return base - 34.0 / (1 + math.exp(d / 14.0))
    m = U.band_mask(cv, edge, top=False)
    U.shade(cv, m, 20, Hd, (40, 120, 156), (10, 46, 86), alpha=0.96, rim_px=2.5, gloss=0.16, shadow=(0, -3, 4, 0.3),
            highlight=False, caustic=0.08, seed=screen_w + 7)
    xs = np.arange(cv.W, dtype=np.float32) / cv.ss
    e = np.array([edge(x) for x in xs], np.float32)[None, :]
    trim = np.clip(1 - np.abs(cv.y - (e + 5.0)) / 1.1, 0, 1) * (cv.x > 8)
    cv.paint(trim, S.GOLD, 0.55)
    return cv.done()


# ------------------------------------------------------------------------------ generate
def _job(job):
    rel, fn, args, glow = job
    rgba = globals()[fn](*args)
    out = [(rel, rgba)]
    if glow:
        grel, gargs = glow
        out.append((grel, A.glow_variant(rgba, **gargs)))
    return out


def jobs():
    d1, d2, d3, d4 = ("data/adventure/%d/" % n for n in (1, 2, 3, 4))
    j = [(d1 + "crowbar.png", "crowbar", (), (d1 + "crowbar-glow.png", dict(pad=5, top=0))),
         (d1 + "rock.png", "rock1", (), None),
         (d1 + "front.png", "front1", (), None),
         (d2 + "lava2.png", "lava2", (), None),
         (d2 + "bigrock.png", "bigrock", (), None),
         (d2 + "rock.png", "rock2", (), (d2 + "rock-glow.png", dict(pad=6))),
         (d2 + "dynamite.png", "dynamite", (), (d2 + "dynamite-glow.png", dict(pad=6))),
         (d2 + "front1.png", "front2_1", (), None),
         (d2 + "front2.png", "front2_2", (), None),
         (d3 + "broom.png", "broom", (), None),
         (d3 + "broomshade.png", "broomshade", (), None),
         (d3 + "gridwaste3.png", "sludge_patch", (), None),
         (d3 + "gridwaste1.png", "sludge_field", (1,), None),
         (d3 + "gridwaste2.png", "sludge_field", (2,), None),
         (d3 + "front.png", "front3", (), None),
         (d4 + "wheel1.png", "wheel", (1,), (d4 + "wheel1-2.png", dict(pad=6))),
         (d4 + "wheel2.png", "wheel", (2,), (d4 + "wheel2-2.png", dict(pad=6))),
         (d4 + "bucket.png", "bucket", (), (d4 + "bucket-2.png", dict(pad=6))),
         (d4 + "paper.png", "paper", (), None),
         (d4 + "cap.png", "cap", (), None),
         (d4 + "lights.png", "lights", (), None),
         ("data/ui/adhohelp.png", "hint_panel", (), None)]
    for i in range(1, 9):
        j.append((d3 + "w%d.png" % i, "piece", (i,), None))
    for g in range(1, 4):
        j.append((d3 + "fishes%d.png" % g, "fish_school", (g,), None))
    for sw in (1024, 1280, 1366):
        j.append(("data/ui/ad-ui-down-%d.png" % sw, "ad_bar", (sw,), None))
    return j


def _paste(canvas, rgba, hx, hy, x, y, angle=0.0):
    """Places a prop with its handle (hx, hy) at (x, y), turned clockwise by angle degrees."""
    if angle:
        h, w = rgba.shape[:2]
        r = int(math.hypot(max(hx, w - hx), max(hy, h - hy))) + 2
        big = S.new(2 * r, 2 * r)
        S.over(big, rgba, int(r - hx), int(r - hy))
        img = S.to_image(big).rotate(-angle, resample=Image.BICUBIC, center=(r, r))
        rgba, hx, hy = S.from_image(img), r, r
    S.over(canvas, rgba, int(round(x - hx)), int(round(y - hy)))


def scene_start(n, bg):
    """The scene as it starts, in the 1366 layout: the map's tooltip shows it."""
    cv = S.from_image(bg.convert("RGBA"))
    c = lambda a: (a.shape[1] / 2, a.shape[0] / 2)
    if n == 1:
        rock = rock1()
        _paste(cv, rock, *c(rock), 141, 330)
        front = front1()
        _paste(cv, front, *c(front), 18, 345)
        _paste(cv, crowbar(), 7, 151, 883, 450, 20)
    elif n == 2:
        lava = lava2()
        _paste(cv, lava, lava.shape[1], lava.shape[0], 1366, 768)
        f1, f2 = front2_1(), front2_2()
        _paste(cv, f1, 0, f1.shape[0], 0, 768)
        _paste(cv, f2, f2.shape[1], f2.shape[0], 1366, 768)
        d, r = dynamite(), rock2()
        _paste(cv, d, *c(d), 170, 720)
        _paste(cv, r, *c(r), 170, 720)
        _paste(cv, bigrock(), 62, 196, 410, 406)
    else:
        f1, f2 = sludge_both()
        _paste(cv, f1, 0, 0, FIELD_ORIGIN[1] + 8, 172)
        _paste(cv, f2, 0, 0, FIELD_ORIGIN[2] + 8, 172)
        pos = {1: (455, 541), 2: (621, 651), 3: (260, 340), 4: (219, 211), 5: (840, 176), 6: (496, 272), 7: (483, 661),
               8: (380, 122)}
        for i, (x, y) in pos.items():
            pc = piece(i)
            _paste(cv, pc, *c(pc), x, y)
        patch = sludge_patch()
        _paste(cv, patch, *c(patch), 1012, 603)
        _paste(cv, front3(), 0, 0, 0, 0)
    return S.to_image(cv).convert("RGB")


def preview(n, bg):
    """The map tooltip's picture of a scene, framed like the map's own previews (260 x 180)."""
    import gen_map as M
    img = scene_start(n, bg)
    cw = int(round(768 * M.PW / M.PH))
    x0 = {1: 0, 2: 0, 3: (W - cw) // 2}[n]
    img = img.crop((x0, 0, x0 + cw, 768)).resize((M.PW * 4, M.PH * 4), Image.LANCZOS)
    return M.frame_preview(img)


def _background(n):
    img = {1: bg_scene1, 2: bg_scene2, 3: bg_scene3}[n]()
    return n, B.jpeg_bytes(img), preview(n, img)


def generate(ctx):
    # scene 4 plays on background 52, whose map preview the map's generator makes
    for n, data, prev in parallel_map(_background, [1, 2, 3], workers=3):
        ctx.write_bytes("data/adventure/%d/bg.jpg" % n, data)
        ctx.save_jpeg("data/adventure/%d/bgpreview.jpg" % n, prev, quality=90)
    for results in parallel_map(_job, jobs(), workers=4):
        for rel, rgba in results:
            save(ctx, rel, rgba)


if __name__ == "__main__":
    # preview: /usr/bin/python3 gen_adventure.py OUT [bg]  writes the pictures as PNG files
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    if "bg" in sys.argv[2:]:
        for n in (1, 2, 3):
            _, _, _ = n, None, None
            {1: bg_scene1, 2: bg_scene2, 3: bg_scene3}[n]().save(os.path.join(out, "bg%d.png" % n))
    for results in map(_job, jobs()):
        for rel, rgba in results:
            A.to_pil(rgba).save(os.path.join(out, rel.replace("/", "_")))
