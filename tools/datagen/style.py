"""The game's one look: palette constants and the drawing helpers every picture module uses.

Pictures are float32 RGBA arrays of shape (h, w, 4) with straight (not premultiplied)
alpha in 0..1, called layers here.  Masks are float32 arrays (h, w) in 0..1.  Shapes are
drawn into a Canvas at a supersampling factor (4x by default) and scaled down with
Lanczos, so edges come out smooth.  One light for the whole game, from the top left.
See README.md in this folder for the style guide.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# ---------------------------------------------------------------------------------------
# Palette (RGB 0..255).  Use these names and nothing else.
# ---------------------------------------------------------------------------------------

# water, from the surface down
SURFACE = (176, 240, 236)
SHALLOW_WATER = (64, 188, 204)
MID_WATER = (20, 104, 146)
DEEP_WATER = (10, 50, 92)
ABYSS = (4, 20, 44)

SAND_LIGHT = (250, 232, 186)
SAND = (228, 198, 142)
SAND_DARK = (166, 128, 80)

CORAL_LIGHT = (255, 178, 158)
CORAL = (255, 112, 96)
CORAL_DARK = (184, 50, 62)

KELP_LIGHT = (156, 214, 112)
KELP = (70, 150, 72)
KELP_DARK = (26, 86, 54)

TEAL_LIGHT = (132, 240, 226)
TEAL = (32, 180, 172)
TEAL_DARK = (8, 100, 108)

GOLD_LIGHT = (255, 244, 170)
GOLD = (255, 198, 58)
GOLD_DARK = (170, 104, 18)

STONE_LIGHT = (206, 214, 222)
STONE = (136, 148, 162)
STONE_DARK = (70, 80, 96)

# scenery of the backgrounds: wrecks and crates, rust and junk, ice, volcanic rock and glow,
# crystals, light in the deep
WOOD_LIGHT = (196, 140, 88)
WOOD = (132, 86, 52)
WOOD_DARK = (70, 42, 28)
RUST = (150, 84, 50)
ICE_LIGHT = (236, 252, 255)
ICE = (150, 214, 236)
BASALT = (58, 46, 62)
EMBER = (255, 120, 48)
CRYSTAL_LIGHT = (236, 200, 255)
CRYSTAL = (150, 96, 220)
GLOW_CYAN = (120, 255, 236)
GLOW_PINK = (255, 140, 220)
PURPLE = (128, 72, 170)
PURPLE_DARK = (60, 30, 96)

# the water of each chapter's backgrounds, from the surface (0) to the floor (1)
WATER_REEF = [(0, SURFACE), (0.3, SHALLOW_WATER), (1, MID_WATER)]
WATER_GARDEN = [(0, (186, 244, 232)), (0.35, (58, 192, 196)), (1, (22, 112, 150))]
WATER_KELP = [(0, (170, 232, 190)), (0.35, (56, 160, 140)), (1, (14, 80, 86))]
WATER_DUSK = [(0, (120, 170, 210)), (0.4, (36, 92, 150)), (1, (16, 40, 86))]
WATER_RUINS = [(0, (178, 238, 226)), (0.4, (44, 168, 178)), (1, (14, 86, 120))]
WATER_WRECK = [(0, (120, 200, 220)), (0.4, (28, 110, 150)), (1, DEEP_WATER)]
WATER_VOLCANO = [(0, (150, 170, 200)), (0.45, (64, 70, 120)), (1, (30, 22, 52))]
WATER_OPEN = [(0, (140, 220, 246)), (0.4, (26, 126, 196)), (1, (10, 58, 120))]
WATER_MEADOW = [(0, (214, 246, 196)), (0.35, (92, 196, 170)), (1, (26, 116, 120))]
WATER_HARBOUR = [(0, (170, 206, 190)), (0.4, (72, 130, 128)), (1, (28, 66, 76))]
WATER_POLAR = [(0, (226, 250, 255)), (0.35, (120, 196, 226)), (1, (30, 96, 150))]
WATER_TWILIGHT = [(0, (64, 110, 170)), (0.4, (20, 52, 110)), (1, (8, 20, 56))]
WATER_ABYSS = [(0, (36, 70, 120)), (0.45, (10, 30, 70)), (1, ABYSS)]
WATER_CRYSTAL = [(0, (120, 120, 200)), (0.45, (56, 44, 120)), (1, (24, 16, 60))]
WATER_CITY = [(0, (255, 236, 190)), (0.35, (90, 190, 200)), (1, (20, 90, 130))]

# interface
INK = (8, 28, 54)              # outlines of text, icons and buttons
SHADOW = (0, 10, 24)           # drop shadows (used at 25..35 % opacity)
TEXT_LIGHT = (255, 250, 236)   # body text (cream white)
TEXT_AQUA = (222, 248, 255)    # HUD text
PANEL_TOP = (38, 112, 148)     # sea-glass panel body, top of the gradient
PANEL_BOTTOM = (14, 54, 96)    # ... bottom of the gradient
PANEL_RIM = (126, 226, 232)    # light rim of panels
PANEL_RIM_DARK = (6, 36, 70)   # outer dark edge of panels
PANEL_ALPHA = 0.94
WELL = (6, 34, 64)             # sunken fields (counters, tracks, check boxes)
DIM = (2, 10, 22)              # the dimming tile

# the five items: (light, mid, dark) with their own silhouettes (mid lightness differs
# from item to item: star 86, leaf 75, shell 64, pearl 53, drop 48 in CIE L*)
ITEM_COLOURS = {
    1: ((255, 190, 228), (214, 70, 156), (120, 18, 86)),    # pearl, magenta pink
    2: ((255, 248, 176), (255, 210, 44), (178, 116, 0)),    # star, sun yellow
    3: ((255, 204, 150), (244, 118, 30), (164, 54, 6)),     # shell, orange
    4: ((156, 204, 255), (40, 108, 232), (14, 38, 132)),    # drop, deep blue
    5: ((200, 252, 160), (96, 208, 64), (24, 104, 30)),     # leaf, fresh green
}
ITEM_SHAPES = {1: "pearl", 2: "star", 3: "shell", 4: "drop", 5: "leaf"}

# colour blocks 1..9 of the digit strips, each (light, mid, dark).  Blocks that stand for an
# item use that item's colours: item 3 -> 1, item 1 -> 2, item 5 -> 3, item 2 -> 4, item 4 -> 9.
NUMBER_COLOURS = {
    1: ITEM_COLOURS[3],
    2: ITEM_COLOURS[1],
    3: ITEM_COLOURS[5],
    4: ITEM_COLOURS[2],
    5: (TEAL_LIGHT, TEAL, TEAL_DARK),
    6: (CORAL_LIGHT, CORAL, CORAL_DARK),
    7: ((255, 255, 255), (226, 246, 255), (70, 120, 160)),
    8: (STONE_LIGHT, STONE, STONE_DARK),
    9: ITEM_COLOURS[4],
}

# the six power-up creatures of the match-3 bar, each (light, mid, dark), in the hues of the
# trapped creatures that charge them: the zapping eel, the stinging jellyfish, the inking
# octopus, the dynamite crab, the serving seahorse and the ninja pufferfish; their eyes and the
# shells they sit in
CREATURE_COLOURS = {
    "eel": ((238, 255, 164), (168, 218, 48), (64, 116, 16)),
    "jelly": ((214, 252, 255), (96, 212, 238), (18, 108, 158)),
    "octopus": ((224, 196, 255), (152, 98, 222), (68, 34, 128)),
    "crab": ((255, 176, 140), (238, 84, 52), (140, 30, 24)),
    "seahorse": ((206, 246, 168), (96, 190, 92), (28, 98, 52)),
    "puffer": ((255, 238, 156), (255, 182, 44), (168, 88, 10)),
}
EYE_IRIS = (40, 64, 120)
EYE_GLOW = (150, 250, 255)
SHELL_COLOURS = (SAND_LIGHT, SAND, SAND_DARK)

LIGHT_DIR = (-0.6, -0.8)   # light comes from the top left
SS = 4                      # default supersampling factor

# ---------------------------------------------------------------------------------------
# Fonts (Debian packages: fonts-dejavu-core, fonts-cantarell)
# ---------------------------------------------------------------------------------------

_FONT_FILES = {
    "display": ["/usr/share/fonts/opentype/cantarell/Cantarell-ExtraBold.otf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "display_bold": ["/usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "body": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
    "body_bold": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "body_condensed": ["/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    # letters drawn to fill even advances: narrow letters keep their feet and flags
    "even": ["/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"],
    "even_bold": ["/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"],
}
_font_cache = {}


def font_file(kind):
    for p in _FONT_FILES[kind]:
        if os.path.exists(p):
            return p
    raise FileNotFoundError("no font for %r: install fonts-dejavu-core and fonts-cantarell" % kind)


def font(kind, px):
    key = (kind, int(px))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_file(kind), int(px))
    return _font_cache[key]


_FALLBACK = {"display": "body_bold", "display_bold": "body_bold", "body": "body_bold",
             "body_bold": "body", "body_condensed": "body_bold", "even": "body", "even_bold": "body_bold"}
_has_cache = {}


def has_glyph(kind, ch):
    """True when the face of `kind` has its own glyph for ch (not the missing-glyph box)."""
    key = (kind, ch)
    if key not in _has_cache:
        f = font(kind, 40)

        def shape(c):
            img = Image.new("L", (80, 80), 0)
            ImageDraw.Draw(img).text((20, 60), c, font=f, fill=255, anchor="ls")
            return img.tobytes()
        _has_cache[key] = shape(ch) != shape("\uE0F7")
    return _has_cache[key]


def face_for(kind, ch):
    """kind, or the fallback face when kind lacks ch."""
    if has_glyph(kind, ch):
        return kind
    return _FALLBACK.get(kind, kind)


FONT_SOURCES = sorted({p for v in _FONT_FILES.values() for p in v})

# ---------------------------------------------------------------------------------------
# Layers
# ---------------------------------------------------------------------------------------


def rgb(c):
    return np.asarray(c[:3], dtype=np.float32) / 255.0


def new(w, h):
    return np.zeros((h, w, 4), np.float32)


def fill(mask, colour, alpha=1.0):
    """A layer of one colour (or an (h, w, 3) colour array in 0..1) with coverage mask."""
    h, w = mask.shape
    out = np.empty((h, w, 4), np.float32)
    if isinstance(colour, np.ndarray) and colour.ndim == 3:
        out[..., :3] = colour
    else:
        out[..., :3] = rgb(colour)
    out[..., 3] = np.clip(mask, 0, 1) * alpha
    return out


def over(dst, src, x=0, y=0, opacity=1.0):
    """Composites src over dst in place with src's top-left at (x, y); clipped."""
    H, W = dst.shape[:2]
    h, w = src.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, W), min(y + h, H)
    if x0 >= x1 or y0 >= y1:
        return dst
    s = src[y0 - y:y1 - y, x0 - x:x1 - x]
    d = dst[y0:y1, x0:x1]
    sa = s[..., 3:4] * opacity
    da = d[..., 3:4]
    oa = sa + da * (1 - sa)
    safe = np.where(oa > 1e-6, oa, 1)
    d[..., :3] = (s[..., :3] * sa + d[..., :3] * da * (1 - sa)) / safe
    d[..., 3:4] = oa
    return dst


def add_light(dst, src, x=0, y=0, amount=1.0):
    """Additive light: brightens dst's colour by src (alpha-weighted), keeps dst's alpha."""
    H, W = dst.shape[:2]
    h, w = src.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, W), min(y + h, H)
    if x0 >= x1 or y0 >= y1:
        return dst
    s = src[y0 - y:y1 - y, x0 - x:x1 - x]
    d = dst[y0:y1, x0:x1]
    d[..., :3] = np.minimum(d[..., :3] + s[..., :3] * s[..., 3:4] * amount, 1.0)
    return dst


def multiply_alpha(layer, mask):
    layer[..., 3] *= mask
    return layer


def to_image(layer):
    a = np.clip(layer, 0, 1)
    return Image.fromarray((a * 255 + 0.5).astype(np.uint8), "RGBA")


def from_image(img):
    return np.asarray(img.convert("RGBA"), dtype=np.float32) / 255.0


def _resize_channel(ch, size, resample=Image.LANCZOS):
    return np.asarray(Image.fromarray(ch.astype(np.float32), "F").resize(size, resample), np.float32)


def resize(layer, w, h, resample=Image.LANCZOS):
    """Resizes a layer with premultiplied alpha, so no dark fringes appear."""
    a = layer[..., 3]
    out = np.empty((h, w, 4), np.float32)
    na = _resize_channel(a, (w, h), resample)
    for c in range(3):
        out[..., c] = _resize_channel(layer[..., c] * a, (w, h), resample)
    na_c = np.clip(na, 0, 1)
    safe = np.where(na_c > 1e-4, na_c, 1)
    out[..., :3] = np.clip(out[..., :3] / safe[..., None], 0, 1)
    out[..., 3] = na_c
    out[na_c <= 1e-4, :3] = 0
    return out


def resize_mask(mask, w, h, resample=Image.LANCZOS):
    return np.clip(_resize_channel(mask, (w, h), resample), 0, 1)


def crop(layer, x, y, w, h):
    out = new(w, h)
    over(out, layer, -x, -y)
    return out


def bbox(mask, threshold=1.0 / 255):
    ys, xs = np.nonzero(mask > threshold)
    if len(xs) == 0:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1


# ---------------------------------------------------------------------------------------
# Supersampled canvas
# ---------------------------------------------------------------------------------------


class Canvas:
    """Draws in final-pixel coordinates at ss times the size; done() scales down (Lanczos)."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.layer = new(self.W, self.H)
        ys, xs = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        # coordinates of every sample in final pixels (pixel centres)
        self.x = (xs + 0.5) / ss
        self.y = (ys + 0.5) / ss

    # masks -----------------------------------------------------------------
    def cover(self, d):
        """Coverage from a signed distance in final pixels (negative inside)."""
        return np.clip(0.5 - d * self.ss, 0, 1)

    def sdf_round_rect(self, x0, y0, x1, y1, r):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hw, hh = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
        qx = np.abs(self.x - cx) - hw
        qy = np.abs(self.y - cy) - hh
        return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r

    def sdf_circle(self, cx, cy, r):
        return np.hypot(self.x - cx, self.y - cy) - r

    def sdf_ellipse(self, cx, cy, rx, ry):
        # good enough near the edge for drawing (not exact far away)
        k = np.hypot((self.x - cx) / rx, (self.y - cy) / ry)
        return (k - 1) * min(rx, ry)

    def round_rect(self, x0, y0, x1, y1, r):
        return self.cover(self.sdf_round_rect(x0, y0, x1, y1, r))

    def circle(self, cx, cy, r):
        return self.cover(self.sdf_circle(cx, cy, r))

    def ellipse(self, cx, cy, rx, ry):
        return self.cover(self.sdf_ellipse(cx, cy, rx, ry))

    def polygon(self, pts, width=None):
        """Polygon (or polyline with width) in final-pixel coordinates, drawn at ss x."""
        img = Image.new("L", (self.W, self.H), 0)
        d = ImageDraw.Draw(img)
        sp = [(x * self.ss, y * self.ss) for x, y in pts]
        if width is None:
            d.polygon(sp, fill=255)
        else:
            d.line(sp, fill=255, width=max(1, int(round(width * self.ss))), joint="curve")
            r = width * self.ss / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return np.asarray(img, np.float32) / 255.0

    def line(self, pts, width):
        return self.polygon(pts, width)

    def sketch(self):
        """Many shapes drawn into one mask at once (fast): see Sketch."""
        return Sketch(self)

    def text(self, s, fnt_kind, px, x, y, anchor="mm"):
        """Text mask; px is the font size in final pixels, (x, y) the anchor point."""
        img = Image.new("L", (self.W, self.H), 0)
        d = ImageDraw.Draw(img)
        d.text((x * self.ss, y * self.ss), s, font=font(fnt_kind, px * self.ss), fill=255, anchor=anchor)
        return np.asarray(img, np.float32) / 255.0

    # painting --------------------------------------------------------------
    def paint(self, mask, colour, alpha=1.0):
        over(self.layer, fill(mask, colour, alpha))

    def light(self, mask, colour, amount=1.0):
        add_light(self.layer, fill(mask, colour), amount=amount)

    def done(self):
        if self.ss == 1:
            return self.layer
        return resize(self.layer, self.w, self.h)


class Sketch:
    """Collects filled shapes in final-pixel coordinates into one supersampled mask."""

    def __init__(self, cv):
        self.ss = cv.ss
        self.img = Image.new("L", (cv.W, cv.H), 0)
        self.d = ImageDraw.Draw(self.img)

    def line(self, pts, width, value=255):
        sp = [(x * self.ss, y * self.ss) for x, y in pts]
        w = max(1, int(round(width * self.ss)))
        self.d.line(sp, fill=value, width=w, joint="curve")
        r = width * self.ss / 2
        for x, y in (sp[0], sp[-1]):
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=value)
        return self

    def circle(self, cx, cy, r, value=255):
        s = self.ss
        self.d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=value)
        return self

    def ellipse(self, cx, cy, rx, ry, value=255):
        s = self.ss
        self.d.ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=value)
        return self

    def polygon(self, pts, value=255):
        self.d.polygon([(x * self.ss, y * self.ss) for x, y in pts], fill=value)
        return self

    def mask(self):
        return np.asarray(self.img, np.float32) / 255.0


# ---------------------------------------------------------------------------------------
# Gradients, blur, morphology, shadows, glow
# ---------------------------------------------------------------------------------------


def lerp(a, b, t):
    a = np.asarray(a, np.float32)
    b = np.asarray(b, np.float32)
    t = np.asarray(t, np.float32)
    return a + (b - a) * t[..., None] if t.ndim else a + (b - a) * t


def gradient_stops(t, stops):
    """t array in 0..1 -> (.., 3) colour array in 0..1 from [(pos, rgb255), ...]."""
    t = np.clip(np.asarray(t, np.float32), 0, 1)
    out = np.zeros(t.shape + (3,), np.float32)
    pos = [p for p, _ in stops]
    cols = [rgb(c) for _, c in stops]
    for c in range(3):
        out[..., c] = np.interp(t, pos, [col[c] for col in cols])
    return out


def vgradient(canvas_or_shape, y0, y1, stops):
    """Colour array over a canvas (or an (h, w) shape) from y0 (top) to y1 (bottom)."""
    if isinstance(canvas_or_shape, Canvas):
        y = canvas_or_shape.y
    else:
        h, w = canvas_or_shape
        y = np.repeat((np.arange(h, dtype=np.float32) + 0.5)[:, None], w, 1)
    return gradient_stops((y - y0) / max(y1 - y0, 1e-6), stops)


def radial(canvas, cx, cy, r, stops):
    t = np.hypot(canvas.x - cx, canvas.y - cy) / r
    return gradient_stops(t, stops)


def blur_mask(mask, radius):
    if radius <= 0:
        return mask
    # Gaussian blur on 8-bit keeps it fast; precision is ample for soft shadows
    img8 = Image.fromarray((np.clip(mask, 0, 1) * 255 + 0.5).astype(np.uint8), "L")
    return np.asarray(img8.filter(ImageFilter.GaussianBlur(radius)), np.float32) / 255.0


def dilate(mask, r):
    """Grey dilation by an (octagonal) disc of radius r pixels."""
    if r <= 0:
        return mask
    img = Image.fromarray((np.clip(mask, 0, 1) * 255 + 0.5).astype(np.uint8), "L")
    n = int(round(r))
    for i in range(n):
        if i % 2 == 0:
            a = np.asarray(img)
            b = a.copy()
            b[1:] = np.maximum(b[1:], a[:-1])
            b[:-1] = np.maximum(b[:-1], a[1:])
            b[:, 1:] = np.maximum(b[:, 1:], a[:, :-1])
            b[:, :-1] = np.maximum(b[:, :-1], a[:, 1:])
            img = Image.fromarray(b, "L")
        else:
            img = img.filter(ImageFilter.MaxFilter(3))
    return np.asarray(img, np.float32) / 255.0


def erode(mask, r):
    return 1.0 - dilate(1.0 - mask, r)


def shift(mask, dx, dy):
    out = np.zeros_like(mask)
    h, w = mask.shape[:2]
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    if xs0 < xs1 and ys0 < ys1:
        out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = mask[ys0:ys1, xs0:xs1]
    return out


def drop_shadow(layer, dx=3, dy=4, blur=4, opacity=0.3, colour=SHADOW):
    """Returns a new layer: a soft shadow of layer's alpha, offset down-right, under layer."""
    a = shift(layer[..., 3], dx, dy)
    sh = fill(blur_mask(a, blur), colour, opacity)
    return over(sh, layer)


def glow_sprite(size, tint=(255, 255, 255), power=2.0, core=0.0):
    """White-to-transparent radial sprite (size x size), tinted in the picture."""
    c = (size - 1) / 2.0
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float32)
    r = np.hypot(xs - c, ys - c) / (size / 2.0)
    a = np.clip(1 - r, 0, 1) ** power
    if core > 0:
        a = np.maximum(a, np.clip(1 - r / core, 0, 1))
    col = np.empty((size, size, 3), np.float32)
    col[:] = rgb(tint)
    whiten = np.clip(1 - r * 2.5, 0, 1)[..., None]
    col = col + (1 - col) * whiten
    return np.dstack([col, a]).astype(np.float32)


# ---------------------------------------------------------------------------------------
# Noise and water
# ---------------------------------------------------------------------------------------


def value_noise(w, h, cell, seed, octaves=1, persistence=0.5):
    """Smooth value noise in 0..1: random values on a grid of `cell` pixels, bicubic between."""
    rng = np.random.default_rng(seed)
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        c = max(2, int(round(cell)))
        gw, gh = int(math.ceil(w / c)) + 3, int(math.ceil(h / c)) + 3
        grid = rng.random((gh, gw)).astype(np.float32)
        big = _resize_channel(grid, (gw * c, gh * c), Image.BICUBIC)
        out += big[c:c + h, c:c + w] * amp
        total += amp
        amp *= persistence
        cell = cell / 2
    return np.clip(out / total, 0, 1)


def caustics(w, h, seed, cell=48, sharpness=10.0):
    """Bright caustic net in 0..1: thin ridges where two noise fields cross 0.5."""
    n1 = value_noise(w, h, cell, seed, octaves=2)
    n2 = value_noise(w, h, cell * 0.7, seed + 1, octaves=2)
    ridge = np.exp(-np.abs(n1 - 0.5) * sharpness * 4) + np.exp(-np.abs(n2 - 0.5) * sharpness * 4)
    return np.clip(blur_mask(np.clip(ridge * 0.6, 0, 1), 1.2), 0, 1)


def water_backdrop(w, h, seed=7):
    """The game's water look: light turquoise top, deep blue below, caustics, vignette."""
    y = np.repeat((np.arange(h, dtype=np.float32) / max(h - 1, 1))[:, None], w, 1)
    col = gradient_stops(y, [(0, SHALLOW_WATER), (0.45, MID_WATER), (1, DEEP_WATER)])
    c = caustics(w, h, seed)[..., None] * (1 - y[..., None]) * 0.25
    col = np.clip(col + c, 0, 1)
    xs = np.repeat((np.arange(w, dtype=np.float32) / max(w - 1, 1) - 0.5)[None, :], h, 0)
    vig = 1 - 0.35 * np.clip((xs ** 2 + (y - 0.45) ** 2) * 2.2, 0, 1)
    col *= vig[..., None]
    return np.dstack([col, np.ones((h, w), np.float32)]).astype(np.float32)


# ---------------------------------------------------------------------------------------
# Panels
# ---------------------------------------------------------------------------------------


def panel(w, h, radius, top=PANEL_TOP, bottom=PANEL_BOTTOM, rim=PANEL_RIM, alpha=PANEL_ALPHA,
          rim_width=3.0, edge=PANEL_RIM_DARK, shadow=True, margin=None, ss=2, gloss=0.22):
    """A rounded sea-glass panel: dark edge, light rim, vertical body gradient, a soft gloss
    over the top and a highlight at the top left; optional soft drop shadow inside the margin.
    The body is (w - 2 margin) x (h - 2 margin) pixels, centred."""
    if margin is None:
        margin = 8 if shadow else 1
    cv = Canvas(w, h, ss)
    x0, y0, x1, y1 = margin, margin, w - margin, h - margin - (3 if shadow else 0)
    d = cv.sdf_round_rect(x0, y0, x1, y1, radius)
    body = cv.cover(d)
    if shadow:
        sh = blur_mask(np.clip(0.5 - (cv.sdf_round_rect(x0 + 2, y0 + 5, x1 + 2, y1 + 5, radius)) * ss, 0, 1), 5 * ss)
        cv.paint(sh, SHADOW, 0.35)
    colours = vgradient(cv, y0, y1, [(0, top), (1, bottom)])
    cv.paint(body, colours, alpha)
    # gloss: a lighter band over the upper part
    g = cv.cover(cv.sdf_ellipse((x0 + x1) / 2, y0 - (y1 - y0) * 0.55, (x1 - x0) * 0.75, (y1 - y0) * 0.85))
    cv.light(g * body * np.clip((cv.y - y0) / max(y1 - y0, 1) * -3 + 1.3, 0, 1), (255, 255, 255), gloss * 0.5)
    # rim: a light inner ring, brightest at the top left
    ring = np.clip(1 - np.abs(d + rim_width * 0.5 + 1.0) / (rim_width * 0.5), 0, 1) * body
    lightness = np.clip(0.55 - ((cv.x - x0) / (x1 - x0) * 0.5 + (cv.y - y0) / (y1 - y0) * 0.5) * 0.6, 0.1, 1)
    cv.paint(ring, rim, 0.35 + lightness)
    # dark outer edge
    edge_ring = np.clip(1 - np.abs(d + 0.6) / 1.0, 0, 1) * body
    cv.paint(edge_ring, edge, 0.9)
    # top-left highlight: a small bright streak inside the corner
    hl = cv.cover(cv.sdf_ellipse(x0 + radius * 1.1 + 10, y0 + rim_width + 5, min(60, (x1 - x0) * 0.18), 3.0))
    cv.light(hl * body, (255, 255, 255), 0.55)
    return cv.done()


# ---------------------------------------------------------------------------------------
# Text
# ---------------------------------------------------------------------------------------


def text_mask(s, kind, px, ss=SS, pad=None):
    """Mask of a text at ss x resolution, with the baseline origin; returns (mask, ox, oy)
    where (ox, oy) is the pen start on the baseline inside the mask (in mask pixels)."""
    f = font(kind, px * ss)
    l, t, r, b = f.getbbox(s, anchor="ls")
    if pad is None:
        pad = int(px * ss * 0.3) + 2
    w, h = r - l + 2 * pad, b - t + 2 * pad
    img = Image.new("L", (max(w, 1), max(h, 1)), 0)
    ImageDraw.Draw(img).text((pad - l, pad - t), s, font=f, fill=255, anchor="ls")
    return np.asarray(img, np.float32) / 255.0, pad - l, pad - t


def style_text_mask(m, ss, fill_top, fill_bottom, outline=INK, outline_px=2.0, shadow_px=(1.5, 2.0),
                    shadow_opacity=0.45, gloss=0.0, inner_light=0.0, out_size=None):
    """Builds a finished text layer from a supersampled mask m (at ss): gradient fill from the
    top of the ink to its bottom, an outline of outline_px final pixels, a soft shadow and an
    optional gloss band over the upper half.  Returns the layer scaled down by ss."""
    bb = bbox(m)
    H, W = m.shape
    if bb is None:
        return new(W // ss, H // ss)
    y0, y1 = bb[1], bb[3]
    layer = new(W, H)
    body = m
    if outline_px > 0:
        ol = dilate(m, outline_px * ss)
    else:
        ol = m
    if shadow_px is not None:
        sh = shift(ol, int(round(shadow_px[0] * ss)), int(round(shadow_px[1] * ss)))
        over(layer, fill(blur_mask(sh, ss * 0.8), SHADOW, shadow_opacity))
    if outline_px > 0:
        over(layer, fill(ol, outline))
    cols = vgradient((H, W), y0, y1, [(0, fill_top), (1, fill_bottom)])
    over(layer, fill(body, cols))
    if gloss > 0:
        ys = np.repeat((np.arange(H, dtype=np.float32))[:, None], W, 1)
        band = np.clip(1 - (ys - y0) / max((y1 - y0) * 0.48, 1), 0, 1) ** 0.6
        add_light(layer, fill(erode(body, ss * 0.8) * band, (255, 255, 255)), amount=gloss)
    if inner_light > 0:
        # a thin light line along the top-left edges of the body
        edge = np.clip(body - shift(body, int(ss * 1.2), int(ss * 1.5)), 0, 1)
        add_light(layer, fill(edge, (255, 255, 255)), amount=inner_light)
    if out_size is None:
        out_size = (W // ss, H // ss)
    return resize(layer, out_size[0], out_size[1])


def styled_text(s, kind, px, fill_top, fill_bottom, outline=INK, outline_px=2.0, shadow_px=(1.5, 2.0),
                shadow_opacity=0.45, gloss=0.0, inner_light=0.0, ss=SS, tracking=0.0):
    """A finished text layer (final resolution) and the baseline origin (ox, oy) inside it."""
    pad = int(px * ss * 0.35) + int((outline_px + 3) * ss)
    if tracking:
        m, ox, oy = _tracked_mask(s, kind, px, ss, pad, tracking)
    else:
        m, ox, oy = text_mask(s, kind, px, ss, pad)
    # make the mask a multiple of ss
    H, W = m.shape
    H2, W2 = -(-H // ss) * ss, -(-W // ss) * ss
    if (H2, W2) != (H, W):
        m2 = np.zeros((H2, W2), np.float32)
        m2[:H, :W] = m
        m = m2
    layer = style_text_mask(m, ss, fill_top, fill_bottom, outline, outline_px, shadow_px, shadow_opacity,
                            gloss, inner_light)
    return layer, ox / ss, oy / ss


def _tracked_mask(s, kind, px, ss, pad, tracking):
    f = font(kind, px * ss)
    widths = [f.getlength(ch) for ch in s]
    total = sum(widths) + tracking * ss * (len(s) - 1)
    l, t, r, b = f.getbbox(s, anchor="ls")
    w, h = int(total - l + 2 * pad + ss * 4), b - t + 2 * pad
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    x = pad - l
    for ch, cw in zip(s, widths):
        d.text((x, pad - t), ch, font=f, fill=255, anchor="ls")
        x += cw + tracking * ss
    return np.asarray(img, np.float32) / 255.0, pad - l, pad - t


def place_text(dst, layer_and_origin, x, y, anchor="centre"):
    """Composites a styled_text result so its ink is centred at (x, y) ('centre') or its
    baseline origin sits at (x, y) ('baseline')."""
    layer, ox, oy = layer_and_origin
    if anchor == "baseline":
        over(dst, layer, int(round(x - ox)), int(round(y - oy)))
    else:
        bb = bbox(layer[..., 3], 0.5)
        cx, cy = (bb[0] + bb[2]) / 2, (bb[1] + bb[3]) / 2
        over(dst, layer, int(round(x - cx)), int(round(y - cy)))
    return dst


# ---------------------------------------------------------------------------------------
# Item silhouettes (the five items differ in shape as well as colour)
# ---------------------------------------------------------------------------------------


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def item_mask(cv, kind, cx, cy, r):
    """Coverage of item silhouette `kind` (1..5) centred at (cx, cy), radius about r."""
    shape = ITEM_SHAPES[kind]
    if shape == "pearl":
        return cv.circle(cx, cy, r * 0.86)
    if shape == "star":
        m = cv.polygon(star_points(cx, cy + r * 0.06, r * 1.02, r * 0.5))
        return np.clip(dilate(m, cv.ss * r * 0.06) if r > 6 else m, 0, 1)
    if shape == "drop":
        d1 = cv.sdf_circle(cx, cy + r * 0.3, r * 0.64)
        # a pointed top: the circle merged with a cone toward (cx, cy - r)
        tip = (cx, cy - r * 0.98)
        cone = cv.polygon([tip, (cx - r * 0.6, cy + r * 0.12), (cx + r * 0.6, cy + r * 0.12)])
        return np.maximum(cv.cover(d1), cone)
    if shape == "shell":
        # scallop: a fan with a wavy rim over a small hinge
        hx, hy = cx, cy + r * 0.72
        pts = []
        for i in range(81):
            t = i / 80.0
            a = math.radians(198 + 144 * t)
            rr = r * 1.42 * (1 - 0.06 * abs(math.sin(t * math.pi * 7)))
            pts.append((hx + rr * math.cos(a) * 0.78, hy + rr * math.sin(a)))
        fan = cv.polygon(pts + [(hx + r * 0.16, hy), (hx - r * 0.16, hy)])
        ears = cv.polygon([(hx - r * 0.46, hy - r * 0.2), (hx + r * 0.46, hy - r * 0.2),
                           (hx + r * 0.3, hy + r * 0.14), (hx - r * 0.3, hy + r * 0.14)])
        return np.clip(np.maximum(fan, ears), 0, 1)
    if shape == "leaf":
        # a pointed oval leaning to the right, with a short stem at its lower tip
        xr, yr = _leaf_frame(cv, cx, cy)
        R, off, L = _leaf_dims(r)
        d = np.maximum(np.hypot(xr, yr - off) - R, np.hypot(xr, yr + off) - R)
        body = cv.cover(d)
        (tx, ty), (ex, ey) = _leaf_tips(cx, cy, r)
        stem = cv.line([(tx, ty), (tx - (ex - tx) * 0.22, ty - (ey - ty) * 0.22)], max(1.0, r * 0.16))
        return np.clip(np.maximum(body, stem), 0, 1)
    raise ValueError(kind)


_LEAF_ANGLE = math.radians(40)


def _leaf_frame(cv, cx, cy):
    c, s = math.cos(_LEAF_ANGLE), math.sin(_LEAF_ANGLE)
    dx, dy = cv.x - cx, cv.y - cy
    return dx * c + dy * s, -dx * s + dy * c


def _leaf_dims(r):
    r = r * 0.88
    R = r * 1.15
    off = R - r * 0.5
    return R, off, math.sqrt(R * R - off * off)


def _leaf_tips(cx, cy, r):
    """(lower-left tip, upper-right tip) of the leaf in picture coordinates."""
    _, _, L = _leaf_dims(r)
    c, s = math.cos(_LEAF_ANGLE), math.sin(_LEAF_ANGLE)
    # picture point of frame point (xr, 0): dx = xr c, dy = xr s... solve the inverse rotation
    p1 = (cx - L * c, cy - L * s)
    p2 = (cx + L * c, cy + L * s)
    return (p1, p2) if p1[1] > p2[1] else (p2, p1)


def item_sprite(kind, size, ss=SS, shadow=True):
    """A finished glossy item picture (size x size): body gradient light->mid->dark from the
    top left, a darker rim of the same hue, a highlight at the top left, a faint shadow."""
    light, mid, dark = ITEM_COLOURS[kind]
    cv = Canvas(size, size, ss)
    c = size / 2.0
    r = size * 0.40
    m = item_mask(cv, kind, c - size * 0.02, c - size * 0.02, r)
    if shadow:
        sh = blur_mask(shift(m, int(size * 0.05 * ss), int(size * 0.07 * ss)), size * 0.04 * ss)
        cv.paint(sh, SHADOW, 0.3)
    t = np.clip(((cv.x - (c - r)) * 0.55 + (cv.y - (c - r)) * 0.8) / (2 * r * 1.2), 0, 1)
    cols = gradient_stops(t, [(0, light), (0.45, mid), (1, dark)])
    cv.paint(m, cols)
    rim = np.clip(m - erode(m, size * 0.05 * ss), 0, 1)
    cv.paint(rim, dark, 0.85)
    ix, iy = c - size * 0.02, c - size * 0.02
    shape = ITEM_SHAPES[kind]
    if shape == "shell":
        hx, hy = ix, iy + r * 0.72
        for i in range(6):
            a = math.radians(213 + i * 22.8)
            rib = cv.line([(hx, hy - r * 0.1), (hx + math.cos(a) * r * 1.2 * 0.78, hy + math.sin(a) * r * 1.2)],
                          max(0.8, r * 0.07))
            cv.paint(rib * m, dark, 0.45)
    elif shape == "leaf":
        (tx, ty), (ex, ey) = _leaf_tips(ix, iy, r)
        vein = cv.line([(tx + (ex - tx) * 0.1, ty + (ey - ty) * 0.1), (tx + (ex - tx) * 0.85, ty + (ey - ty) * 0.85)],
                       max(0.8, r * 0.07))
        cv.paint(vein * m, light, 0.7)
    elif shape == "star":
        inner = cv.polygon(star_points(ix, iy + r * 0.06, r * 0.55, r * 0.27))
        cv.light(blur_mask(inner, ss * r * 0.12) * m, light, 0.35)
    hl = cv.cover(cv.sdf_ellipse(c - r * 0.38, c - r * 0.42, r * 0.28, r * 0.17)) * m
    cv.light(hl, (255, 255, 255), 0.8)
    return cv.done()
