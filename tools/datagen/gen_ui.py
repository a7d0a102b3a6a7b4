"""Static interface pictures, drawn as one set: sea-glass panels, candy buttons with a raised
face, HUD bars (left halves: the game draws each again mirrored), counter fields, the pick
masks, the options parts and the help pictures.

Sizes follow where the game draws them (all centred unless a handle is given):
  popup panels carry a golden scallop on the top rim: 16 extra rows above and below
  popupsmall 440x340   title at -119, buttons at +-82, +120; pause overlay draws it at 0.9
  popupmedium 600x640  drawn at 0.83 x 0.82; title at -240, close buttons at +170
  popupbig 820x580     help: title at -240, boards at +-260, buttons at +228
  tooltip 440x240      HUD help and scene panels: title -95, text 380 wide, OK at +83
  textfield 340x72     HUD title plate at (cx, 35), between the second and third counter
  field1024/1280/1366  (2w + 20) x 48 for w = 51/71/82; the box is in rows 2..30, so its
                       middle lies at y 25 where the font-6 label and value sit (y 20)
  ui-up-*  512/640/684 x 96, handle (512/640/684, 80): the left half of the top band (its
                       right edge is the screen's middle), lower in the middle under the plate
  ui-down-*, game-ui-down-* 512/640/684 x 80, handle (512/640/684, 0): bottom bands; the
                       match-3 one has a raised cradle in the middle for the play-mode buttons.
                       At 1366 the half is 684 wide so the mirrored copy meets it without a gap.
  buttons: faces sit a few pixels above the picture's centre over a darker base, as the
                       labels are drawn above the button's y (font 1 at -17, font 3 at -18)
  coll 3x3 and coll2 12x12 (top-left handles), coll3 12x12 disc (centred)
  black 200x200 dimming tile at 55 % opacity
"""
import math

import numpy as np

import common
import style as S

SOURCES = []


# ------------------------------------------------------------------------------ shading
def shade(cv, m, y0, y1, top, bottom, rim=S.PANEL_RIM, edge=S.PANEL_RIM_DARK, alpha=1.0, rim_px=2.0,
          gloss=0.18, highlight=True, shadow=(2, 4, 4, 0.35), caustic=0.0, seed=1):
    """Paints a glassy shape from its mask m into cv: shadow, body gradient, gloss over the
    top, a light rim brightest at the top left, a dark outer edge, a top-left highlight."""
    ss = cv.ss
    if shadow:
        dx, dy, blur, op = shadow
        cv.paint(S.blur_mask(S.shift(m, int(dx * ss), int(dy * ss)), blur * ss), S.SHADOW, op)
    cols = S.vgradient(cv, y0, y1, [(0, top), (1, bottom)])
    cv.paint(m, cols, alpha)
    if caustic > 0:
        c = S.caustics(cv.W, cv.H, seed, cell=36 * ss)
        cv.light(c * m * np.clip(1.2 - (cv.y - y0) / max(y1 - y0, 1), 0, 1), (255, 255, 255), caustic)
    inner = S.erode(m, rim_px * ss)
    if gloss > 0:
        band = np.clip(1 - (cv.y - y0) / max((y1 - y0) * 0.45, 1), 0, 1) ** 0.8
        cv.light(S.erode(inner, ss) * band, (255, 255, 255), gloss)
    ring = np.clip(m - inner, 0, 1)
    xs = (cv.x - cv.x.min()) / max(cv.x.max() - cv.x.min(), 1)
    ys = (cv.y - y0) / max(y1 - y0, 1)
    lit = np.clip(1.0 - 0.55 * xs - 0.6 * ys, 0.25, 1.0)
    cv.paint(ring * lit, rim, 0.9)
    outer = np.clip(m - S.erode(m, 0.9 * ss), 0, 1)
    cv.paint(outer, edge, 0.95)
    if highlight:
        bb = S.bbox(inner)
        if bb:
            x0, yy0 = bb[0] / ss, bb[1] / ss
            wdt = (bb[2] - bb[0]) / ss
            hl = cv.ellipse(x0 + min(wdt * 0.12, 30) + 8, yy0 + 3.5, min(wdt * 0.1, 26), 1.8)
            cv.light(S.blur_mask(hl, cv.ss) * inner, (255, 255, 255), 0.45)


def face_colours(kind):
    return {
        "coral": (S.CORAL_LIGHT, S.CORAL, S.CORAL_DARK),
        "teal": (S.TEAL_LIGHT, S.TEAL, S.TEAL_DARK),
        "gold": (S.GOLD_LIGHT, S.GOLD, S.GOLD_DARK),
        "blue": ((120, 200, 240), (40, 130, 196), (12, 60, 120)),
    }[kind]


def candy(w, h, kind, radius=None, depth=6, margin=2, shadow_px=5, ss=4, side=None):
    """A raised button: a light-to-mid face over a base `depth` pixels deep, a soft shadow.
    The face spans rows margin .. h - depth - shadow_px and columns side .. w - side (side:
    margin unless given)."""
    light, mid, dark = face_colours(kind)
    cv = S.Canvas(w, h, ss)
    side = margin if side is None else side
    fx0, fy0, fx1 = side, margin, w - side
    fy1 = h - depth - shadow_px
    if radius is None:
        radius = (fy1 - fy0) / 2
    base = cv.round_rect(fx0, fy0 + depth, fx1, fy1 + depth, radius)
    cv.paint(S.blur_mask(S.shift(base, int(1 * ss), int(3 * ss)), 2.5 * ss), S.SHADOW, 0.45)
    cv.paint(base, S.vgradient(cv, fy0 + depth, fy1 + depth, [(0, dark), (1, tuple(int(v * 0.7) for v in dark))]))
    cv.paint(np.clip(base - S.erode(base, 0.9 * ss), 0, 1), S.INK, 0.9)
    face = cv.round_rect(fx0, fy0, fx1, fy1, radius)
    cv.paint(np.clip(S.dilate(face, 0.9 * ss) - face, 0, 1), S.INK, 0.9)
    cols = S.vgradient(cv, fy0, fy1, [(0, light), (0.5, mid), (1, tuple(int(a * 0.8 + b * 0.2) for a, b in zip(mid, dark)))])
    cv.paint(face, cols)
    inner = S.erode(face, 1.6 * ss)
    band = np.clip(1 - (cv.y - fy0) / ((fy1 - fy0) * 0.5), 0, 1) ** 0.7
    gl = cv.round_rect(fx0 + 4, fy0 + 2, fx1 - 4, fy0 + (fy1 - fy0) * 0.52, max(radius - 3, 2))
    cv.light(gl * band * inner, (255, 255, 255), 0.38)
    ring = np.clip(face - inner, 0, 1)
    cv.paint(ring * np.clip(1.1 - (cv.y - fy0) / (fy1 - fy0) * 1.4, 0, 1), (255, 255, 255), 0.55)
    hl = cv.ellipse(fx0 + radius * 0.9 + 3, fy0 + 4.5, min(14, (fx1 - fx0) * 0.12), 2.0)
    cv.light(hl * face, (255, 255, 255), 0.8)
    return cv.done(), (fy0 + fy1) / 2


# ------------------------------------------------------------------------------ panels
def popup_panel(w, h, radius=30, emblem=True):
    """Sea-glass popup panel of w x h pixels; with the emblem a golden scallop sits on the top
    rim (the picture then has 16 more rows at the top and at the bottom, so its middle stays
    the panel's middle)."""
    extra = 16 if emblem else 0
    cv = S.Canvas(w, h + 2 * extra, 2)
    m = 8
    x0, y0, x1, y1 = m, m + extra, w - m, h - m - 4 + extra
    body = cv.round_rect(x0, y0, x1, y1, radius)
    shade(cv, body, y0, y1, S.PANEL_TOP, S.PANEL_BOTTOM, alpha=S.PANEL_ALPHA, rim_px=3.0, gloss=0.12,
          shadow=(3, 5, 6, 0.4), caustic=0.10, seed=w + h)
    # a second, thin inner line (sea-glass bevel)
    inset = cv.round_rect(x0 + 9, y0 + 9, x1 - 9, y1 - 9, max(radius - 9, 4))
    line = np.clip(inset - S.erode(inset, 1.0 * cv.ss), 0, 1)
    cv.paint(line, S.PANEL_RIM, 0.22)
    if emblem:
        scallop(cv, w / 2, y0 - 3, 17)
    # bubbles in two corners
    out = cv.done()
    for bx, by, r in ((x0 + 22, y1 - 30, 6), (x0 + 36, y1 - 20, 3.5), (x1 - 26, y0 + 30, 5), (x1 - 40, y0 + 20, 3)):
        S.over(out, bubble(r), int(bx - r - 2), int(by - r - 2))
    return out


def scallop(cv, cx, cy, r):
    """A golden scallop emblem centred at (cx, cy)."""
    ss = cv.ss
    m = S.item_mask(cv, 3, cx, cy - r * 0.1, r)
    cv.paint(S.blur_mask(S.shift(m, 2 * ss, 4 * ss), 3 * ss), S.SHADOW, 0.45)
    cv.paint(S.dilate(m, 1.6 * ss), S.INK)
    cv.paint(m, S.vgradient(cv, cy - r, cy + r * 0.7, [(0, S.GOLD_LIGHT), (0.55, S.GOLD), (1, S.GOLD_DARK)]))
    hx, hy = cx, cy - r * 0.1 + r * 0.72
    sk = cv.sketch()
    for i in range(6):
        a = math.radians(213 + i * 22.8)
        sk.line([(hx, hy - r * 0.1), (hx + math.cos(a) * r * 1.2 * 0.78, hy + math.sin(a) * r * 1.2)], max(0.8, r * 0.06))
    cv.paint(sk.mask() * m, S.GOLD_DARK, 0.6)
    cv.light(cv.ellipse(cx - r * 0.35, cy - r * 0.55, r * 0.22, r * 0.1) * m, (255, 255, 255), 0.8)


def bubble(r):
    n = int(math.ceil(r * 2 + 4))
    cv = S.Canvas(n, n, 4)
    c = n / 2
    d = cv.sdf_circle(c, c, r)
    cv.paint(cv.cover(d), S.TEAL_LIGHT, 0.18)
    cv.paint(np.clip(1 - np.abs(d + 0.7) / 0.9, 0, 1), (255, 255, 255), 0.7)
    cv.paint(cv.ellipse(c - r * 0.38, c - r * 0.4, r * 0.28, r * 0.18), (255, 255, 255), 0.9)
    return cv.done()


def textfield():
    w, h = 340, 72
    cv = S.Canvas(w, h, 4)
    body = cv.round_rect(4, 2, w - 4, h - 6, 20)
    shade(cv, body, 2, h - 6, (44, 124, 160), (16, 62, 104), alpha=0.97, rim_px=2.5, gloss=0.16,
          shadow=(2, 3, 3, 0.4))
    # gold trim along the top edge
    trim = np.clip(cv.round_rect(10, 5, w - 10, 9, 2), 0, 1)
    cv.paint(trim, S.GOLD, 0.35)
    return cv.done()


def tooltip():
    return popup_panel(440, 240, 26, emblem=False)


def black():
    out = S.new(200, 200)
    out[..., :3] = S.rgb(S.DIM)
    out[..., 3] = 0.55
    return out


# ------------------------------------------------------------------------------ HUD
WIDTHS = {1024: 51, 1280: 71, 1366: 82}


def field(w):
    W, H = 2 * w + 20, 48
    cv = S.Canvas(W, H, 4)
    x0, y0, x1, y1 = 2, 2, W - 2, 30
    well = cv.round_rect(x0, y0, x1, y1, 12)
    # light lip below (the rim catching the light), then the sunken well
    lip = cv.round_rect(x0, y0 + 1.5, x1, y1 + 1.5, 12)
    cv.paint(lip, S.PANEL_RIM, 0.55)
    cv.paint(well, S.vgradient(cv, y0, y1, [(0, (2, 20, 40)), (1, S.WELL)]), 0.92)
    inner_sh = np.clip(well - S.shift(S.erode(well, 1.5 * cv.ss), 0, int(2 * cv.ss)), 0, 1)
    cv.paint(inner_sh, (0, 0, 0), 0.35)
    cv.paint(np.clip(well - S.erode(well, 0.8 * cv.ss), 0, 1), S.INK, 0.9)
    return cv.done()


def band_mask(cv, edge_y, top=True):
    """Mask of a band from the top (or bottom) of the canvas to edge_y(x) (final pixels)."""
    xs = np.arange(cv.W, dtype=np.float32) / cv.ss
    e = np.array([edge_y(x) for x in xs], np.float32)[None, :]
    if top:
        d = cv.y - e
    else:
        d = e - cv.y
    return np.clip(0.5 - d * cv.ss, 0, 1)


def ui_up(screen_w):
    half = HALF[screen_w]
    W, H = half, 96
    cv = S.Canvas(W, H, 2)
    plate = 190.0          # half width of the dip under the title plate, from the right edge

    def edge(x):
        base = 60.0 + 2.5 * math.sin(x / 37.0)
        d = (W - x) - plate
        dip = 18.0 / (1 + math.exp(d / 10.0))
        return base + dip
    m = band_mask(cv, edge) * (cv.x < W + 1)
    shade(cv, m, 0, 80, (40, 120, 156), (12, 56, 98), alpha=0.96, rim_px=2.5, gloss=0.14,
          shadow=(0, 5, 5, 0.4), highlight=False, caustic=0.08, seed=screen_w)
    # gold trim line along the lower edge
    xs = np.arange(cv.W, dtype=np.float32) / cv.ss
    e = np.array([edge(x) for x in xs], np.float32)[None, :]
    trim = np.clip(1 - np.abs(cv.y - (e - 5.0)) / 1.1, 0, 1) * (cv.x > 8)
    cv.paint(trim, S.GOLD, 0.55)
    return cv.done()


def ui_down(screen_w, cradle=None):
    """Bottom band (left half).  cradle: (half width, height) of a raised middle part."""
    half = HALF[screen_w]
    W, H = half, 80
    cv = S.Canvas(W, H, 2)

    def edge(x):
        base = 20.0 + 2.5 * math.sin(x / 41.0 + 1.0)
        if cradle:
            hw, hh = cradle
            d = (W - x) - hw
            base -= hh / (1 + math.exp(d / 12.0))
        return base
    m = band_mask(cv, edge, top=False)
    shade(cv, m, 4, H, (40, 120, 156), (10, 46, 86), alpha=0.96, rim_px=2.5, gloss=0.16,
          shadow=(0, -3, 4, 0.3), highlight=False, caustic=0.08, seed=screen_w + 1)
    xs = np.arange(cv.W, dtype=np.float32) / cv.ss
    e = np.array([edge(x) for x in xs], np.float32)[None, :]
    trim = np.clip(1 - np.abs(cv.y - (e + 5.0)) / 1.1, 0, 1) * (cv.x > 8)
    cv.paint(trim, S.GOLD, 0.55)
    return cv.done()


# ------------------------------------------------------------------------------ buttons
def plain_button(w, h, kind, depth=6, shadow_px=5, margin=2, side=None):
    """Candy button; the face's middle lies (depth + shadow_px - margin + 2) / 2 above the
    picture's."""
    img, _ = candy(w, h, kind, depth=depth, shadow_px=shadow_px, margin=margin, side=side)
    return img


def icon_bubble(w, h, kind, icon, ribbon_y, ribbon_h=32, ribbon_w=None):
    """Main-menu button: a big round glossy bubble with an icon, over a ribbon plate that
    carries the label (the label is drawn by the game)."""
    light, mid, dark = face_colours(kind)
    ss = 3
    cv = S.Canvas(w, h, ss)
    if ribbon_w is None:
        ribbon_w = w - 16
    ry0 = ribbon_y - ribbon_h / 2
    r_x0, r_x1 = (w - ribbon_w) / 2, (w + ribbon_w) / 2
    rib = cv.round_rect(r_x0, ry0, r_x1, ry0 + ribbon_h, ribbon_h / 2)
    shade(cv, rib, ry0, ry0 + ribbon_h, (44, 124, 160), (14, 56, 100), alpha=0.97, rim_px=2.0, gloss=0.16,
          shadow=(2, 3, 3, 0.4))
    R = min(w * 0.5 - 10, (ry0 + 6) / 2)
    cx, cy = w / 2, ry0 + 6 - R
    sh = S.blur_mask(S.shift(cv.circle(cx, cy, R), int(3 * ss), int(5 * ss)), 4 * ss)
    cv.paint(sh, S.SHADOW, 0.45)
    d = cv.sdf_circle(cx, cy, R)
    body = cv.cover(d)
    cv.paint(np.clip(S.dilate(body, 1.2 * ss) - body, 0, 1), S.INK)
    t = np.clip(np.hypot(cv.x - (cx - R * 0.4), cv.y - (cy - R * 0.5)) / (R * 1.8), 0, 1)
    cv.paint(body, S.gradient_stops(t, [(0, light), (0.45, mid), (1, dark)]))
    ring = np.clip(1 - np.abs(d + 3.5) / 1.6, 0, 1)
    cv.paint(ring, (255, 255, 255), 0.35)
    gl = cv.ellipse(cx - R * 0.05, cy - R * 0.45, R * 0.72, R * 0.42) * body
    cv.light(gl * np.clip(1 - (cv.y - (cy - R)) / (R * 0.95), 0, 1), (255, 255, 255), 0.42)
    icon(cv, cx, cy + R * 0.04, R * 0.55)
    hl = cv.ellipse(cx - R * 0.5, cy - R * 0.55, R * 0.2, R * 0.1)
    cv.light(hl, (255, 255, 255), 0.9)
    return cv.done()


def icon_paint(cv, m, fill_top=(255, 255, 255), fill_bottom=(214, 240, 250), outline=1.6):
    ss = cv.ss
    ol = S.dilate(m, outline * ss)
    cv.paint(S.blur_mask(S.shift(ol, int(1.5 * ss), int(2 * ss)), 1.5 * ss), S.SHADOW, 0.45)
    cv.paint(ol, S.INK)
    bb = S.bbox(m)
    cv.paint(m, S.vgradient(cv, bb[1] / ss, bb[3] / ss, [(0, fill_top), (1, fill_bottom)]))


def play_icon(cv, cx, cy, r):
    pts = [(cx - r * 0.45, cy - r * 0.72), (cx + r * 0.78, cy), (cx - r * 0.45, cy + r * 0.72)]
    m = S.dilate(cv.polygon(pts), r * 0.12 * cv.ss)
    icon_paint(cv, m)


def trophy_icon(cv, cx, cy, r):
    sk = cv.sketch()
    # cup
    sk.polygon([(cx - r * 0.62, cy - r * 0.7), (cx + r * 0.62, cy - r * 0.7), (cx + r * 0.5, cy - r * 0.1),
                (cx + r * 0.16, cy + r * 0.2), (cx - r * 0.16, cy + r * 0.2), (cx - r * 0.5, cy - r * 0.1)])
    sk.ellipse(cx, cy - r * 0.2, r * 0.56, r * 0.5)
    sk.line([(cx, cy + r * 0.1), (cx, cy + r * 0.5)], r * 0.2)
    sk.polygon([(cx - r * 0.42, cy + r * 0.5), (cx + r * 0.42, cy + r * 0.5), (cx + r * 0.52, cy + r * 0.76),
                (cx - r * 0.52, cy + r * 0.76)])
    m = sk.mask()
    handles = cv.sketch()
    handles.line([(cx - r * 0.6, cy - r * 0.55), (cx - r * 0.92, cy - r * 0.5), (cx - r * 0.86, cy - r * 0.16),
                  (cx - r * 0.48, cy - r * 0.02)], r * 0.13)
    handles.line([(cx + r * 0.6, cy - r * 0.55), (cx + r * 0.92, cy - r * 0.5), (cx + r * 0.86, cy - r * 0.16),
                   (cx + r * 0.48, cy - r * 0.02)], r * 0.13)
    m = np.maximum(m, handles.mask())
    icon_paint(cv, m, S.GOLD_LIGHT, S.GOLD)
    star = cv.polygon(S.star_points(cx, cy - r * 0.3, r * 0.24, r * 0.11))
    cv.paint(star, (255, 255, 255), 0.9)


def ranking_icon(cv, cx, cy, r):
    sk = cv.sketch()
    for dx, hgt in ((-0.62, 0.55), (0.0, 0.95), (0.62, 0.35)):
        x0 = cx + (dx - 0.28) * r
        x1 = cx + (dx + 0.28) * r
        sk.polygon([(x0, cy + r * 0.7 - hgt * r), (x1, cy + r * 0.7 - hgt * r), (x1, cy + r * 0.7), (x0, cy + r * 0.7)])
    m = sk.mask()
    icon_paint(cv, m)
    for dx, hgt, col in ((-0.62, 0.55, S.STONE_LIGHT), (0.0, 0.95, S.GOLD), (0.62, 0.35, S.CORAL_LIGHT)):
        st = cv.polygon(S.star_points(cx + dx * r, cy + r * 0.7 - hgt * r - r * 0.28, r * 0.2, r * 0.09))
        cv.paint(S.dilate(st, 1.2 * cv.ss), S.INK)
        cv.paint(st, col)


def knob():
    w, h = 32, 40
    cv = S.Canvas(w, h, 4)
    m = cv.round_rect(5, 3, w - 5, h - 6, 10)
    cv.paint(S.blur_mask(S.shift(m, 4, 8), 6), S.SHADOW, 0.45)
    cv.paint(np.clip(S.dilate(m, 4) - m, 0, 1), S.INK)
    light, mid, dark = face_colours("coral")
    t = np.clip(((cv.x - 5) * 0.4 + (cv.y - 3)) / 34, 0, 1)
    cv.paint(m, S.gradient_stops(t, [(0, light), (0.5, mid), (1, dark)]))
    for gy in (15, 19, 23):
        cv.paint(cv.round_rect(11, gy - 0.8, w - 11, gy + 0.8, 0.8), S.CORAL_DARK, 0.8)
        cv.paint(cv.round_rect(11, gy + 0.8, w - 11, gy + 1.8, 0.8), (255, 255, 255), 0.35)
    cv.light(cv.ellipse(12, 7.5, 4, 1.8) * m, (255, 255, 255), 0.8)
    return cv.done()


def side_tab(right):
    """Edge arrow buttons (styles 4: right edge, 6: left edge), 80 x 120."""
    w, h = 80, 120
    cv = S.Canvas(w, h, 3)
    m = cv.round_rect(8, 6, w - 8, h - 12, 22)
    shade(cv, m, 6, h - 12, (44, 140, 170), (14, 66, 110), alpha=0.96, rim_px=2.2, gloss=0.2,
          shadow=(2, 4, 4, 0.4))
    cx, cy = w / 2, (h - 6) / 2
    s = 1 if right else -1
    pts = [(cx - s * 12, cy - 22), (cx + s * 16, cy), (cx - s * 12, cy + 22)]
    icon_paint(cv, S.dilate(cv.polygon(pts), 2.5 * cv.ss))
    return cv.done()


def mode_button(icon_name):
    """Play-mode buttons of the HUD (swap, path, group) and the plain mode button, 100 x 80."""
    icon = {"swap": swap_icon, "path": path_icon, "group": group_icon, "wave": wave_icon}[icon_name]
    w, h = 100, 80
    ss = 3
    cv = S.Canvas(w, h, ss)
    face = cv.round_rect(6, 4, w - 6, h - 12, 20)
    base = cv.round_rect(6, 9, w - 6, h - 7, 20)
    cv.paint(S.blur_mask(S.shift(base, ss, 3 * ss), 2.5 * ss), S.SHADOW, 0.45)
    cv.paint(base, S.TEAL_DARK)
    cv.paint(np.clip(base - S.erode(base, 0.9 * ss), 0, 1), S.INK)
    cv.paint(np.clip(S.dilate(face, 0.9 * ss) - face, 0, 1), S.INK)
    cv.paint(face, S.vgradient(cv, 4, h - 12, [(0, (70, 190, 200)), (1, (20, 110, 140))]))
    inner = S.erode(face, 1.6 * ss)
    cv.paint(np.clip(face - inner, 0, 1) * np.clip(1.1 - (cv.y - 4) / 64 * 1.4, 0, 1), (255, 255, 255), 0.55)
    well = cv.round_rect(14, 11, w - 14, h - 19, 14)
    cv.paint(well, S.WELL, 0.55)
    cv.light(cv.round_rect(12, 7, w - 12, 30, 12) * inner * np.clip(1 - (cv.y - 7) / 23, 0, 1), (255, 255, 255), 0.3)
    out = cv.done()
    icon(out, w / 2, (h - 8) / 2)
    return out


def _item(out, kind, x, y, size):
    spr = S.item_sprite(kind, size, shadow=False)
    S.over(out, spr, int(round(x - size / 2)), int(round(y - size / 2)))


def swap_icon(out, cx, cy):
    _item(out, 1, cx - 16, cy + 1, 26)
    _item(out, 2, cx + 16, cy + 1, 26)
    arrows = arrow_pair(60, 40)
    S.over(out, arrows, int(cx - 30), int(cy - 20))


def arrow_pair(w, h):
    cv = S.Canvas(w, h, 4)
    sk = cv.sketch()
    pts_top = [(w / 2 - 14 + 28 * t, h / 2 - 9 - 7 * math.sin(math.pi * t)) for t in np.linspace(0, 1, 12)]
    pts_bot = [(w / 2 + 14 - 28 * t, h / 2 + 11 + 7 * math.sin(math.pi * t)) for t in np.linspace(0, 1, 12)]
    sk.line(pts_top[:-2], 2.6)
    sk.line(pts_bot[:-2], 2.6)
    ex, ey = pts_top[-1]
    sk.polygon([(ex + 2, ey + 1), (ex - 6, ey - 5), (ex - 5, ey + 5)])
    ex, ey = pts_bot[-1]
    sk.polygon([(ex - 2, ey - 1), (ex + 6, ey + 5), (ex + 5, ey - 5)])
    m = sk.mask()
    cv.paint(S.dilate(m, 1.2 * cv.ss), S.INK)
    cv.paint(m, (255, 255, 255))
    return cv.done()


def path_icon(out, cx, cy):
    pts = [(cx - 24, cy + 9), (cx, cy - 9), (cx + 24, cy + 9)]
    cv = S.Canvas(out.shape[1], out.shape[0], 4)
    m = cv.line(pts, 3.0)
    cv.paint(S.dilate(m, 1.2 * cv.ss), S.INK)
    cv.paint(m, S.GOLD_LIGHT)
    S.over(out, cv.done())
    for x, y in pts:
        _item(out, 4, x, y, 24)


def group_icon(out, cx, cy):
    for x, y in ((cx - 10, cy - 9), (cx + 10, cy - 9), (cx - 10, cy + 10), (cx + 10, cy + 10), (cx + 29, cy + 10)):
        _item(out, 2, x, y, 22)
    cv = S.Canvas(out.shape[1], out.shape[0], 4)
    ring = cv.round_rect(cx - 23, cy - 22, cx + 41, cy + 23, 14)
    ring = np.clip(ring - S.erode(ring, 1.6 * cv.ss), 0, 1)
    cv.paint(S.dilate(ring, 0.8 * cv.ss), S.INK, 0.8)
    cv.paint(ring, (255, 255, 255), 0.95)
    S.over(out, cv.done())


def wave_icon(out, cx, cy):
    cv = S.Canvas(out.shape[1], out.shape[0], 4)
    sk = cv.sketch()
    for k in (-8, 6):
        sk.line([(cx - 24 + 48 * t, cy + k + 5 * math.sin(t * math.pi * 3)) for t in np.linspace(0, 1, 20)], 3.4)
    m = sk.mask()
    cv.paint(S.dilate(m, 1.2 * cv.ss), S.INK)
    cv.paint(m, (255, 255, 255))
    S.over(out, cv.done())


# ------------------------------------------------------------------------------ options
def options_track():
    w, h = 300, 24
    cv = S.Canvas(w, h, 4)
    lip = cv.round_rect(3, 5, w - 3, h - 3, 8)
    cv.paint(lip, S.PANEL_RIM, 0.5)
    well = cv.round_rect(3, 3.5, w - 3, h - 4.5, 8)
    cv.paint(well, S.vgradient(cv, 4, h - 5, [(0, (2, 18, 36)), (1, S.WELL)]), 0.95)
    cv.paint(np.clip(well - S.shift(S.erode(well, 1.5 * cv.ss), 0, int(2 * cv.ss)), 0, 1), (0, 0, 0), 0.4)
    cv.paint(np.clip(well - S.erode(well, 0.8 * cv.ss), 0, 1), S.INK, 0.9)
    # a teal glow line along the middle, brighter toward the right (louder)
    glow = cv.round_rect(12, h / 2 - 1.8, w - 12, h / 2 + 0.6, 1.2)
    cv.paint(glow * np.clip((cv.x - 12) / (w - 24) * 0.7 + 0.3, 0, 1), S.TEAL_LIGHT, 0.8)
    for i in range(8):
        x = 10 + (w - 20) * i / 7
        cv.paint(cv.circle(x, h / 2 - 0.6, 1.4), (255, 255, 255), 0.5)
    return cv.done()


def check_box():
    w = h = 32
    cv = S.Canvas(w, h, 4)
    lip = cv.round_rect(4, 5, 28, 29, 7)
    cv.paint(S.blur_mask(S.shift(lip, 2, 6), 4), S.SHADOW, 0.3)
    cv.paint(lip, S.PANEL_RIM, 0.6)
    well = cv.round_rect(4, 4, 28, 28, 7)
    cv.paint(well, S.vgradient(cv, 4, 28, [(0, (2, 18, 36)), (1, S.WELL)]), 0.95)
    cv.paint(np.clip(well - S.shift(S.erode(well, 1.5 * cv.ss), 0, int(2 * cv.ss)), 0, 1), (0, 0, 0), 0.45)
    cv.paint(np.clip(well - S.erode(well, 0.8 * cv.ss), 0, 1), S.INK, 0.9)
    cv.paint(np.clip(S.dilate(well, 1.2 * cv.ss) - S.dilate(well, 0.2 * cv.ss), 0, 1), S.TEAL_LIGHT, 0.35)
    return cv.done()


def check_mark():
    w = h = 32
    cv = S.Canvas(w, h, 4)
    m = cv.line([(8.5, 16.5), (13.5, 22.5), (25.5, 7.5)], 4.6)
    cv.paint(S.blur_mask(S.shift(S.dilate(m, 6), 5, 7), 4), S.SHADOW, 0.45)
    cv.paint(S.dilate(m, 1.5 * cv.ss), S.INK)
    light, mid, dark = S.ITEM_COLOURS[5]
    cv.paint(m, S.vgradient(cv, 7, 23, [(0, light), (0.6, mid), (1, dark)]))
    cv.light(np.clip(m - S.shift(m, 4, 5), 0, 1), (255, 255, 255), 0.6)
    return cv.done()


def help_arrow():
    w, h = 60, 40
    cv = S.Canvas(w, h, 4)
    pts = [(6, 14), (32, 14), (32, 5), (54, 20), (32, 35), (32, 26), (6, 26)]
    m = S.dilate(cv.polygon(pts), 1.5 * cv.ss)
    icon_paint(cv, m, S.GOLD_LIGHT, S.GOLD, outline=1.8)
    cv.light(np.clip(m - S.shift(m, 4, 5), 0, 1), (255, 255, 255), 0.6)
    return cv.done()


def niner():
    w = h = 160
    cv = S.Canvas(w, h, 3)
    body = cv.round_rect(4, 4, w - 4, h - 4, 14)
    shade(cv, body, 4, h - 4, (30, 96, 134), (10, 44, 82), alpha=0.95, rim_px=2.5, gloss=0.1,
          shadow=(2, 3, 3, 0.35))
    c = w / 2
    for i in range(3):
        for j in range(3):
            x, y = c - 48 + 48 * i, c - 48 + 48 * j
            cell = cv.round_rect(x - 22, y - 22, x + 22, y + 22, 7)
            tone = 0.16 if (i + j) % 2 == 0 else 0.1
            cv.paint(cell, S.SURFACE, tone)
            cv.paint(np.clip(cell - S.erode(cell, 0.8 * cv.ss), 0, 1), S.PANEL_RIM, 0.25)
    return cv.done()


# ------------------------------------------------------------------------------ help pictures
def burst(size, colours, seed, kind):
    """One-cell burst: a glow, rays and fragments of the cleared material."""
    light, mid, dark = colours
    ss = 4
    cv = S.Canvas(size, size, ss)
    c = size / 2
    rng = np.random.default_rng(seed)
    glow = S.glow_sprite(size, light, power=1.6)
    S.add_light(cv.layer, S.resize(glow, cv.W, cv.H), amount=0.0)
    S.over(cv.layer, S.resize(glow, cv.W, cv.H))
    sk = cv.sketch()
    for i in range(10):
        a = math.radians(i * 36 + rng.uniform(-8, 8))
        r0, r1 = size * 0.14, size * (0.36 + rng.uniform(0, 0.1))
        sk.polygon([(c + math.cos(a - 0.12) * r0, c + math.sin(a - 0.12) * r0),
                    (c + math.cos(a) * r1, c + math.sin(a) * r1),
                    (c + math.cos(a + 0.12) * r0, c + math.sin(a + 0.12) * r0)])
    cv.paint(S.blur_mask(sk.mask(), 0.6 * ss), (255, 255, 255), 0.75)
    frag = cv.sketch()
    for i in range(7):
        a = math.radians(i * 51 + rng.uniform(0, 30))
        rr = size * rng.uniform(0.26, 0.4)
        x, y = c + math.cos(a) * rr, c + math.sin(a) * rr
        s = size * rng.uniform(0.06, 0.1)
        if kind == "chain":
            frag.ellipse(x, y, s * 1.3, s * 0.8)
        elif kind in ("oil", "lava"):
            frag.circle(x, y, s * 0.8)
        else:
            pts = [(x + math.cos(a + k * 2.1 + rng.uniform(-0.4, 0.4)) * s, y + math.sin(a + k * 2.1) * s) for k in range(3)]
            frag.polygon(pts)
    fm = frag.mask()
    if kind == "chain":
        hole = cv.sketch()
        rng2 = np.random.default_rng(seed)
        for i in range(7):
            a = math.radians(i * 51 + rng2.uniform(0, 30))
            rr = size * rng2.uniform(0.26, 0.4)
            x, y = c + math.cos(a) * rr, c + math.sin(a) * rr
            s = size * rng2.uniform(0.06, 0.1)
            hole.ellipse(x, y, s * 0.85, s * 0.42)
        fm = np.clip(fm - hole.mask(), 0, 1)
    cv.paint(S.dilate(fm, 1.0 * ss), S.INK, 0.9)
    cv.paint(fm, S.vgradient(cv, 0, size, [(0, light), (0.5, mid), (1, dark)]))
    cv.light(cv.circle(c, c, size * 0.12), (255, 255, 255), 0.9)
    return cv.done()


HELP = [
    ("helptileexpl.png", (S.SAND_LIGHT, S.SAND, S.SAND_DARK), "dirt"),
    ("helpstoneexpl.png", (S.STONE_LIGHT, S.STONE, S.STONE_DARK), "stone"),
    ("helplavaexpl.png", ((255, 236, 150), (255, 120, 30), (170, 30, 10)), "lava"),
    ("helpchainexpl.png", ((230, 236, 244), (150, 160, 176), (70, 78, 96)), "chain"),
    ("helpoilexpl.png", ((150, 120, 200), (60, 40, 96), (20, 12, 36)), "oil"),
]


# ------------------------------------------------------------------------------ masks
def solid(w, h):
    out = S.new(w, h)
    out[..., :3] = 1.0
    out[..., 3] = 1.0
    return out


def coll2():
    # the pointer's tip: a right triangle hanging right-down from the top-left pixel
    out = S.new(12, 12)
    ys, xs = np.mgrid[0:12, 0:12]
    inside = (xs + ys * 0.55 <= 11) & (ys + xs * 0.55 <= 11)
    out[inside] = (1, 1, 1, 1)
    return out


def coll3():
    out = S.new(12, 12)
    ys, xs = np.mgrid[0:12, 0:12]
    inside = (xs - 5.5) ** 2 + (ys - 5.5) ** 2 <= 36
    out[inside] = (1, 1, 1, 1)
    return out


# ------------------------------------------------------------------------------ generate
HALF = {1024: 512, 1280: 640, 1366: 684}     # left-half widths = the handles' x


def jobs():
    """(output, function name, arguments) for every picture."""
    j = [("data/ui/coll.png", "solid", (3, 3)),
         ("data/ui/coll2.png", "coll2", ()),
         ("data/ui/coll3.png", "coll3", ()),
         ("data/ui/black.png", "black", ()),
         ("data/ui/textfield.png", "textfield", ()),
         ("data/ui/tooltip.png", "tooltip", ()),
         ("data/ui/popupsmall.png", "popup_panel", (440, 340)),
         ("data/ui/popupmedium.png", "popup_panel", (600, 640, 36)),
         ("data/ui/popupbig.png", "popup_panel", (820, 580, 36)),
         ("data/ui/optionstrack.png", "options_track", ()),
         ("data/ui/cb.png", "check_box", ()),
         ("data/ui/h.png", "check_mark", ()),
         ("data/ui/helparrow2.png", "help_arrow", ()),
         ("data/ui/niner.png", "niner", ())]
    for i, (name, cols, kind) in enumerate(HELP):
        j.append(("data/ui/" + name, "burst", (56, cols, 11 + i, kind)))
    for sw, w in WIDTHS.items():
        j.append(("data/ui/field%d.png" % sw, "field", (w,)))
        j.append(("data/ui/ui-up-%d.png" % sw, "ui_up", (sw,)))
        j.append(("data/ui/ui-down-%d.png" % sw, "ui_down", (sw,)))
        cradle = (160, 16) if sw == 1024 else (188, 24)
        name = "data/ui/game-ui-down-1024-2.png" if sw == 1024 else "data/ui/game-ui-down-%d.png" % sw
        j.append((name, "ui_down", (sw, cradle)))
    j += [("data/ui/button1.png", "plain_button", (240, 66, "coral", 7, 6)),
          ("data/ui/button2.png", "plain_button", (152, 52, "teal")),
          # the popups' buttons: three of them stand 164 apart and 55 above one another in the
          # continue popup, so the face is kept clear of its neighbours (face 142 x 35, middle
          # 4.5 above the picture's as for the others)
          ("data/ui/button3.png", "plain_button", (152, 52, "coral", 5, 8, 4, 5)),
          ("data/ui/button4.png", "side_tab", (True,)),
          ("data/ui/button5.png", "knob", ()),
          ("data/ui/button6.png", "side_tab", (False,)),
          ("data/ui/button7.png", "plain_button", (128, 36, "blue", 3, 3)),
          ("data/ui/buttonmain1.png", "main_button", (1,)),
          ("data/ui/buttonmain2.png", "main_button", (2,)),
          ("data/ui/buttonmain3.png", "main_button", (3,)),
          ("data/texts/gtbutt1.png", "mode_button", ("swap",)),
          ("data/texts/gtbutt2.png", "mode_button", ("path",)),
          ("data/texts/gtbutt3.png", "mode_button", ("group",)),
          ("data/ui/gamemodebutton.png", "mode_button", ("wave",))]
    return j


def main_button(n):
    if n == 1:
        return icon_bubble(200, 176, "coral", play_icon, ribbon_y=158, ribbon_h=32, ribbon_w=176)
    icon = trophy_icon if n == 2 else ranking_icon
    return icon_bubble(170, 150, "teal", icon, ribbon_y=138, ribbon_h=26, ribbon_w=156)


def _run(job):
    rel, fname, args = job
    return rel, S.to_image(globals()[fname](*args))


def generate(ctx):
    results = common.parallel_map(_run, jobs(), 8)
    for rel, img in results:
        ctx.save_png(rel, img)
