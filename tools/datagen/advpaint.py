"""Painting kit of the adventure scenes' props: sprites with transparency painted with the
background kit (`bgpaint`), their glowing variants, and the wrecked cart that stands in
background 52 (the wheel scene).

A Sprite is a small bgpaint.Scene over a dark ink colour whose coverage is collected as the
picture's alpha: shapes painted with `shade` add to the outline, `paint` and `light` only
colour what is already there.  Edges blend into the ink, so every prop gets a thin dark rim
that keeps it readable on the painted backgrounds.
"""
import math

import numpy as np
from PIL import Image

import bgpaint as P
import style as S

INK = (16, 26, 40)


class Sprite:
    def __init__(self, w, h, seed, ink=INK):
        self.w, self.h = w, h
        pal = {"water": [(0, ink), (1, ink)], "sunx": 0.3, "glow": ink, "glowamount": 0.0}
        self.sc = P.Scene(pal, seed, w, h)
        self.rng = self.sc.rng
        self.a = np.zeros((h, w), np.float32)

    def shapes(self):
        return P.Shapes(self.w, self.h)

    def shade(self, mask, colour, **kw):
        kw.setdefault("fog", 0.0)
        self.sc.shade(mask, colour, **kw)
        self.a = np.maximum(self.a, np.clip(mask, 0, 1))

    def fill(self, mask, colour, alpha=1.0):
        self.sc.paint(mask, colour, alpha)
        self.a = np.maximum(self.a, np.clip(mask, 0, 1) * alpha)

    def paint(self, mask, colour, alpha=1.0):
        self.sc.paint(mask * (self.a > 0.01), colour, alpha)

    def light(self, mask, colour, amount=1.0):
        self.sc.light(mask * self.a, colour, amount)

    def rgba(self):
        rgb = np.clip(self.sc.img, 0, 1)
        a = np.clip(self.a, 0, 1)[..., None]
        return np.concatenate([rgb, a], axis=2)

    def image(self):
        return to_pil(self.rgba())


def to_pil(rgba):
    a8 = (np.clip(rgba, 0, 1) * 255 + 0.5).astype(np.uint8)
    # transparent pixels carry no colour; opaque ones never exact black (the loader's mask colour)
    rgb = a8[..., :3]
    lo = a8[..., 3] > 0
    rgb[lo] = np.maximum(rgb[lo], np.array([1, 2, 4], np.uint8))
    rgb[~lo] = 0
    return Image.fromarray(a8, "RGBA")


def glow_variant(rgba, pad, colour=S.GOLD_LIGHT, left=None, top=None, right=None, bottom=None, strength=0.9):
    """The hovered look of a prop: the prop a little brighter inside a soft golden halo, on a
    canvas grown by pad on every side (or by the sides given)."""
    l = pad if left is None else left
    t = pad if top is None else top
    r = pad if right is None else right
    b = pad if bottom is None else bottom
    h, w = rgba.shape[:2]
    H, W = h + t + b, w + l + r
    out = np.zeros((H, W, 4), np.float32)
    out[t:t + h, l:l + w] = rgba
    a = out[..., 3]
    halo = P.blur(np.clip(S.dilate(a, max(1, pad // 2)) if hasattr(S, "dilate") else a, 0, 1), max(pad * 0.6, 1.5))
    halo = np.clip(halo * 1.6, 0, 1) * strength
    c = np.asarray(colour, np.float32) / 255.0
    rgb = out[..., :3] * 1.12 + 0.10
    rgb = rgb + (c - rgb) * 0.22
    inside = a[..., None]
    col = rgb * inside + c * (1 - inside)
    alpha = np.maximum(a, halo)
    res = np.concatenate([np.clip(col, 0, 1), alpha[..., None]], axis=2)
    return res


def boulder_mask(sp, cx, cy, rx, ry, rough=0.1, n=16, flat=False):
    sh = sp.shapes()
    sh.polygon(P.boulder_pts(cx, cy, rx, ry, sp.rng, n=n, rough=rough, flat=flat))
    return P.blur(sh.mask(), 1.0)


def rock_sprite(w, h, seed, colour, light=None, moss=None, rough=0.1, flat=False):
    """A single rounded rock filling the canvas (with a margin of 6 pixels)."""
    sp = Sprite(w, h, seed)
    m = boulder_mask(sp, w / 2, h / 2, w / 2 - 6, h / 2 - 6, rough=rough, flat=flat)
    sp.shade(m, colour, texture=0.28, tex_cell=14, emboss=3, volume=max(6, min(w, h) // 6), volamount=0.6,
             rim=0.35, lightc=light)
    if moss is not None:
        top = np.clip(m - P.shift(m, 0, 10), 0, 1)
        n = P.noise2d(w, h, 8, seed + 1, octaves=2)
        sp.paint(P.blur(top * (n > 0.45), 1.2), moss, 0.75)
    return sp


# ------------------------------------------------------------------------------ the wrecked cart
def wrecked_cart(sc, seed=5252):
    """The old sea-floor cart of the wheel scene, painted into its background: a rock shelf on
    the left carrying the cart's wooden body with two bare axle stubs, and a smaller ledge on
    the right where a loose wheel came to rest.  The axles are at (114, 419) and (605, 415); the
    shelf under them lies about 60 pixels lower, where the mounted wheels touch it."""
    rng = np.random.default_rng(seed)
    stone, stone_l = (46, 56, 86), (96, 116, 160)
    # shelf under the cart and under the bucket
    sh = P.Shapes()
    pts = [(-20, 470)]
    for i in range(15):
        x = -20 + i * 52
        pts.append((x, 478 + 8 * math.sin(i * 1.3) + rng.uniform(-4, 4)))
    pts += [(760, 520), (740, 600), (600, 660), (-20, 680)]
    sh.polygon(pts)
    m = P.blur(sh.mask(), 1.5)
    sc.drop(m, 10, 14, 14, 0.35)
    sc.shade(m, stone, fog=0.05, texture=0.32, tex_cell=22, rim=0.45, rimc=(120, 170, 220), emboss=5, lightc=stone_l,
             volume=18)
    # the right-hand ledge for the loose wheel
    sh = P.Shapes()
    sh.polygon([(660, 436), (700, 418), (780, 412), (850, 420), (880, 450), (870, 500), (760, 520), (680, 500)])
    m2 = P.blur(sh.mask(), 1.5)
    sc.drop(m2, 10, 12, 12, 0.3)
    sc.shade(m2, stone, fog=0.08, texture=0.32, tex_cell=20, rim=0.45, rimc=(120, 170, 220), emboss=5, lightc=stone_l,
             volume=14)
    # the cart body: a long wooden box on two beams, one end sagging
    wood, wood_d, wood_l = (104, 72, 50), (52, 34, 24), (170, 124, 84)
    body = P.Shapes()
    body.polygon([(52, 298), (676, 292), (664, 404), (70, 410)])
    bm = P.blur(body.mask(), 1.0)
    sc.drop(bm, 12, 16, 16, 0.4)
    sc.shade(bm, wood, fog=0.12, texture=0.25, tex_cell=12, emboss=3, lightc=wood_l, darkc=wood_d, volume=6)
    # planks
    for k in range(1, 5):
        y0 = 298 + k * 22
        ln = P.Shapes()
        ln.line([(58, y0), (672, y0 - 4)], 2.2)
        sc.paint(ln.mask() * bm, sc.fogged(wood_d, 0.12), 0.8)
    # a broken corner and a gap between planks
    gap = P.Shapes()
    gap.polygon([(300, 342), (370, 340), (356, 362), (312, 364)])
    sc.paint(P.blur(gap.mask(), 1.0) * bm, sc.fogged((18, 14, 16), 0.1), 0.95)
    # iron bands and rivets
    for x in (120, 250, 400, 540, 640):
        band = P.Shapes()
        band.polygon([(x - 9, 296), (x + 9, 296), (x + 8, 408), (x - 8, 408)])
        bmask = band.mask() * bm
        sc.shade(bmask, (84, 74, 70), fog=0.12, texture=0.3, emboss=2, lightc=(150, 130, 110), darkc=(40, 30, 30))
        for y in (308, 356, 396):
            r = P.Shapes()
            r.circle(x, y, 2.6)
            sc.paint(r.mask(), sc.fogged((180, 160, 130), 0.15), 0.9)
    # the beam under the body with the two bare axle stubs
    beam = P.Shapes()
    beam.tapered([(80, 420), (640, 414)], [16, 16])
    sc.shade(P.blur(beam.mask(), 0.8), (70, 60, 58), fog=0.1, texture=0.3, emboss=2, lightc=(140, 120, 100))
    for ax, ay in ((114, 419), (605, 415)):
        hub = P.Shapes()
        hub.circle(ax, ay, 15)
        sc.shade(P.blur(hub.mask(), 0.8), (110, 100, 96), fog=0.08, emboss=3, lightc=(200, 190, 170), darkc=(40, 34, 34),
                 volume=4)
        pin = P.Shapes()
        pin.circle(ax, ay, 6)
        sc.paint(pin.mask(), sc.fogged((30, 26, 28), 0.05), 1.0)
    # a handle bar at the front and a lamp post above the lights
    bar = P.Shapes()
    bar.line([(676, 320), (740, 300), (790, 306)], 8)
    sc.shade(bar.mask(), (90, 80, 76), fog=0.12, emboss=2, lightc=(170, 150, 130))
    post = P.Shapes()
    post.line([(415, 296), (415, 262)], 6)
    post.circle(415, 256, 10)
    sc.shade(post.mask(), (90, 80, 76), fog=0.12, emboss=2, lightc=(170, 150, 130))
    # kelp growing over the wreck
    P.kelp(sc, [(70, 480, 170, 10, 14), (690, 430, 120, 8, 12)], S.KELP, S.KELP_DARK, S.KELP_LIGHT, 0.25)
