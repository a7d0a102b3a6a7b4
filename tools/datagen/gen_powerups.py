"""The power-up bar's pictures: data/pu/puN/ for the six creatures and data/pu/signN.png.

Every creature sits in a scallop shell (pushell.png, drawn 15 pixels below the creature's
centre) and has three blink frames (eyes1..3.png: open, half shut, shut) and its action frames
(m1..mK.png). Blink and action frames share one canvas of 120 x 120 with the handle at the
centre, so a creature stands still when the game swaps one for the other.

    1 an electric eel whose two glowing eyes fire the zap (eyes at +15,-30 and +44,-14)
    2 a sea urchin that puffs up and shoots its spines from its top (+5,-15 of its picture)
    3 an octopus that squirts a stream of ink from its siphon (+20,+20)
    4 a crab that throws sticks of dynamite (from +20,-15); m6 shows off two of them
    5 a seahorse waiter that serves with a shell tray
    6 a ninja pufferfish with a lit fuse: the bomb that follows the pointer

sign0..4.png are the upgrade badges of power-ups 5 and 6: an empty stone socket for level 0,
then gold badges with the level's number.
"""
import math

import numpy as np

import style as S

SOURCES = []

W = H = 120        # creature canvas; the handle is its centre
SW, SH = 120, 84   # shell canvas
ACTION_FRAMES = {1: 7, 2: 7, 3: 6, 4: 6, 5: 7, 6: 3}


# ---------------------------------------------------------------------------------------
# drawing helpers
# ---------------------------------------------------------------------------------------

class Pic:
    """A creature picture: shaded parts painted in order, an INK outline around them all."""

    def __init__(self, w=W, h=H, ss=4):
        self.cv = S.Canvas(w, h, ss)
        self.ss = ss
        self.union = np.zeros((h * ss, w * ss), np.float32)
        self.extra = []   # (layer at ss) painted over the outline pass: glows, sparks

    def add(self, mask):
        np.maximum(self.union, mask, out=self.union)

    @staticmethod
    def _box(mask):
        rows = np.flatnonzero(mask.any(axis=1))
        if len(rows) == 0:
            return None
        cols = np.flatnonzero(mask.any(axis=0))
        return rows[0], rows[-1] + 1, cols[0], cols[-1] + 1

    def ring(self, mask, width):
        """The inner band of a mask, width final pixels wide (eroded on the mask's box only)."""
        out = np.zeros_like(mask)
        b = self._box(mask > 0)
        if b is None:
            return out
        pad = 2
        y0, y1, x0, x1 = max(b[0] - pad, 0), b[1] + pad, max(b[2] - pad, 0), b[3] + pad
        sub = mask[y0:y1, x0:x1]
        out[y0:y1, x0:x1] = np.clip(sub - S.erode(sub, width * self.ss), 0, 1)
        return out

    def paint(self, mask, colour, alpha=1.0):
        """cv.paint, composited over the mask's own box only (much faster on a big canvas)."""
        b = self._box(mask > 0)
        if b is None:
            return
        y0, y1, x0, x1 = b
        c = colour[y0:y1, x0:x1] if isinstance(colour, np.ndarray) and colour.ndim == 3 else colour
        S.over(self.cv.layer, S.fill(mask[y0:y1, x0:x1], c, alpha), x0, y0)

    def lighten(self, mask, colour, amount=1.0):
        b = self._box(mask > 0)
        if b is None:
            return
        y0, y1, x0, x1 = b
        S.add_light(self.cv.layer, S.fill(mask[y0:y1, x0:x1], colour), x0, y0, amount)

    def shade(self, mask, colours, rim=1.2, gloss=True, box=None, count=True):
        """Body gradient light -> mid -> dark from the top left, a rim of the dark shade."""
        light, mid, dark = colours
        cv = self.cv
        if box is None:
            bb = S.bbox(mask, 0.5)
            if bb is None:
                return
            box = (bb[0] / self.ss, bb[1] / self.ss, bb[2] / self.ss, bb[3] / self.ss)
        x0, y0, x1, y1 = box
        t = ((cv.x - x0) * 0.55 + (cv.y - y0) * 0.8) / max((x1 - x0) * 0.55 + (y1 - y0) * 0.8, 1e-3)
        cols = S.gradient_stops(t, [(0, light), (0.5, mid), (1, dark)])
        self.paint(mask, cols)
        if rim > 0:
            self.paint(self.ring(mask, rim), dark, 0.85)
        if gloss:
            w, h = x1 - x0, y1 - y0
            hl = cv.ellipse(x0 + w * 0.33, y0 + h * 0.24, w * 0.2, h * 0.11) * mask
            self.lighten(hl, (255, 255, 255), 0.55)
        if count:
            self.add(mask)

    def flat(self, mask, colour, alpha=1.0, count=True):
        self.paint(mask, colour, alpha)
        if count:
            self.add(mask * alpha)

    def light(self, mask, colour, amount=1.0):
        self.lighten(mask, colour, amount)

    def glow(self, cx, cy, r, colour, amount=1.0):
        """A soft light over the finished picture (also outside the outline)."""
        m = np.clip(1 - np.hypot(self.cv.x - cx, self.cv.y - cy) / r, 0, 1) ** 2
        self.extra.append(S.fill(m, colour, amount))

    def spark(self, pts, width, colour=(255, 255, 255), halo=S.EYE_GLOW):
        m = self.cv.line(pts, width)
        self.extra.append(S.fill(S.blur_mask(S.dilate(m, self.ss * width), self.ss * 1.5), halo, 0.8))
        self.extra.append(S.fill(m, colour))

    def finish(self, outline=1.3, shadow=True):
        ss = self.ss
        ol = S.dilate(self.union, outline * ss)
        base = S.fill(ol, S.INK, 0.92)
        S.over(base, self.cv.layer)
        for e in self.extra:
            S.over(base, e)
        layer = S.resize(base, self.cv.w, self.cv.h)
        if shadow:
            layer = S.drop_shadow(layer, 2, 3, 2.5, 0.3)
        return layer


def eye(p, cx, cy, r, open_=1.0, look=(0.25, 0.15), lid=None, glow=False, angry=0.0):
    """An eye: white, iris, pupil, two highlights; open_ 1 open .. 0 shut under its lid."""
    cv = p.cv
    white = cv.circle(cx, cy, r)
    p.flat(white, (255, 255, 255))
    ix, iy = cx + look[0] * r * 0.4, cy + look[1] * r * 0.4
    iris = S.EYE_GLOW if glow else S.EYE_IRIS
    p.flat(cv.circle(ix, iy, r * 0.62) * white, iris)
    if glow:
        p.flat(cv.circle(ix, iy, r * 0.3) * white, (255, 255, 255))
    else:
        p.flat(cv.circle(ix, iy, r * 0.34) * white, S.INK)
        p.flat(cv.circle(ix - r * 0.2, iy - r * 0.24, r * 0.17) * white, (255, 255, 255))
        p.flat(cv.circle(ix + r * 0.18, iy + r * 0.2, r * 0.08) * white, (255, 255, 255), 0.8)
    p.flat(p.ring(white, 1.0), S.INK, 0.85)
    lidc = lid if lid is not None else S.STONE
    if open_ < 1:
        # the lid comes down from the top; its lower edge is a soft curve
        yl = cy - r + 2 * r * (1 - open_)
        edge = yl + (cv.x - cx) ** 2 / (r * 4.0) * (1 if open_ > 0 else -1)
        m = white * np.clip((edge - cv.y) * p.ss * 0.5 + 0.5, 0, 1)
        if open_ <= 0:
            m = S.dilate(white, p.ss * 0.6)
        p.shade(m, lidc, rim=0.8, gloss=False)
        line = cv.line([(cx - r * 0.95, min(yl, cy + r * 0.15) + (0 if open_ > 0 else -r * 0.05)),
                        (cx, min(yl, cy + r * 0.15) + (r * 0.3 if open_ <= 0 else r * 0.22)),
                        (cx + r * 0.95, min(yl, cy + r * 0.15) + (0 if open_ > 0 else -r * 0.05))], 1.4)
        p.flat(line * (cv.circle(cx, cy, r + 1.5)), S.INK, 0.9)
    if angry > 0:
        brow = cv.line([(cx - r * 1.1, cy - r * (1.05 + 0.35 * angry)), (cx + r * 1.0, cy - r * 0.8)], 2.2)
        p.flat(brow, S.INK)
    if glow and open_ > 0.5:
        p.glow(ix, iy, r * 2.4, S.EYE_GLOW, 0.55)


def smile(p, cx, cy, w, depth=3.0, width=1.6, colour=S.INK, open_=0.0):
    cv = p.cv
    if open_ > 0:
        m = cv.ellipse(cx, cy + depth * 0.3, w * 0.5, depth * 0.6 + open_)
        m = m * np.clip((cv.y - (cy - depth * 0.2)) * p.ss, 0, 1)
        p.flat(m, (120, 20, 40))
        p.flat(cv.ellipse(cx, cy + depth * 0.6 + open_ * 0.6, w * 0.25, open_ * 0.45) * m, (255, 120, 140))
    pts = [(cx - w / 2 + w * k / 8, cy + depth * math.sin(math.pi * k / 8)) for k in range(9)]
    p.flat(cv.line(pts, width), colour)


def cheek(p, cx, cy, r=4.0):
    m = S.blur_mask(p.cv.circle(cx, cy, r), p.ss * 1.5)
    p.paint(m, S.CORAL, 0.35)


def tube(p, pts, w0, w1, colours, rim=1.2, gloss=True):
    """A tapering tube along a polyline, as one shaded mask."""
    sk = p.cv.sketch()
    n = len(pts)
    for k in range(n - 1):
        t = k / max(n - 2, 1)
        sk.line([pts[k], pts[k + 1]], w0 + (w1 - w0) * t)
    m = sk.mask()
    p.shade(m, colours, rim=rim, gloss=gloss)
    return m


def bezier(p0, p1, p2, p3, n=24):
    out = []
    for k in range(n + 1):
        t = k / n
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t * t
        d = t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def rotated_ellipse(cv, cx, cy, rx, ry, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    dx, dy = cv.x - cx, cv.y - cy
    u, v = dx * c + dy * s, -dx * s + dy * c
    k = np.hypot(u / rx, v / ry)
    return cv.cover((k - 1) * min(rx, ry))


# ---------------------------------------------------------------------------------------
# 1: electric eel. Eyes at (75, 30) and (104, 46): the zap's beams leave from there.
# ---------------------------------------------------------------------------------------

def draw_eel(open_=1.0, glow=False, fire=0, frame=0):
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["eel"]
    recoil = [0, 0, 3, 2, 1, 0.5, 0, 0][frame] if frame else 0
    # the coiled body, from the tail (in the coil) up to the neck
    body = bezier((40, 70), (18, 56), (22, 96), (54, 98), 20) + bezier((54, 98), (84, 100), (96, 80), (84, 64), 20)[1:]
    tail = bezier((40, 70), (50, 78), (62, 80), (66, 74), 8)
    tube(p, list(reversed(tail)), 5, 11, col, gloss=False)
    tube(p, body + [(84 - recoil, 58), (86 - recoil, 50)], 13, 20, col)
    # the lightning marks along the body
    for (x, y) in [(28, 72), (36, 92), (60, 96), (82, 86)]:
        zig = [(x - 4, y - 3), (x, y - 1), (x - 2, y + 2), (x + 4, y + 4)]
        p.flat(cv.line(zig, 1.6), col[2], 0.8, count=False)
    # fins along the back
    fin = cv.polygon([(18, 70), (10, 78), (14, 86), (22, 82)])
    p.shade(fin, S.CREATURE_COLOURS["puffer"], rim=0.8, gloss=False)
    # the head, tilted so that both eyes look at the board
    hx, hy = 90 - recoil, 40 + recoil * 0.5
    head = rotated_ellipse(cv, hx, hy, 27, 19, 32)
    jaw = rotated_ellipse(cv, hx + 6, hy + 10, 18, 10, 32)
    p.shade(np.maximum(head, jaw), col)
    # belly stripe of the head
    p.flat(rotated_ellipse(cv, hx + 7, hy + 12, 14, 5, 32) * head, col[0], 0.8, count=False)
    # mouth: a grin, wide open while it fires
    if fire:
        smile(p, hx + 10, hy + 10, 16, 3.5, open_=3.0)
    else:
        mpts = [(hx - 2, hy + 12), (hx + 8, hy + 15), (hx + 18, hy + 8)]
        p.flat(cv.line(mpts, 1.6), S.INK)
    cheek(p, hx - 4, hy + 8, 4)
    ex1, ey1, ex2, ey2 = 75 - recoil, 30 + recoil * 0.5, 104 - recoil, 46 + recoil * 0.5
    eye(p, ex1, ey1, 8.5, open_, look=(0.5, 0.6), lid=col, glow=glow)
    eye(p, ex2, ey2, 8.0, open_, look=(0.3, 0.7), lid=col, glow=glow)
    # sparks around the body while it fires
    if fire:
        rng = np.random.default_rng(100 + frame)
        n = [0, 0, 6, 5, 4, 3, 2, 1][frame]
        for k in range(n):
            a = rng.uniform(0, 2 * math.pi)
            cx, cy = 55 + math.cos(a) * 38, 74 + math.sin(a) * 26
            pts = [(cx, cy)]
            for _ in range(3):
                cx += rng.uniform(-6, 6)
                cy += rng.uniform(-6, 6)
                pts.append((cx, cy))
            p.spark(pts, 1.3)
        if frame in (2, 3):
            p.glow(ex1, ey1, 20, S.EYE_GLOW, 0.9)
            p.glow(ex2, ey2, 20, S.EYE_GLOW, 0.9)
    elif glow:
        p.spark([(40, 60), (44, 56), (41, 52), (46, 48)], 1.1)
    return p.finish()


# ---------------------------------------------------------------------------------------
# 2: sea urchin. Drawn 5 pixels up and left of the slot; its spines leave from (65, 45).
# ---------------------------------------------------------------------------------------

def draw_urchin(open_=1.0, puff=0.0, launched=0.0, frame=0):
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["urchin"]
    cx, cy = 64, 72
    r = 26 + 4 * puff
    # spines: a ring of long cones; the top ones are gone for a moment after the shot
    sk = cv.sketch()
    tips = []
    for k in range(22):
        a = -math.pi / 2 + (k / 22.0) * 2 * math.pi + 0.07
        up = -math.sin(a)
        length = r + 12 + 6 * puff + 3 * math.sin(k * 2.1)
        if launched > 0 and up > 0.35:
            length = r + 2 + (1 - launched) * 10
        x0, y0 = cx + math.cos(a) * (r - 4), cy + math.sin(a) * (r - 4)
        x1, y1 = cx + math.cos(a) * length, cy + math.sin(a) * length
        nx, ny = -math.sin(a) * 3.2, math.cos(a) * 3.2
        sk.polygon([(x0 + nx, y0 + ny), (x1, y1), (x0 - nx, y0 - ny)])
        tips.append((x1, y1))
    spines = sk.mask()
    p.shade(spines, col, rim=0.9, gloss=False, box=(cx - r - 18, cy - r - 18, cx + r + 18, cy + r + 18))
    for (x, y) in tips:
        p.flat(cv.circle(x, y, 1.6), S.TEAL_LIGHT, count=False)
    body = cv.circle(cx, cy, r)
    p.shade(body, col)
    # little bumps over the shell
    for k in range(9):
        a = k * 2.4
        rr = r * (0.35 + 0.5 * ((k * 37) % 10) / 10.0)
        bx, by = cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8
        if by > cy - 4:
            p.flat(cv.circle(bx, by, 1.6), col[0], 0.5, count=False)
    # face
    eye(p, cx - 10, cy - 3, 7.5, open_, look=(0.1, -0.5 if puff > 0.3 else 0.2), lid=col, angry=0.6 * puff)
    eye(p, cx + 10, cy - 3, 7.5, open_, look=(0.1, -0.5 if puff > 0.3 else 0.2), lid=col, angry=0.6 * puff)
    if puff > 0.5:
        p.flat(cv.circle(cx, cy + 11, 3.5 + puff), (120, 20, 40))
    else:
        smile(p, cx, cy + 9, 10, 2.5)
    cheek(p, cx - 15, cy + 6)
    cheek(p, cx + 15, cy + 6)
    # the spines in flight just after the shot
    if launched > 0.6:
        for k, dx in enumerate((-10, 0, 10)):
            y0 = 30 - 6 * k % 3
            p.spark([(65 + dx * 0.6, y0 + 10), (65 + dx, y0)], 2.0, (255, 255, 255), S.TEAL_LIGHT)
    return p.finish()


# ---------------------------------------------------------------------------------------
# 3: octopus. Its ink leaves from its siphon at (80, 80).
# ---------------------------------------------------------------------------------------

def draw_octopus(open_=1.0, swell=0.0, squirt=False, frame=0):
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["octopus"]
    cx, cy = 58, 46 - 3 * swell
    rx, ry = 30 + 3 * swell, 28 + 4 * swell
    # eight arms, four showing in front, curling at their tips; they draw in as it swells
    arms = []
    for k, (ax, curl) in enumerate([(-30, -1), (-12, 1), (10, -1), (28, 1)]):
        gather = swell * (6 if ax < 0 else -6) * 0.5
        x0 = cx + ax * 0.7
        pts = bezier((x0, cy + 14), (x0 + ax * 0.35 + gather, cy + 40), (x0 + ax * 0.6 + gather, cy + 52),
                     (x0 + ax * 0.55 + curl * 8 + gather, cy + 58 - 2 * swell), 14)
        tip = pts[-1]
        pts += [(tip[0] + curl * 4, tip[1] - 4), (tip[0] + curl * 2, tip[1] - 8)]
        arms.append(pts)
    for pts in arms[::2]:
        tube(p, pts, 12, 4, col, gloss=False)
    for pts in arms[1::2]:
        tube(p, pts, 13, 4, col, gloss=False)
    # suckers on the arms
    for pts in arms:
        for (x, y) in pts[5:14:3]:
            p.flat(cv.circle(x, y + 1, 1.7), col[0], 0.9, count=False)
    # siphon at the lower right
    sx, sy = 80, 78
    siphon = cv.line([(cx + 16, cy + 18), (sx, sy)], 9 + (3 if squirt else 0))
    p.shade(siphon, col, gloss=False)
    if squirt:
        p.flat(cv.circle(sx + 1, sy + 1, 3.2), col[2])
        ink = cv.circle(sx + 6, sy - 3, 5.5)
        p.glow(sx + 6, sy - 3, 12, S.CREATURE_COLOURS["octopus"][0], 0.6)
        p.flat(ink, S.INK, 0.8, count=False)
    # the mantle
    mantle = cv.ellipse(cx, cy, rx, ry)
    p.shade(mantle, col)
    for (x, y, r) in [(cx + 12, cy - 14, 3.5), (cx - 15, cy - 8, 2.5), (cx + 20, cy + 2, 2.2), (cx - 4, cy - 20, 2.0)]:
        p.flat(cv.circle(x, y, r), col[2], 0.35, count=False)
    ey = cy + 8
    eye(p, cx - 11, ey, 8.0, open_, look=(0.5, 0.4), lid=col)
    eye(p, cx + 11, ey, 8.0, open_, look=(0.5, 0.4), lid=col)
    if squirt or swell > 0.7:
        p.flat(cv.circle(cx + 2, ey + 14, 3.0 + swell), (120, 20, 40))
    else:
        smile(p, cx + 1, ey + 13, 10, 2.5)
    cheek(p, cx - 20, ey + 8)
    cheek(p, cx + 22, ey + 8)
    return p.finish()


# ---------------------------------------------------------------------------------------
# 4: crab. It throws from (80, 45).
# ---------------------------------------------------------------------------------------

def dynamite(p, x, y, deg, lit=True):
    cv = p.cv
    a = math.radians(deg)
    dx, dy = math.cos(a), math.sin(a)
    x0, y0, x1, y1 = x - dx * 11, y - dy * 11, x + dx * 11, y + dy * 11
    stick = cv.line([(x0, y0), (x1, y1)], 8)
    p.shade(stick, ((255, 150, 140), (220, 40, 40), (120, 10, 20)), rim=0.8)
    for t in (-0.45, 0.45):
        bx, by = x + dx * 11 * t, y + dy * 11 * t
        band = cv.line([(bx - dy * 4.5, by + dx * 4.5), (bx + dy * 4.5, by - dx * 4.5)], 1.6)
        p.flat(band * stick, S.SAND_LIGHT, 0.9, count=False)
    fx, fy = x1 + dx * 2, y1 + dy * 2
    fuse = cv.line([(x1, y1), (fx + dy * 2, fy - dx * 2), (fx + dx * 4, fy + dy * 4 - 2)], 1.3)
    p.flat(fuse, S.INK)
    if lit:
        p.glow(fx + dx * 4, fy + dy * 4 - 2, 7, S.GOLD_LIGHT, 1.0)
        p.spark([(fx + dx * 4 - 2, fy - 4), (fx + dx * 4 + 2, fy)], 1.0, (255, 255, 255), S.GOLD)


def claw(p, x, y, deg, col, open_=0.3, size=1.0):
    """A pincer at (x, y) pointing along deg."""
    cv = p.cv
    a = math.radians(deg)
    dx, dy = math.cos(a), math.sin(a)
    palm = rotated_ellipse(cv, x, y, 10 * size, 7.5 * size, deg)
    top = rotated_ellipse(cv, x + (dx * 9 - dy * 4) * size, y + (dy * 9 + dx * 4) * size, 8 * size, 3.5 * size,
                          deg - 25 * open_)
    bot = rotated_ellipse(cv, x + (dx * 9 + dy * 4) * size, y + (dy * 9 - dx * 4) * size, 7 * size, 3 * size,
                          deg + 20 * open_)
    m = np.maximum(np.maximum(palm, top), bot)
    p.shade(m, col)


def leg(p, pts, col):
    tube(p, pts, 4.5, 3, col, gloss=False, rim=0.8)


def draw_crab(open_=1.0, arm=0, frame=0, both=False):
    """arm: 0 holding low, 1 and 2 winding back, 3 the throw, 4 follow-through."""
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["crab"]
    cx, cy = 56, 74
    # legs
    for k in range(3):
        leg(p, [(cx - 22, cy + 4 + k * 4), (cx - 36 - k * 2, cy + 6 + k * 5), (cx - 40 - k * 3, cy + 20 + k * 3)], col)
        leg(p, [(cx + 22, cy + 4 + k * 4), (cx + 36 + k * 2, cy + 6 + k * 5), (cx + 40 + k * 3, cy + 20 + k * 3)], col)
    # the left claw rests (or holds a second stick in the show pose)
    if both:
        tube(p, [(cx - 24, cy - 2), (cx - 36, cy - 18), (cx - 38, cy - 32)], 7, 6, col, gloss=False)
        claw(p, cx - 38, cy - 38, -95, col, 0.2)
        dynamite(p, cx - 40, cy - 50, -60)
    else:
        tube(p, [(cx - 24, cy), (cx - 38, cy - 6), (cx - 42, cy - 14)], 7, 6, col, gloss=False)
        claw(p, cx - 42, cy - 20, -100, col, 0.5)
    # the throwing arm: shoulder at (cx + 22, cy - 2)
    sxh, syh = cx + 22, cy - 2
    poses = [((cx + 34, cy - 12), (cx + 40, cy - 24), -70, (cx + 42, cy - 38), -60),   # holding
             ((cx + 30, cy - 16), (cx + 26, cy - 32), -120, (cx + 16, cy - 40), -150),  # back
             ((cx + 26, cy - 18), (cx + 16, cy - 34), -140, (cx + 4, cy - 38), -170),   # far back
             ((cx + 34, cy - 18), (cx + 44, cy - 30), -40, None, 0),                   # thrown
             ((cx + 36, cy - 10), (cx + 46, cy - 14), -10, None, 0)]                   # follow-through
    if both:
        elbow, hand, hd, stick, sd = (cx + 36, cy - 18), (cx + 38, cy - 32), -85, (cx + 40, cy - 46), -120
    else:
        elbow, hand, hd, stick, sd = poses[arm]
    tube(p, [(sxh, syh), elbow, hand], 7, 6, col, gloss=False)
    # the shell
    body = cv.ellipse(cx, cy, 34, 20)
    ridge = cv.ellipse(cx, cy - 6, 30, 14)
    p.shade(np.maximum(body, ridge), col)
    for k in (-1, 1):
        p.flat(cv.circle(cx + k * 20, cy + 6, 2.0), col[2], 0.5, count=False)
    # eye stalks and eyes
    for k in (-1, 1):
        tube(p, [(cx + k * 8, cy - 14), (cx + k * 10, cy - 26)], 4.5, 4, col, gloss=False, rim=0.7)
    eye(p, cx - 10, cy - 32, 7.5, open_, look=(0.4, -0.3) if arm in (1, 2) else (0.3, 0.2), lid=col)
    eye(p, cx + 10, cy - 32, 7.5, open_, look=(0.4, -0.3) if arm in (1, 2) else (0.3, 0.2), lid=col)
    smile(p, cx, cy + 2, 14, 3.0 if arm < 3 else 2.0, open_=2.5 if arm == 3 else 0)
    cheek(p, cx - 16, cy - 2)
    cheek(p, cx + 16, cy - 2)
    claw(p, hand[0], hand[1], hd, col, 0.8 if arm >= 3 else 0.2)
    if stick:
        dynamite(p, stick[0], stick[1], sd)
    if arm == 3:
        for k in range(3):
            p.spark([(cx + 30 + k * 6, cy - 40 - k * 4), (cx + 44 + k * 6, cy - 48 - k * 4)], 1.0,
                    (255, 255, 255), S.SURFACE)
    return p.finish()


# ---------------------------------------------------------------------------------------
# 5: seahorse waiter with a shell tray
# ---------------------------------------------------------------------------------------

def draw_seahorse(open_=1.0, lift=0.0, bow=0.0, sparkle=False, frame=0):
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["seahorse"]
    dy = -4 * lift + 3 * bow
    # the curled tail
    tail = bezier((52, 70 + dy), (40, 96), (62, 104), (66, 92), 16) + [(62, 86), (57, 88)]
    tube(p, tail, 14, 5, col, gloss=False)
    # belly and chest
    body = np.maximum(cv.ellipse(52, 60 + dy, 16, 22), cv.ellipse(56, 74 + dy, 11, 12))
    p.shade(body, col)
    for k in range(5):
        yy = 46 + dy + k * 7
        p.flat(cv.line([(44, yy), (60, yy + 2)], 1.2) * body, col[2], 0.45, count=False)
    # dorsal fin
    fin = cv.polygon([(36, 56 + dy), (26, 62 + dy), (28, 72 + dy), (38, 70 + dy)])
    p.shade(fin, S.CREATURE_COLOURS["puffer"], rim=0.8, gloss=False)
    # head with its long snout, bowing
    hx, hy = 56 + 3 * bow, 36 + dy + 3 * bow
    head = rotated_ellipse(cv, hx, hy, 15, 12, 20 + 15 * bow)
    a = math.radians(20 + 15 * bow)
    snout = cv.line([(hx + 8, hy + 2), (hx + 8 + 16 * math.cos(a), hy + 2 + 16 * math.sin(a))], 7)
    p.shade(np.maximum(head, snout), col)
    crown = cv.polygon([(hx - 8, hy - 9), (hx - 4, hy - 18), (hx, hy - 11), (hx + 4, hy - 17), (hx + 6, hy - 9)])
    p.shade(crown, col, rim=0.8, gloss=False)
    # a bow tie: it is the waiter
    tx, ty = 54, 50 + dy
    tie = np.maximum(cv.polygon([(tx, ty), (tx - 8, ty - 5), (tx - 8, ty + 5)]),
                     cv.polygon([(tx, ty), (tx + 8, ty - 5), (tx + 8, ty + 5)]))
    p.shade(tie, ((255, 150, 140), (220, 40, 40), (120, 10, 20)), rim=0.8, gloss=False)
    p.flat(cv.circle(tx, ty, 2.2), (120, 10, 20))
    eye(p, hx + 1, hy - 1, 7.0, open_, look=(0.6, 0.2), lid=col)
    cheek(p, hx + 6, hy + 7, 3.5)
    # the arm and the tray held out to the right
    ty2 = 54 + dy - 10 * lift
    tube(p, [(62, 64 + dy), (74, 62 + dy - 4 * lift), (84, ty2 + 4)], 5, 4, col, gloss=False)
    tray = cv.ellipse(92, ty2 + 2, 18, 4.5)
    p.shade(tray, S.SHELL_COLOURS, rim=0.9)
    dome = cv.ellipse(92, ty2 - 2, 10, 9) * np.clip((ty2 + 1 - cv.y) * 4, 0, 1)
    p.shade(dome, ((236, 252, 255), (170, 214, 232), (80, 120, 150)))
    p.flat(cv.circle(92, ty2 - 12, 2.4), S.GOLD)
    if sparkle:
        for (x, y, r) in [(104, ty2 - 16, 4), (80, ty2 - 14, 3), (98, ty2 - 24, 2.5)]:
            p.spark([(x - r, y), (x + r, y)], 1.1, (255, 255, 255), S.GOLD_LIGHT)
            p.spark([(x, y - r), (x, y + r)], 1.1, (255, 255, 255), S.GOLD_LIGHT)
    return p.finish()


# ---------------------------------------------------------------------------------------
# 6: ninja pufferfish with a lit fuse
# ---------------------------------------------------------------------------------------

def draw_puffer(open_=1.0, fin=0, fuse=False, frame=0):
    p = Pic()
    cv = p.cv
    col = S.CREATURE_COLOURS["puffer"]
    cx, cy = 58, 66
    r = 30
    # tail fin and side fins (they beat in the swim cycle)
    flap = [0, -6, 0, 6][fin % 4]
    tail = cv.polygon([(cx - r + 4, cy), (cx - r - 16, cy - 14 + flap), (cx - r - 12, cy), (cx - r - 16, cy + 14 - flap)])
    p.shade(tail, col, rim=0.8, gloss=False)
    # little spikes
    sk = cv.sketch()
    for k in range(16):
        a = k / 16.0 * 2 * math.pi
        x0, y0 = cx + math.cos(a) * (r - 2), cy + math.sin(a) * (r - 2)
        x1, y1 = cx + math.cos(a) * (r + 6), cy + math.sin(a) * (r + 6)
        nx, ny = -math.sin(a) * 2.5, math.cos(a) * 2.5
        sk.polygon([(x0 + nx, y0 + ny), (x1, y1), (x0 - nx, y0 - ny)])
    p.shade(sk.mask(), col, rim=0.7, gloss=False, box=(cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6))
    body = cv.circle(cx, cy, r)
    p.shade(body, col)
    belly = cv.ellipse(cx + 2, cy + 14, 22, 13) * body
    p.flat(belly, S.CREATURE_COLOURS["eel"][0], 0.85, count=False)
    # the ninja mask: a dark band over the eyes with its knot tails flying behind
    band = np.clip(1 - np.abs(cv.y - (cy - 6 + (cv.x - cx) * 0.08)) / 9.0, 0, 1)
    band = np.clip(band * 4, 0, 1) * body
    p.flat(band, S.INK, 0.95, count=False)
    knot = cv.circle(cx - r + 6, cy - 9, 4)
    tails = cv.line([(cx - r + 4, cy - 9), (cx - r - 10, cy - 18 - flap * 0.5), (cx - r - 20, cy - 14 - flap)], 3.5)
    tails2 = cv.line([(cx - r + 4, cy - 8), (cx - r - 8, cy - 4 + flap * 0.5), (cx - r - 18, cy - 2)], 3.0)
    p.flat(np.maximum(np.maximum(knot, tails), tails2), S.INK)
    fin_m = rotated_ellipse(cv, cx + 4, cy + 10, 9, 4.5, 30 + flap * 4)
    p.shade(fin_m, col, rim=0.8, gloss=False)
    eye(p, cx + 2, cy - 7, 7.0, open_, look=(0.6, 0.0), lid=NINJA_LID, angry=0.5)
    eye(p, cx + 19, cy - 6, 6.5, open_, look=(0.6, 0.0), lid=NINJA_LID, angry=0.5)
    smile(p, cx + 14, cy + 9, 9, 2.2)
    # the fuse on top
    fpts = [(cx + 4, cy - r + 2), (cx + 6, cy - r - 8), (cx + 12, cy - r - 13)]
    p.flat(cv.line(fpts, 2.2), S.STONE_DARK)
    if fuse:
        fx, fy = fpts[-1]
        p.glow(fx, fy, 10, S.GOLD_LIGHT, 1.0)
        rng = np.random.default_rng(60 + fin)
        for _ in range(4):
            a = rng.uniform(0, 2 * math.pi)
            p.spark([(fx, fy), (fx + math.cos(a) * 7, fy + math.sin(a) * 7)], 1.0, (255, 255, 255), S.GOLD)
    return p.finish()


# ---------------------------------------------------------------------------------------
# shells and signs
# ---------------------------------------------------------------------------------------

def draw_shell(accent):
    """A scallop shell standing open behind the creature; its hinge at the bottom."""
    p = Pic(SW, SH)
    cv = p.cv
    hx, hy = SW / 2, SH - 12
    pts = []
    for k in range(81):
        t = k / 80.0
        a = math.radians(192 + 156 * t)
        rr = 62 * (1 - 0.05 * abs(math.sin(t * math.pi * 9)))
        pts.append((hx + rr * math.cos(a) * 0.92, hy + rr * math.sin(a) * 1.02))
    fan = cv.polygon(pts + [(hx + 8, hy), (hx - 8, hy)])
    p.shade(fan, S.SHELL_COLOURS, rim=1.4, gloss=False)
    for k in range(9):
        a = math.radians(200 + k * 17.5)
        rib = cv.line([(hx, hy - 4), (hx + math.cos(a) * 58 * 0.92, hy + math.sin(a) * 58)], 2.2)
        p.flat(rib * fan, S.SAND_DARK, 0.35, count=False)
        rib2 = cv.line([(hx + 1.5, hy - 4), (hx + math.cos(a) * 58 * 0.92 + 1.5, hy + math.sin(a) * 58)], 1.2)
        p.flat(rib2 * fan, S.SAND_LIGHT, 0.5, count=False)
    # the rim in the creature's colour
    rimband = p.ring(fan, 4)
    p.shade(rimband, accent, rim=0, gloss=False, count=False)
    ears = cv.polygon([(hx - 16, hy - 2), (hx + 16, hy - 2), (hx + 10, hy + 9), (hx - 10, hy + 9)])
    p.shade(ears, S.SHELL_COLOURS, rim=1.0)
    return p.finish()


def draw_sign(level):
    size = 30
    p = Pic(size, size)
    cv = p.cv
    c = size / 2
    disc = cv.circle(c, c, 11.5)
    if level == 0:
        p.shade(disc, (S.STONE_LIGHT, S.STONE, S.STONE_DARK))
        p.flat(cv.circle(c, c, 6) , S.STONE_DARK, 0.6, count=False)
        return p.finish(outline=1.0, shadow=False)
    p.shade(disc, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), rim=1.4)
    m = cv.text(str(level), "display", 17, c, c + 0.5)
    ol = S.dilate(m, p.ss * 1.2)
    p.flat(ol, S.INK, count=False)
    p.flat(m, (255, 255, 255), count=False)
    return p.finish(outline=1.0, shadow=False)


# ---------------------------------------------------------------------------------------
# the frames of each creature
# ---------------------------------------------------------------------------------------

BLINK = [1.0, 0.45, 0.0]
NINJA_LID = (S.STONE_DARK, S.PANEL_RIM_DARK, S.INK)


def frames(i):
    """(blink frames 1..3, action frames 1..K) of power-up i."""
    K = ACTION_FRAMES[i]
    if i == 1:
        eyes = [draw_eel(o) for o in BLINK]
        act = [draw_eel(1.0, glow=True)] + [draw_eel(1.0, glow=True, fire=1, frame=f) for f in range(2, K + 1)]
    elif i == 2:
        eyes = [draw_urchin(o) for o in BLINK]
        # puffs up over frames 1..3, shoots in frame 4 (the shots leave in its 10th frame)
        steps = [(0.35, 0), (0.7, 0), (1.0, 0), (0.8, 1.0), (0.4, 0.7), (0.15, 0.35), (0.0, 0.0)]
        act = [draw_urchin(1.0, puff, launched, f + 1) for f, (puff, launched) in enumerate(steps[:K])]
    elif i == 3:
        eyes = [draw_octopus(o) for o in BLINK]
        act = [draw_octopus(1.0 if f < 4 else 0.6, swell=f / 5.0, squirt=(f == 5), frame=f + 1) for f in range(K)]
    elif i == 4:
        eyes = [draw_crab(o) for o in BLINK]
        act = [draw_crab(1.0, arm=a, frame=a + 1) for a in range(5)] + [draw_crab(1.0, both=True)]
    elif i == 5:
        eyes = [draw_seahorse(o) for o in BLINK]
        steps = [(0.0, 0.0, False), (0.5, 0.0, False), (1.0, 0.0, False), (1.0, 0.0, True), (0.6, 0.6, True),
                 (0.2, 1.0, False), (0.0, 0.3, False)]
        act = [draw_seahorse(1.0, lift, bow, sp, f + 1) for f, (lift, bow, sp) in enumerate(steps[:K])]
    else:
        eyes = [draw_puffer(o) for o in BLINK]
        act = [draw_puffer(1.0, fin=f, fuse=True, frame=f + 1) for f in range(K)]
    return eyes, act


SHELL_ACCENT = {1: S.CREATURE_COLOURS["eel"], 2: S.CREATURE_COLOURS["urchin"], 3: S.CREATURE_COLOURS["octopus"],
                4: S.CREATURE_COLOURS["crab"], 5: S.CREATURE_COLOURS["seahorse"], 6: S.CREATURE_COLOURS["puffer"]}


def generate(ctx):
    for i in range(1, 7):
        folder = "data/pu/pu%d/" % i
        ctx.save_png(folder + "pushell.png", S.to_image(draw_shell(SHELL_ACCENT[i])))
        eyes, act = frames(i)
        for k, layer in enumerate(eyes, 1):
            ctx.save_png(folder + "eyes%d.png" % k, S.to_image(layer))
        for k, layer in enumerate(act, 1):
            ctx.save_png(folder + "m%d.png" % k, S.to_image(layer))
    for n in range(5):
        ctx.save_png("data/pu/sign%d.png" % n, S.to_image(draw_sign(n)))
