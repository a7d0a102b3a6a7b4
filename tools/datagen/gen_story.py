"""The story screen's pictures: data/story/.

    storytextfield.png   700 x 170 sea-glass field the lines are written on (text box 620 wide from
                         x - 320, rows at y - 55, - 31, - 7; the Next button sits at x + 277, y + 50)
    arrow.png            84 x 80 speech tail pointing up and to the left; its lower rows cover
                         the field's top edge (drawn at the field's y - 82, mirrored for speakers
                         on the right)
    NAME1..3.png         the eleven speakers: 1 resting, 2 and 3 talking (the mouth opens, the body
                         squashes a little). They face left; the game mirrors those left of the
                         centre, so everybody looks toward the middle.

The cast is one rig with the power-up creatures (gen_powerups.Pic: shaded parts, an INK outline
round them all, eyes with highlights, a mouth) at the size of a speaker (about 230 pixels):

    clownfish  Pip, the hero: orange with three white bands
    farmfish   Bramble, an old green sea-grass farmer with a straw hat and bushy brows
    shark      Bruno, a big friendly grey-blue shark with a toothy grin
    octopus    Octavia, violet, curling arms and long lashes
    crab       Pinch, red, both claws raised, eyes on stalks
    courier    Dart, a slim blue messenger fish with a cap and a satchel
    queen      the Queen of the Sea: rose-pink with flowing fins and a golden crown
    seahorse   Sola, a pink seahorse with a curled tail
    blowfish   Puff, a round yellow pufferfish with spines and worried brows
    resident   Glim, a navy lanternfish of the deep with a glowing lure
    illfish    a pale, sickly green fish with heavy lids and a plaster

    /usr/bin/python3 tools/datagen/gen_story.py OUT.png     # contact sheet of the cast
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import gen_powerups as P  # noqa: E402
import style as S  # noqa: E402

SOURCES = ["gen_powerups.py"]

SS = 3
FIELD_W, FIELD_H = 700, 170

# colours of the cast (light, mid, dark)
ORANGE = ((255, 196, 120), (250, 128, 36), (172, 62, 12))
BAND = ((255, 255, 250), (246, 244, 236), (190, 200, 214))
FARM = ((200, 232, 150), (118, 170, 78), (52, 100, 44))
HAT = (S.SAND_LIGHT, S.SAND, S.SAND_DARK)
SHARK = ((200, 222, 240), (120, 150, 186), (54, 74, 110))
BELLY = ((255, 255, 250), (236, 240, 240), (180, 194, 206))
OCTO = S.CREATURE_COLOURS["octopus"]
CRAB = S.CREATURE_COLOURS["crab"]
COURIER = ((170, 214, 255), (52, 128, 232), (18, 52, 140))
BAG = (S.WOOD_LIGHT, S.WOOD, S.WOOD_DARK)
QUEEN = ((255, 210, 232), (236, 110, 170), (146, 36, 104))
QUEENFIN = ((255, 240, 250), (255, 170, 214), (200, 80, 150))
GOLD = (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK)
SEAHORSE = ((255, 206, 236), (240, 120, 190), (150, 40, 120))
PUFFER = S.CREATURE_COLOURS["puffer"]
DEEP = ((120, 120, 210), (62, 58, 150), (26, 20, 80))
LURE = ((236, 255, 250), S.GLOW_CYAN, (40, 170, 170))
ILL = ((222, 236, 190), (170, 196, 140), (98, 122, 80))
CREAM = (S.SAND_LIGHT, (246, 226, 190), (200, 170, 130))

CAST = ["clownfish", "farmfish", "shark", "octopus", "crab", "courier", "queen", "seahorse", "blowfish",
        "resident", "illfish"]


# ---------------------------------------------------------------------------------------
# shared pieces of the rig
# ---------------------------------------------------------------------------------------

def fish_outline(x0, cy, L, H, widest=0.4, round_=0.7, belly=1.05, n=48):
    """A fish body facing left: the nose at x0, the tail root at x0 + L."""
    p = math.log(0.5) / math.log(1 - widest)
    top, bottom = [], []
    for i in range(n + 1):
        u = i / n                 # 0 nose .. 1 tail root
        v = 1 - u
        f = math.sin(math.pi * v ** p) ** round_
        h = 0.22 + 0.78 * f
        x = x0 + L * u
        top.append((x, cy - H / 2 * h))
        bottom.append((x, cy + H / 2 * h * belly))
    return top + bottom[::-1], top, bottom


def at(pts, u):
    return pts[min(int(u * (len(pts) - 1)), len(pts) - 1)]


def body_shade(p, mask, colours):
    """A big body: the rig's shading with a soft, smaller gloss near the top left (the rig's own
    gloss is sized for small creatures and reads as a white patch on a speaker)."""
    p.shade(mask, colours, gloss=False)
    bb = S.bbox(mask, 0.5)
    if bb is None:
        return
    x0, y0, x1, y1 = (v / p.ss for v in bb)
    w, h = x1 - x0, y1 - y0
    hl = p.cv.ellipse(x0 + w * 0.34, y0 + h * 0.2, w * 0.16, h * 0.07) * mask
    p.lighten(S.blur_mask(hl, p.ss * 2.5), (255, 255, 255), 0.45)


def fin(p, pts, colours, rays=True):
    m = p.cv.polygon(pts)
    p.shade(m, colours, rim=1.4, gloss=False)
    if rays:
        bx, by = pts[0]
        ang = np.arctan2(p.cv.y - by, p.cv.x - bx)
        r = (np.abs(np.sin(ang * 16)) < 0.16) * m
        p.flat(r * 0.3, colours[2], 1.0, count=False)
    return m


def plain_fish(p, x0, cy, L, H, colours, tail, dorsal, **shape):
    """A plain fish: its outline, a forked tail fin, one dorsal fin and the shaded body.
    tail = (half height at the root, reach of the lobes, their rise, reach of the notch);
    dorsal = (where it starts and ends along the back, the front's lean and rise, the back's rise).
    Returns the body mask and its inner part."""
    outline, top, bottom = fish_outline(x0, cy, L, H, **shape)
    tx = x0 + L - 4
    h, reach, rise, notch = tail
    fin(p, [(tx, cy - h), (tx + reach, cy - rise), (tx + notch, cy), (tx + reach, cy + rise), (tx, cy + h)], colours)
    u0, u1, dx, dy, by = dorsal
    a, b = at(top, u0), at(top, u1)
    fin(p, [(a[0], a[1] + 6), (a[0] + dx, a[1] - dy), (b[0], b[1] - by), (b[0], b[1] + 6)], colours)
    body = p.cv.polygon(outline)
    body_shade(p, body, colours)
    return body, S.erode(body, SS)


def mouth(p, x, y, w, talk, depth=4.0, lower=None):
    """A friendly mouth; talk 0 closed smile, 1 half open, 2 open."""
    opens = [0.0, w * 0.16, w * 0.32]
    P.smile(p, x, y, w, depth, width=2.2, open_=opens[talk])


def eyes(p, pts, r, look=(-0.5, 0.1), lid=None, open_=1.0, angry=0.0):
    for (x, y) in pts:
        P.eye(p, x, y, r, open_, look=look, lid=lid, angry=angry)


def brow(p, x0, y0, x1, y1, width=3.0, colour=S.INK):
    p.flat(p.cv.line([(x0, y0), ((x0 + x1) / 2, min(y0, y1) - 3), (x1, y1)], width), colour)


def squash(layer, talk):
    """Talking squashes the body a little: narrower in height, a touch wider, feet kept."""
    if talk == 0:
        return layer
    h, w = layer.shape[:2]
    sy = [1.0, 0.975, 0.955][talk]
    sx = [1.0, 1.012, 1.024][talk]
    nh, nw = int(round(h * sy)), int(round(w * sx))
    r = S.resize(layer, nw, nh)
    out = S.new(w, h)
    ox = (w - nw) // 2
    # crop the wider picture to the canvas, bottom aligned
    xs0 = max(0, -ox)
    xd0 = max(0, ox)
    ww = min(nw - xs0, w - xd0)
    out[h - nh:, xd0:xd0 + ww] = r[:, xs0:xs0 + ww]
    return out


# ---------------------------------------------------------------------------------------
# the eleven speakers; each draw function takes talk 0..2 and returns a float RGBA layer
# ---------------------------------------------------------------------------------------

def draw_clownfish(talk):
    p = P.Pic(230, 190, SS)
    cv = p.cv
    x0, cy, L, H = 30, 92, 150, 112
    outline, top, bottom = fish_outline(x0, cy, L, H, widest=0.42, round_=0.6)
    # tail and fins behind the body
    tx = x0 + L - 4
    fin(p, [(tx, cy - 8), (tx + 40, cy - 40), (tx + 30, cy), (tx + 40, cy + 40), (tx, cy + 8)], ORANGE)
    a, b = at(top, 0.35), at(top, 0.8)
    fin(p, [(a[0], a[1] + 6), (a[0] + 14, a[1] - 26), (a[0] + 44, a[1] - 34), (b[0], b[1] - 8), (b[0], b[1] + 6)], ORANGE)
    c, d = at(bottom, 0.5), at(bottom, 0.8)
    fin(p, [(c[0], c[1] - 6), (c[0] + 16, c[1] + 20), (d[0], d[1] + 10), (d[0], d[1] - 4)], ORANGE)
    body = cv.polygon(outline)
    body_shade(p, body, ORANGE)
    inner = S.erode(body, SS * 1.0)
    # three white bands with dark edges
    for u, wdt in ((0.24, 11), (0.56, 13), (0.9, 7)):
        x = x0 + L * u
        band = cv.ellipse(x, cy + 2, wdt, H * 0.7) * inner
        p.flat(np.clip(S.dilate(band, SS * 2.2) - band, 0, 1) * inner, S.INK, 0.85, count=False)
        p.shade(band, BAND, rim=0, gloss=False, count=False)
    # side fin
    fx, fy = x0 + L * 0.42, cy + 18
    fin(p, [(fx, fy - 6), (fx + 34, fy + 2), (fx + 30, fy + 18), (fx + 4, fy + 8)], ORANGE)
    eyes(p, [(x0 + 30, cy - 16)], 15, lid=ORANGE)
    brow(p, x0 + 16, cy - 38, x0 + 44, cy - 36, 3.0, ORANGE[2])
    mouth(p, x0 + 18, cy + 18, 22, talk)
    P.cheek(p, x0 + 44, cy + 10, 6)
    return squash(p.finish(), talk)


def draw_farmfish(talk):
    p = P.Pic(240, 220, SS)
    cv = p.cv
    x0, cy, L, H = 28, 128, 160, 124
    body, inner = plain_fish(p, x0, cy, L, H, FARM, (10, 38, 36, 44), (0.45, 0.85, 20, 22, 14), widest=0.45,
                             round_=0.55, belly=1.1)
    # a light belly and freckles
    p.flat(S.blur_mask(cv.ellipse(x0 + L * 0.45, cy + H * 0.3, L * 0.36, H * 0.16) * inner, SS * 3), CREAM[0], 0.6,
           count=False)
    rng = np.random.default_rng(22)
    for _ in range(10):
        p.flat(cv.circle(x0 + L * rng.uniform(0.45, 0.85), cy + H * rng.uniform(-0.3, 0.1), rng.uniform(2, 3.5))
               * inner, FARM[2], 0.4, count=False)
    fx, fy = x0 + L * 0.45, cy + 16
    fin(p, [(fx, fy - 6), (fx + 36, fy), (fx + 30, fy + 20), (fx + 2, fy + 8)], FARM)
    # straw hat with a band
    hx, hy = x0 + 62, cy - 54
    brim = P.rotated_ellipse(cv, hx, hy, 58, 11, -8)
    p.shade(brim, HAT, rim=1.2)
    crown = cv.ellipse(hx + 2, hy - 16, 30, 22) * np.clip((hy - 2 - cv.y) * 2, 0, 1)
    p.shade(crown, HAT, rim=1.2)
    p.flat(np.clip((cv.y > hy - 12) & (cv.y < hy - 5), 0, 1) * crown, S.CORAL, 0.95, count=False)
    for k in range(8):
        p.flat(cv.line([(hx - 50 + k * 13, hy - 2), (hx - 46 + k * 13, hy + 6)], 1.0) * brim, HAT[2], 0.5, count=False)
    eyes(p, [(x0 + 32, cy - 14)], 14, look=(-0.5, 0.2), lid=FARM, open_=0.85)
    # bushy white brows and moustache: an old fellow
    tufts = np.maximum(P.rotated_ellipse(cv, x0 + 26, cy - 32, 10, 5, 15), P.rotated_ellipse(cv, x0 + 42, cy - 33, 10, 5, -15))
    p.shade(tufts, BAND, rim=0.8, gloss=False)
    mx, my = x0 + 14, cy + 14
    mouth(p, mx + 6, my + 6, 22, talk)
    tash = np.maximum(P.rotated_ellipse(cv, mx, my, 12, 5, 20), P.rotated_ellipse(cv, mx + 20, my, 12, 5, -20))
    p.shade(tash, BAND, rim=0.8, gloss=False)
    # a sprig of sea-grass tucked in the hat band
    p.flat(cv.line([(hx + 24, hy - 10), (hx + 38, hy - 40)], 2.6), S.KELP)
    p.flat(cv.line([(hx + 26, hy - 12), (hx + 46, hy - 30)], 2.2), S.KELP_LIGHT)
    P.cheek(p, x0 + 46, cy + 8, 6)
    return squash(p.finish(), talk)


def draw_shark(talk):
    p = P.Pic(250, 180, SS)
    cv = p.cv
    x0, cy, L, H = 14, 98, 186, 92
    outline, top, bottom = fish_outline(x0, cy, L, H, widest=0.35, round_=0.8, belly=1.0)
    tx = x0 + L - 4
    fin(p, [(tx, cy - 8), (tx + 30, cy - 56), (tx + 44, cy - 58), (tx + 28, cy), (tx + 40, cy + 36), (tx, cy + 8)],
        SHARK, rays=False)
    a = at(top, 0.42)
    fin(p, [(a[0] - 14, a[1] + 8), (a[0] + 16, a[1] - 44), (a[0] + 22, a[1] - 42), (a[0] + 40, a[1] + 8)], SHARK,
        rays=False)
    c = at(bottom, 0.5)
    fin(p, [(c[0] - 6, c[1] - 6), (c[0] + 26, c[1] + 32), (c[0] + 32, c[1] + 28), (c[0] + 28, c[1] - 6)], SHARK,
        rays=False)
    body = cv.polygon(outline)
    body_shade(p, body, SHARK)
    inner = S.erode(body, SS)
    # white belly that runs up to the snout
    bel = cv.ellipse(x0 + L * 0.42, cy + H * 0.36, L * 0.44, H * 0.3) * inner
    p.shade(bel, BELLY, rim=0, gloss=False, count=False)
    # gills
    for k in range(3):
        gx = x0 + L * 0.36 + k * 7
        p.flat(cv.line([(gx, cy - 12), (gx - 3, cy + 2), (gx, cy + 14)], 2.0) * inner, SHARK[2], 0.6, count=False)
    eyes(p, [(x0 + 40, cy - 14)], 13, look=(-0.5, 0.15), lid=SHARK)
    brow(p, x0 + 26, cy - 34, x0 + 54, cy - 32, 3.2)
    # a wide grin with a row of friendly teeth
    mx, my, mw = x0 + 30, cy + 18, 44
    opens = [3.0, 8.0, 13.0][talk]
    m = cv.ellipse(mx, my, mw * 0.5, opens) * np.clip((cv.y - (my - opens * 0.3)) * SS, 0, 1)
    p.flat(m, (120, 20, 40))
    p.flat(cv.ellipse(mx, my + opens * 0.7, mw * 0.24, opens * 0.35) * m, (255, 120, 140))
    sk = cv.sketch()
    for k in range(6):
        tx0 = mx - mw * 0.42 + k * mw * 0.16
        sk.polygon([(tx0, my - opens * 0.3), (tx0 + 6, my - opens * 0.3), (tx0 + 3, my + 5)])
    p.flat(sk.mask() * S.dilate(m, SS * 1.5), (255, 255, 255))
    p.flat(cv.line([(mx - mw / 2, my - opens * 0.3), (mx + mw / 2, my - opens * 0.3 - 2)], 2.0), S.INK)
    P.cheek(p, x0 + 58, cy + 8, 6)
    return squash(p.finish(), talk)


def draw_octopus(talk):
    p = P.Pic(250, 230, SS)
    cv = p.cv
    cx, cy = 124, 82
    rx, ry = 58, 56
    arms = []
    for k, (ax, curl) in enumerate([(-62, -1), (-30, 1), (-4, -1), (24, 1), (54, -1)]):
        x0 = cx + ax * 0.7
        pts = P.bezier((x0, cy + 30), (x0 + ax * 0.35, cy + 80), (x0 + ax * 0.7, cy + 104),
                       (x0 + ax * 0.6 + curl * 18, cy + 120), 18)
        tip = pts[-1]
        pts += [(tip[0] + curl * 9, tip[1] - 7), (tip[0] + curl * 5, tip[1] - 16)]
        arms.append(pts)
    for pts in arms[::2]:
        P.tube(p, pts, 24, 7, OCTO, gloss=False)
    for pts in arms[1::2]:
        P.tube(p, pts, 26, 7, OCTO, gloss=False)
    for pts in arms:
        for (x, y) in pts[6:17:3]:
            p.flat(cv.circle(x, y + 2, 3.2), OCTO[0], 0.9, count=False)
    mantle = cv.ellipse(cx, cy, rx, ry)
    body_shade(p, mantle, OCTO)
    for (x, y, r) in [(cx + 24, cy - 28, 6.5), (cx - 30, cy - 16, 4.5), (cx + 38, cy + 2, 4), (cx - 8, cy - 40, 3.5)]:
        p.flat(cv.circle(x, y, r), OCTO[2], 0.35, count=False)
    ey = cy + 12
    eyes(p, [(cx - 24, ey), (cx + 14, ey)], 14, look=(-0.5, 0.25), lid=OCTO)
    # long lashes
    for ex in (cx - 24, cx + 14):
        for k in range(3):
            a = math.radians(-150 + k * 30)
            x1, y1 = ex + math.cos(a) * 14, ey + math.sin(a) * 14
            p.flat(cv.line([(x1, y1), (x1 + math.cos(a) * 7, y1 + math.sin(a) * 7)], 2.2), S.INK)
    mouth(p, cx - 6, ey + 26, 20, talk)
    P.cheek(p, cx - 44, ey + 14, 7)
    P.cheek(p, cx + 34, ey + 14, 7)
    # a pink flower on her head
    fx, fy = cx + 30, cy - 48
    for k in range(5):
        a = math.radians(k * 72 - 90)
        p.shade(cv.circle(fx + math.cos(a) * 8, fy + math.sin(a) * 8, 7), SEAHORSE, rim=0.8, gloss=False)
    p.shade(cv.circle(fx, fy, 5), GOLD, rim=0.8, gloss=False)
    return squash(p.finish(), talk)


def draw_crab(talk):
    p = P.Pic(240, 200, SS)
    cv = p.cv
    cx, cy = 120, 136
    for k in range(3):
        for s in (-1, 1):
            P.tube(p, [(cx + s * 40, cy + 8 + k * 7), (cx + s * (66 + k * 4), cy + 10 + k * 9),
                       (cx + s * (74 + k * 6), cy + 38 + k * 5)], 9, 6, CRAB, gloss=False, rim=1.0)
    # both claws raised high
    for s in (-1, 1):
        P.tube(p, [(cx + s * 42, cy - 6), (cx + s * 66, cy - 34), (cx + s * 70, cy - 62)], 13, 11, CRAB, gloss=False)
    wave = [0, 6, 12][talk]
    for s in (-1, 1):
        x, y = cx + s * 72, cy - 84 - (wave if s < 0 else 0)
        palm = P.rotated_ellipse(cv, x, y, 20, 15, -90)
        top = P.rotated_ellipse(cv, x - s * 8, y - 18, 6, 16, s * -10)
        bot = P.rotated_ellipse(cv, x + s * 8, y - 16, 5, 13, s * 18)
        p.shade(np.maximum(np.maximum(palm, top), bot), CRAB)
    body = np.maximum(cv.ellipse(cx, cy, 62, 36), cv.ellipse(cx, cy - 10, 54, 26))
    body_shade(p, body, CRAB)
    for s in (-1, 1):
        p.flat(cv.circle(cx + s * 36, cy + 10, 3.5), CRAB[2], 0.5, count=False)
    for s in (-1, 1):
        P.tube(p, [(cx + s * 14, cy - 26), (cx + s * 18, cy - 48)], 8, 7, CRAB, gloss=False, rim=1.0)
    eyes(p, [(cx - 18, cy - 58), (cx + 18, cy - 58)], 13, look=(-0.5, 0.2), lid=CRAB)
    brow(p, cx - 32, cy - 78, cx - 8, cy - 76, 3.0)
    brow(p, cx + 6, cy - 76, cx + 30, cy - 80, 3.0)
    mouth(p, cx - 4, cy + 2, 26, talk)
    P.cheek(p, cx - 30, cy - 4, 7)
    P.cheek(p, cx + 28, cy - 4, 7)
    return squash(p.finish(), talk)


def draw_courier(talk):
    p = P.Pic(260, 190, SS)
    cv = p.cv
    x0, cy, L, H = 24, 104, 170, 84
    outline, top, bottom = fish_outline(x0, cy, L, H, widest=0.35, round_=0.8)
    tx = x0 + L - 4
    fin(p, [(tx, cy - 6), (tx + 42, cy - 40), (tx + 26, cy), (tx + 42, cy + 40), (tx, cy + 6)], COURIER)
    # long swept wing-fins: the fastest fins in the sea
    a = at(top, 0.45)
    fin(p, [(a[0] - 10, a[1] + 8), (a[0] + 50, a[1] - 28), (a[0] + 90, a[1] - 26), (a[0] + 40, a[1] + 8)], COURIER)
    body = cv.polygon(outline)
    body_shade(p, body, COURIER)
    inner = S.erode(body, SS)
    p.flat(cv.line([(x0 + 50, cy + 4), (x0 + L - 6, cy)], 5) * inner, S.TEAL_LIGHT, 0.8, count=False)
    # satchel on a strap
    p.flat(cv.line([(x0 + 104, cy - H * 0.4), (x0 + 108, cy + 30)], 5), BAG[2])
    bag = cv.round_rect(x0 + 86, cy + 14, x0 + 128, cy + 46, 7)
    p.shade(bag, BAG, rim=1.2)
    flap = cv.round_rect(x0 + 86, cy + 14, x0 + 128, cy + 28, 6)
    p.shade(flap, BAG, rim=1.0, gloss=False)
    p.shade(cv.circle(x0 + 107, cy + 28, 4), GOLD, rim=0.8, gloss=False)
    # envelope peeking out
    env = cv.polygon([(x0 + 92, cy + 16), (x0 + 98, cy + 2), (x0 + 122, cy + 8), (x0 + 118, cy + 18)])
    p.shade(env, BAND, rim=1.0, gloss=False)
    # cap with a peak pointing forward (left)
    cx_, cy_ = x0 + 52, cy - 36
    capm = cv.ellipse(cx_, cy_, 30, 20) * np.clip((cy_ + 6 - cv.y) * 2, 0, 1)
    p.shade(capm, ((255, 150, 140), (220, 40, 40), (120, 10, 20)), rim=1.2)
    peak = P.rotated_ellipse(cv, cx_ - 30, cy_ + 4, 20, 5, 8)
    p.shade(peak, ((255, 150, 140), (220, 40, 40), (120, 10, 20)), rim=1.0, gloss=False)
    eyes(p, [(x0 + 34, cy - 8)], 12, look=(-0.6, 0.1), lid=COURIER)
    mouth(p, x0 + 16, cy + 18, 20, talk)
    P.cheek(p, x0 + 46, cy + 12, 5)
    return squash(p.finish(), talk)


def draw_queen(talk):
    p = P.Pic(262, 268, SS)
    cv = p.cv
    x0, cy, L, H = 34, 150, 150, 130
    outline, top, bottom = fish_outline(x0, cy, L, H, widest=0.45, round_=0.55)
    tx = x0 + L - 6
    # flowing veil tail and long trailing fins
    tail = [(tx, cy - 10)]
    for a in np.linspace(-math.pi / 2, math.pi / 2, 21):
        w = 1 + 0.1 * math.sin(a * 6)
        tail.append((tx + 56 * math.cos(a) * w, cy + 54 * math.sin(a) * w))
    tail.append((tx, cy + 10))
    fin(p, tail, QUEENFIN)
    a, b = at(top, 0.3), at(top, 0.85)
    fin(p, [(a[0], a[1] + 6), (a[0] + 10, a[1] - 34), (a[0] + 50, a[1] - 50), (b[0] + 20, b[1] - 30), (b[0], b[1] + 6)],
        QUEENFIN)
    c, d = at(bottom, 0.45), at(bottom, 0.85)
    fin(p, [(c[0], c[1] - 6), (c[0] + 20, c[1] + 40), (d[0] + 24, d[1] + 34), (d[0], d[1] - 4)], QUEENFIN)
    body = cv.polygon(outline)
    body_shade(p, body, QUEEN)
    inner = S.erode(body, SS)
    for u in (0.4, 0.58, 0.76):
        p.flat(cv.ellipse(x0 + L * u, cy, 5, H * 0.5) * inner, QUEEN[0], 0.5, count=False)
    fx, fy = x0 + L * 0.42, cy + 18
    fin(p, [(fx, fy - 6), (fx + 40, fy + 4), (fx + 34, fy + 24), (fx + 2, fy + 8)], QUEENFIN)
    # a pearl necklace
    for k in range(7):
        u = k / 6
        x = x0 + 40 + 44 * u
        y = cy + 20 + 22 * math.sin(math.pi * (0.2 + 0.6 * u))
        p.shade(cv.circle(x, y, 4.2), BAND, rim=0.8)
    # the golden crown with three jewels
    kx, ky = x0 + 58, cy - 64
    crown = cv.polygon([(kx - 30, ky + 18), (kx - 34, ky - 18), (kx - 16, ky - 2), (kx, ky - 28), (kx + 16, ky - 2),
                        (kx + 34, ky - 18), (kx + 30, ky + 18)])
    p.shade(crown, GOLD, rim=1.2)
    for (jx, jy, col) in [(kx - 16, ky + 8, S.CORAL), (kx, ky + 6, (90, 200, 255)), (kx + 16, ky + 8, S.KELP_LIGHT)]:
        p.shade(cv.circle(jx, jy, 4.5), (S.SURFACE, col, S.INK), rim=0.6)
    for (jx, jy) in [(kx - 34, ky - 20), (kx, ky - 30), (kx + 34, ky - 20)]:
        p.shade(cv.circle(jx, jy, 4), BAND, rim=0.6, gloss=False)
    eyes(p, [(x0 + 32, cy - 18)], 15, look=(-0.5, 0.15), lid=QUEEN, open_=0.9)
    for k in range(3):
        a = math.radians(-150 + k * 28)
        ex, ey = x0 + 32 + math.cos(a) * 15, cy - 18 + math.sin(a) * 15
        p.flat(cv.line([(ex, ey), (ex + math.cos(a) * 7, ey + math.sin(a) * 7)], 2.2), S.INK)
    mouth(p, x0 + 18, cy + 18, 20, talk)
    P.cheek(p, x0 + 48, cy + 4, 6)
    return squash(p.finish(), talk)


def draw_seahorse(talk):
    p = P.Pic(180, 250, SS)
    cv = p.cv
    # curled tail
    tail = P.bezier((100, 150), (120, 210), (80, 240), (70, 214), 20) + [(76, 200), (88, 204)]
    P.tube(p, tail, 30, 9, SEAHORSE, gloss=False)
    # back fin
    fin(p, [(118, 102), (150, 92), (156, 120), (150, 146), (120, 140)], QUEENFIN)
    body = np.maximum(cv.ellipse(100, 118, 32, 48), cv.ellipse(96, 152, 22, 22))
    body_shade(p, body, SEAHORSE)
    inner = S.erode(body, SS)
    for k in range(6):
        yy = 86 + k * 13
        p.flat(cv.line([(74, yy), (110, yy + 4)], 2.0) * inner, SEAHORSE[2], 0.4, count=False)
    p.flat(S.blur_mask(cv.ellipse(84, 130, 12, 30) * inner, SS * 3), SEAHORSE[0], 0.6, count=False)
    # head and long snout pointing left
    hx, hy = 90, 56
    head = P.rotated_ellipse(cv, hx, hy, 30, 24, -15)
    snout = cv.line([(hx - 14, hy + 8), (hx - 52, hy + 16)], 15)
    p.shade(np.maximum(head, snout), SEAHORSE)
    crown = cv.polygon([(hx - 6, hy - 18), (hx - 2, hy - 38), (hx + 6, hy - 24), (hx + 14, hy - 38), (hx + 18, hy - 16)])
    p.shade(crown, SEAHORSE, rim=1.0, gloss=False)
    eyes(p, [(hx - 4, hy - 2)], 13, look=(-0.6, 0.1), lid=SEAHORSE)
    for k in range(3):
        a = math.radians(-150 + k * 30)
        ex, ey = hx - 4 + math.cos(a) * 13, hy - 2 + math.sin(a) * 13
        p.flat(cv.line([(ex, ey), (ex + math.cos(a) * 6, ey + math.sin(a) * 6)], 2.0), S.INK)
    # the tip of the snout is the mouth
    opens = [0, 3.5, 7][talk]
    if opens:
        p.flat(cv.ellipse(hx - 58, hy + 17, 4, opens * 0.7), (120, 20, 40))
    p.flat(cv.line([(hx - 60, hy + 16), (hx - 48, hy + 20)], 2.0), S.INK)
    P.cheek(p, hx + 6, hy + 14, 6)
    return squash(p.finish(), talk)


def draw_blowfish(talk):
    p = P.Pic(240, 210, SS)
    cv = p.cv
    cx, cy, r = 112, 110, 70
    tail = cv.polygon([(cx + r - 6, cy), (cx + r + 32, cy - 28), (cx + r + 24, cy), (cx + r + 32, cy + 28)])
    p.shade(tail, PUFFER, rim=1.2, gloss=False)
    sk = cv.sketch()
    for k in range(22):
        a = k / 22.0 * 2 * math.pi
        x0, y0 = cx + math.cos(a) * (r - 4), cy + math.sin(a) * (r - 4)
        x1, y1 = cx + math.cos(a) * (r + 14), cy + math.sin(a) * (r + 14)
        nx, ny = -math.sin(a) * 5, math.cos(a) * 5
        sk.polygon([(x0 + nx, y0 + ny), (x1, y1), (x0 - nx, y0 - ny)])
    p.shade(sk.mask(), PUFFER, rim=1.0, gloss=False, box=(cx - r - 14, cy - r - 14, cx + r + 14, cy + r + 14))
    body = cv.circle(cx, cy, r)
    body_shade(p, body, PUFFER)
    inner = S.erode(body, SS)
    p.flat(cv.ellipse(cx - 4, cy + 34, 52, 30) * inner, S.SAND_LIGHT, 0.85, count=False)
    rng = np.random.default_rng(9)
    for _ in range(12):
        a = rng.uniform(-2.6, -0.5)
        d = rng.uniform(20, 58)
        p.flat(cv.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, rng.uniform(2.5, 4)) * inner, PUFFER[2], 0.45,
               count=False)
    fm = P.rotated_ellipse(cv, cx + 20, cy + 14, 18, 9, 40 + talk * 10)
    p.shade(fm, PUFFER, rim=1.0, gloss=False)
    eyes(p, [(cx - 40, cy - 16), (cx - 6, cy - 20)], 15, look=(-0.5, 0.1), lid=PUFFER)
    # worried brows
    p.flat(cv.line([(cx - 54, cy - 38), (cx - 30, cy - 44)], 3.0), S.INK)
    p.flat(cv.line([(cx - 16, cy - 46), (cx + 8, cy - 42)], 3.0), S.INK)
    mouth(p, cx - 34, cy + 16, 20, talk, depth=-2.5 if talk == 0 else 3.0)
    P.cheek(p, cx - 58, cy + 4, 7)
    P.cheek(p, cx + 12, cy + 2, 7)
    return squash(p.finish(), talk)


def draw_resident(talk):
    p = P.Pic(260, 246, SS)
    cv = p.cv
    x0, cy, L, H = 48, 154, 160, 118
    body, inner = plain_fish(p, x0, cy, L, H, DEEP, (8, 36, 34, 42), (0.5, 0.85, 16, 20, 16), widest=0.4,
                             round_=0.55, belly=1.05)
    # a row of glowing dots along the side
    for k in range(6):
        x = x0 + L * (0.35 + k * 0.1)
        y = cy + H * 0.26 - k * 1.5
        p.flat(cv.circle(x, y, 3.4) * inner, LURE[1], 1.0, count=False)
        p.glow(x, y, 8, S.GLOW_CYAN, 0.5)
    fx, fy = x0 + L * 0.45, cy + 10
    fin(p, [(fx, fy - 6), (fx + 34, fy), (fx + 28, fy + 18), (fx + 2, fy + 8)], DEEP)
    # the lure on its antenna, bending forward over the face
    lx, ly = x0 - 2, cy - 104
    stalk = P.bezier((x0 + 56, cy - 50), (x0 + 60, cy - 110), (x0 + 20, cy - 120), (lx + 6, ly + 8), 16)
    p.flat(cv.line(stalk, 4.0), DEEP[2])
    p.shade(cv.circle(lx, ly, 11), LURE, rim=1.0)
    p.glow(lx, ly, 40, S.GLOW_CYAN, 0.7)
    p.glow(lx, ly, 16, (255, 255, 255), 0.6)
    eyes(p, [(x0 + 34, cy - 18)], 19, look=(-0.4, 0.1), lid=DEEP)
    mouth(p, x0 + 16, cy + 20, 24, talk)
    P.cheek(p, x0 + 56, cy + 10, 6)
    return squash(p.finish(), talk)


def draw_illfish(talk):
    p = P.Pic(230, 190, SS)
    cv = p.cv
    x0, cy, L, H = 30, 104, 150, 100
    outline, top, bottom = fish_outline(x0, cy, L, H, widest=0.42, round_=0.65)
    tx = x0 + L - 4
    # a drooping tail and fins
    fin(p, [(tx, cy - 6), (tx + 30, cy - 18), (tx + 40, cy + 10), (tx + 26, cy + 42), (tx, cy + 10)], ILL)
    a, b = at(top, 0.4), at(top, 0.8)
    fin(p, [(a[0], a[1] + 6), (a[0] + 30, a[1] - 14), (b[0] + 10, b[1] - 4), (b[0], b[1] + 6)], ILL)
    body = cv.polygon(outline)
    body_shade(p, body, ILL)
    inner = S.erode(body, SS)
    rng = np.random.default_rng(20)
    for _ in range(8):
        p.flat(cv.circle(x0 + L * rng.uniform(0.4, 0.85), cy + H * rng.uniform(-0.25, 0.25), rng.uniform(3, 5))
               * inner, (150, 140, 110), 0.35, count=False)
    fx, fy = x0 + L * 0.45, cy + 18
    fin(p, [(fx, fy - 4), (fx + 26, fy + 14), (fx + 16, fy + 26), (fx, fy + 10)], ILL)
    # a plaster on the forehead
    pl = P.rotated_ellipse(cv, x0 + 74, cy - 30, 18, 7, -25)
    p.shade(pl, CREAM, rim=0.8, gloss=False)
    for k in (-1, 1):
        p.flat(cv.circle(x0 + 74 + k * 4, cy - 30 - k * 2, 1.2), CREAM[2], 0.8, count=False)
    eyes(p, [(x0 + 32, cy - 12)], 14, look=(-0.4, 0.3), lid=ILL, open_=0.45)
    # a sweat drop and rings under the eyes
    p.flat(cv.line([(x0 + 18, cy + 2), (x0 + 32, cy + 6), (x0 + 46, cy + 2)], 1.6), ILL[2], 0.7)
    drop = np.maximum(cv.circle(x0 + 62, cy - 44, 5), cv.polygon([(x0 + 57, cy - 45), (x0 + 62, cy - 58),
                                                                   (x0 + 67, cy - 45)]))
    p.shade(drop, ((236, 252, 255), (150, 214, 236), (60, 120, 170)), rim=0.8)
    # a small worried mouth
    if talk == 0:
        p.flat(cv.line([(x0 + 10, cy + 24), (x0 + 20, cy + 20), (x0 + 30, cy + 24)], 2.2), S.INK)
    else:
        mouth(p, x0 + 20, cy + 22, 16, talk, depth=-2.0)
    return squash(p.finish(), talk)


DRAW = {
    "clownfish": draw_clownfish, "farmfish": draw_farmfish, "shark": draw_shark, "octopus": draw_octopus,
    "crab": draw_crab, "courier": draw_courier, "queen": draw_queen, "seahorse": draw_seahorse,
    "blowfish": draw_blowfish, "resident": draw_resident, "illfish": draw_illfish,
}


# ---------------------------------------------------------------------------------------
# the text field and its speech arrow
# ---------------------------------------------------------------------------------------

def draw_field():
    return S.panel(FIELD_W, FIELD_H, 26, shadow=True, margin=6)


def draw_arrow():
    """The speech tail: a wedge that rises from the field's top edge (row 43 of the picture, as the
    game draws it 82 above the field's centre) to a tip at the top left. Below row 43 it covers the
    field's rim in the field's own colour, so tail and field read as one bubble."""
    w, h = 84, 80
    edge_row = 43
    field = draw_field()
    inside = tuple(int(round(c * 255)) for c in field[edge_row - 40 + 14, FIELD_W // 2, :3])
    cv = S.Canvas(w, h, 4)
    pts = (P.bezier((26, edge_row + 9), (26, 30), (16, 14), (5, 4), 16)
           + P.bezier((8, 4), (34, 16), (62, 28), (74, edge_row + 9), 16))
    m = cv.polygon(pts)
    cols = S.vgradient(cv, 0, edge_row + 9, [(0, S.PANEL_TOP), (1, inside)])
    cv.paint(m, cols, 1.0)
    above = np.clip((edge_row + 1 - cv.y) * 2, 0, 1)
    rim = np.clip(m - S.erode(m, 4 * 2.0), 0, 1) * above
    cv.paint(rim, S.PANEL_RIM, 0.75)
    edge = np.clip(S.dilate(m, 4 * 1.2) - m, 0, 1) * above
    cv.paint(edge, S.PANEL_RIM_DARK, 0.9)
    return cv.done()


def speaker_frames(name):
    return [DRAW[name](t) for t in (0, 1, 2)]


def _speaker_job(job):
    import io
    name, talk = job
    buf = io.BytesIO()
    S.to_image(DRAW[name](talk)).save(buf, format="PNG", optimize=False, compress_level=6)
    return name, talk, buf.getvalue()


def generate(ctx):
    from concurrent.futures import ProcessPoolExecutor
    ctx.save_png("data/story/storytextfield.png", S.to_image(draw_field()))
    ctx.save_png("data/story/arrow.png", S.to_image(draw_arrow()))
    jobs = [(name, t) for name in CAST for t in (0, 1, 2)]
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for name, talk, data in pool.map(_speaker_job, jobs):
            ctx.write_bytes("data/story/%s%d.png" % (name, talk + 1), data)


if __name__ == "__main__":
    from PIL import Image
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/story-cast.png"
    names = sys.argv[2:] or CAST
    cw, ch = 260, 260
    sheet = S.to_image(S.water_backdrop(cw * 4, ch * len(names)))
    for r, name in enumerate(names):
        ims = [S.to_image(l) for l in speaker_frames(name)]
        for c, im in enumerate(ims + [ims[0].transpose(Image.FLIP_LEFT_RIGHT).resize(
                (int(ims[0].width * 0.42), int(ims[0].height * 0.42)), Image.LANCZOS)]):
            sheet.alpha_composite(im, (c * cw + (cw - im.width) // 2, r * ch + (ch - im.height) // 2))
    sheet.save(out)
    print(out)
