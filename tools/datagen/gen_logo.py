"""The title logo (three layers), the game's pointer and the window icon.

Logo layers, all drawn centred by the game and settling at scale 1 with a slight wobble:
  data/ui/logo.png   top:    the word "Coralvane" on an arch, at (centre x, 130)
  data/ui/logo2.png  middle: a reef crest of coral and kelp under the word, at (centre x, 250)
  data/ui/logo3.png  front:  a pearl medallion with a golden "2", at (centre x - 5, 270);
                     it drops in from three times its size, flashes and turns a little.
The widest layer is 500 pixels, so the logo fits the 640-pixel mode even when it swells.
data/ui/cursor.png (the game asks for data\\UI\\cursor.png; its file layer ignores case):
  32 x 32 pointer whose tip is the top-left pixel.
icon32.ico (beside data/): 32 x 32, one PNG entry.
icons/coralvane2-N.png (beside data/, N = 48, 64, 128, 256): the desktop icon, N x N, the medallion
  with its gold ring; the build installs them into the hicolor icon theme.
"""
import math

import numpy as np

import common
import style as S

SOURCES = list(S.FONT_SOURCES)   # the installed font files


# ------------------------------------------------------------------------------ top: word
def word_layer():
    word = "Coralvane"
    px = 98
    ss = 2
    W, H = 500, 170
    cv = S.Canvas(W, H, ss)
    # letters along an arch: centre raised, ends lower, each turned to the arch's tangent
    f = S.font("display", px * ss)
    advs = [f.getlength(ch) / ss for ch in word]
    track = -1.0
    total = sum(advs) + track * (len(word) - 1)
    R = 900.0                       # arch radius in pixels
    cx, base_y = W / 2, 128.0       # baseline at the arch top
    masks = np.zeros((cv.H, cv.W), np.float32)
    x = -total / 2
    from PIL import Image, ImageDraw
    for ch, a in zip(word, advs):
        mid = x + a / 2
        ang = mid / R                # radians along the arch
        px_c = cx + R * math.sin(ang)
        py_c = base_y + R * (1 - math.cos(ang))
        glyph = Image.new("L", (int(px * ss * 1.6), int(px * ss * 1.6)), 0)
        g = ImageDraw.Draw(glyph)
        gw, gh = glyph.size
        g.text((gw / 2, gh * 0.62), ch, font=f, fill=255, anchor="ms")
        glyph = glyph.rotate(-math.degrees(ang), resample=Image.BICUBIC, center=(gw / 2, gh * 0.62))
        gx = int(round(px_c * ss - gw / 2))
        gy = int(round(py_c * ss - gh * 0.62))
        tile = np.zeros((cv.H, cv.W), np.float32)
        arr = np.asarray(glyph, np.float32) / 255.0
        y0, x0 = max(gy, 0), max(gx, 0)
        y1, x1 = min(gy + gh, cv.H), min(gx + gw, cv.W)
        tile[y0:y1, x0:x1] = arr[y0 - gy:y1 - gy, x0 - gx:x1 - gx]
        masks = np.maximum(masks, tile)
        x += a + track
    bb = S.bbox(masks)
    layer = S.new(cv.W, cv.H)
    outer = S.dilate(masks, 7 * ss)
    ink = S.dilate(masks, 4.5 * ss)
    S.over(layer, S.fill(S.blur_mask(S.shift(outer, 3 * ss, 5 * ss), 3 * ss), S.SHADOW, 0.45))
    S.over(layer, S.fill(outer, S.SURFACE))
    S.over(layer, S.fill(ink, S.INK))
    y0, y1 = bb[1], bb[3]
    cols = S.vgradient((cv.H, cv.W), y0, y1, [(0, (255, 214, 196)), (0.35, S.CORAL_LIGHT), (0.62, S.CORAL),
                                               (1, S.CORAL_DARK)])
    S.over(layer, S.fill(masks, cols))
    # gloss over the upper half of every letter
    ys = np.repeat(np.arange(cv.H, dtype=np.float32)[:, None], cv.W, 1)
    band = np.clip(1 - (ys - y0) / ((y1 - y0) * 0.5), 0, 1) ** 0.5
    S.add_light(layer, S.fill(S.erode(masks, 2.5 * ss) * band, (255, 255, 255)), amount=0.45)
    edge = np.clip(masks - S.shift(masks, int(2 * ss), int(3 * ss)), 0, 1)
    S.add_light(layer, S.fill(edge, (255, 255, 255)), amount=0.5)
    out = S.resize(layer, W, H)
    # a few bubbles rising from the word's ends
    for bx, by, r in ((20, 60, 7), (10, 36, 4.5), (28, 22, 3), (478, 64, 6), (490, 42, 4), (470, 26, 2.5)):
        S.over(out, bubble(r), int(bx - r - 2), int(by - r - 2))
    return out


def bubble(r):
    n = int(math.ceil(r * 2 + 4))
    cv = S.Canvas(n, n, 4)
    c = n / 2
    d = cv.sdf_circle(c, c, r)
    body = cv.cover(d)
    cv.paint(body, S.TEAL_LIGHT, 0.22)
    ring = np.clip(1 - np.abs(d + 0.7) / 0.9, 0, 1)
    cv.paint(ring, (255, 255, 255), 0.85)
    cv.paint(cv.ellipse(c - r * 0.38, c - r * 0.4, r * 0.28, r * 0.18), (255, 255, 255), 0.95)
    return cv.done()


# ------------------------------------------------------------------------------ middle: reef
def reef_layer():
    W, H = 500, 140
    ss = 2
    cv = S.Canvas(W, H, ss)
    rng = np.random.default_rng(31)
    # a sand bank as the base: a low dome with a softly rounded underside
    def top(x):
        t = min(max((x - 14) / (W - 28), 0), 1)
        return H - 16 - 30 * math.sin(math.pi * t) ** 0.7

    pts = [(14 + (W - 28) * i / 60, top(14 + (W - 28) * i / 60)) for i in range(61)]
    pts += [(W - 14 - (W - 28) * i / 60, H - 6 - 7 * (1 - math.sin(math.pi * i / 60))) for i in range(61)]
    mound = S.dilate(cv.polygon(pts), 3 * ss)
    sh = S.blur_mask(S.shift(mound, 3 * ss, 5 * ss), 4 * ss)
    cv.paint(sh, S.SHADOW, 0.35)

    def branch(x0, y0, length, ang, width, depth, sk):
        if depth == 0 or length < 4:
            return
        x1 = x0 + math.cos(math.radians(ang)) * length
        y1 = y0 - math.sin(math.radians(ang)) * length
        sk.line([(x0, y0), (x1, y1)], width)
        for da in (-28, 24):
            branch(x1, y1, length * (0.66 + rng.random() * 0.12), ang + da + rng.uniform(-8, 8),
                   width * 0.75, depth - 1, sk)
        sk.circle(x1, y1, width * 0.62)

    def coral(x, y, size, colours, depth=4):
        sk = cv.sketch()
        branch(x, y, size, 90 + rng.uniform(-10, 10), size * 0.28, depth, sk)
        m = sk.mask()
        light, mid, dark = colours
        ol = S.dilate(m, 2.2 * ss)
        cv.paint(ol, S.INK, 0.95)
        cols = S.vgradient(cv, y - size * 2.2, y, [(0, light), (0.5, mid), (1, dark)])
        cv.paint(m, cols)
        edge = np.clip(m - S.shift(m, int(1.5 * ss), int(2 * ss)), 0, 1)
        cv.light(edge, (255, 255, 255), 0.45)

    def kelp(x, y, height, sway, colours):
        light, mid, dark = colours
        pts = []
        for i in range(25):
            t = i / 24
            pts.append((x + math.sin(t * math.pi * 1.6 + sway) * 7 * t, y - height * t))
        sk = cv.sketch()
        for i in range(len(pts) - 1):
            sk.line([pts[i], pts[i + 1]], 9 * (1 - i / 24) + 2.5)
        # leaves
        for i in range(4, 22, 5):
            px_, py_ = pts[i]
            side = 1 if (i // 5) % 2 else -1
            sk.ellipse(px_ + side * 7, py_ - 3, 7, 3.4)
        m = sk.mask()
        cv.paint(S.dilate(m, 2.0 * ss), S.INK, 0.95)
        cv.paint(m, S.vgradient(cv, y - height, y, [(0, light), (1, dark)]))
        cv.light(np.clip(m - S.shift(m, int(1.5 * ss), int(2 * ss)), 0, 1), (255, 255, 255), 0.35)

    pink = S.ITEM_COLOURS[1]
    coralc = (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK)
    kelp(78, top(78) + 8, 96, 0.2, (S.KELP_LIGHT, S.KELP, S.KELP_DARK))
    kelp(424, top(424) + 8, 92, 1.6, (S.KELP_LIGHT, S.KELP, S.KELP_DARK))
    coral(120, top(120) + 8, 36, coralc)
    coral(384, top(384) + 8, 35, pink)
    coral(168, top(168) + 8, 27, (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK), 3)
    coral(336, top(336) + 8, 28, (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK), 3)
    coral(40, top(40) + 8, 22, pink, 3)
    coral(462, top(462) + 8, 23, coralc, 3)
    # the sand mound in front
    ol = S.dilate(mound, 2.2 * ss)
    cv.paint(ol, S.INK, 0.95)
    cv.paint(mound, S.vgradient(cv, H - 50, H - 4, [(0, S.SAND_LIGHT), (0.7, S.SAND), (1, S.SAND_DARK)]))
    speck = (S.value_noise(cv.W, cv.H, 3 * ss, 5) > 0.72).astype(np.float32) * mound
    cv.paint(speck, S.SAND_DARK, 0.35)
    cv.light(np.clip(mound - S.shift(mound, 0, int(2.5 * ss)), 0, 1), (255, 255, 255), 0.5)
    # two shells and a starfish on the sand
    out = cv.done()
    S.over(out, S.item_sprite(3, 30), 124, int(top(139)) - 8)
    S.over(out, S.item_sprite(2, 28), 348, int(top(362)) - 6)
    S.over(out, S.item_sprite(1, 18), 318, int(top(327)) + 2)
    return out


# ------------------------------------------------------------------------------ front: "2"
def medallion(size, digit_px, ss=4, ring=True):
    cv = S.Canvas(size, size, ss)
    c = size / 2
    r = size * 0.42
    sh = S.blur_mask(S.shift(cv.circle(c, c, r + 2), int(size * 0.02 * ss), int(size * 0.035 * ss)), size * 0.025 * ss)
    cv.paint(sh, S.SHADOW, 0.4)
    # pearl body: lilac-white with a teal sheen toward the bottom
    d = cv.sdf_circle(c, c, r)
    body = cv.cover(d)
    t = np.clip(np.hypot(cv.x - (c - r * 0.35), cv.y - (c - r * 0.45)) / (r * 1.7), 0, 1)
    cols = S.gradient_stops(t, [(0, (255, 255, 255)), (0.35, (214, 244, 248)), (0.75, S.TEAL_LIGHT), (1, S.TEAL)])
    cv.paint(cv.cover(d - size * 0.02), S.INK)
    cv.paint(body, cols)
    if ring:
        rim = np.clip(1 - np.abs(d + size * 0.035) / (size * 0.018), 0, 1)
        cv.paint(rim, S.GOLD, 0.9)
    # the digit
    m = cv.text("2", "display", digit_px, c + size * 0.01, c + size * 0.02, anchor="mm")
    inkm = S.dilate(m, max(1.0, size * 0.028) * ss)
    cv.paint(S.blur_mask(S.shift(inkm, int(size * 0.012 * ss), int(size * 0.02 * ss)), size * 0.01 * ss), S.SHADOW, 0.5)
    cv.paint(inkm, S.INK)
    bb = S.bbox(m)
    y0, y1 = bb[1] / ss, bb[3] / ss
    cv.paint(m, S.vgradient(cv, y0, y1, [(0, S.GOLD_LIGHT), (0.5, S.GOLD), (1, S.GOLD_DARK)]))
    band = np.clip(1 - (cv.y - y0) / ((y1 - y0) * 0.5), 0, 1) ** 0.6
    cv.light(S.erode(m, max(1.0, size * 0.012) * ss) * band, (255, 255, 255), 0.5)
    # pearl highlight at the top left
    hl = cv.ellipse(c - r * 0.45, c - r * 0.55, r * 0.3, r * 0.16)
    cv.light(hl * body, (255, 255, 255), 0.9)
    return cv.done()


def front_layer():
    return medallion(176, 118, ss=3)


# ------------------------------------------------------------------------------ pointer
def cursor():
    ss = 6
    cv = S.Canvas(32, 32, ss)
    t = 1.6
    k = 1.1
    pts = [(t, t)] + [(t + (x - t) * k, t + (y - t) * k) for x, y in
                      ((t, 23.0), (6.6, 18.4), (10.2, 26.6), (14.2, 24.8), (10.8, 16.9), (17.6, 16.6))]
    m = cv.polygon(pts)
    m = S.dilate(m, 0.6 * ss)                        # slightly rounded corners
    sh = S.blur_mask(S.shift(m, int(1.6 * ss), int(2.2 * ss)), 1.0 * ss)
    cv.paint(sh, S.SHADOW, 0.35)
    ol = S.dilate(m, 1.5 * ss)
    cv.paint(ol, S.INK)
    cols = S.vgradient(cv, 0, 26, [(0, (255, 236, 226)), (0.45, S.CORAL_LIGHT), (1, S.CORAL)])
    cv.paint(m, cols)
    edge = np.clip(m - S.shift(m, int(1.4 * ss), int(1.0 * ss)), 0, 1)
    cv.light(edge, (255, 255, 255), 0.7)
    out = cv.done()
    # the hot spot must be solid
    out[0, 0, :3] = S.rgb(S.INK)
    out[0, 0, 3] = 1.0
    return out


def icon():
    return medallion(32, 24, ss=8, ring=False)


DESKTOP_ICON_SIZES = (48, 64, 128, 256)


def desktop_icon(size):
    return medallion(size, size * 2 // 3, ss=max(2, 512 // size), ring=True)


def generate(ctx):
    ctx.save_png("data/ui/logo.png", S.to_image(word_layer()))
    ctx.save_png("data/ui/logo2.png", S.to_image(reef_layer()))
    ctx.save_png("data/ui/logo3.png", S.to_image(front_layer()))
    ctx.save_png("data/ui/cursor.png", S.to_image(cursor()))
    ctx.write_bytes("icon32.ico", common.ico_bytes(S.to_image(icon())))
    for size in DESKTOP_ICON_SIZES:
        ctx.save_png("icons/coralvane2-%d.png" % size, S.to_image(desktop_icon(size)))
