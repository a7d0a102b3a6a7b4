"""The adventure map: five painted sea charts, the level markers, the arrow, the points file and the
tooltip previews of the scene levels.

  data/map/map1.jpg .. map5.jpg   1366 x 768 charts seen from above, one per section: water by
                                  depth, islands with hill shading, foam on the coasts, the
                                  section's own scenery, and the dashed route the points follow
  data/map/m1.png .. m6.png       50 x 65 pins (centred): pairs for match-3 (1, 2), hidden-object
                                  (3, 4) and adventure levels (5, 6); odd = not reached (stone),
                                  even = reached (coral, teal, gold); the game draws them at 0.6
  data/map/maparrow.png           40 x 50 gold arrow pointing down (over the newest level)
  data/map/mappoints.txt          1500 lines: sections 1..5, slots 1..100, each x, y, type (CR LF);
                                  22, 27, 25, 25 and 25 points for levels 1..124 along each route
  data/hiddenobject/N/bgpreview.jpg, data/adventure/N/bgpreview.jpg
                                  260 x 180 previews of the nine hidden-object and four adventure
                                  scenes, from the backgrounds those scenes are played on

The route and the points are made together: the route is a smooth curve through a few control
points, the points lie on it at equal steps of arc length, and the checks below keep them at least
45 pixels apart at the narrowest screen (1024 wide, the picture squeezed) and clear of the bars and
of the editor's edge tabs.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import boardkit as K
import common
import style as S

SOURCES = ["boardkit.py", "gen_backgrounds.py", "bgpaint.py", "hoclutter.py"]   # the previews show the strewn backgrounds

W, H = 1366, 768
COUNTS = [22, 27, 25, 25, 25]
# where points may stand (map coordinates): below the top bar and the arrow over the newest point,
# above the bottom bar, inside the editor's edge tabs
XMIN, XMAX, YMIN, YMAX = 165, 1200, 170, 580
# The level tooltip stands at the hovered point's height and reaches 123 pixels below it, over the
# bottom bar; a route never runs below ROUTE_LOW (its low stretches are eased up into the band
# ROUTE_EASE..ROUTE_LOW), so a point's tooltip ends above the bar's buttons.
ROUTE_EASE, ROUTE_LOW, ROUTE_DRAWN_LOW = 510.0, 577.0, 615.0
MIN_GAP_1024 = 45.0
SQUEEZE_1024 = 1024.0 / 1366.0

HIDDEN_LEVELS = {4: 1, 14: 2, 31: 3, 35: 4, 40: 5, 45: 6, 57: 7, 86: 8, 115: 9}
ADVENTURE_LEVELS = {9: 1, 22: 2, 63: 3, 121: 4}
# the backgrounds the scenes are played on
HIDDEN_BG = {1: 22, 2: 24, 3: 28, 4: 29, 5: 30, 6: 31, 7: 13, 8: 15, 9: 51}
ADVENTURE_BG = {1: 23, 2: 25, 3: 13, 4: 52}
# The adventure module paints scenes 1..3 itself and makes their previews from those paintings;
# this module makes only the previews nobody else makes.
ADVENTURE_PREVIEWS_ELSEWHERE = (1, 2, 3) if os.path.exists(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen_adventure.py")) else ()


def level_type(level):
    if level in HIDDEN_LEVELS:
        return 3
    if level in ADVENTURE_LEVELS:
        return 5
    return 1


# ---------------------------------------------------------------------------------------------- route

# Control points of each section's route (map coordinates), in level order.
ROUTES = {
    1: [(205, 600), (420, 585), (640, 610), (880, 575), (1110, 590), (1175, 480), (1010, 420), (780, 445),
        (540, 400), (300, 430), (195, 330), (300, 215), (520, 240), (760, 200), (980, 235), (1185, 200)],
    2: [(190, 205), (400, 235), (610, 195), (840, 240), (1060, 205), (1180, 300), (1060, 395), (830, 360),
        (600, 405), (380, 370), (200, 440), (250, 560), (450, 600), (680, 565), (900, 605), (1110, 570),
        (1190, 470)],
    3: [(1190, 590), (980, 605), (760, 570), (540, 605), (320, 580), (190, 480), (330, 395), (560, 420),
        (790, 385), (1010, 415), (1180, 330), (1060, 220), (830, 200), (600, 235), (380, 200), (200, 240)],
    4: [(200, 215), (210, 360), (190, 520), (330, 605), (470, 500), (500, 350), (600, 215), (760, 250),
        (760, 420), (830, 590), (1000, 600), (1060, 450), (1020, 300), (1110, 190), (1190, 320),
        (1185, 470)],
    5: [(190, 590), (400, 605), (600, 560), (560, 420), (360, 400), (200, 300), (330, 200), (550, 230),
        (760, 205), (900, 320), (820, 450), (900, 590), (1100, 600), (1190, 470), (1100, 360), (1185, 240)],
}


def catmull_rom(pts, steps=60):
    p = [pts[0]] + list(pts) + [pts[-1]]
    out = []
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = (np.asarray(p[j], np.float64) for j in (i - 1, i, i + 1, i + 2))
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                              (-p0 + 3 * p1 - 3 * p2 + p3) * t3))
    out.append(np.asarray(pts[-1], np.float64))
    return np.array(out)


def ease_low(y):
    """Maps the routes' heights ROUTE_EASE..ROUTE_DRAWN_LOW (as drawn) smoothly onto
    ROUTE_EASE..ROUTE_LOW; higher stretches stay where they are."""
    y = np.asarray(y, np.float64)
    t = np.clip((y - ROUTE_EASE) / (ROUTE_DRAWN_LOW - ROUTE_EASE), 0, None)
    k = (ROUTE_LOW - ROUTE_EASE) / (ROUTE_DRAWN_LOW - ROUTE_EASE)
    # y' = e + span * (t - (1 - k) t^2 / 2 ...) kept monotonic and flat at the bottom
    span = ROUTE_DRAWN_LOW - ROUTE_EASE
    eased = ROUTE_EASE + span * (t - (1 - k) * t * t)
    return np.where(y > ROUTE_EASE, eased, y)


def route_curve(section):
    c = catmull_rom(ROUTES[section])
    c[:, 1] = ease_low(c[:, 1])
    return c


def points_on(curve, n, margin=14.0):
    seg = np.hypot(*np.diff(curve, axis=0).T)
    s = np.concatenate([[0], np.cumsum(seg)])
    targets = np.linspace(margin, s[-1] - margin, n)
    xs = np.interp(targets, s, curve[:, 0])
    ys = np.interp(targets, s, curve[:, 1])
    return [(int(round(x)), int(round(y))) for x, y in zip(xs, ys)]


def section_points(section):
    return points_on(route_curve(section), COUNTS[section - 1])


def check_points(section, pts):
    for i, (x, y) in enumerate(pts):
        if not (XMIN <= x <= XMAX and YMIN <= y <= YMAX):
            raise ValueError("map %d point %d at (%d, %d) lies outside the free area" % (section, i + 1, x, y))
    for i in range(len(pts)):
        for j in range(i + 1, len(pts)):
            dx = (pts[i][0] - pts[j][0]) * SQUEEZE_1024
            dy = pts[i][1] - pts[j][1]
            if math.hypot(dx, dy) < MIN_GAP_1024:
                raise ValueError("map %d points %d and %d are too close" % (section, i + 1, j + 1))


def points_file():
    lines = []
    level = 0
    for s in range(1, 6):
        pts = section_points(s)
        check_points(s, pts)
        for i in range(1, 101):
            if i <= len(pts):
                level += 1
                x, y = pts[i - 1]
                lines += [x, y, level_type(level)]
            else:
                lines += [0, 0, 0]
    assert level == 124
    return b"".join(b"%d\r\n" % v for v in lines)


# ---------------------------------------------------------------------------------------------- themes

THEMES = {
    # sunlit lagoon: turquoise shallows, sandy islands with palms, coral gardens
    1: dict(seed=11, water=[(-0.70, (12, 70, 120)), (-0.30, (20, 116, 160)), (-0.05, (34, 170, 196)),
                            (0.12, (70, 210, 214)), (0.22, (150, 236, 226))],
            land=[(0.0, S.SAND_LIGHT), (0.04, S.SAND), (0.09, (150, 196, 96)), (0.20, S.KELP), (0.40, S.KELP_DARK)],
            islands=[(700, 320, 85, 0.6), (1000, 510, 60, 0.55), (400, 510, 60, 0.5), (1275, 350, 95, 0.7),
                     (80, 450, 85, 0.65), (640, 730, 70, 0.55), (80, 110, 80, 0.6)],
            base=0.02, deco="reef"),
    # the wreck coast: darker water, rocky islands, wrecks, a smoking volcano, a blue hole, kelp
    2: dict(seed=22, water=[(-0.70, (8, 40, 78)), (-0.30, (16, 78, 120)), (-0.05, (30, 130, 160)),
                            (0.12, (64, 176, 186)), (0.22, (130, 214, 206))],
            land=[(0.0, (222, 200, 150)), (0.04, (170, 150, 110)), (0.10, (110, 120, 90)), (0.22, (90, 86, 96)),
                  (0.40, S.BASALT)],
            islands=[(690, 300, 80, 0.8), (1285, 130, 95, 0.7), (70, 650, 95, 0.7), (980, 490, 60, 0.6),
                     (80, 330, 70, 0.55), (1290, 700, 80, 0.6), (560, 740, 70, 0.55)],
            base=-0.01, deco="wreck"),
    # sunken ruins by an old harbour: green-grey water, a town quay, columns under the water
    3: dict(seed=33, water=[(-0.70, (14, 54, 70)), (-0.30, (26, 92, 100)), (-0.05, (50, 138, 136)),
                            (0.12, (96, 176, 160)), (0.22, (160, 206, 180))],
            land=[(0.0, (214, 200, 160)), (0.04, (184, 170, 130)), (0.10, (120, 150, 96)), (0.22, (96, 120, 80)),
                  (0.40, (80, 90, 70))],
            islands=[(690, 110, 150, 0.8), (1290, 700, 100, 0.7), (70, 690, 100, 0.7), (690, 500, 60, 0.55),
                     (380, 300, 55, 0.5), (1000, 300, 55, 0.5), (70, 120, 80, 0.6), (1300, 90, 70, 0.55)],
            base=0.02, deco="ruins"),
    # the frozen north: ice floes, snow islands, cold clear water over a dark trench
    4: dict(seed=44, water=[(-0.70, (10, 36, 80)), (-0.30, (24, 80, 140)), (-0.05, (60, 140, 196)),
                            (0.12, (130, 196, 228)), (0.22, (196, 232, 246))],
            land=[(0.0, (214, 230, 238)), (0.05, S.ICE_LIGHT), (0.20, (226, 240, 250)), (0.40, (190, 210, 230))],
            islands=[(360, 290, 55, 0.5), (640, 660, 55, 0.45), (920, 300, 60, 0.5), (1290, 640, 80, 0.6),
                     (80, 100, 70, 0.55)],
            base=-0.02, deco="polar"),
    # the abyss: dark blue deep, glowing vents and crystals, the shining city at the end
    5: dict(seed=55, water=[(-0.70, (4, 14, 40)), (-0.30, (10, 34, 76)), (-0.05, (22, 62, 118)),
                            (0.12, (40, 100, 150)), (0.22, (80, 140, 180))],
            land=[(0.0, (90, 80, 110)), (0.05, (70, 60, 90)), (0.20, S.BASALT), (0.40, (40, 30, 50))],
            islands=[(700, 660, 60, 0.6), (1290, 110, 75, 0.7), (70, 440, 80, 0.7), (460, 300, 45, 0.55),
                     (1010, 470, 50, 0.6), (80, 110, 70, 0.6), (1300, 690, 60, 0.55)],
            base=-0.12, deco="abyss"),
}

LAND = 0.30   # height of the coast line


def grid():
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    return xs, ys


def route_mask(curve, width, blur):
    img = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(img)
    d.line([tuple(p) for p in curve], fill=255, width=width, joint="curve")
    if blur:
        img = img.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(img, np.float32) / 255.0


def height_field(theme, curve):
    xs, ys = grid()
    seed = theme["seed"]
    n = S.value_noise(W, H, 300, seed, octaves=5, persistence=0.45)
    warp = S.value_noise(W, H, 180, seed + 5, octaves=3)
    h = (n - 0.5) * 0.9 + theme["base"]
    for (x, y, r, amp) in theme["islands"]:
        d = np.hypot((xs - x) * (1 + 0.25 * (warp - 0.5)), (ys - y) * (1 - 0.25 * (warp - 0.5))) / r
        h += amp * np.exp(-d * d * 0.5) * (0.75 + 0.5 * n)
    lane = route_mask(curve, 70, 20)
    h = h - lane * np.clip(h + 0.02, 0, None) * 1.2 - lane * 0.05
    return h.astype(np.float32)


def colour_ramp(h, stops):
    pos = [p for p, _ in stops]
    out = np.zeros(h.shape + (3,), np.float32)
    for c in range(3):
        out[..., c] = np.interp(h, pos, [col[c] / 255.0 for _, col in stops])
    return out


def hillshade(h, strength):
    hs = K.fblur(h, 2.0)
    gy, gx = np.gradient(hs)
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(hs)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = -0.55, -0.7, 0.9
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    lam = (nx * lx + ny * ly + nz * lz) / (norm * ll)
    flat = lz / ll
    return (lam - flat).astype(np.float32)


def paint_base(theme, h):
    water = colour_ramp(h, theme["water"])
    land = colour_ramp(h - LAND, theme["land"])
    landm = np.clip((h - LAND) / 0.006 + 0.5, 0, 1)[..., None]
    img = water * (1 - landm) + land * landm
    # relief: hills lit from the top left, the sea floor seen faintly through the water
    land_shade = np.clip(hillshade(K.fblur(h, 3.0), 500.0), -0.45, 0.35)
    sea_shade = np.clip(hillshade(K.fblur(h, 7.0), 600.0), -0.3, 0.3)
    shade = np.where(h > LAND, land_shade * 0.9, sea_shade * 0.3)
    img = img * (1 + shade[..., None])
    # caustic light over the shallows
    shallow = np.clip((h - 0.02) / 0.2, 0, 1) * (h < LAND)
    ca = S.caustics(W, H, theme["seed"] + 7, cell=40)
    img += (ca * shallow * 0.12)[..., None]
    # isobaths: faint light lines at even depths, as on a chart
    wet = h < LAND - 0.02
    frac = np.abs(((h + 1.0) * 9.0) % 1.0 - 0.5)
    iso = np.clip(1 - np.abs(frac - 0.5) * 28, 0, 1) * wet * (h > -0.6)
    img += (iso * 0.05)[..., None]
    # surf on the coasts: a bright line and a fainter second wave, broken up by noise
    brk = S.value_noise(W, H, 14, theme["seed"] + 9, octaves=2)
    d = LAND - h
    foam = np.exp(-np.abs(d - 0.004) / 0.006) * (d > -0.002)
    wave2 = np.exp(-np.abs(d - 0.045) / 0.006) * np.clip(brk * 1.6 - 0.5, 0, 1)
    foam = np.clip(foam * (0.55 + 0.6 * brk) + wave2 * 0.45, 0, 1)
    img = img * (1 - foam[..., None] * 0.8) + foam[..., None] * 0.8 * np.array([0.93, 0.99, 1.0], np.float32)
    # brush texture: soft strokes that run with the waves
    strokes = np.asarray(Image.fromarray(S.value_noise(W // 6, H // 2, 6, theme["seed"] + 3, octaves=2), "F")
                         .resize((W, H), Image.BICUBIC), np.float32)
    img *= (0.95 + 0.1 * strokes)[..., None]
    return np.clip(img, 0, 1)


# ---------------------------------------------------------------------------------------------- scenery

SSK = 2   # scenery is drawn at twice the size


class Layer:
    """Masks drawn at SSK x, brought down to the map and painted as lit volumes."""

    def __init__(self):
        self.img = Image.new("L", (W * SSK, H * SSK), 0)
        self.d = ImageDraw.Draw(self.img)

    def s(self, v):
        return v * SSK

    def poly(self, pts, value=255):
        self.d.polygon([(x * SSK, y * SSK) for x, y in pts], fill=value)

    def ellipse(self, cx, cy, rx, ry, value=255):
        self.d.ellipse(((cx - rx) * SSK, (cy - ry) * SSK, (cx + rx) * SSK, (cy + ry) * SSK), fill=value)

    def line(self, pts, width, value=255):
        self.d.line([(x * SSK, y * SSK) for x, y in pts], fill=value, width=max(1, int(width * SSK)), joint="curve")

    def rect(self, x0, y0, x1, y1, value=255):
        self.d.rectangle((x0 * SSK, y0 * SSK, x1 * SSK, y1 * SSK), fill=value)

    def mask(self):
        return np.asarray(self.img.resize((W, H), Image.LANCZOS), np.float32) / 255.0


def volume(img, m, colour, lightc=None, darkc=None, shadow=0.35, sdx=3, sdy=4, bevel=3.0, rim=0.5, alpha=1.0):
    """Paints mask m as a rounded thing lit from the top left, with a soft shadow down-right."""
    if m.max() <= 0:
        return img
    c = np.asarray(colour, np.float32) / 255.0
    lc = np.asarray(lightc if lightc else tuple(min(255, v + 60) for v in colour), np.float32) / 255.0
    dc = np.asarray(darkc if darkc else tuple(int(v * 0.45) for v in colour), np.float32) / 255.0
    if shadow > 0:
        sh = S.blur_mask(S.shift(m, sdx, sdy), 3) * shadow
        img = img * (1 - sh[..., None]) + sh[..., None] * np.asarray(S.SHADOW, np.float32) / 255.0
    hgt = K.fblur(m, bevel)
    gy, gx = np.gradient(hgt)
    lam = np.clip((gx * 0.6 + gy * 0.8) * -bevel * 2.2, -1, 1)   # > 0 on the lit side
    body = c + (lc - c) * np.clip(lam, 0, 1)[..., None] + (dc - c) * np.clip(-lam, 0, 1)[..., None]
    edge = np.clip(m - S.erode(m, 1.2), 0, 1) * rim
    body = body * (1 - edge[..., None]) + dc * edge[..., None]
    a = (m * alpha)[..., None]
    return img * (1 - a) + body * a


def glow(img, x, y, r, colour, amount):
    xs0, ys0 = int(max(0, x - r)), int(max(0, y - r))
    xs1, ys1 = int(min(W, x + r)), int(min(H, y + r))
    if xs0 >= xs1 or ys0 >= ys1:
        return img
    yy, xx = np.mgrid[ys0:ys1, xs0:xs1].astype(np.float32)
    g = np.clip(1 - np.hypot(xx - x, yy - y) / r, 0, 1) ** 2 * amount
    img[ys0:ys1, xs0:xs1] += g[..., None] * (np.asarray(colour, np.float32) / 255.0)
    return img


def away_from_route(rmask, x, y):
    xi, yi = int(min(max(x, 0), W - 1)), int(min(max(y, 0), H - 1))
    return rmask[yi, xi] < 0.05


def scatter(rng, n, rmask, cond, tries=4000):
    """n positions off the route where cond(x, y) holds."""
    out = []
    for _ in range(tries):
        if len(out) >= n:
            break
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 20)
        if away_from_route(rmask, x, y) and cond(x, y) and all(math.hypot(x - a, y - b) > 26 for a, b in out):
            out.append((x, y))
    return out


def palm(lay_fronds, lay_trunk, x, y, r, rng):
    lay_trunk.ellipse(x + r * 0.25, y + r * 0.3, r * 0.18, r * 0.18)
    n = int(rng.integers(6, 9))
    a0 = rng.uniform(0, 360)
    for k in range(n):
        a = math.radians(a0 + k * 360.0 / n + rng.uniform(-12, 12))
        L = r * rng.uniform(0.85, 1.1)
        tip = (x + math.cos(a) * L, y + math.sin(a) * L)
        side = (math.cos(a + math.pi / 2) * r * 0.16, math.sin(a + math.pi / 2) * r * 0.16)
        mid = (x + math.cos(a) * L * 0.5, y + math.sin(a) * L * 0.5)
        lay_fronds.poly([(x, y), (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])])


def coral_patch(layers, x, y, rng):
    for _ in range(int(rng.integers(7, 14))):
        k = int(rng.integers(0, len(layers)))
        dx, dy = rng.normal(0, 10), rng.normal(0, 7)
        r = rng.uniform(2.5, 6)
        layers[k].ellipse(x + dx, y + dy, r, r * rng.uniform(0.8, 1.1))


def ship(lay_hull, lay_deck, x, y, length, angle, broken=True):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def P(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)

    w = length * 0.19
    hull = []
    for k in range(25):
        t = k / 24.0
        u = -length / 2 + t * length
        half = w * math.sin(math.pi * t) ** (0.4 if t < 0.5 else 0.9)
        hull.append(P(u, -half))
    for k in range(24, -1, -1):
        t = k / 24.0
        u = -length / 2 + t * length
        half = w * math.sin(math.pi * t) ** (0.4 if t < 0.5 else 0.9)
        if broken and 0.55 < t < 0.7:
            half *= 0.35
        hull.append(P(u, half))
    lay_hull.poly(hull)
    for k in range(-3, 4):
        u = k * length * 0.1
        lay_deck.line([P(u, -w * 0.75), P(u, w * 0.75)], 1.2)
    lay_deck.line([P(-length * 0.1, 0), P(length * 0.25, w * 1.6)], 2.2)   # the fallen mast


def deco_reef(img, theme, h, rng, rmask):
    fronds, trunks, rocks = Layer(), Layer(), Layer()
    corals = [Layer() for _ in range(4)]
    land = lambda x, y: h[int(y), int(x)] > LAND + 0.06
    shallow = lambda x, y: 0.05 < h[int(y), int(x)] < LAND - 0.03
    for x, y in scatter(rng, 26, rmask, land):
        palm(fronds, trunks, x, y, rng.uniform(9, 14), rng)
    for x, y in scatter(rng, 34, rmask, shallow):
        coral_patch(corals, x, y, rng)
    for x, y in scatter(rng, 14, rmask, lambda x, y: -0.1 < h[int(y), int(x)] < LAND - 0.02):
        rocks.ellipse(x, y, rng.uniform(4, 9), rng.uniform(3, 6))
    img = volume(img, rocks.mask(), S.STONE, shadow=0.3)
    for lay, col in zip(corals, [S.CORAL, (238, 110, 190), (170, 110, 220), (255, 170, 70)]):
        img = volume(img, lay.mask(), col, shadow=0.25, sdx=1, sdy=2, bevel=1.5)
    img = volume(img, trunks.mask(), S.WOOD, shadow=0.0)
    img = volume(img, fronds.mask(), (84, 176, 70), lightc=S.KELP_LIGHT, darkc=S.KELP_DARK, shadow=0.45, sdx=4,
                 sdy=5, bevel=2.0)
    # a jetty and a few boats by the big island
    pier, boats = Layer(), Layer()
    pier.rect(1205, 380, 1245, 388)
    for k in range(6):
        pier.rect(1208 + k * 7, 377, 1210 + k * 7, 391)
    ship(boats, Layer(), 1180, 372, 26, -20, broken=False)
    img = volume(img, pier.mask(), S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0.4, bevel=1.0)
    img = volume(img, boats.mask(), (250, 246, 236), darkc=S.WOOD, shadow=0.4, bevel=2.0)
    return img


def deco_wreck(img, theme, h, rng, rmask):
    hull, deck, kelp, rocks = Layer(), Layer(), Layer(), Layer()
    ship(hull, deck, 1030, 120, 120, -18)
    ship(hull, deck, 150, 130, 90, 28)
    ship(hull, deck, 960, 660, 100, 8)
    img = volume(img, hull.mask(), S.WOOD, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0.5, bevel=3)
    img = volume(img, deck.mask(), S.WOOD_DARK, shadow=0.0, bevel=1, alpha=0.8)
    for x, y in scatter(rng, 70, rmask, lambda x, y: -0.25 < h[int(y), int(x)] < LAND - 0.04):
        for _ in range(5):
            kelp.ellipse(x + rng.normal(0, 8), y + rng.normal(0, 8), rng.uniform(3, 7), rng.uniform(2, 5))
    img = volume(img, kelp.mask(), (40, 110, 70), lightc=(90, 160, 90), darkc=(16, 60, 40), shadow=0.3, alpha=0.85)
    for x, y in scatter(rng, 24, rmask, lambda x, y: -0.2 < h[int(y), int(x)] < LAND):
        rocks.ellipse(x, y, rng.uniform(5, 11), rng.uniform(4, 8))
    img = volume(img, rocks.mask(), (96, 96, 110), shadow=0.35)
    # the volcano on the middle island: a crater with a red glow and a lava tongue
    cone = Layer()
    cone.ellipse(690, 300, 34, 30)
    img = volume(img, cone.mask(), (70, 56, 66), lightc=(130, 110, 110), darkc=(30, 22, 30), shadow=0.5, bevel=6)
    crater = Layer()
    crater.ellipse(692, 298, 13, 11)
    img = volume(img, crater.mask(), (150, 40, 20), lightc=(255, 140, 60), darkc=(90, 20, 10), shadow=0, bevel=2)
    img = glow(img, 692, 298, 40, S.EMBER, 0.45)
    lava = Layer()
    lava.line([(700, 306), (715, 322), (722, 340)], 3)
    m = lava.mask()
    img = img * (1 - m[..., None]) + m[..., None] * np.asarray((1.0, 0.55, 0.2), np.float32)
    # the sunken palace: a ring of columns round a golden dome, seen through the water
    court, wall, cols, dome = Layer(), Layer(), Layer(), Layer()
    court.ellipse(420, 488, 62, 54)
    wall.ellipse(420, 488, 66, 58)
    inner = Layer()
    inner.ellipse(420, 488, 60, 52)
    for k in range(10):
        a = math.radians(k * 36)
        cols.ellipse(420 + math.cos(a) * 44, 488 + math.sin(a) * 37, 5, 5)
    for k in range(4):
        a = math.radians(45 + k * 90)
        cols.ellipse(420 + math.cos(a) * 66, 488 + math.sin(a) * 58, 9, 9)
    dome.ellipse(420, 488, 22, 20)
    cm = court.mask()
    img = img * (1 - cm[..., None] * 0.5) + cm[..., None] * 0.5 * np.asarray((0.82, 0.88, 0.8), np.float32)
    img = volume(img, np.clip(wall.mask() - inner.mask(), 0, 1), (210, 200, 170), shadow=0.4, bevel=1.5)
    img = glow(img, 420, 488, 80, S.GOLD_LIGHT, 0.25)
    img = volume(img, cols.mask(), (226, 216, 186), shadow=0.4, bevel=2.0, alpha=0.9)
    img = volume(img, dome.mask(), S.GOLD, lightc=S.GOLD_LIGHT, darkc=S.GOLD_DARK, shadow=0.45, bevel=5)
    # the blue hole: a dark round well in pale shallows
    bh = Layer()
    bh.ellipse(1290, 420, 34, 30)
    bm = S.blur_mask(bh.mask(), 3)
    ring = np.clip(S.blur_mask(S.dilate(bh.mask(), 10), 6) - bm, 0, 1)
    img = img * (1 - ring[..., None] * 0.5) + ring[..., None] * 0.5 * np.asarray((0.55, 0.86, 0.82), np.float32)
    img = img * (1 - bm[..., None] * 0.85) + bm[..., None] * 0.85 * np.asarray((0.02, 0.12, 0.26), np.float32)
    return img


def turned(cx, cy, a):
    """Points of a shape turned by a (radians) round (cx, cy)."""
    ca, sa = math.cos(a), math.sin(a)
    return lambda u, v: (cx + u * ca - v * sa, cy + u * sa + v * ca)


# stone of the sunken quarter as it shows through the water: paler and bluer than stone in the air
SUNK_STONE = ((150, 178, 172), (206, 228, 218), (58, 92, 100))
SUNK_SLABS = [((132, 166, 160), (178, 206, 198), (70, 106, 110)), ((150, 172, 158), (192, 212, 196), (84, 110, 104))]
SUNK_WEED = ((52, 124, 96), (104, 170, 120), (20, 70, 62))
# the town's roofs (body, lit side, shaded side) and walls
ROOFS = [((214, 104, 70), (244, 150, 108), (146, 62, 44)), ((96, 120, 150), (146, 172, 198), (54, 70, 96)),
         ((196, 150, 84), (232, 196, 124), (130, 92, 46)), ((172, 76, 62), (214, 118, 96), (108, 40, 34)),
         ((164, 150, 140), (206, 196, 184), (108, 96, 92))]
HOUSE_WALLS = [(236, 226, 200), (226, 210, 176), (240, 236, 224)]


def quad(lay, P, u0, v0, u1, v1):
    lay.poly([P(u0, v0), P(u1, v0), P(u1, v1), P(u0, v1)])


def wall_stubs(lay, P, a, b, rng, gap=0.0):
    """A broken wall from a to b (house coordinates): a few stubs of their own thickness with gaps between,
    the gap at `gap` (0..1, 0 for none) kept open as a doorway."""
    (u0, v0), (u1, v1) = a, b
    L = math.hypot(u1 - u0, v1 - v0)
    du, dv = (u1 - u0) / L, (v1 - v0) / L
    t = 0.0
    while t < L:
        run = rng.uniform(0.18, 0.55) * L
        e = min(L, t + run)
        if gap and t / L < gap < e / L:
            e = max(t, gap * L - 5)
        if e - t > 3:
            th = rng.uniform(2.2, 4.8)
            pu, pv = -dv * th, du * th
            s0 = (u0 + du * t, v0 + dv * t)
            s1 = (u0 + du * e, v0 + dv * e)
            # the broken end crumbles: one corner shorter than the other
            k = rng.uniform(0, 4)
            lay.poly([P(s0[0] - pu, s0[1] - pv), P(s1[0] - pu - du * k, s1[1] - pv - dv * k),
                      P(s1[0] + pu, s1[1] + pv), P(s0[0] + pu, s0[1] + pv)])
        t = e + rng.uniform(6, 16) if not (gap and e / L < gap) else gap * L + 5


def sunken_house(slabs, walls, blocks, weed, cx, cy, hw, hh, ang, rng):
    P = turned(cx, cy, ang)
    # floor slabs, some lifted or gone
    n_u, n_v = max(2, int(hw / 12)), max(2, int(hh / 12))
    su, sv = 2 * hw / n_u, 2 * hh / n_v
    for i in range(n_u):
        for j in range(n_v):
            if rng.random() < 0.22:
                continue
            ou, ov = rng.uniform(-1.2, 1.2), rng.uniform(-1.2, 1.2)
            quad(slabs[int(rng.integers(0, len(slabs)))], P, -hw + i * su + 1.3 + ou, -hh + j * sv + 1.3 + ov, -hw + (i + 1) * su - 1.3 + ou,
                 -hh + (j + 1) * sv - 1.3 + ov)
    # the outer walls, broken into stubs, a doorway in the front, an inner wall part of the way
    corners = [(-hw, hh), (-hw, -hh), (hw, -hh), (hw, hh)]
    for a, b in zip(corners[:-1], corners[1:]):
        wall_stubs(walls, P, a, b, rng)
    wall_stubs(walls, P, (hw, hh), (-hw, hh), rng, gap=rng.uniform(0.3, 0.7))
    mid = rng.uniform(-0.3, 0.3) * hw
    wall_stubs(walls, P, (mid, -hh), (mid, -hh + 2 * hh * rng.uniform(0.4, 0.8)), rng)
    # corner stones, fallen blocks round the walls, a column stump or two
    for (u, v) in corners:
        if rng.random() < 0.7:
            r = rng.uniform(3.5, 5.5)
            x, y = P(u, v)
            blocks.poly([turned(x, y, rng.uniform(0, 1.5))(du, dv) for du, dv in ((-r, -r), (r, -r), (r, r), (-r, r))])
    for _ in range(int(rng.integers(5, 10))):
        side = rng.integers(0, 4)
        t = rng.uniform(-1, 1)
        off = rng.uniform(4, 16) * (1 if rng.random() < 0.6 else -1)
        u, v = [(-hw - off, t * hh), (hw + off, t * hh), (t * hw, -hh - off), (t * hw, hh + off)][side]
        x, y = P(u, v)
        r, q = rng.uniform(1.8, 4.2), rng.uniform(1.5, 3.2)
        blocks.poly([turned(x, y, rng.uniform(0, math.pi))(du, dv) for du, dv in ((-r, -q), (r, -q), (r, q), (-r, q))])
    for _ in range(int(rng.integers(1, 3))):
        x, y = P(rng.uniform(-1.2, 1.2) * hw, hh + rng.uniform(8, 22))
        r = rng.uniform(3.5, 6.5)
        blocks.ellipse(x, y, r, r)
    # weed in the corners and along the walls
    for _ in range(int(rng.integers(3, 6))):
        x, y = P(rng.choice([-1, 1]) * hw * rng.uniform(0.6, 1.0), rng.uniform(-1, 1) * hh)
        for _ in range(int(rng.integers(3, 6))):
            weed.ellipse(x + rng.normal(0, 3.5), y + rng.normal(0, 3.5), rng.uniform(1.8, 3.6), rng.uniform(1.4, 2.8))


def island_house(lays, walls, ridges, x, y, w, d, ang, roof):
    """A house seen from above: its roof in two halves along the ridge, the half facing the light lit."""
    P = turned(x, y, ang)
    lit_first = 0.55 * math.sin(ang) - 0.7 * math.cos(ang) < 0   # the v < 0 half faces the top left
    foot = [P(-w - 1, -d - 1), P(w + 1, -d - 1), P(w + 1, d + 1), P(-w - 1, d + 1)]
    walls.poly(foot)
    walls.poly([(fx, fy + 2.5) for fx, fy in foot])   # the front wall, seen a little from the south
    lit, dark = lays[roof]
    (lit if lit_first else dark).poly([P(-w, -d), P(w, -d), P(w, 0), P(-w, 0)])
    (dark if lit_first else lit).poly([P(-w, 0), P(w, 0), P(w, d), P(-w, d)])
    ridges.line([P(-w + 0.5, 0), P(w - 0.5, 0)], 0.9)


def deco_ruins(img, theme, h, rng, rmask):
    """The old harbour: a sunken quarter of stone houses seen through the water, the living town on the
    northern shore with its quay, boats and lighthouse."""
    slabs, walls, blocks, weed = [Layer() for _ in SUNK_SLABS], Layer(), Layer(), Layer()
    # sunken houses: floor slabs, broken walls of stone, fallen blocks, weed
    for (cx, cy, hw, hh, ang) in [(1285, 455, 56, 96, 0.08), (85, 400, 44, 80, -0.1), (560, 310, 58, 38, -0.18),
                                  (830, 480, 56, 36, 0.14), (1000, 682, 70, 36, -0.06), (330, 680, 56, 36, 0.1)]:
        sunken_house(slabs, walls, blocks, weed, cx, cy, hw, hh, ang, rng)
    # lone wall stubs and blocks strewn over the shallows
    for x, y in scatter(rng, 20, rmask, lambda x, y: -0.1 < h[int(y), int(x)] < LAND - 0.03):
        a = rng.uniform(0, math.pi)
        L = rng.uniform(12, 26)
        wall_stubs(walls, turned(x, y, a), (0, 0), (L, 0), rng)
        for _ in range(int(rng.integers(1, 4))):
            bx, by = x + rng.normal(0, 9), y + rng.normal(0, 9)
            r, q = rng.uniform(1.8, 3.6), rng.uniform(1.5, 3.0)
            blocks.poly([turned(bx, by, rng.uniform(0, math.pi))(du, dv) for du, dv in ((-r, -q), (r, -q), (r, q), (-r, q))])
    sms = [lay.mask() for lay in slabs]
    # the sand of the floor a little paler under the slabs' joints
    floor = S.blur_mask(S.dilate(np.clip(sum(sms), 0, 1), 2), 2) * 0.25
    img = img * (1 - floor[..., None]) + floor[..., None] * np.asarray((0.62, 0.78, 0.74), np.float32)
    for sm, (body, light, shade) in zip(sms, SUNK_SLABS):
        img = volume(img, sm, body, lightc=light, darkc=shade, shadow=0.12, sdx=1, sdy=1, bevel=1.0, rim=0.45,
                     alpha=0.45)
    img = volume(img, walls.mask(), SUNK_STONE[0], lightc=SUNK_STONE[1], darkc=SUNK_STONE[2], shadow=0.3, sdx=2,
                 sdy=3, bevel=1.6, rim=0.6, alpha=0.8)
    img = volume(img, blocks.mask(), SUNK_STONE[0], lightc=SUNK_STONE[1], darkc=SUNK_STONE[2], shadow=0.3, sdx=2,
                 sdy=2, bevel=1.3, rim=0.6, alpha=0.78)
    img = volume(img, weed.mask(), SUNK_WEED[0], lightc=SUNK_WEED[1], darkc=SUNK_WEED[2], shadow=0.2, sdx=1, sdy=2,
                 bevel=1.2, alpha=0.75)
    # the town on the northern shore: houses of many sizes with gabled roofs (the lit half toward the top left)
    walls_l = [Layer() for _ in HOUSE_WALLS]
    roofs = [(Layer(), Layer()) for _ in ROOFS]
    ridges, chimneys = Layer(), Layer()
    spots = scatter(rng, 28, np.zeros_like(rmask), lambda x, y: h[int(y), int(x)] > LAND + 0.06 and y < 160)
    for k, (x, y) in enumerate(spots):
        big = rng.random()
        w = rng.uniform(7, 10) if big < 0.35 else rng.uniform(11, 15) if big < 0.85 else rng.uniform(15, 18)
        d = min(w * 0.8, rng.uniform(6, 10))
        ang = rng.uniform(-0.35, 0.35) + (math.pi / 2 if rng.random() < 0.25 else 0)
        roof = int(rng.choice(len(ROOFS), p=[0.4, 0.22, 0.14, 0.14, 0.1]))
        wl = walls_l[int(rng.integers(0, len(HOUSE_WALLS)))]
        island_house(roofs, wl, ridges, x, y, w, d, ang, roof)
        if rng.random() < 0.3:   # a lower annex on one end
            P = turned(x, y, ang)
            s = rng.choice([-1, 1])
            ax, ay = P(s * (w + 4.5), d * 0.3)
            island_house(roofs, wl, ridges, ax, ay, 4.5, d * 0.55, ang + math.pi / 2,
                         int(rng.integers(0, len(ROOFS))))
        if rng.random() < 0.7:
            cx_, cy_ = turned(x, y, ang)(w * rng.uniform(-0.6, 0.6), -d * 0.5)
            chimneys.rect(cx_ - 1.8, cy_ - 1.8, cx_ + 1.8, cy_ + 1.8)
    for wl, col in zip(walls_l, HOUSE_WALLS):
        img = volume(img, wl.mask(), col, darkc=tuple(int(v * 0.6) for v in col), shadow=0.5, sdx=3, sdy=4,
                     bevel=0.8, rim=0.4)
    for (lit, dark), (body, light, shade) in zip(roofs, ROOFS):
        img = volume(img, lit.mask(), light, lightc=tuple(min(255, v + 20) for v in light), darkc=body, shadow=0,
                     bevel=0.8, rim=0.25)
        img = volume(img, dark.mask(), shade, lightc=body, darkc=tuple(int(v * 0.7) for v in shade), shadow=0,
                     bevel=0.8, rim=0.25)
    rm = ridges.mask() * 0.35
    img = img * (1 - rm[..., None]) + rm[..., None] * np.asarray((1.0, 0.96, 0.88), np.float32)
    img = volume(img, chimneys.mask(), (120, 100, 90), shadow=0.35, sdx=2, sdy=2, bevel=0.8)
    # trees between the houses and on the western island
    trees = Layer()
    for x, y in scatter(rng, 30, np.zeros_like(rmask), lambda x, y: h[int(y), int(x)] > LAND + 0.08 and y < 230
                        and all(math.hypot(x - a, y - b) > 22 for a, b in spots)):
        for _ in range(3):
            trees.ellipse(x + rng.normal(0, 3), y + rng.normal(0, 3), rng.uniform(5, 8), rng.uniform(5, 8))
    img = volume(img, trees.mask(), (70, 150, 70), lightc=(130, 200, 100), darkc=(24, 70, 36), shadow=0.45, sdx=3,
                 sdy=4, bevel=2.0)
    # the quay: planks on piles, bollards, barrels and crates, boats moored along it
    quay, piles, cargo, crates, boats, decks = Layer(), Layer(), Layer(), Layer(), Layer(), Layer()
    quay.rect(560, 148, 822, 164)
    quay.rect(690, 164, 712, 214)
    for k in range(11):
        piles.ellipse(566 + k * 25, 166, 3, 3)
    for k in range(3):
        piles.ellipse(694 + k * 8 + 1, 216, 3, 3)
    for x in (590, 640, 770):
        cargo.ellipse(x, 155, 4, 4)
    for x in (610, 800):
        crates.rect(x - 5, 151, x + 5, 160)
    ship(boats, decks, 650, 192, 30, 4, broken=False)
    ship(boats, decks, 760, 194, 34, -6, broken=False)
    ship(boats, decks, 905, 235, 26, 40, broken=False)
    img = volume(img, quay.mask(), S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0.45, bevel=1)
    planks = Layer()
    for k in range(1, 26):
        planks.line([(560 + k * 10.5, 149), (560 + k * 10.5, 163)], 0.8)
    for k in range(1, 5):
        planks.line([(691, 164 + k * 10), (711, 164 + k * 10)], 0.8)
    pm = planks.mask() * quay.mask()
    img = img * (1 - pm[..., None] * 0.5) + pm[..., None] * 0.5 * np.asarray(S.WOOD_DARK, np.float32) / 255.0
    img = volume(img, piles.mask(), S.WOOD_DARK, shadow=0.3, bevel=1)
    img = volume(img, cargo.mask(), S.RUST, shadow=0.35, bevel=1.2)
    img = volume(img, crates.mask(), S.WOOD, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0.35, bevel=1)
    img = volume(img, boats.mask(), (250, 246, 236), darkc=S.WOOD, shadow=0.4, bevel=2.0)
    img = volume(img, decks.mask(), S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0, bevel=1, alpha=0.9)
    # the lighthouse at the end of the mole: a white tower with red bands and its light
    mole, tower, bands = Layer(), Layer(), Layer()
    mole.line([(822, 156), (850, 150)], 8)
    tower.ellipse(852, 148, 11, 11)
    bands.ellipse(852, 148, 7, 7)
    inner = Layer()
    inner.ellipse(852, 148, 4, 4)
    img = volume(img, mole.mask(), (180, 176, 166), shadow=0.4, bevel=1)
    img = volume(img, tower.mask(), (250, 250, 240), darkc=(170, 170, 160), shadow=0.55, bevel=3)
    img = volume(img, np.clip(bands.mask() - inner.mask(), 0, 1), (210, 60, 50), shadow=0, bevel=1)
    img = volume(img, inner.mask(), S.GOLD_LIGHT, shadow=0, bevel=1)
    img = glow(img, 852, 148, 70, S.GOLD_LIGHT, 0.45)
    # barrels lost in the shallows
    drums = Layer()
    for x, y in scatter(rng, 16, rmask, lambda x, y: -0.2 < h[int(y), int(x)] < LAND - 0.03):
        drums.ellipse(x, y, 4, 4)
    img = volume(img, drums.mask(), S.RUST, shadow=0.35, bevel=1.5)
    return img


def deco_polar(img, theme, h, rng, rmask):
    floes = Layer()
    for x, y in scatter(rng, 70, rmask, lambda x, y: h[int(y), int(x)] < LAND - 0.04):
        n = int(rng.integers(5, 8))
        r = rng.uniform(7, 18)
        pts = []
        for k in range(n):
            a = 2 * math.pi * k / n + rng.uniform(-0.3, 0.3)
            rr = r * rng.uniform(0.7, 1.15)
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.8))
        floes.poly(pts)
    m = floes.mask()
    # the ice under the water shows as a pale halo
    halo = S.blur_mask(S.dilate(m, 4), 4) * 0.35
    img = img * (1 - halo[..., None]) + halo[..., None] * np.asarray(S.ICE, np.float32) / 255.0
    img = volume(img, m, (232, 246, 252), lightc=(255, 255, 255), darkc=(120, 170, 206), shadow=0.35, bevel=2.5)
    # pine-like snowy rocks on the islands, and the frozen wreck in the ice
    rocks = Layer()
    for x, y in scatter(rng, 26, rmask, lambda x, y: h[int(y), int(x)] > LAND + 0.05):
        rocks.ellipse(x, y, rng.uniform(4, 8), rng.uniform(3, 6))
    img = volume(img, rocks.mask(), (150, 170, 190), shadow=0.3)
    hull, deck = Layer(), Layer()
    ship(hull, deck, 1270, 180, 90, -30)
    img = volume(img, hull.mask(), S.WOOD, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, shadow=0.45)
    img = volume(img, deck.mask(), S.WOOD_DARK, shadow=0, bevel=1, alpha=0.8)
    return img


def deco_abyss(img, theme, h, rng, rmask):
    # a trench across the deep
    tr = Layer()
    tr.line([(0, 110), (300, 140), (560, 120), (900, 150), (1366, 120)], 22)
    tm = S.blur_mask(tr.mask(), 8)
    img = img * (1 - tm[..., None] * 0.6) + tm[..., None] * 0.6 * np.asarray((0.01, 0.03, 0.1), np.float32)
    # glowing vents, crystal clusters and jellyfish lights
    for x, y in scatter(rng, 26, rmask, lambda x, y: True):
        img = glow(img, x, y, rng.uniform(24, 48), S.GLOW_CYAN if rng.random() < 0.6 else S.GLOW_PINK, 0.45)
    cry = Layer()
    for x, y in scatter(rng, 30, rmask, lambda x, y: True):
        for _ in range(int(rng.integers(4, 7))):
            a = rng.uniform(0, 2 * math.pi)
            L = rng.uniform(9, 20)
            tip = (x + math.cos(a) * L, y + math.sin(a) * L)
            sd = (math.cos(a + math.pi / 2) * 3.5, math.sin(a + math.pi / 2) * 3.5)
            cry.poly([(x + sd[0], y + sd[1]), tip, (x - sd[0], y - sd[1])])
    cm = cry.mask()
    img = img + S.blur_mask(cm, 5)[..., None] * 0.35 * np.asarray(S.CRYSTAL, np.float32) / 255.0
    img = volume(img, cm, S.CRYSTAL, lightc=S.CRYSTAL_LIGHT, darkc=S.PURPLE_DARK, shadow=0.3, bevel=1.5)
    vents = Layer()
    for x, y in scatter(rng, 14, rmask, lambda x, y: True):
        vents.ellipse(x, y, 10, 8)
        img = glow(img, x, y - 2, 40, S.EMBER, 0.4)
    img = volume(img, vents.mask(), S.BASALT, lightc=(110, 90, 110), darkc=(20, 14, 24), shadow=0.4, bevel=3)
    # the shining city at the end of the route
    city = Layer()
    for k in range(7):
        a = math.radians(k * 360 / 7)
        city.ellipse(1275 + math.cos(a) * 40, 300 + math.sin(a) * 34, 9, 9)
    city.ellipse(1275, 300, 18, 18)
    img = glow(img, 1275, 300, 120, S.GOLD_LIGHT, 0.35)
    img = volume(img, city.mask(), (236, 220, 170), lightc=(255, 250, 220), darkc=(150, 120, 70), shadow=0.4,
                 bevel=2.5)
    return img


def fish_schools(img, rng, h, rmask, count, colour=(8, 30, 50), alpha=0.45):
    lay = Layer()
    for x, y in scatter(rng, count, rmask, lambda x, y: h[int(y), int(x)] < LAND - 0.08):
        a = rng.uniform(0, 2 * math.pi)
        ca, sa = math.cos(a), math.sin(a)
        for _ in range(int(rng.integers(8, 16))):
            fx, fy = x + rng.normal(0, 20), y + rng.normal(0, 13)
            L = rng.uniform(6, 9)
            body = [(fx + ca * L, fy + sa * L), (fx - sa * 2.4, fy + ca * 2.4), (fx - ca * L * 0.6, fy - sa * L * 0.6),
                    (fx + sa * 2.4, fy - ca * 2.4)]
            lay.poly(body)
            tail = (fx - ca * L * 0.6, fy - sa * L * 0.6)
            lay.poly([tail, (tail[0] - ca * 4 - sa * 3, tail[1] - sa * 4 + ca * 3),
                      (tail[0] - ca * 4 + sa * 3, tail[1] - sa * 4 - ca * 3)])
    m = lay.mask() * alpha
    return img * (1 - m[..., None]) + m[..., None] * np.asarray(colour, np.float32) / 255.0


def jellyfish_lights(img, rng, rmask, count):
    lay_cyan, lay_pink = Layer(), Layer()
    for x, y in scatter(rng, count, rmask, lambda x, y: True):
        lay = lay_cyan if rng.random() < 0.5 else lay_pink
        r = rng.uniform(4, 7)
        lay.ellipse(x, y, r, r)
        for k in range(5):
            q = math.radians(k * 72 + rng.uniform(0, 30))
            lay.line([(x + math.cos(q) * r, y + math.sin(q) * r), (x + math.cos(q) * r * 2.2, y + math.sin(q) * r * 2.4)],
                     1.2)
    for lay, colour in ((lay_cyan, S.GLOW_CYAN), (lay_pink, S.GLOW_PINK)):
        m = lay.mask()
        img = img + S.blur_mask(m, 6)[..., None] * 0.5 * np.asarray(colour, np.float32) / 255.0
        img = img * (1 - m[..., None] * 0.8) + m[..., None] * 0.8 * np.asarray(colour, np.float32) / 255.0
    return img


DECOS = {"reef": deco_reef, "wreck": deco_wreck, "ruins": deco_ruins, "polar": deco_polar, "abyss": deco_abyss}


def draw_route(img, curve):
    """The route: cream dashes with a soft shadow, every 12 pixels one dash of 8."""
    seg = np.hypot(*np.diff(curve, axis=0).T)
    s = np.concatenate([[0], np.cumsum(seg)])
    lay = Layer()
    t = 0.0
    while t < s[-1]:
        a, b = t, min(t + 8.0, s[-1])
        pa = (np.interp(a, s, curve[:, 0]), np.interp(a, s, curve[:, 1]))
        pb = (np.interp(b, s, curve[:, 0]), np.interp(b, s, curve[:, 1]))
        lay.line([pa, pb], 4.2)
        t += 14.0
    m = lay.mask()
    sh = S.blur_mask(S.shift(m, 2, 3), 2.0) * 0.5
    img = img * (1 - sh[..., None]) + sh[..., None] * np.asarray(S.SHADOW, np.float32) / 255.0
    edge = np.clip(S.dilate(m, 1) - m, 0, 1) * 0.55
    img = img * (1 - edge[..., None]) + edge[..., None] * np.asarray(S.WOOD_DARK, np.float32) / 255.0
    img = img * (1 - m[..., None]) + m[..., None] * np.asarray(S.SAND_LIGHT, np.float32) / 255.0
    return img


def compass(img, x, y, r):
    lay_light, lay_dark, ring = Layer(), Layer(), Layer()
    for k in range(8):
        a = math.radians(k * 45 - 90)
        L = r if k % 2 == 0 else r * 0.55
        tip = (x + math.cos(a) * L, y + math.sin(a) * L)
        left = (x + math.cos(a - math.pi / 2) * r * 0.14, y + math.sin(a - math.pi / 2) * r * 0.14)
        right = (x + math.cos(a + math.pi / 2) * r * 0.14, y + math.sin(a + math.pi / 2) * r * 0.14)
        lay_light.poly([(x, y), left, tip])
        lay_dark.poly([(x, y), tip, right])
    ring.ellipse(x, y, r * 0.78, r * 0.78)
    inner = Layer()
    inner.ellipse(x, y, r * 0.70, r * 0.70)
    rm = np.clip(ring.mask() - inner.mask(), 0, 1)
    img = volume(img, rm, S.GOLD, lightc=S.GOLD_LIGHT, darkc=S.GOLD_DARK, shadow=0.35, bevel=1)
    img = volume(img, lay_dark.mask(), S.TEAL_DARK, shadow=0.3, bevel=0.8, rim=0.2)
    img = volume(img, lay_light.mask(), S.SAND_LIGHT, darkc=S.SAND_DARK, shadow=0.0, bevel=0.8, rim=0.3)
    return img


def vignette(img, amount=0.35):
    xs, ys = grid()
    d = np.hypot((xs - W / 2) / (W / 2), (ys - H / 2) / (H / 2))
    v = 1 - amount * np.clip(d - 0.55, 0, 1) ** 1.5
    return img * v[..., None]


def paint_map(section):
    theme = THEMES[section]
    rng = np.random.default_rng(theme["seed"])
    curve = route_curve(section)
    h = height_field(theme, curve)
    img = paint_base(theme, h)
    rmask = route_mask(curve, 80, 0)
    img = DECOS[theme["deco"]](img, theme, h, rng, rmask)
    img = fish_schools(img, rng, h, rmask, 4 if section != 5 else 2)
    if section == 5:
        img = jellyfish_lights(img, rng, rmask, 22)
    img = draw_route(img, curve)
    img = compass(img, 1296, 620, 42)
    img = vignette(img)
    out = Image.fromarray((np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")
    return section, out


# ---------------------------------------------------------------------------------------------- markers

KIND_COLOURS = {1: (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK), 3: (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK),
                5: (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)}
STONE3 = (S.STONE_LIGHT, S.STONE, S.STONE_DARK)


def icon_mask(cv, kind, cx, cy, r):
    if kind == 1:
        # three pearls in a triangle: a board of items
        sk = cv.sketch()
        for dx, dy in ((-0.42, 0.3), (0.42, 0.3), (0, -0.42)):
            sk.circle(cx + dx * r, cy + dy * r, r * 0.36)
        return sk.mask()
    if kind == 3:
        # a magnifying glass: something hidden to find
        ring = np.clip(cv.circle(cx - r * 0.15, cy - r * 0.15, r * 0.58) - cv.circle(cx - r * 0.15, cy - r * 0.15,
                                                                                       r * 0.34), 0, 1)
        handle = cv.line([(cx + r * 0.28, cy + r * 0.28), (cx + r * 0.78, cy + r * 0.78)], r * 0.3)
        return np.clip(ring + handle, 0, 1)
    # an anchor: an adventure
    sk = cv.sketch()
    sk.line([(cx, cy - r * 0.55), (cx, cy + r * 0.7)], r * 0.22)
    sk.line([(cx - r * 0.4, cy - r * 0.25), (cx + r * 0.4, cy - r * 0.25)], r * 0.2)
    m = sk.mask()
    ring = np.clip(cv.circle(cx, cy - r * 0.72, r * 0.22) - cv.circle(cx, cy - r * 0.72, r * 0.1), 0, 1)
    arc = np.clip(cv.circle(cx, cy + r * 0.05, r * 0.78) - cv.circle(cx, cy + r * 0.05, r * 0.56), 0, 1)
    arc = arc * (cv.y > cy + r * 0.15)
    return np.clip(m + ring + arc, 0, 1)


def marker(kind, reached):
    w, h = 50, 65
    cv = S.Canvas(w, h, 4)
    cx, cy, r = 25.0, 24.0, 19.5
    cols = KIND_COLOURS[kind] if reached else STONE3
    # the pin: a disc with a point below it
    pin = K.poly_sdf(cv, [(cx - 9, cy + 14), (cx, cy + 37), (cx + 9, cy + 14)])
    m = np.clip(cv.cover(cv.sdf_circle(cx, cy, r)) + cv.cover(pin), 0, 1)
    K.shadow_under(cv, m, 1.8, 2.4, 1.8, 0.4)
    K.outline(cv, m, 1.4, S.INK, 0.9)
    K.paint_relief(cv, m, cols, (cx - r, cy - r, cx + r, cy + r + 20), bevel=4.0, strength=7.0, spec_amount=0.5,
                   shade_mix=0.3)
    # the inner plate and the kind's sign
    plate = cv.circle(cx, cy, r * 0.7)
    cv.paint(plate, cols[2], 0.55 if reached else 0.35)
    im = icon_mask(cv, kind, cx, cy, r * 0.62)
    if reached:
        cv.paint(S.dilate(im, 1.0 * cv.ss), S.INK, 0.8)
        cv.paint(im, S.vgradient(cv, cy - r * 0.6, cy + r * 0.6, [(0, (255, 255, 255)), (1, cols[0])]))
    else:
        cv.paint(im, S.STONE_LIGHT, 0.7)
    K.gloss_dot(cv, m, cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.18, 0.8 if reached else 0.45)
    return S.to_image(cv.done())


def arrow():
    w, h = 40, 50
    cv = S.Canvas(w, h, 4)
    pts = [(13, 3), (27, 3), (27, 24), (36, 24), (20, 45), (4, 24), (13, 24)]
    d = K.poly_sdf(cv, pts) - 1.5
    m = cv.cover(d)
    K.shadow_under(cv, m, 1.6, 2.2, 1.6, 0.4)
    K.outline(cv, m, 1.4, S.INK, 0.95)
    K.paint_relief(cv, m, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), (4, 3, 36, 45), bevel=3.0, strength=6.0,
                   spec_amount=0.6, shade_mix=0.3)
    K.gloss_dot(cv, m, 17, 9, 4, 3, 0.8)
    return S.to_image(cv.done())


# ---------------------------------------------------------------------------------------------- previews

PW, PH = 260, 180


def load_bg(out, n):
    p = os.path.join(out, "data", "bg", "bg%d" % n, "bg.jpg")
    if os.path.exists(p):
        return Image.open(p).convert("RGB")
    import gen_backgrounds
    return gen_backgrounds.BUILDERS[n]().convert("RGB")


def preview_base(out, n):
    img = load_bg(out, n)
    cw = int(round(768 * PW / PH))
    x0 = (W - cw) // 2
    img = img.crop((x0, 0, x0 + cw, 768)).resize((PW * 4, PH * 4), Image.LANCZOS)
    return img


def frame_preview(img):
    a = np.asarray(img.resize((PW, PH), Image.LANCZOS), np.float32) / 255.0
    # a thin sea-glass rim, light at the top left, dark at the bottom right
    ys, xs = np.mgrid[0:PH, 0:PW]
    edge = np.minimum(np.minimum(xs, PW - 1 - xs), np.minimum(ys, PH - 1 - ys))
    lit = ((xs + ys) < (PW + PH) / 2)
    rim = np.where(lit[..., None], np.asarray(S.PANEL_RIM, np.float32), np.asarray(S.PANEL_RIM_DARK, np.float32)) / 255.0
    outer = (edge < 1)[..., None]
    inner = (edge >= 1) & (edge < 3)
    a = np.where(outer, np.asarray(S.PANEL_RIM_DARK, np.float32) / 255.0, a)
    a = np.where(inner[..., None], a * 0.3 + rim * 0.7, a)
    shade = np.clip(1 - (edge - 3) / 14.0, 0, 1) * (edge >= 3) * 0.25
    a = a * (1 - shade[..., None])
    return Image.fromarray((np.clip(a, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def sparkles(img, seed, count=7):
    """Small glints where hidden things lie."""
    rng = np.random.default_rng(seed)
    lay = S.new(PW * 4, PH * 4)
    spr = S.glow_sprite(48, (255, 250, 220), power=2.5, core=0.15)
    for _ in range(count):
        x, y = int(rng.uniform(30, PW - 30)) * 4, int(rng.uniform(40, PH - 20)) * 4
        S.over(lay, spr, x - 24, y - 24)
    base = np.asarray(img, np.float32) / 255.0
    base = np.clip(base + lay[..., :3] * lay[..., 3:4] * 0.9, 0, 1)
    return Image.fromarray((base * 255 + 0.5).astype(np.uint8), "RGB")


class PropLayer:
    """A mask the size of the 4x preview canvas."""

    def __init__(self):
        self.img = Image.new("L", (PW * 4, PH * 4), 0)
        self.d = ImageDraw.Draw(self.img)

    def mask(self):
        return np.asarray(self.img, np.float32) / 255.0


def rock_pts(cx, cy, rx, ry, seed, n=11):
    rng = np.random.default_rng(seed)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        r = rng.uniform(0.85, 1.08)
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r * (0.92 if math.sin(a) > 0 else 1.0)))
    return pts


def draw_props(img, scene):
    """The things of each adventure scene, painted small and lit over its background (4x canvas)."""
    a = np.asarray(img, np.float32) / 255.0

    def vol(draw, colour, lightc=None, darkc=None, bevel=14, shadow=0.45, alpha=1.0):
        nonlocal a
        lay = PropLayer()
        draw(lay.d)
        m = S.blur_mask(lay.mask(), 1.2)
        a = volume(a, m, colour, lightc, darkc, shadow=shadow, sdx=10, sdy=14, bevel=bevel, rim=0.7, alpha=alpha)

    def glowline(pts, width, colour, amount):
        nonlocal a
        lay = PropLayer()
        lay.d.line(pts, fill=255, width=width, joint="curve")
        m = lay.mask()
        g = S.blur_mask(m, width * 1.4)
        a = np.clip(a + g[..., None] * amount * np.asarray(colour, np.float32) / 255.0, 0, 1)
        core = S.blur_mask(m, 2)
        a = a * (1 - core[..., None]) + core[..., None] * np.asarray((1.0, 0.86, 0.5), np.float32)

    if scene == 1:
        # the boulder in the cave mouth, and the crowbar lying ready
        vol(lambda d: d.ellipse((110, 300, 560, 640), fill=255), (20, 22, 34), shadow=0.0, bevel=30, alpha=0.8)
        vol(lambda d: d.polygon(rock_pts(330, 470, 210, 175, 1), fill=255), (128, 120, 126), (200, 196, 200),
            (60, 54, 62), bevel=40)
        vol(lambda d: (d.line((620, 640, 880, 300), fill=255, width=26), d.line((880, 300, 930, 320), fill=255,
                                                                                 width=26)),
            S.STONE, S.STONE_LIGHT, S.STONE_DARK, bevel=8)
    elif scene == 2:
        # a crack of lava, the big rock above it and a bundle of dynamite
        glowline([(40, 650), (260, 610), (480, 660), (720, 615), (1000, 660)], 18, S.EMBER, 1.2)
        vol(lambda d: d.polygon(rock_pts(520, 400, 200, 190, 2), fill=255), (112, 98, 100), (176, 160, 160),
            (54, 44, 48), bevel=40)
        for k in range(3):
            vol(lambda d, k=k: d.rounded_rectangle((780 + k * 40, 430, 814 + k * 40, 590), 10, fill=255),
                (214, 50, 40), (255, 130, 110), (110, 20, 20), bevel=8)
        vol(lambda d: d.rectangle((770, 490, 904, 516), fill=255), S.SAND, S.SAND_LIGHT, S.SAND_DARK, bevel=4,
            shadow=0.2)
        vol(lambda d: d.line((836, 430, 860, 370, 900, 350), fill=255, width=7, joint="curve"), S.WOOD_DARK,
            shadow=0.2, bevel=2)
    elif scene == 3:
        # sludge over the sea floor, a leaking barrel and the broom to sweep it
        rng = np.random.default_rng(63)

        def sludge(d):
            for _ in range(16):
                x, y = rng.uniform(40, 1000), rng.uniform(380, 700)
                r = rng.uniform(50, 120)
                d.ellipse((x - r, y - r * 0.45, x + r, y + r * 0.45), fill=255)
        vol(sludge, (92, 78, 40), (150, 130, 70), (40, 32, 16), bevel=16, shadow=0.3, alpha=0.9)
        vol(lambda d: d.rounded_rectangle((690, 330, 860, 560), 30, fill=255), S.RUST, (214, 140, 96), (80, 40, 24),
            bevel=24)
        vol(lambda d: (d.rectangle((690, 390, 860, 404), fill=255), d.rectangle((690, 486, 860, 500), fill=255)),
            (90, 50, 30), shadow=0.0, bevel=3)
        vol(lambda d: d.line((160, 640, 430, 290), fill=255, width=20), S.WOOD_LIGHT, darkc=S.WOOD_DARK, bevel=6)
        vol(lambda d: d.polygon([(400, 250), (500, 230), (520, 330), (430, 350)], fill=255), S.SAND, S.SAND_LIGHT,
            S.SAND_DARK, bevel=10)
    else:
        # the pump's two wheels, an axle and the bucket
        for (x, y, r) in ((300, 430, 130), (740, 370, 96)):
            def wheel(d, x=x, y=y, r=r):
                d.ellipse((x - r, y - r, x + r, y + r), outline=255, width=30)
                for k in range(4):
                    q = math.radians(k * 45)
                    d.line((x - math.cos(q) * r, y - math.sin(q) * r, x + math.cos(q) * r, y + math.sin(q) * r),
                           fill=255, width=14)
            vol(wheel, S.WOOD, S.WOOD_LIGHT, S.WOOD_DARK, bevel=10)
            vol(lambda d, x=x, y=y: d.ellipse((x - 26, y - 26, x + 26, y + 26), fill=255), S.STONE, S.STONE_LIGHT,
                S.STONE_DARK, bevel=10)
        vol(lambda d: d.polygon([(860, 480), (990, 480), (966, 650), (884, 650)], fill=255), S.RUST, (214, 140, 96),
            (80, 40, 24), bevel=16)
        vol(lambda d: d.arc((860, 400, 990, 560), 180, 360, fill=255, width=10), S.STONE_DARK, shadow=0.2, bevel=3)
    return Image.fromarray((np.clip(a, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def preview_hidden(out, n):
    return frame_preview(sparkles(preview_base(out, HIDDEN_BG[n]).resize((PW, PH), Image.LANCZOS)
                                  .resize((PW * 4, PH * 4), Image.LANCZOS), 900 + n))


def preview_adventure(out, n):
    img = preview_base(out, ADVENTURE_BG[n])
    return frame_preview(draw_props(img, n))


# ---------------------------------------------------------------------------------------------- output

def generate(ctx):
    ctx.write_bytes("data/map/mappoints.txt", points_file())
    for section, img in common.parallel_map(paint_map, range(1, 6), workers=4):
        ctx.save_jpeg("data/map/map%d.jpg" % section, img, quality=90)
    for k, (kind, reached) in enumerate([(1, False), (1, True), (3, False), (3, True), (5, False), (5, True)], 1):
        ctx.save_png("data/map/m%d.png" % k, marker(kind, reached))
    ctx.save_png("data/map/maparrow.png", arrow())
    for n in range(1, 10):
        ctx.save_jpeg("data/hiddenobject/%d/bgpreview.jpg" % n, preview_hidden(ctx.out, n), quality=90)
    for n in range(1, 5):
        if n not in ADVENTURE_PREVIEWS_ELSEWHERE:
            ctx.save_jpeg("data/adventure/%d/bgpreview.jpg" % n, preview_adventure(ctx.out, n), quality=90)


if __name__ == "__main__":
    import sys
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/mapgen"
    os.makedirs(out, exist_ok=True)
    wanted = [int(a) for a in sys.argv[2:]] or [1, 2, 3, 4, 5]
    for s in wanted:
        _, img = paint_map(s)
        img.save(os.path.join(out, "map%d.png" % s))
