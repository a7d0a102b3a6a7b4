"""Painting kit of the game backgrounds: water, light, rocks, sand, plants, corals and props.

A Scene is a float RGB picture (h, w, 3) in 0..1 over a water colour that changes with depth.
Everything is painted back to front; each layer is mixed with the water colour by its distance
(`fog`), so far things are pale and blue and near things are dark and saturated.  Shapes are
drawn as masks at twice the size with PIL and reduced, so edges are smooth and drawing is fast.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style as S

W, H = 1366, 768
SSM = 2   # supersampling of shape masks


# ------------------------------------------------------------------------------ small helpers
def col(c):
    return np.asarray(c[:3], np.float32) / 255.0


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def smooth(t):
    t = np.clip(t, 0, 1)
    return t * t * (3 - 2 * t)


def blur(mask, r):
    """Gaussian blur of a mask in 0..1 (8-bit precision is ample for soft shapes and light)."""
    if r <= 0:
        return mask
    a = np.asarray(mask, np.float32)
    img = Image.fromarray((np.clip(a, 0, 1) * 255 + 0.5).astype(np.uint8), "L")
    return np.asarray(img.filter(ImageFilter.GaussianBlur(r)), np.float32) / 255.0


def window(mask, pad, w, h):
    """The bounding box (x0, y0, x1, y1) of a mask, widened by pad; None when empty."""
    rows = np.nonzero(mask.max(axis=1) > 0.004)[0]
    if len(rows) == 0:
        return None
    cols = np.nonzero(mask.max(axis=0) > 0.004)[0]
    return (max(int(cols[0]) - pad, 0), max(int(rows[0]) - pad, 0),
            min(int(cols[-1]) + 1 + pad, w), min(int(rows[-1]) + 1 + pad, h))


def shift(m, dx, dy):
    return S.shift(m, int(dx), int(dy))


def noise1d(n, cell, seed, octaves=4, persistence=0.5):
    """Smooth fractal noise along one axis, in about -1..1."""
    rng = np.random.default_rng(seed)
    x = np.arange(n, dtype=np.float32)
    out = np.zeros(n, np.float32)
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        c = max(2.0, cell)
        k = int(n / c) + 3
        v = rng.uniform(-1, 1, k).astype(np.float32)
        t = x / c
        i = np.floor(t).astype(int)
        f = smooth(t - i)
        out += (v[i] * (1 - f) + v[i + 1] * f) * amp
        total += amp
        amp *= persistence
        cell /= 2.0
    return out / total


def noise2d(w, h, cell, seed, octaves=3, persistence=0.5):
    return S.value_noise(w, h, cell, seed, octaves, persistence)


class Shapes:
    """Masks drawn at SSM times the size: call the drawing methods, then mask()."""

    def __init__(self, w=W, h=H, ss=SSM):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("L", (w * ss, h * ss), 0)
        self.d = ImageDraw.Draw(self.img)

    def polygon(self, pts, value=255):
        s = self.ss
        self.d.polygon([(x * s, y * s) for x, y in pts], fill=value)
        return self

    def ellipse(self, cx, cy, rx, ry, value=255):
        s = self.ss
        self.d.ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=value)
        return self

    def circle(self, cx, cy, r, value=255):
        return self.ellipse(cx, cy, r, r, value)

    def rect(self, x0, y0, x1, y1, value=255, radius=0):
        s = self.ss
        if radius > 0:
            self.d.rounded_rectangle((x0 * s, y0 * s, x1 * s, y1 * s), radius * s, fill=value)
        else:
            self.d.rectangle((x0 * s, y0 * s, x1 * s, y1 * s), fill=value)
        return self

    def line(self, pts, width, value=255, caps=True):
        s = self.ss
        sp = [(x * s, y * s) for x, y in pts]
        wd = max(1, int(round(width * s)))
        self.d.line(sp, fill=value, width=wd, joint="curve")
        if caps:
            r = width * s / 2
            for x, y in (sp[0], sp[-1]):
                self.d.ellipse((x - r, y - r, x + r, y + r), fill=value)
        return self

    def tapered(self, pts, widths, value=255):
        """A stroke whose width changes along the points (kelp stems, branches, tentacles)."""
        s = self.ss
        for (x0, y0), (x1, y1), w0, w1 in zip(pts[:-1], pts[1:], widths[:-1], widths[1:]):
            r0, r1 = w0 * s / 2, w1 * s / 2
            dx, dy = x1 - x0, y1 - y0
            L = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / L, dx / L
            quad = [((x0 * s + nx * r0), (y0 * s + ny * r0)), ((x1 * s + nx * r1), (y1 * s + ny * r1)),
                    ((x1 * s - nx * r1), (y1 * s - ny * r1)), ((x0 * s - nx * r0), (y0 * s - ny * r0))]
            self.d.polygon(quad, fill=value)
            self.d.ellipse((x1 * s - r1, y1 * s - r1, x1 * s + r1, y1 * s + r1), fill=value)
        x, y = pts[0]
        r = widths[0] * s / 2
        self.d.ellipse((x * s - r, y * s - r, x * s + r, y * s + r), fill=value)
        return self

    def mask(self):
        img = self.img.reduce(self.ss) if self.ss > 1 else self.img
        return np.asarray(img, np.float32) / 255.0


# ------------------------------------------------------------------------------ the scene
class Scene:
    def __init__(self, pal, seed, w=W, h=H):
        self.w, self.h = w, h
        self.pal = pal
        self.seed = seed
        self.rng = np.random.default_rng(seed)
        self.yy = np.repeat(((np.arange(h, dtype=np.float32) + 0.5) / h)[:, None], w, 1)
        self.xx = np.repeat(((np.arange(w, dtype=np.float32) + 0.5) / w)[None, :], h, 0)
        stops = pal["water"]
        water = S.gradient_stops(self.yy, stops)
        # the sun side of the water is a little brighter
        sx = pal.get("sunx", 0.35)
        glow = np.exp(-((self.xx - sx) ** 2) * 3.0 - self.yy * 2.2)[..., None]
        water = water + (col(pal.get("glow", S.SURFACE)) - water) * glow * pal.get("glowamount", 0.35)
        self.water = water.astype(np.float32)
        self.img = self.water.copy()

    # -- basics
    def next_seed(self):
        return int(self.rng.integers(1, 1 << 30))

    def fogged(self, colour, fog):
        """The colour seen through the water: a per-pixel mix with the water colour."""
        c = col(colour) if not isinstance(colour, np.ndarray) else colour
        return c * (1 - fog) + self.water * fog

    def paint(self, mask, colour, alpha=1.0):
        box = window(mask, 0, self.w, self.h)
        if box is None:
            return
        x0, y0, x1, y1 = box
        m = np.clip(mask[y0:y1, x0:x1], 0, 1)[..., None] * alpha
        c = col(colour) if not isinstance(colour, np.ndarray) else colour[y0:y1, x0:x1]
        self.img[y0:y1, x0:x1] = self.img[y0:y1, x0:x1] * (1 - m) + c * m

    def drop(self, mask, dx=10, dy=12, r=10, amount=0.35, colour=(10, 24, 40)):
        """A soft shadow of a shape, cast down and to the right onto what lies behind it."""
        sh = blur(shift(np.clip(mask, 0, 1), dx, dy), r) * amount
        self.paint(sh, colour, 1.0)

    def light(self, mask, colour, amount=1.0):
        c = col(colour) if not isinstance(colour, np.ndarray) else colour
        self.img = self.img + np.clip(mask, 0, None)[..., None] * c * amount

    def shade(self, mask, base, fog=0.0, lightc=None, darkc=None, emboss=3, texture=0.0, tex_cell=40,
              rim=0.0, rimc=None, gradient=0.0, top=None, bottom=None, alpha=1.0, volume=0, volamount=0.5):
        """Paints a solid shape: body colour (optionally a vertical gradient between its own top
        and bottom), rounded volume lit from the top left over `volume` pixels, a light top-left
        edge and a dark bottom-right edge, a mottled texture, a bright rim on top (light from
        the surface); all of it seen through `fog` of water."""
        mask = np.clip(mask, 0, 1)
        box = window(mask, int(max(emboss * 3, volume * 2) + 8), self.w, self.h)
        if box is None:
            return
        x0, y0, x1, y1 = box
        m = mask[y0:y1, x0:x1]
        hh, ww = m.shape
        b = col(base)
        body = np.broadcast_to(b, (hh, ww, 3)).copy()
        if gradient and top is not None and bottom is not None:
            ys = np.nonzero(m.max(axis=1) > 0.02)[0]
            t = np.clip((np.arange(hh, dtype=np.float32) - ys.min()) / max(ys.max() + 1 - ys.min(), 1), 0, 1)
            t = np.repeat(t[:, None], ww, 1)[..., None]
            body = col(top) * (1 - t) + col(bottom) * t
        if texture:
            n = noise2d(ww, hh, tex_cell, self.next_seed(), octaves=3)
            body = body * (1 + (n[..., None] - 0.5) * 2 * texture)
        if volume:
            bm = blur(m, volume)
            gy, gx = np.gradient(bm)
            facing = np.clip((gx * 0.6 + gy * 0.8) * 2.2 * volume, -1, 1)
            # the lower part of a big shape lies in its own shadow
            low = np.clip(1 - bm * 1.6, 0, 1) * 0
            shadeval = 1 + volamount * facing - low
            body = body * shadeval[..., None] + np.clip(facing, 0, 1)[..., None] * 0.04
        if emboss:
            lit = blur(np.clip(m - shift(m, emboss, emboss), 0, 1), emboss * 0.7)
            dark = blur(np.clip(m - shift(m, -emboss, -emboss), 0, 1), emboss * 0.7)
            lc = col(lightc) if lightc is not None else np.minimum(b * 1.35 + 0.06, 1)
            dc = col(darkc) if darkc is not None else b * 0.55
            body = body + (lc - body) * (lit * m)[..., None] * 0.8
            body = body + (dc - body) * (dark * m)[..., None] * 0.8
        if rim:
            edge = blur(np.clip(m - shift(m, 0, 3), 0, 1), 1.5)
            rc = col(rimc) if rimc is not None else col(S.SURFACE)
            body = body + (rc - body) * (edge * m * rim)[..., None]
        body = np.clip(body, 0, 1)
        water = self.water[y0:y1, x0:x1]
        seen = body * (1 - fog) + water * fog
        mm = (m * alpha)[..., None]
        sub = self.img[y0:y1, x0:x1]
        self.img[y0:y1, x0:x1] = sub * (1 - mm) + seen * mm

    # -- water and light
    def surface(self, strength=1.0, depth=46, colour=S.SURFACE):
        """The bright, rippled surface seen from below along the top edge."""
        c = S.caustics(self.w, self.h, self.next_seed(), cell=60, sharpness=6)
        band = np.exp(-self.yy * self.h / depth)
        self.light(band * (0.25 + 0.5 * c) * 0.55 * strength, colour)
        waves = noise1d(self.w, 40, self.next_seed(), 3)
        edge = np.clip(1 - (self.yy * self.h - 6 - 5 * waves[None, :]) / 10, 0, 1)
        self.light(edge * 0.3 * strength, (255, 255, 255))

    def shafts(self, count=6, spread=0.9, angle=0.18, strength=0.35, colour=S.SURFACE, length=1.0, width=(30, 110)):
        sh = Shapes(self.w // 2, self.h // 2, 1)
        rng = self.rng
        sx = self.pal.get("sunx", 0.35) * self.w
        for _ in range(count):
            x0 = sx + rng.uniform(-0.5, 0.5) * self.w * spread
            w0 = rng.uniform(*width)
            a = angle + rng.uniform(-0.06, 0.06)
            L = self.h * length * rng.uniform(0.7, 1.1)
            dx = math.tan(a) * L
            w1 = w0 * rng.uniform(1.6, 2.6)
            v = int(rng.uniform(120, 255))
            pts = [(x0 - w0 / 2, -10), (x0 + w0 / 2, -10), (x0 + dx + w1 / 2, L), (x0 + dx - w1 / 2, L)]
            sh.polygon([(x / 2, y / 2) for x, y in pts], v)
        m = np.asarray(sh.img.resize((self.w, self.h), Image.BILINEAR), np.float32) / 255.0
        m = blur(m, 14)
        fade = np.clip(1 - self.yy / max(length, 0.1), 0, 1) ** 1.6
        flick = 0.75 + 0.25 * noise2d(self.w, self.h, 90, self.next_seed(), octaves=2)
        self.light(m * fade * flick * strength, colour)

    def caustic_light(self, mask, strength=0.3, cell=40, colour=S.SURFACE, seed=None):
        c = S.caustics(self.w, self.h, seed or self.next_seed(), cell=cell, sharpness=9)
        self.light(c * mask * strength, colour)

    def specks(self, count=500, colour=(230, 250, 255), alpha=(0.1, 0.35), size=(0.6, 1.8), ymax=1.0):
        """Marine snow: tiny floating specks."""
        sh = Shapes()
        rng = self.rng
        for _ in range(count):
            x, y = rng.uniform(0, self.w), rng.uniform(0, self.h * ymax)
            r = rng.uniform(*size)
            sh.circle(x, y, r, int(255 * rng.uniform(*alpha)))
        self.light(blur(sh.mask(), 0.6), colour, 0.8)

    def glows(self, pts, colour, amount=1.0):
        """Soft round lights: pts = [(x, y, radius)]."""
        sh = Shapes(self.w // 4, self.h // 4, 1)
        for x, y, r in pts:
            sh.circle(x / 4, y / 4, max(r / 4, 0.5), 255)
        m = np.asarray(sh.img.resize((self.w, self.h), Image.BILINEAR), np.float32) / 255.0
        big = blur(m, max(4, np.mean([p[2] for p in pts]) * 0.9))
        self.light(big * amount, colour)

    def bubbles(self, count, xr, yr, size=(2, 7), alpha=0.5):
        sh, hl = Shapes(), Shapes()
        rng = self.rng
        for _ in range(count):
            x, y = rng.uniform(*xr), rng.uniform(*yr)
            r = rng.uniform(*size)
            sh.circle(x, y, r, 255)
            sh.circle(x, y, max(r - 1.2, 0.3), 0)
            hl.circle(x - r * 0.35, y - r * 0.35, max(r * 0.3, 0.5), 255)
        self.light(sh.mask() * alpha, S.SURFACE)
        self.light(hl.mask() * alpha, (255, 255, 255))

    # -- finishing
    def vignette(self, amount=0.35, cy=0.45):
        v = 1 - amount * np.clip(((self.xx - 0.5) ** 2) * 1.6 + ((self.yy - cy) ** 2) * 1.3, 0, 1)
        self.img = self.img * v[..., None]

    def grade(self, contrast=1.05, saturation=1.05, lift=0.0):
        img = self.img
        lum = img.mean(axis=2, keepdims=True)
        img = lum + (img - lum) * saturation
        img = (img - 0.5) * contrast + 0.5 + lift
        self.img = img

    def image(self):
        rng = np.random.default_rng(self.seed + 999)
        # a little noise keeps the long gradients free of bands after JPEG coding
        dither = rng.uniform(-0.6, 0.6, (self.h, self.w, 1)).astype(np.float32) / 255.0
        a = np.clip(self.img + dither, 0, 1)
        a8 = (a * 255 + 0.5).astype(np.uint8)
        # never exact black: the game's loader makes pure black transparent
        a8 = np.maximum(a8, np.array([1, 2, 4], np.uint8))
        return Image.fromarray(a8, "RGB")


# ------------------------------------------------------------------------------ terrain
def ridge(scene, base, amp, cell, octaves=4, seed=None, x0=0, x1=None, tilt=0.0, ramp=160):
    """Mask below a rough skyline: heights base + amp * noise (in pixels).  A ridge given only
    from x0 or up to x1 slopes down to the floor over `ramp` pixels there."""
    w, h = scene.w, scene.h
    n = noise1d(w, cell, seed or scene.next_seed(), octaves)
    xs = np.arange(w, dtype=np.float32)
    hx = base + amp * n + tilt * (xs - w / 2)
    if x0:
        hx = hx + smooth((x0 + ramp - xs) / ramp) * (h - base + amp + 40)
    if x1 is not None:
        hx = hx + smooth((xs - (x1 - ramp)) / ramp) * (h - base + amp + 40)
    m = np.clip(np.arange(h, dtype=np.float32)[:, None] + 0.5 - hx[None, :], 0, 1)
    return m.astype(np.float32), hx


def floor_line(scene, base, amp=18, cell=260, seed=None, tilt=0.0):
    return ridge(scene, base, amp, cell, octaves=3, seed=seed, tilt=tilt)


def sand(scene, mask, horizon, light=S.SAND_LIGHT, mid=S.SAND, dark=S.SAND_DARK, fog_far=0.55, ripples=0.10,
         caustics=0.35):
    """A sandy sea floor under `mask`, whose top edge is the array `horizon` (per column)."""
    h, w = scene.h, scene.w
    ys = np.arange(h, dtype=np.float32)[:, None]
    hz = horizon[None, :]
    depth = np.clip((ys - hz) / np.maximum(h - hz, 1), 0, 1)   # 0 at the horizon, 1 at the bottom
    body = S.gradient_stops(depth, [(0, light), (0.45, mid), (1, dark)])
    # ripples run across the view and crowd toward the horizon
    n = noise2d(w, h, 120, scene.next_seed(), octaves=2)
    phase = 9.0 / (depth + 0.12) + n * 6 + scene.xx * 3
    rip = np.sin(phase) * 0.5 + 0.5
    body = body * (1 - ripples + ripples * 2 * rip[..., None] * (0.4 + 0.6 * depth[..., None]))
    speck = noise2d(w, h, 3, scene.next_seed(), octaves=1)
    body = body * (0.96 + 0.08 * speck[..., None])
    fog = fog_far * (1 - depth) ** 1.5
    seen = body * (1 - fog[..., None]) + scene.water * fog[..., None]
    m = mask[..., None]
    scene.img = scene.img * (1 - m) + seen * m
    if caustics:
        c = S.caustics(w, h, scene.next_seed(), cell=36, sharpness=9)
        scene.light(c * mask * caustics * (0.35 + 0.65 * (1 - depth)), S.SURFACE)


def rocks_layer(scene, base, amp, cell, colour, fog, seed=None, texture=0.18, rim=0.5, emboss=4, x0=0, x1=None,
                tilt=0.0, octaves=5, lightc=None, darkc=None, volume=14):
    m, hx = ridge(scene, base, amp, cell, octaves=octaves, seed=seed, x0=x0, x1=x1, tilt=tilt)
    scene.shade(m, colour, fog=fog, texture=texture, tex_cell=30, rim=rim, emboss=emboss, lightc=lightc, darkc=darkc,
                volume=volume, volamount=0.35)
    return m, hx


def boulder_pts(cx, cy, rx, ry, rng, n=14, rough=0.12, flat=True):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-rough, rough)
        y = cy + math.sin(a) * ry * k
        if flat and y > cy + ry * 0.35:
            y = cy + ry * 0.35 + (y - cy - ry * 0.35) * 0.2
        pts.append((cx + math.cos(a) * rx * k, y))
    return pts


def boulders(scene, items, colour, fog, texture=0.2, rim=0.55, emboss=4, lightc=None, darkc=None, volume=26):
    """items: [(cx, cy, rx, ry)] boulders resting on the floor (flattened underneath), each a
    lump of a few rounded stones."""
    m = np.zeros((scene.h, scene.w), np.float32)
    rng = scene.rng
    for cx, cy, rx, ry in items:
        sh = Shapes()
        sh.polygon(boulder_pts(cx, cy, rx, ry, rng))
        for k in range(int(rng.integers(1, 4))):
            ox = rng.uniform(-0.5, 0.5) * rx
            sh.polygon(boulder_pts(cx + ox, cy - ry * rng.uniform(0.2, 0.5), rx * rng.uniform(0.35, 0.6), ry * rng.uniform(0.4, 0.7), rng))
        m = np.maximum(m, blur(sh.mask(), 1.2))
    scene.drop(m, 14, 10, 14, 0.3)
    scene.shade(m, colour, fog=fog, texture=texture, rim=rim, emboss=emboss, lightc=lightc, darkc=darkc, volume=volume,
                volamount=0.55)
    return m


def arch(scene, cx, base, width, height, thick, colour, fog, seed=None):
    """A natural rock arch standing on the floor."""
    sh = Shapes()
    rng = scene.rng
    pts_out, pts_in = [], []
    for i in range(41):
        t = i / 40
        a = math.pi * (1 - t)
        jitter = rng.uniform(-0.04, 0.04)
        pts_out.append((cx + math.cos(a) * width / 2 * (1 + jitter), base - math.sin(a) * height * (1 + jitter)))
    for i in range(41):
        t = i / 40
        a = math.pi * t
        pts_in.append((cx + math.cos(a) * (width / 2 - thick), base - math.sin(a) * (height - thick * 0.8)))
    sh.polygon(pts_out + [(cx + width / 2 + thick * 0.4, base + 20), (cx + width / 2 - thick, base + 20)] + pts_in +
               [(cx - width / 2 + thick, base + 20), (cx - width / 2 - thick * 0.4, base + 20)])
    m = blur(sh.mask(), 1.0)
    scene.shade(m, colour, fog=fog, texture=0.2, rim=0.6, emboss=5)
    return m


def cave_frame(scene, colour, inner_rx=0.46, inner_ry=0.44, inner_ry_low=0.78, cy=0.5, rough=0.10, seed=None, fog=0.05,
               cx=0.5):
    """Dark rock along the top and the sides, widening toward the floor, around an irregular
    opening (radii as parts of the picture's width and height; the floor stays open)."""
    w, h = scene.w, scene.h
    ang = np.arctan2(scene.yy - cy, (scene.xx - cx) * (w / h))
    n = noise1d(720, 24, seed or scene.next_seed(), 5)
    idx = ((ang + math.pi) / (2 * math.pi) * 719).astype(int)
    k = 1 + rough * n[idx] * 1.6
    dy = scene.yy - cy
    r = np.hypot((scene.xx - cx) / inner_rx, dy / np.where(dy < 0, inner_ry, inner_ry_low))
    m = np.clip((r - k) * 60, 0, 1).astype(np.float32)
    scene.shade(m, colour, fog=fog, texture=0.25, tex_cell=26, rim=0.35, emboss=6, volume=30, volamount=0.6)
    # inner shadow just inside the opening
    glow = blur(m, 30)
    scene.img = scene.img * (1 - glow[..., None] * 0.35 * (1 - m[..., None]))
    return m


# ------------------------------------------------------------------------------ plants
def _blade(sh, rib, x, y, angle, length, width, curl, rng):
    """One long kelp blade from (x, y): its centreline curls toward the surface, its width
    swells and narrows to a point, its edge ripples a little."""
    pts_l, pts_r, mid = [], [], []
    n = 14
    a = angle
    px, py = x, y
    step = length / n
    for i in range(n + 1):
        u = i / n
        wv = width * 0.5 * math.sin(math.pi * min(u * 1.15, 1.0)) ** 0.7 * (1 + 0.12 * math.sin(u * 17 + x))
        nx, ny = -math.sin(a), math.cos(a)
        pts_l.append((px + nx * wv, py + ny * wv))
        pts_r.append((px - nx * wv, py - ny * wv))
        mid.append((px, py))
        px += math.cos(a) * step
        py += math.sin(a) * step
        a += curl / n
    sh.polygon(pts_l + pts_r[::-1])
    rib.line(mid[:-3], max(0.8, width * 0.08), caps=False)


def kelp(scene, strands, colour, darkc, lightc, fog, leafy=True, seed=None, ribbon=False):
    """strands: [(x, ybase, height, width, sway)]: tall swaying kelp.  Leafy kelp is a thin stem
    with long blades that curl up toward the light, each on a small float; ribbon kelp is one
    broad rippled band."""
    sh = Shapes()
    rib = Shapes()
    floats = Shapes()
    rng = scene.rng
    for x0, yb, height, width, sway in strands:
        ph = rng.uniform(0, math.tau)
        lean = rng.uniform(-0.12, 0.12)
        n = 48
        pts, ws = [], []
        for i in range(n + 1):
            t = i / n
            x = x0 + sway * math.sin(t * 3.4 + ph) * t + lean * t * height
            y = yb - t * height
            pts.append((x, y))
            if ribbon:
                ws.append(width * (1.6 + 0.35 * math.sin(t * 23 + ph)) * (1 - 0.75 * t ** 1.5))
            else:
                ws.append(width * 0.42 * (1 - 0.5 * t))
        sh.tapered(pts, ws)
        rib.line(pts[:-6], max(1.0, width * 0.12))
        if leafy and not ribbon:
            side = 1 if rng.random() < 0.5 else -1
            for i in range(5, n, 3):
                t = i / n
                x, y = pts[i]
                L = width * rng.uniform(4.5, 7.0) * (1 - 0.35 * t)
                bw = width * rng.uniform(1.0, 1.45) * (1 - 0.3 * t)
                # blades leave the stem sideways and curl up toward the surface
                a = math.radians(rng.uniform(-35, -5)) if side > 0 else math.radians(rng.uniform(-175, -145))
                curl = (-1 if side > 0 else 1) * math.radians(rng.uniform(25, 50))
                _blade(sh, rib, x, y, a, L, bw, curl, rng)
                floats.circle(x + side * width * 0.25, y, width * 0.28)
                side = -side
    m = sh.mask()
    scene.shade(m, colour, fog=fog, lightc=lightc, darkc=darkc, emboss=2, texture=0.1, tex_cell=12, volume=3,
                volamount=0.3)
    scene.paint(rib.mask() * m, scene.fogged(mix(colour, darkc, 0.4), fog), 0.45)
    fl = floats.mask()
    scene.shade(fl, mix(colour, lightc, 0.35), fog=fog, emboss=1)
    return m


def seagrass(scene, x0, x1, yfn, count, height, colours, fog, width=(2.0, 4.0), seed=None):
    """Tufts of thin blades along the floor; yfn(x) gives the floor height."""
    rng = scene.rng
    layers = [Shapes() for _ in colours]
    for _ in range(count):
        x = rng.uniform(x0, x1)
        yb = yfn(x) + rng.uniform(2, 14)
        hgt = height * rng.uniform(0.5, 1.2)
        bend = rng.uniform(-0.5, 0.5) * hgt
        wd = rng.uniform(*width)
        pts, ws = [], []
        for i in range(13):
            t = i / 12
            pts.append((x + bend * t * t, yb - hgt * t))
            ws.append(wd * (1 - 0.85 * t))
        layers[int(rng.integers(0, len(colours)))].tapered(pts, ws)
    for sh, c in zip(layers, colours):
        m = sh.mask()
        scene.shade(m, c, fog=fog, emboss=1, texture=0.05)


def branch_coral(scene, items, fog):
    """items: [(x, ybase, size, colour, darkc, lightc)]: staghorn coral with rounded tips."""
    for x0, yb, size, c, dc, lc in items:
        sh = Shapes()
        rng = scene.rng

        def branch(x, y, a, L, wd, depth):
            pts, ws = [], []
            n = 6
            bend = rng.uniform(-0.25, 0.25)
            for i in range(n + 1):
                t = i / n
                aa = a + bend * t
                pts.append((x + math.cos(aa) * L * t, y + math.sin(aa) * L * t))
                ws.append(wd * (1 - 0.3 * t))
            sh.tapered(pts, ws)
            ex, ey = pts[-1]
            if depth > 0:
                k = int(rng.integers(2, 4))
                for j in range(k):
                    na = a + rng.uniform(-0.65, 0.65)
                    branch(ex, ey, na, L * rng.uniform(0.6, 0.85), wd * 0.72, depth - 1)
            else:
                sh.circle(ex, ey, wd * 0.62)
        for j in range(int(rng.integers(3, 6))):
            branch(x0 + rng.uniform(-size * 0.15, size * 0.15), yb, -math.pi / 2 + rng.uniform(-0.7, 0.7),
                   size * rng.uniform(0.28, 0.4), size * 0.09, 3)
        m = sh.mask()
        scene.shade(m, c, fog=fog, lightc=lc, darkc=dc, emboss=3, texture=0.12, tex_cell=8, rim=0.3, rimc=lc)


def fan_coral(scene, items, fog):
    """items: [(x, ybase, size, colour, lightc)]: a sea fan of fine branches."""
    for x0, yb, size, c, lc in items:
        sh = Shapes()
        rng = scene.rng

        def branch(x, y, a, L, wd, depth):
            ex, ey = x + math.cos(a) * L, y + math.sin(a) * L
            sh.line([(x, y), ((x + ex) / 2 + rng.uniform(-3, 3), (y + ey) / 2), (ex, ey)], wd)
            if depth > 0:
                for s in (-1, 1):
                    branch(ex, ey, a + s * rng.uniform(0.18, 0.42), L * rng.uniform(0.72, 0.88), max(wd * 0.75, 1.0),
                           depth - 1)
        branch(x0, yb, -math.pi / 2, size * 0.22, size * 0.035, 6)
        m = sh.mask()
        scene.shade(m, c, fog=fog, lightc=lc, emboss=1, texture=0.1)
        # the fine net between the branches
        scene.paint(blur(m, size * 0.03) * 0.35, scene.fogged(c, fog + 0.15), 1.0)


def brain_coral(scene, items, fog):
    """items: [(cx, cy, rx, ry, colour, darkc)]: round domes with winding grooves."""
    for cx, cy, rx, ry, c, dc in items:
        sh = Shapes()
        sh.polygon(boulder_pts(cx, cy, rx, ry, scene.rng, n=20, rough=0.05))
        m = blur(sh.mask(), 1.0)
        scene.shade(m, c, fog=fog, emboss=5, texture=0.1, rim=0.45, volume=max(rx * 0.35, 6))
        n = noise2d(scene.w, scene.h, max(rx * 0.35, 8), scene.next_seed(), octaves=2)
        grooves = np.clip(1 - np.abs(np.sin(n * 38)) * 3.2, 0, 1) * m
        scene.paint(grooves * 0.55, scene.fogged(dc, fog), 1.0)


def tube_sponges(scene, items, fog):
    """items: [(x, ybase, size, colour, lightc, darkc)]: a cluster of rounded tubes."""
    for x0, yb, size, c, lc, dc in items:
        sh, holes = Shapes(), Shapes()
        rng = scene.rng
        k = int(rng.integers(3, 6))
        for j in range(k):
            x = x0 + (j - (k - 1) / 2) * size * 0.22 + rng.uniform(-4, 4)
            hgt = size * rng.uniform(0.5, 1.0)
            wd = size * rng.uniform(0.14, 0.2)
            lean = rng.uniform(-0.15, 0.15) * hgt
            pts = [(x, yb), (x + lean * 0.5, yb - hgt * 0.5), (x + lean, yb - hgt)]
            sh.tapered(pts, [wd * 0.8, wd, wd * 1.1])
            holes.ellipse(x + lean, yb - hgt, wd * 0.42, wd * 0.2)
        m = sh.mask()
        scene.shade(m, c, fog=fog, lightc=lc, darkc=dc, emboss=3, texture=0.15, tex_cell=6, rim=0.4, rimc=lc)
        scene.paint(holes.mask(), scene.fogged(dc, fog), 0.9)


def anemones(scene, items, fog):
    """items: [(x, ybase, size, colour, tipc)]: a soft base with waving tentacles."""
    for x0, yb, size, c, tc in items:
        body, tips = Shapes(), Shapes()
        rng = scene.rng
        body.ellipse(x0, yb - size * 0.12, size * 0.32, size * 0.18)
        n = int(size * 0.9)
        for j in range(n):
            a = -math.pi / 2 + (j / max(n - 1, 1) - 0.5) * 2.4 + rng.uniform(-0.08, 0.08)
            L = size * rng.uniform(0.45, 0.7)
            sx, sy = x0 + math.cos(a) * size * 0.22, yb - size * 0.18
            curl = rng.uniform(-0.5, 0.5)
            pts = []
            for i in range(7):
                t = i / 6
                aa = a + curl * t
                pts.append((sx + math.cos(aa) * L * t, sy + math.sin(aa) * L * t))
            body.tapered(pts, [size * 0.07] * 4 + [size * 0.06, size * 0.05, size * 0.04])
            tips.circle(pts[-1][0], pts[-1][1], size * 0.035)
        m = body.mask()
        scene.shade(m, c, fog=fog, emboss=2, texture=0.08)
        scene.paint(tips.mask(), scene.fogged(tc, fog), 0.9)


def starfish(scene, items, fog):
    """items: [(x, y, r, colour, rot)]."""
    for x, y, r, c, rot in items:
        sh, dots = Shapes(), Shapes()
        sh.polygon(S.star_points(x, y, r, r * 0.42, 5, rot))
        rng = scene.rng
        for _ in range(10):
            a = rng.uniform(0, math.tau)
            d = rng.uniform(0.1, 0.7) * r
            dots.circle(x + math.cos(a) * d, y + math.sin(a) * d, max(r * 0.06, 0.8))
        m = blur(sh.mask(), 0.8)
        scene.shade(m, c, fog=fog, emboss=2)
        scene.paint(dots.mask() * m, scene.fogged(mix(c, (255, 255, 255), 0.5), fog), 0.8)


def shells(scene, items, fog):
    """items: [(x, y, r, colour)]: small scallop shells lying on the sand."""
    for x, y, r, c in items:
        sh, ribs = Shapes(), Shapes()
        pts = [(x, y + r * 0.5)]
        for i in range(17):
            a = math.radians(200 + 140 * i / 16)
            pts.append((x + math.cos(a) * r, y + r * 0.5 + math.sin(a) * r * 1.1))
        sh.polygon(pts)
        for i in range(5):
            a = math.radians(215 + 110 * i / 4)
            ribs.line([(x, y + r * 0.45), (x + math.cos(a) * r * 0.9, y + r * 0.5 + math.sin(a) * r)], max(r * 0.08, 0.7))
        m = sh.mask()
        scene.shade(m, c, fog=fog, emboss=1)
        scene.paint(ribs.mask() * m, scene.fogged(mix(c, (0, 0, 0), 0.3), fog), 0.6)


def pebbles(scene, count, x0, x1, yfn, size, colours, fog):
    rng = scene.rng
    for c in colours:
        sh = Shapes()
        for _ in range(count // len(colours)):
            x = rng.uniform(x0, x1)
            y = yfn(x) + rng.uniform(8, 80)
            r = rng.uniform(*size) * (0.5 + (y - 500) / 400)
            sh.ellipse(x, y, r, r * 0.6)
        scene.shade(sh.mask(), c, fog=fog, emboss=1, texture=0.1)


# ------------------------------------------------------------------------------ creatures far away
def far_school(scene, cx, cy, count, size, fog, colour=(20, 60, 90), spread=(150, 60), facing=1):
    sh = Shapes()
    rng = scene.rng
    for _ in range(count):
        x = cx + rng.normal(0, spread[0] * 0.5)
        y = cy + rng.normal(0, spread[1] * 0.5)
        s = size * rng.uniform(0.7, 1.2)
        sh.ellipse(x, y, s, s * 0.42)
        tx = x - facing * s * 0.9
        sh.polygon([(tx, y), (tx - facing * s * 0.6, y - s * 0.45), (tx - facing * s * 0.6, y + s * 0.45)])
    m = sh.mask()
    scene.paint(m, scene.fogged(colour, fog), 1.0)


def jellyfish(scene, items, fog, glow=0.6):
    """items: [(x, y, r, colour)]: softly glowing bells with trailing tentacles."""
    for x, y, r, c in items:
        sh, ten = Shapes(), Shapes()
        pts = []
        for i in range(25):
            a = math.pi + math.pi * i / 24
            pts.append((x + math.cos(a) * r, y + math.sin(a) * r * 0.8))
        for i in range(9):
            t = i / 8
            pts.append((x + r - 2 * r * t, y + 3 * math.sin(t * math.pi * 4) * r * 0.08 + r * 0.05))
        sh.polygon(pts)
        rng = scene.rng
        for j in range(6):
            tx = x - r * 0.7 + j * r * 0.28
            tp = [(tx + math.sin(i * 0.7 + j) * r * 0.12, y + r * 0.1 + i * r * 0.32) for i in range(9)]
            ten.tapered(tp, [max(r * 0.07, 1.0) * (1 - i / 10) for i in range(9)])
        m = sh.mask()
        t = ten.mask()
        scene.paint(m, scene.fogged(c, fog), 0.55)
        scene.paint(t, scene.fogged(c, fog), 0.35)
        scene.light(blur(m, r * 0.35) * glow, c, 0.5)
        scene.light(blur(sh.mask(), 2) * 0.25, (255, 255, 255))


# ------------------------------------------------------------------------------ props
def wreck(scene, x, yb, length, height, tilt, colour, darkc, lightc, fog, mast=True, flip=False):
    """A sunken wooden ship lying on the floor: hull, deck rail, planks, portholes, broken mast."""
    sh, planks, holes, rig = Shapes(), Shapes(), Shapes(), Shapes()
    ca, sa = math.cos(tilt), math.sin(tilt)
    f = -1 if flip else 1

    def P(u, v):   # u along the ship (0 stern .. 1 bow), v up from the keel, in pixels
        px = (u - 0.5) * length * f
        return (x + px * ca - (-v) * sa, yb + px * sa + (-v) * ca)

    hull = [P(0.0, height * 0.95), P(0.08, height * 0.98), P(0.3, height * 0.78), P(0.75, height * 0.8),
            P(0.97, height * 1.12), P(1.0, height * 1.15), P(0.92, height * 0.45), P(0.78, height * 0.08),
            P(0.25, 0.0), P(0.05, height * 0.25)]
    sh.polygon(hull)
    for k in range(1, 6):
        v = height * k / 6.5
        planks.line([P(0.04, v), P(0.95, v + height * 0.04 * k / 6)], 1.6, caps=False)
    for k in range(5):
        u = 0.22 + k * 0.13
        c = P(u, height * 0.52)
        holes.circle(c[0], c[1], height * 0.075)
    # cabin at the stern
    sh.polygon([P(0.02, height * 0.9), P(0.26, height * 0.85), P(0.26, height * 1.28), P(0.04, height * 1.32)])
    for k in range(3):
        c = P(0.08 + k * 0.07, height * 1.1)
        holes.rect(c[0] - height * 0.03, c[1] - height * 0.05, c[0] + height * 0.03, c[1] + height * 0.05)
    if mast:
        base = P(0.52, height * 0.78)
        top = (base[0] + length * 0.18 * f, base[1] - height * 1.7)
        rig.line([base, top], height * 0.07)
        yard = ((base[0] * 0.35 + top[0] * 0.65), (base[1] * 0.35 + top[1] * 0.65))
        rig.line([(yard[0] - height * 0.6, yard[1] - height * 0.22), (yard[0] + height * 0.6, yard[1] + height * 0.22)],
                 height * 0.05)
        rig.line([top, P(0.97, height * 1.1)], 1.4, caps=False)
        rig.line([top, P(0.1, height * 1.3)], 1.4, caps=False)
    m = sh.mask()
    scene.drop(m, 14, 8, 12, 0.25 * (1 - fog))
    scene.shade(m, colour, fog=fog, lightc=lightc, darkc=darkc, texture=0.18, tex_cell=14, rim=0.4, emboss=4, volume=16)
    scene.paint(planks.mask() * m, scene.fogged(darkc, fog), 0.55)
    scene.paint(holes.mask() * m, scene.fogged(mix(darkc, (0, 0, 0), 0.5), fog), 0.9)
    r = rig.mask()
    scene.shade(r, colour, fog=fog + 0.05, lightc=lightc, darkc=darkc, emboss=2)
    return m


def columns(scene, items, colour, lightc, darkc, fog, broken=()):
    """Ruined columns: items [(x, ybase, height, width)]; broken: indexes with a jagged top."""
    sh, flutes = Shapes(), Shapes()
    rng = scene.rng
    for n, (x, yb, hgt, wd) in enumerate(items):
        top = yb - hgt
        sh.rect(x - wd * 0.75, yb - wd * 0.35, x + wd * 0.75, yb + 4)          # base
        sh.rect(x - wd * 0.6, yb - wd * 0.55, x + wd * 0.6, yb - wd * 0.3)
        if n in broken:
            pts = [(x - wd / 2, yb - wd * 0.4)]
            k = 7
            for i in range(k + 1):
                pts.append((x - wd / 2 + wd * i / k, top + rng.uniform(0, wd * 0.9)))
            pts.append((x + wd / 2, yb - wd * 0.4))
            sh.polygon(pts)
        else:
            sh.rect(x - wd / 2, top + wd * 0.3, x + wd / 2, yb - wd * 0.4)
            sh.rect(x - wd * 0.78, top, x + wd * 0.78, top + wd * 0.22, radius=3)   # capital
            sh.rect(x - wd * 0.62, top + wd * 0.2, x + wd * 0.62, top + wd * 0.34)
        for k in range(1, 4):
            fx = x - wd / 2 + wd * k / 4
            flutes.line([(fx, top + wd * 0.45), (fx, yb - wd * 0.5)], max(wd * 0.06, 1.0), caps=False)
    m = sh.mask()
    scene.drop(m, 12, 6, 10, 0.28 * (1 - fog))
    scene.shade(m, colour, fog=fog, lightc=lightc, darkc=darkc, texture=0.16, tex_cell=10, rim=0.5, emboss=4, volume=10,
                volamount=0.45)
    scene.paint(flutes.mask() * m, scene.fogged(darkc, fog), 0.4)
    return m


def temple(scene, cx, yb, width, height, colour, lightc, darkc, fog, cols=6):
    """A far temple front: steps, a row of columns and a triangular roof."""
    sh = Shapes()
    for k in range(3):
        sh.rect(cx - width / 2 - (3 - k) * 12, yb - (k + 1) * 10, cx + width / 2 + (3 - k) * 12, yb - k * 10 + 1)
    top = yb - height
    cw = width / (cols * 1.9)
    for i in range(cols):
        x = cx - width / 2 + cw + i * (width - 2 * cw) / (cols - 1)
        sh.rect(x - cw / 2, top + height * 0.2, x + cw / 2, yb - 30)
    sh.rect(cx - width / 2 - 8, top + height * 0.12, cx + width / 2 + 8, top + height * 0.22)
    sh.polygon([(cx - width / 2 - 14, top + height * 0.13), (cx, top - height * 0.12), (cx + width / 2 + 14, top + height * 0.13)])
    m = sh.mask()
    scene.shade(m, colour, fog=fog, lightc=lightc, darkc=darkc, texture=0.12, rim=0.5, emboss=3)
    return m


def crystals(scene, items, fog, glow=0.5):
    """items: [(x, ybase, size, colour, lightc)]: clusters of six-sided crystal prisms, each
    with a lit left face, a darker right face and a bright ridge."""
    for x0, yb, size, c, lc in items:
        rng = scene.rng
        k = int(rng.integers(5, 9))
        order = sorted(range(k), key=lambda j: -abs(j - (k - 1) / 2))
        prisms = []
        for j in order:
            off = (j - (k - 1) / 2) / max((k - 1) / 2, 1)
            a = -math.pi / 2 + off * 0.55 + rng.uniform(-0.12, 0.12)
            L = size * (1.0 - 0.5 * abs(off)) * rng.uniform(0.75, 1.05)
            wd = size * rng.uniform(0.09, 0.14) * (1.0 - 0.3 * abs(off))
            prisms.append((x0 + off * size * 0.3, a, L, wd))
        glowm = np.zeros((scene.h, scene.w), np.float32)
        for bx, a, L, wd in prisms:
            ca, sa = math.cos(a), math.sin(a)
            nx, ny = -sa, ca
            tip = (bx + ca * L, yb + sa * L)
            sh1 = (bx + ca * L * 0.8, yb + sa * L * 0.8)
            left = [(bx - nx * wd, yb - ny * wd), (sh1[0] - nx * wd, sh1[1] - ny * wd), tip, (bx, yb)]
            right = [(bx, yb), tip, (sh1[0] + nx * wd, sh1[1] + ny * wd), (bx + nx * wd, yb + ny * wd)]
            lm = Shapes().polygon(left).mask()
            rm = Shapes().polygon(right).mask()
            both = np.clip(lm + rm, 0, 1)
            scene.shade(both, mix(c, (0, 0, 0), 0.35), fog=fog, emboss=0)
            scene.shade(rm, c, fog=fog, emboss=0, gradient=1, top=lc, bottom=c)
            scene.shade(lm, lc, fog=fog, emboss=0, gradient=1, top=(255, 255, 255), bottom=c, alpha=0.95)
            ridge_line = Shapes().line([(bx, yb), tip], max(1.0, wd * 0.12)).mask()
            scene.light(ridge_line, (255, 255, 255), 0.35)
            glowm = np.maximum(glowm, both)
        scene.light(blur(glowm, size * 0.22) * glow, lc, 0.6)


def barrels(scene, items, colour, bandc, fog):
    """items: [(x, y, r, angle)]: wooden barrels lying on the floor."""
    for x, y, r, ang in items:
        sh, bands = Shapes(), Shapes()
        ca, sa = math.cos(ang), math.sin(ang)
        L = r * 1.5

        def P(u, v):
            return (x + u * ca - v * sa, y + u * sa + v * ca)
        pts = []
        for i in range(21):
            t = i / 20
            u = -L + 2 * L * t
            bulge = r * (0.85 + 0.15 * math.sin(t * math.pi))
            pts.append(P(u, -bulge))
        for i in range(21):
            t = 1 - i / 20
            u = -L + 2 * L * t
            bulge = r * (0.85 + 0.15 * math.sin(t * math.pi))
            pts.append(P(u, bulge))
        sh.polygon(pts)
        for u in (-L * 0.7, -L * 0.25, L * 0.25, L * 0.7):
            bands.line([P(u, -r), P(u, r)], r * 0.12, caps=False)
        end = P(L, 0)
        m = sh.mask()
        scene.drop(m, 8, 6, 7, 0.3)
        scene.shade(m, colour, fog=fog, emboss=3, texture=0.15, tex_cell=8, rim=0.3, volume=r * 0.4)
        scene.paint(bands.mask() * m, scene.fogged(bandc, fog), 0.85)
        cap = Shapes().ellipse(end[0], end[1], r * 0.35, r * 0.85).mask()
        scene.shade(cap, mix(colour, (255, 255, 255), 0.15), fog=fog, emboss=2)


def crates(scene, items, colour, darkc, fog):
    """items: [(x, y, size, angle)]: wooden crates half sunk in the sand."""
    for x, y, s, ang in items:
        sh, slats = Shapes(), Shapes()
        ca, sa = math.cos(ang), math.sin(ang)

        def P(u, v):
            return (x + u * ca - v * sa, y + u * sa + v * ca)
        sh.polygon([P(-s, -s), P(s, -s), P(s, s), P(-s, s)])
        for v in (-s * 0.5, 0, s * 0.5):
            slats.line([P(-s, v), P(s, v)], 1.5, caps=False)
        slats.line([P(-s * 0.9, -s * 0.9), P(s * 0.9, s * 0.9)], s * 0.14)
        slats.line([P(-s * 0.9, -s * 0.9), P(s * 0.9, -s * 0.9)], s * 0.14)
        slats.line([P(-s * 0.9, s * 0.9), P(s * 0.9, s * 0.9)], s * 0.14)
        m = sh.mask()
        scene.drop(m, 8, 6, 7, 0.3)
        scene.shade(m, colour, fog=fog, emboss=3, texture=0.15, tex_cell=8, rim=0.35)
        scene.paint(slats.mask() * m, scene.fogged(darkc, fog), 0.6)


def pipes(scene, items, colour, fog):
    """items: [(x0, y0, x1, y1, radius)]: old pipes with rings at the joints."""
    for x0, y0, x1, y1, r in items:
        sh, rings = Shapes(), Shapes()
        sh.line([(x0, y0), (x1, y1)], r * 2, caps=False)
        L = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / L, (x1 - x0) / L
        n = max(1, int(L / (r * 6)))
        for k in range(n + 1):
            t = k / n
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            rings.line([(cx + nx * r * 1.2, cy + ny * r * 1.2), (cx - nx * r * 1.2, cy - ny * r * 1.2)], r * 0.5, caps=False)
        m = np.clip(sh.mask() + rings.mask(), 0, 1)
        scene.shade(m, colour, fog=fog, emboss=3, texture=0.22, tex_cell=10, rim=0.4)


def tyres(scene, items, colour, fog):
    """items: [(x, y, r)]: an old tyre lying on its side."""
    for x, y, r in items:
        sh = Shapes()
        sh.ellipse(x, y, r, r * 0.45)
        sh.ellipse(x, y, r * 0.55, r * 0.22, 0)
        m = sh.mask()
        scene.drop(m, 6, 5, 6, 0.3)
        scene.shade(m, colour, fog=fog, emboss=2, texture=0.2, tex_cell=5, rim=0.35)


def icebergs(scene, items, colour, lightc, fog):
    """items: [(x, width, depth)]: ice hanging from the surface."""
    sh = Shapes()
    rng = scene.rng
    for x, wd, dp in items:
        pts = [(x - wd / 2, -5)]
        k = 9
        for i in range(1, k):
            t = i / k
            bottom = dp * (0.45 + 0.55 * math.sin(t * math.pi)) * rng.uniform(0.75, 1.1)
            pts.append((x - wd / 2 + wd * t, bottom))
        pts.append((x + wd / 2, -5))
        sh.polygon(pts)
    m = blur(sh.mask(), 1.0)
    scene.shade(m, colour, fog=fog, lightc=lightc, emboss=5, texture=0.12, gradient=1, top=lightc, bottom=colour)
    scene.light(blur(m, 20) * 0.25, lightc)
    return m


def glow_plants(scene, items, stemc, bulbc, fog):
    """items: [(x, ybase, height)]: thin stems ending in glowing bulbs."""
    stems = Shapes()
    pts_glow = []
    rng = scene.rng
    for x, yb, hgt in items:
        bend = rng.uniform(-0.3, 0.3) * hgt
        pts = [(x + bend * (i / 10) ** 2, yb - hgt * i / 10) for i in range(11)]
        stems.tapered(pts, [3.0 * (1 - 0.6 * i / 10) for i in range(11)])
        ex, ey = pts[-1]
        stems.circle(ex, ey, 5)
        pts_glow.append((ex, ey, 10))
    scene.shade(stems.mask(), stemc, fog=fog, emboss=1)
    if pts_glow:
        scene.glows(pts_glow, bulbc, 1.0)
        bulbs = Shapes()
        for x, y, r in pts_glow:
            bulbs.circle(x, y, 4.5)
        scene.light(bulbs.mask(), (255, 255, 255), 0.7)


def treasure(scene, x, y, size, fog):
    """An open chest with gold coins spilling out."""
    sh, gold, bands = Shapes(), Shapes(), Shapes()
    s = size
    sh.rect(x - s, y - s * 0.55, x + s, y + s * 0.35, radius=4)
    lid = [(x - s, y - s * 0.55), (x - s * 0.95, y - s * 1.25), (x + s * 0.95, y - s * 1.35), (x + s, y - s * 0.55)]
    sh.polygon(lid)
    bands.line([(x - s * 0.55, y - s * 1.3), (x - s * 0.55, y + s * 0.35)], s * 0.12, caps=False)
    bands.line([(x + s * 0.55, y - s * 1.32), (x + s * 0.55, y + s * 0.35)], s * 0.12, caps=False)
    rng = scene.rng
    for _ in range(40):
        gx = x + rng.normal(0, s * 0.6)
        gy = y - s * 0.55 + rng.uniform(-s * 0.15, s * 0.05)
        gold.ellipse(gx, gy, s * 0.13, s * 0.08)
    for _ in range(30):
        gx = x + rng.uniform(-s * 2.2, s * 2.2)
        gy = y + s * 0.3 + rng.uniform(-4, s * 0.3)
        gold.ellipse(gx, gy, s * 0.11, s * 0.06)
    m = sh.mask()
    scene.shade(m, S.WOOD, fog=fog, lightc=S.WOOD_LIGHT, darkc=S.WOOD_DARK, emboss=3, texture=0.15, tex_cell=6)
    scene.paint(bands.mask() * m, scene.fogged(S.GOLD_DARK, fog), 0.9)
    g = gold.mask()
    scene.shade(g, S.GOLD, fog=fog, lightc=S.GOLD_LIGHT, darkc=S.GOLD_DARK, emboss=1)
    scene.light(blur(g, 14) * 0.5, S.GOLD, 0.6)


def moss(scene, mask, colour, fog, amount=0.7, cell=18, depth=14):
    """Algae on the top surfaces of a shape: soft patches along its upper edges."""
    box = window(mask, depth + 4, scene.w, scene.h)
    if box is None:
        return
    x0, y0, x1, y1 = box
    m = mask[y0:y1, x0:x1]
    top = blur(np.clip(m - shift(m, 0, depth), 0, 1), depth * 0.4) * m
    n = noise2d(x1 - x0, y1 - y0, cell, scene.next_seed(), octaves=2)
    patch = np.clip((n - 0.42) * 4, 0, 1) * top * amount
    full = np.zeros_like(mask)
    full[y0:y1, x0:x1] = patch
    scene.paint(full, scene.fogged(colour, fog), 1.0)


def posts(scene, items, colour, lightc, darkc, fog, beam=None, top=-10):
    """Wooden posts down into the floor: items [(x, ybase, width)], from `top` (above the
    picture for pier posts); beam: the height of one cross beam joining them, or None."""
    sh, rings = Shapes(), Shapes()
    for x, yb, wd in items:
        t = top if top is not None else -10
        if t > 0:
            sh.rect(x - wd / 2, t, x + wd / 2, yb, radius=wd * 0.3)
        else:
            sh.rect(x - wd / 2, t, x + wd / 2, yb)
        for y in range(int(max(t, 0)) + 60, int(yb), 140):
            rings.line([(x - wd / 2, y), (x + wd / 2, y + 3)], 2.0, caps=False)
    if beam is not None and len(items) > 1:
        sh.rect(items[0][0], beam, items[-1][0], beam + min(i[2] for i in items) * 0.45)
    m = sh.mask()
    scene.shade(m, colour, fog=fog, lightc=lightc, darkc=darkc, emboss=4, texture=0.2, tex_cell=10, volume=6, volamount=0.4)
    scene.paint(rings.mask() * m, scene.fogged(darkc, fog), 0.6)
    return m


def anchor(scene, x, y, size, colour, fog, angle=0.3):
    sh = Shapes()
    ca, sa = math.cos(angle), math.sin(angle)

    def P(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)
    s = size
    sh.line([P(0, -s), P(0, s * 0.8)], s * 0.14)
    sh.line([P(-s * 0.35, -s * 0.7), P(s * 0.35, -s * 0.7)], s * 0.12)
    sh.ellipse(*P(0, -s * 1.1), s * 0.16, s * 0.16)
    arc = [P(math.cos(t) * s * 0.7, s * 0.25 + math.sin(t) * s * 0.55) for t in np.linspace(0.15, math.pi - 0.15, 14)]
    sh.line(arc, s * 0.13)
    for end in (arc[0], arc[-1]):
        sh.circle(end[0], end[1], s * 0.12)
    m = sh.mask()
    scene.shade(m, colour, fog=fog, emboss=2, texture=0.25, tex_cell=6, rim=0.3)


def manta(scene, x, y, size, fog, colour=(20, 50, 80), facing=1):
    sh = Shapes()
    f = facing
    s = size
    pts = [(x + f * s * 0.55, y), (x + f * s * 0.15, y - s * 0.12), (x - f * s * 0.1, y - s * 0.75),
           (x - f * s * 0.28, y - s * 0.1), (x - f * s * 0.55, y), (x - f * s * 0.28, y + s * 0.1),
           (x - f * s * 0.1, y + s * 0.75), (x + f * s * 0.15, y + s * 0.12)]
    sh.polygon(pts)
    sh.line([(x - f * s * 0.5, y), (x - f * s * 1.2, y + s * 0.05)], s * 0.025)
    scene.paint(blur(sh.mask(), 1.0), scene.fogged(colour, fog), 1.0)


def lanterns(scene, strings, colours, fog=0.0):
    """Strings of small lights hanging in arcs: strings [(x0, y0, x1, y1, sag, count)]."""
    line = Shapes()
    pts_all = []
    for x0, y0, x1, y1, sag, n in strings:
        pts = [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * math.sin(t * math.pi)) for t in np.linspace(0, 1, 30)]
        line.line(pts, 1.5, caps=False)
        for k in range(n):
            t = (k + 0.5) / n
            pts_all.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * math.sin(t * math.pi) + 8, k))
    scene.paint(line.mask(), scene.fogged((30, 40, 60), fog), 0.7)
    for ci, c in enumerate(colours):
        pts = [(x, y, 9) for x, y, k in pts_all if k % len(colours) == ci]
        if not pts:
            continue
        scene.glows(pts, c, 1.4)
        bulbs = Shapes()
        for x, y, r in pts:
            bulbs.ellipse(x, y, 5, 7)
        scene.paint(bulbs.mask(), mix(c, (255, 255, 255), 0.55), 1.0)
