"""The branding pages shown before the loading screen, their configuration, and the loading bar.

  data/branding/splashconfig.txt  the pages in order: file, time (frames), skip ("true" or not)
  data/branding/velmorhaus.jpg     the maker's page: a golden nautilus medallion and the studio name
  data/branding/title.jpg          the game's title page: the reef with the logo and a tag line
  data/ui/loadbar.png              the bar's sea-glass trough, centred on the bar's y
  data/ui/loadfill.png             the fill: 164 cells of 2 x 78 in one row (328 x 78); the game
                                   draws cell i at x = centre - 164 + 2 i, so the cells rebuild
                                   the whole capsule inside the trough's well

The pages are 1366 x 768 and fully opaque (the intro draws them in the initial mask blend, which
skips pixels of little alpha); JPEGs that never decode to exact black.  At width 1024 only the
middle 1024 columns show, so everything that matters stays inside x 171..1195.

    /usr/bin/python3 tools/datagen/gen_branding.py OUT_FOLDER    # previews as PNG files
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import bgpaint as P  # noqa: E402
import gen_backgrounds as B  # noqa: E402
import gen_logo as L  # noqa: E402
import style as S  # noqa: E402

SOURCES = ["bgpaint.py", "gen_backgrounds.py", "gen_logo.py"] + list(S.FONT_SOURCES)
W, H = 1366, 768
CX = W // 2

SPLASHCONFIG = [
    "page 1: the maker",
    "file velmorhaus.jpg",
    "time 150",
    "skip false",
    ";---",
    "page 2: the title",
    "file title.jpg",
    "time 180",
    "skip true",
]


# ------------------------------------------------------------------------------ helpers
def layer_of(img):
    return S.from_image(img.convert("RGBA"))


def scaled(layer, k):
    h, w = layer.shape[:2]
    return S.resize(layer, int(round(w * k)), int(round(h * k)))


def over_centred(dst, src, cx, cy):
    h, w = src.shape[:2]
    S.over(dst, src, int(round(cx - w / 2)), int(round(cy - h / 2)))


def glow_disc(size, colour, power=2.2, amount=1.0):
    g = S.glow_sprite(size, colour, power)
    g[..., 3] *= amount
    return g


# ------------------------------------------------------------------------------ the nautilus medallion
GROWTH = math.log(3.0) / (2 * math.pi)   # the shell triples its radius every turn


def nautilus(size, ss=3):
    """A nautilus shell in a golden ring on a disc of deep sea glass."""
    cv = S.Canvas(size, size, ss)
    c = size / 2
    R = size * 0.44
    # drop shadow and the disc
    sh = S.blur_mask(S.shift(cv.circle(c, c, R + 4), int(5 * ss), int(8 * ss)), 8 * ss)
    cv.paint(sh, S.SHADOW, 0.45)
    disc = cv.circle(c, c, R)
    cv.paint(disc, S.vgradient(cv, c - R, c + R, [(0, (26, 92, 128)), (0.6, S.PANEL_BOTTOM), (1, (8, 32, 62))]))
    # caustic shimmer inside the disc
    n = S.caustics(cv.W, cv.H, 515, cell=34 * ss)
    cv.light(disc * n * np.clip(1 - (cv.y - (c - R)) / (2 * R), 0, 1) * 0.35, S.TEAL_LIGHT, 0.5)
    # the ring
    d = cv.sdf_circle(c, c, R)
    ring = np.clip(1 - np.abs(d + size * 0.03) / (size * 0.03), 0, 1)
    ringcol = S.vgradient(cv, c - R, c + R, [(0, S.GOLD_LIGHT), (0.45, S.GOLD), (1, S.GOLD_DARK)])
    cv.paint(np.clip(1 - np.abs(d + size * 0.03) / (size * 0.038), 0, 1), S.INK)
    cv.paint(ring, ringcol)
    shine = ring * np.clip(((c - cv.x) + (c - cv.y)) / (R * 1.4), 0, 1)
    cv.light(shine, (255, 255, 255), 0.55)
    # the shell: a logarithmic spiral, the outer whorl ending in the aperture at the lower right
    rot = math.radians(35)
    a = R * 0.72 / math.exp(GROWTH * 2 * math.pi)
    scx, scy = c - size * 0.06, c - size * 0.005

    def pt(theta, k=1.0):
        r = a * math.exp(GROWTH * theta) * k
        return scx + r * math.cos(theta + rot), scy + r * math.sin(theta + rot)

    outline = [pt(t) for t in np.linspace(0, 2 * math.pi, 240)]
    # the lip of the aperture: a curve bulging forward from the end of the outer whorl back to the
    # inner whorl, not a straight cut
    p0, p2 = pt(2 * math.pi), pt(0)
    p1 = pt(2 * math.pi + 0.5, 0.8)
    lip = [((1 - u) ** 2 * p0[0] + 2 * (1 - u) * u * p1[0] + u * u * p2[0],
            (1 - u) ** 2 * p0[1] + 2 * (1 - u) * u * p1[1] + u * u * p2[1]) for u in np.linspace(0, 1, 40)]
    shell = cv.polygon(outline + lip)
    shell = np.maximum(shell, cv.circle(scx, scy, a * 1.02))
    ol = S.dilate(shell, 2.6 * ss)
    cv.paint(S.blur_mask(S.shift(ol, int(3 * ss), int(5 * ss)), 3 * ss), S.SHADOW, 0.5)
    cv.paint(ol, S.INK)
    rr = np.hypot(cv.x - scx, cv.y - scy)
    body = S.gradient_stops(np.clip(rr / (R * 0.75), 0, 1),
                            [(0, (236, 214, 176)), (0.35, S.SAND_LIGHT), (0.8, (255, 240, 214)), (1, S.SAND)])
    cv.paint(shell, body)
    # flame stripes on the outer whorl, from the rim inward
    sk = cv.sketch()
    for j in range(15):
        t0 = 2 * math.pi * (j + 0.4) / 15
        pts = []
        for s in np.linspace(0, 1, 12):
            th = t0 - 0.35 * s
            k = 1.0 - 0.5 * s
            pts.append(pt(th + 2 * math.pi * 0.0, k))
        width = 5.5 * (0.4 + 0.6 * (t0 / (2 * math.pi))) * size / 300
        sk.line(pts, max(width, 1.2))
    stripes = S.blur_mask(sk.mask(), 0.6 * ss) * shell
    inner = cv.polygon([pt(t - 2 * math.pi) for t in np.linspace(0, 2 * math.pi, 240)] + [pt(-2 * math.pi)])
    stripes = stripes * (1 - np.clip(inner * 1.0, 0, 1))
    cv.paint(stripes, (176, 88, 54), 0.85)
    # the whorl's seam and the umbilicus
    seam = [pt(t) for t in np.linspace(-4 * math.pi, 0, 300)]
    cv.paint(cv.line(seam, 2.2), S.WOOD_DARK, 0.8)
    cv.paint(cv.circle(scx, scy, a * 0.22), S.WOOD_DARK, 0.7)
    # the aperture: a dark crescent where the outer whorl opens
    hood = cv.line(lip[4:-4], 7.0 * size / 300)
    cv.paint(S.blur_mask(hood, 1.5 * ss) * shell, (120, 70, 56), 0.55)
    cv.paint(cv.line(lip[2:-2], 1.8) * shell, (255, 246, 230), 0.6)
    # light from the top left: soft shading and a gloss highlight
    facing = np.clip(((scx - cv.x) * 0.6 + (scy - cv.y) * 0.8) / (R * 0.8), -1, 1)
    cv.light(shell * np.clip(facing, 0, 1), (255, 250, 236), 0.18)
    cv.paint(shell * np.clip(-facing, 0, 1), (120, 70, 40), 0.22)
    hl = cv.ellipse(scx - R * 0.28, scy - R * 0.38, R * 0.2, R * 0.08)
    cv.light(hl * shell, (255, 255, 255), 0.7)
    return cv.done()


# ------------------------------------------------------------------------------ pages
def studio_page():
    sc = P.Scene(B.pal([(0, (70, 150, 180)), (0.35, (22, 82, 122)), (1, (6, 24, 52))], sunx=0.5, glowamount=0.45), 7070)
    sc.surface(0.6)
    sc.shafts(9, strength=0.26, spread=0.7, angle=0.05)
    P.far_school(sc, 300, 210, 16, 8, 0.85)
    P.far_school(sc, 1080, 520, 12, 7, 0.88, facing=-1)
    P.rocks_layer(sc, 600, 60, 280, (30, 74, 104), 0.72)
    P.rocks_layer(sc, 650, 50, 220, (22, 58, 88), 0.5, x1=420)
    P.rocks_layer(sc, 655, 55, 220, (22, 58, 88), 0.5, x0=950)
    m, hz = B.sandy_floor(sc, 694, amp=20, ripples=0.08, caustics=0.14, light=(96, 142, 160), mid=(52, 96, 124),
                          dark=(20, 50, 80), fog_far=0.5)
    yf = B.yfn_of(hz)
    P.seagrass(sc, 0, W, yf, 70, 34, [S.TEAL_DARK, S.KELP_DARK], 0.55)
    P.kelp(sc, [(60, 800, 520, 18, 36), (140, 800, 380, 14, 26), (W - 70, 800, 560, 18, 36), (W - 150, 800, 360, 14, 26)],
           (30, 90, 80), (10, 40, 44), (70, 140, 110), 0.35)
    sc.bubbles(20, (560, 820), (120, 700), (2, 6), 0.45)
    B.finish(sc, vignette=0.5, specks=600)
    page = layer_of(sc.image())
    over_centred(page, glow_disc(520, (120, 230, 240), 2.4, 0.45), CX, 300)
    over_centred(page, nautilus(300), CX, 300)
    name = S.styled_text("VELMORHAUS", "display", 70, S.GOLD_LIGHT, S.GOLD_DARK, outline_px=3.0,
                         shadow_px=(2.5, 4.0), gloss=0.35, inner_light=0.4, tracking=6)
    S.place_text(page, name, CX, 510)
    rule = S.new(W, H)
    rm = np.zeros((H, W), np.float32)
    xs = np.arange(W, dtype=np.float32)
    fade = np.clip(1 - np.abs(xs - CX) / 300, 0, 1) ** 0.7
    rm[556:558, :] = fade[None, :]
    rule = S.fill(rm, S.GOLD_LIGHT, 0.7)
    S.over(page, rule)
    sub = S.styled_text("presents", "body", 30, S.TEXT_LIGHT, S.TEXT_AQUA, outline_px=1.6, shadow_px=(1.2, 2.0),
                        tracking=3)
    S.place_text(page, sub, CX, 592)
    return page


def title_page():
    img = B.reef_scene(4747, S.WATER_REEF, sunx=0.5, glowamount=0.45, floor=640, shafts=10)
    page = layer_of(img)
    # a soft light behind the logo, and a darker band under the tag line so it reads
    over_centred(page, glow_disc(760, (220, 255, 250), 2.0, 0.55), CX, 300)
    k = 1.45
    word, reef, front = L.word_layer(), L.reef_layer(), L.front_layer()
    over_centred(page, scaled(reef, k), CX, 200 + 120 * k)
    over_centred(page, scaled(word, k), CX, 200)
    over_centred(page, scaled(front, k), CX - 5 * k, 200 + 140 * k)
    band = np.zeros((H, W), np.float32)
    ys = np.arange(H, dtype=np.float32)[:, None]
    xs = np.arange(W, dtype=np.float32)[None, :]
    band = np.exp(-((ys - 612) / 34) ** 2) * np.clip(1 - np.abs(xs - CX) / 420, 0, 1) ** 0.8
    S.over(page, S.fill(band.astype(np.float32), S.ABYSS, 0.35))
    tag = S.styled_text("An undersea puzzle adventure", "display", 40, S.TEXT_LIGHT, (200, 240, 250),
                        outline_px=2.6, shadow_px=(2.0, 3.0), gloss=0.25)
    S.place_text(page, tag, CX, 612)
    return page


def page_jpeg(layer):
    img = S.to_image(layer).convert("RGB")
    return B.jpeg_bytes(img)


# ------------------------------------------------------------------------------ loading bar
BAR_W, BAR_H = 388, 108
WELL_HW, WELL_HH = 166, 41          # the well around the fill (fill spans centre -163 .. +163)
FILL_W, FILL_H = 328, 78


def loadbar():
    ss = 3
    cv = S.Canvas(BAR_W, BAR_H, ss)
    cx, cy = BAR_W / 2, BAR_H / 2 - 2
    ox0, oy0, ox1, oy1 = cx - 186, cy - 50, cx + 186, cy + 50
    outer = cv.round_rect(ox0, oy0, ox1, oy1, 50)
    sh = S.blur_mask(S.shift(outer, int(2 * ss), int(4 * ss)), 3 * ss)
    cv.paint(sh, S.SHADOW, 0.4)
    cv.paint(outer, S.vgradient(cv, oy0, oy1, [(0, S.PANEL_TOP), (1, S.PANEL_BOTTOM)]), 0.97)
    d = cv.sdf_round_rect(ox0, oy0, ox1, oy1, 50)
    rim = np.clip(1 - np.abs(d + 2.5) / 1.6, 0, 1) * outer
    lit = np.clip(0.9 - (cv.y - oy0) / (oy1 - oy0) * 1.1, 0.15, 1)
    cv.paint(rim, S.PANEL_RIM, lit)
    cv.paint(np.clip(1 - np.abs(d + 0.6) / 1.0, 0, 1) * outer, S.PANEL_RIM_DARK, 0.95)
    gloss = cv.ellipse(cx, oy0 + 8, 150, 6) * outer
    cv.light(gloss, (255, 255, 255), 0.25)
    # the well the fill rises in
    wx0, wy0, wx1, wy1 = cx - WELL_HW, cy - WELL_HH, cx + WELL_HW, cy + WELL_HH
    well = cv.round_rect(wx0, wy0, wx1, wy1, WELL_HH)
    cv.paint(well, S.vgradient(cv, wy0, wy1, [(0, (2, 16, 34)), (1, S.WELL)]))
    wd = cv.sdf_round_rect(wx0, wy0, wx1, wy1, WELL_HH)
    inner_shadow = np.clip(1 - (cv.y - wy0) / 14, 0, 1) * well
    cv.paint(inner_shadow, (0, 6, 16), 0.5)
    lip = np.clip(1 - np.abs(wd - 1.2) / 1.2, 0, 1)
    cv.paint(lip * np.clip((cv.y - cy) / WELL_HH, 0, 1), S.PANEL_RIM, 0.6)
    cv.paint(np.clip(1 - np.abs(wd + 0.4) / 0.9, 0, 1), S.INK, 0.9)
    out = cv.done()
    # pearls at the two ends
    for px in (cx - 176, cx + 176):
        pearl = L.bubble(5.5)
        S.over(out, pearl, int(px - 8), int(cy - 8))
    return out


def loadfill():
    ss = 4
    cv = S.Canvas(FILL_W, FILL_H, ss)
    # the capsule covers the columns the game shows (2 .. 327) and ends round at both sides
    x0, x1, y0, y1 = 1.0, FILL_W - 0.5, 1.0, FILL_H - 1.0
    r = (y1 - y0) / 2
    body = cv.round_rect(x0, y0, x1, y1, r)
    cols = S.vgradient(cv, y0, y1, [(0, S.GOLD_LIGHT), (0.3, S.GOLD), (0.75, (250, 150, 60)), (1, S.GOLD_DARK)])
    cv.paint(body, cols)
    # slow waves of lighter liquid along the fill
    wave = 0.5 + 0.5 * np.sin(cv.x / 23.0 + np.sin(cv.x / 61.0) * 2.0)
    band = np.exp(-((cv.y - (y0 + r * 0.9 + 6 * np.sin(cv.x / 37.0))) / 7.0) ** 2)
    cv.light(body * band * wave, (255, 250, 220), 0.25)
    # gloss over the top
    g = np.clip(1 - (cv.y - (y0 + 4)) / (r * 0.7), 0, 1) ** 1.4
    cv.light(S.erode(body, 3 * ss) * g, (255, 255, 255), 0.45)
    # a dark lower edge
    d = cv.sdf_round_rect(x0, y0, x1, y1, r)
    cv.paint(np.clip(1 - np.abs(d + 1.6) / 1.6, 0, 1) * np.clip((cv.y - r) / r, 0, 1), S.GOLD_DARK, 0.8)
    out = cv.done()
    rng = np.random.default_rng(164)
    for _ in range(26):
        bx = rng.uniform(14, FILL_W - 14)
        by = rng.uniform(20, FILL_H - 18)
        br = rng.uniform(1.8, 4.2)
        S.over(out, L.bubble(br), int(bx - br - 2), int(by - br - 2))
    out[..., 3] = out[..., 3] * S.resize_mask(body, FILL_W, FILL_H)
    return out


def generate(ctx):
    ctx.write_bytes("data/branding/splashconfig.txt", ("\r\n".join(SPLASHCONFIG) + "\r\n").encode("latin-1"))
    ctx.write_bytes("data/branding/velmorhaus.jpg", page_jpeg(studio_page()))
    ctx.write_bytes("data/branding/title.jpg", page_jpeg(title_page()))
    ctx.save_png("data/ui/loadbar.png", S.to_image(loadbar()))
    ctx.save_png("data/ui/loadfill.png", S.to_image(loadfill()))


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    S.to_image(studio_page()).convert("RGB").save(os.path.join(out, "velmorhaus.png"))
    S.to_image(title_page()).convert("RGB").save(os.path.join(out, "title.png"))
    S.to_image(loadbar()).save(os.path.join(out, "loadbar.png"))
    S.to_image(loadfill()).save(os.path.join(out, "loadfill.png"))
