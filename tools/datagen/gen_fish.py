"""The swarm's fish "data/fishes/fKF.png": ten kinds in four swim frames each, facing right.

Kinds 1..4 are the big fish (schools on the menu, order fish of two and three wishes, inside
order bubbles of about 130 and 180 pixels); kinds 7, 8 and 13..16 are the small single fish
(ambient fish, order fish of one wish inside a bubble of about 85 pixels; they enter 50 pixels
beyond the screen edge, so they are at most 100 pixels wide).  The frames of one kind share one
canvas with the fish centred on it; the game mirrors them for fish that swim left.  The swim
cycle swings the tail and flaps the side fin: frames 1..4 are a quarter cycle apart.

    /usr/bin/python3 tools/datagen/gen_fish.py OUT.png     # contact sheet of every frame
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import style as S  # noqa: E402

SOURCES = []

# body: length and height of the body (without tail), widest point (0 tail .. 1 nose), roundness
# of the profile, belly factor; tail: kind and size; fins; colours (light, mid, dark); pattern.
KINDS = {
    # big fish
    1: dict(canvas=(124, 96), length=84, height=66, widest=0.55, round=0.7, belly=1.0, tail="fan", tail_len=26,
            tail_h=26, dorsal="tall", dorsal_h=20, anal_h=12, colours=((255, 246, 170), (255, 206, 46), (196, 120, 10)),
            fin=((255, 236, 150), (246, 170, 40)), pattern="band", pattern_col=(34, 62, 120), eye=8.5),
    2: dict(canvas=(128, 84), length=92, height=48, widest=0.6, round=0.85, belly=0.95, tail="lunate", tail_len=26,
            tail_h=28, dorsal="long", dorsal_h=12, anal_h=9, colours=((170, 250, 226), (40, 196, 170), (8, 108, 110)),
            fin=((255, 190, 228), (226, 90, 170)), pattern="scales", pattern_col=(20, 150, 140), eye=7.5),
    3: dict(canvas=(150, 112), length=110, height=74, widest=0.55, round=0.6, belly=1.08, tail="round", tail_len=30,
            tail_h=30, dorsal="spiky", dorsal_h=18, anal_h=12, colours=((255, 200, 170), (246, 110, 80), (160, 44, 40)),
            fin=((255, 214, 180), (236, 120, 90)), pattern="spots", pattern_col=(255, 232, 200), eye=9.5, lips=True),
    4: dict(canvas=(138, 138), length=84, height=70, widest=0.5, round=0.55, belly=1.0, tail="fork_long", tail_len=34,
            tail_h=30, dorsal="sail", dorsal_h=44, anal_h=40, colours=((226, 214, 255), (150, 120, 232), (72, 46, 150)),
            fin=((220, 250, 255), (120, 200, 240)), pattern="stripes", pattern_col=(255, 250, 236), eye=8.5),
    # small fish
    7: dict(canvas=(84, 60), length=54, height=36, widest=0.55, round=0.75, belly=1.0, tail="fork", tail_len=18,
            tail_h=17, dorsal="low", dorsal_h=7, anal_h=5, colours=((160, 204, 255), (40, 100, 226), (16, 40, 130)),
            fin=((255, 246, 170), (255, 206, 46)), pattern="stripe_h", pattern_col=(20, 40, 110), eye=6.5,
            tail_col=((255, 246, 170), (255, 200, 40))),
    8: dict(canvas=(72, 60), length=50, height=44, widest=0.5, round=0.4, belly=1.12, tail="small", tail_len=12,
            tail_h=11, dorsal="tiny", dorsal_h=5, anal_h=4, colours=((255, 250, 200), (250, 222, 120), (190, 140, 40)),
            fin=((255, 252, 220), (240, 210, 120)), pattern="dots", pattern_col=(170, 110, 30), eye=7.0, cheeks=True),
    13: dict(canvas=(90, 48), length=62, height=24, widest=0.6, round=0.9, belly=0.95, tail="fork", tail_len=16,
             tail_h=14, dorsal="low", dorsal_h=6, anal_h=4, colours=((226, 252, 255), (140, 210, 226), (40, 110, 150)),
             fin=((230, 250, 255), (150, 210, 230)), pattern="lateral", pattern_col=(40, 200, 200), eye=5.5),
    14: dict(canvas=(78, 60), length=48, height=34, widest=0.55, round=0.75, belly=1.0, tail="fork", tail_len=18,
             tail_h=17, dorsal="double", dorsal_h=11, anal_h=8, colours=((255, 190, 170), (230, 60, 70), (130, 16, 36)),
             fin=((255, 200, 190), (240, 90, 90)), pattern="eyeband", pattern_col=(255, 236, 230), eye=7.5),
    15: dict(canvas=(90, 54), length=60, height=30, widest=0.62, round=0.85, belly=1.0, tail="round", tail_len=14,
             tail_h=13, dorsal="long", dorsal_h=7, anal_h=5, colours=((200, 252, 170), (96, 208, 80), (24, 110, 40)),
             fin=((220, 255, 200), (150, 220, 110)), pattern="wrasse", pattern_col=(255, 130, 190), eye=6.0),
    16: dict(canvas=(80, 58), length=44, height=28, widest=0.6, round=0.8, belly=1.0, tail="veil", tail_len=26,
             tail_h=21, dorsal="flag", dorsal_h=14, anal_h=6, colours=((255, 206, 236), (240, 110, 190), (150, 40, 120)),
             fin=((255, 226, 246), (250, 150, 210)), pattern="none", pattern_col=(255, 255, 255), eye=6.0,
             tail_col=((255, 214, 120), (236, 90, 170))),
}
FRAMES = 4
SS = 3


def rot(pts, ox, oy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in pts]


def body_outline(k, cx, cy, bob):
    """Points around the body: along the back from tail to nose, then along the belly back."""
    L, Hh = k["length"], k["height"] / 2
    p = math.log(0.5) / math.log(k["widest"])
    x0 = cx - L * 0.5
    top, bottom = [], []
    for i in range(41):
        u = i / 40
        f = math.sin(math.pi * u ** p) ** k["round"]
        h = 0.2 + 0.8 * f
        x = x0 + L * u
        top.append((x, cy + bob - Hh * h))
        bottom.append((x, cy + bob + Hh * h * k["belly"]))
    return top + bottom[::-1], x0


def tail_points(k, bx, by, frame_phase, extra=0.0):
    TL, TH = k["tail_len"], k["tail_h"]
    t = k["tail"]
    if t == "fan":
        pts = [(bx + 2, by - TH * 0.25)] + [(bx - TL * (0.75 + 0.25 * math.cos(a)), by + TH * math.sin(a))
                                            for a in np.linspace(-math.pi / 2, math.pi / 2, 15)] + [(bx + 2, by + TH * 0.25)]
    elif t == "lunate":
        pts = [(bx + 2, by - 5), (bx - TL, by - TH), (bx - TL * 0.55, by), (bx - TL, by + TH), (bx + 2, by + 5)]
    elif t == "round":
        pts = [(bx + 2, by - TH * 0.35)] + [(bx - TL * math.cos(a) * 0.95, by + TH * math.sin(a))
                                            for a in np.linspace(-math.pi / 2 * 0.9, math.pi / 2 * 0.9, 15)] + [(bx + 2, by + TH * 0.35)]
    elif t == "fork":
        pts = [(bx + 2, by - 4), (bx - TL, by - TH), (bx - TL * 0.62, by), (bx - TL, by + TH), (bx + 2, by + 4)]
    elif t == "fork_long":
        pts = [(bx + 2, by - 6), (bx - TL * 0.9, by - TH * 1.1), (bx - TL * 0.5, by - TH * 0.3), (bx - TL * 0.55, by),
               (bx - TL * 0.5, by + TH * 0.3), (bx - TL * 0.9, by + TH * 1.1), (bx + 2, by + 6)]
    elif t == "small":
        pts = [(bx + 2, by - 4), (bx - TL, by - TH), (bx - TL * 0.8, by), (bx - TL, by + TH), (bx + 2, by + 4)]
    else:   # veil: a big flowing fan with a wavy edge
        pts = [(bx + 2, by - 5)]
        for a in np.linspace(-math.pi / 2, math.pi / 2, 21):
            w = 1 + 0.08 * math.sin(a * 7 + frame_phase)
            pts.append((bx - TL * math.cos(a) * 0.9 * w - TL * 0.15, by + TH * math.sin(a) * w))
        pts.append((bx + 2, by + 5))
    return pts


def dorsal_points(k, top, bob):
    """Fins along the back (and the belly) as polygons whose base lies inside the body."""
    d, DH, AH = k["dorsal"], k["dorsal_h"], k["anal_h"]
    n = len(top)

    def at(u):
        i = min(int(u * (n - 1)), n - 1)
        return top[i]
    fins = []
    if d == "tall":
        a, b, c = at(0.25), at(0.5), at(0.72)
        fins.append([(a[0], a[1] + 4), (b[0] - 8, b[1] - DH), (b[0] + 4, b[1] - DH * 0.9), (c[0], c[1] + 4)])
    elif d == "long":
        a, b = at(0.18), at(0.78)
        m1, m2 = at(0.35), at(0.62)
        fins.append([(a[0], a[1] + 3), (m1[0], m1[1] - DH), (m2[0], m2[1] - DH * 0.95), (b[0], b[1] + 3)])
    elif d == "spiky":
        pts = [(at(0.22)[0], at(0.22)[1] + 4)]
        for j in range(7):
            u = 0.25 + j * 0.07
            p = at(u)
            pts.append((p[0] - 2, p[1] - DH * (0.9 if j % 2 == 0 else 0.55)))
        pts.append((at(0.75)[0], at(0.75)[1] + 4))
        fins.append(pts)
    elif d == "sail":
        a, b = at(0.3), at(0.7)
        fins.append([(a[0], a[1] + 5), (a[0] - 14, a[1] - DH * 0.7), (a[0] - 22, a[1] - DH), (b[0], b[1] + 5)])
    elif d == "tiny":
        a, b = at(0.35), at(0.55)
        fins.append([(a[0], a[1] + 3), ((a[0] + b[0]) / 2 - 3, a[1] - DH), (b[0], b[1] + 3)])
    elif d == "double":
        a, b, c, e = at(0.22), at(0.42), at(0.5), at(0.72)
        fins.append([(a[0], a[1] + 3), (a[0] + 4, a[1] - DH), (b[0], b[1] + 2)])
        fins.append([(c[0], c[1] + 3), (c[0] + 3, c[1] - DH * 0.8), (e[0], e[1] + 3)])
    elif d == "flag":
        a, b = at(0.3), at(0.6)
        fins.append([(a[0], a[1] + 3), (a[0] - 10, a[1] - DH), (b[0] - 6, b[1] - DH * 0.7), (b[0], b[1] + 3)])
    else:   # low
        a, b = at(0.3), at(0.68)
        fins.append([(a[0], a[1] + 3), (a[0] + 6, a[1] - DH), (b[0] - 4, b[1] - DH * 0.5), (b[0], b[1] + 3)])
    return fins


def anal_points(k, bottom, bob):
    AH = k["anal_h"]
    n = len(bottom)

    def at(u):
        i = min(int(u * (n - 1)), n - 1)
        return bottom[i]
    if k["dorsal"] == "sail":
        a, b = at(0.3), at(0.62)
        return [[(a[0], a[1] - 5), (a[0] - 22, a[1] + AH), (a[0] - 12, a[1] + AH * 0.7), (b[0], b[1] - 5)]]
    a, b = at(0.22), at(0.45)
    return [[(a[0], a[1] - 3), (a[0] - 2, a[1] + AH), ((a[0] + b[0]) / 2 + 2, a[1] + AH * 0.8), (b[0], b[1] - 3)]]


def gloss_body(cv, m, colours, bx0, by0, bx1, by1):
    light, mid, dark = colours
    t = np.clip(((cv.x - bx0) * 0.35 + (cv.y - by0) * 1.0) / max((bx1 - bx0) * 0.35 + (by1 - by0), 1), 0, 1)
    return S.gradient_stops(t, [(0, light), (0.45, mid), (1, dark)])


def draw_fish(kind, frame):
    k = KINDS[kind]
    w, h = k["canvas"]
    cv = S.Canvas(w, h, SS)
    phase = frame * math.pi / 2
    swing = math.sin(phase)
    bob = 0.6 * math.sin(phase + math.pi / 2)
    # the fish (body plus tail) is centred on the canvas
    span = k["length"] + k["tail_len"] * 0.9
    cx = w / 2 + (span / 2 - k["length"] / 2)
    cy = h / 2 + (k["dorsal_h"] - k["anal_h"]) * 0.18 if k["dorsal"] == "sail" else h / 2
    if k["dorsal"] == "sail":
        cy = h / 2
    outline, x0 = body_outline(k, cx, cy, bob)
    n = len(outline) // 2
    top, bottom = outline[:n], outline[n:][::-1]
    light, mid, dark = k["colours"]
    finlight, findark = k["fin"]

    # fins behind the body
    fins_mask = np.zeros((cv.H, cv.W), np.float32)
    for pts in dorsal_points(k, top, bob) + anal_points(k, bottom, bob):
        pts = rot(pts, pts[0][0], pts[0][1], 4 * math.sin(phase + 0.8))
        fins_mask = np.maximum(fins_mask, cv.polygon(pts))
    tcols = k.get("tail_col", k["fin"])
    bxp, byp = x0 + 3, cy + bob
    tpts = rot(tail_points(k, bxp, byp, phase), bxp, byp, 18 * swing)
    tail_mask = cv.polygon(tpts)

    def paint_fin(mask, cols):
        fl, fd = cols
        grad = S.gradient_stops(np.clip((cv.y - (cy - k["height"])) / (2 * k["height"]), 0, 1), [(0, fl), (1, fd)])
        cv.paint(mask, grad, 0.96)
        rim = np.clip(mask - S.erode(mask, SS * 1.1), 0, 1)
        cv.paint(rim, tuple(int(c * 0.6) for c in fd), 0.8)
        # fine rays
        rays = np.abs(np.sin((np.arctan2(cv.y - byp, cv.x - bxp)) * 14)) < 0.18
        cv.paint(mask * rays * 0.25, fd, 1.0)
    paint_fin(fins_mask, k["fin"])
    paint_fin(tail_mask, tcols)

    body = cv.polygon(outline)
    by0, by1 = cy - k["height"] / 2, cy + k["height"] / 2
    cv.paint(body, gloss_body(cv, body, k["colours"], x0, by0, x0 + k["length"], by1))
    inner = S.erode(body, SS * 1.2)

    # patterns, inside the body
    pat = np.zeros_like(body)
    pc = k["pattern_col"]
    p = k["pattern"]
    L, Hh = k["length"], k["height"]
    if p == "band":
        pat = cv.ellipse(x0 + L * 0.7, cy, L * 0.07, Hh) + cv.ellipse(x0 + L * 0.22, cy, L * 0.05, Hh) * 0.9
    elif p == "stripes":
        for u in (0.3, 0.52, 0.74):
            pat = np.maximum(pat, cv.ellipse(x0 + L * u, cy, L * 0.045, Hh))
    elif p == "spots":
        rng = np.random.default_rng(kind)
        for _ in range(14):
            pat = np.maximum(pat, cv.circle(x0 + L * rng.uniform(0.15, 0.72), cy + Hh * rng.uniform(-0.35, 0.3),
                                            rng.uniform(2.0, 3.4)))
    elif p == "dots":
        rng = np.random.default_rng(kind)
        for _ in range(12):
            pat = np.maximum(pat, cv.circle(x0 + L * rng.uniform(0.15, 0.7), cy + Hh * rng.uniform(-0.4, 0.0),
                                            rng.uniform(1.3, 2.0)))
    elif p == "stripe_h":
        pts = [(x0 + L * 0.12, cy - Hh * 0.05), (x0 + L * 0.45, cy - Hh * 0.3), (x0 + L * 0.72, cy - Hh * 0.22)]
        pat = cv.line(pts, Hh * 0.14)
    elif p == "lateral":
        pat = cv.line([(x0 + L * 0.08, cy + bob), (x0 + L * 0.8, cy + bob - 1)], Hh * 0.16)
    elif p == "eyeband":
        pat = cv.ellipse(x0 + L * 0.4, cy, L * 0.06, Hh) * 0.9
    elif p == "wrasse":
        pat = np.maximum(cv.line([(x0 + L * 0.62, cy - Hh * 0.25), (x0 + L * 0.95, cy - Hh * 0.05)], Hh * 0.13),
                         cv.line([(x0 + L * 0.6, cy + Hh * 0.12), (x0 + L * 0.88, cy + Hh * 0.22)], Hh * 0.1))
    elif p == "scales":
        u = (cv.x - x0) / 7.0
        v = (cv.y - cy) / 6.0
        sc = np.abs(np.sin(u * math.pi + np.floor(v) * math.pi / 2) * np.sin(v * math.pi))
        pat = (sc < 0.25) * 0.35 * (cv.x < x0 + L * 0.75)
    cv.paint(np.clip(pat, 0, 1) * inner, pc, 0.92)

    # a light belly and the gloss over the back
    belly = cv.ellipse(cx + L * 0.05, cy + Hh * 0.32, L * 0.36, Hh * 0.2) * inner
    cv.paint(S.blur_mask(belly, SS * 3), light, 0.45)
    rim = np.clip(body - S.erode(body, SS * 1.3), 0, 1)
    cv.paint(rim, dark, 0.9)
    gloss = cv.ellipse(cx + L * 0.02, cy - Hh * 0.28, L * 0.3, Hh * 0.1) * inner
    cv.light(S.blur_mask(gloss, SS * 2.5), (255, 255, 255), 0.35)

    # gill line and side fin, which flaps
    gx = x0 + L * 0.68
    gill = cv.line([(gx, cy - Hh * 0.22 + bob), (gx - 3, cy + bob), (gx, cy + Hh * 0.2 + bob)], 1.2)
    cv.paint(gill * inner, dark, 0.45)
    pfx, pfy = x0 + L * 0.62, cy + Hh * 0.1 + bob
    flap = 24 * math.sin(phase + math.pi / 2)
    fl = L * 0.2
    fin = [(pfx + 1, pfy - 2)] + [(pfx - fl * (0.55 + 0.45 * math.cos(a)), pfy + Hh * 0.12 + Hh * 0.14 * math.sin(a))
                                  for a in np.linspace(-math.pi / 2, math.pi / 2, 9)] + [(pfx + 1, pfy + 3)]
    fm = cv.polygon(rot(fin, pfx, pfy, flap - 10))
    cv.paint(fm, S.gradient_stops(np.clip((cv.x - (pfx - fl)) / fl, 0, 1), [(0, findark), (1, finlight)]), 0.8)
    cv.paint(np.clip(fm - S.erode(fm, SS), 0, 1), tuple(int(c * 0.7) for c in findark), 0.7)

    # face: big friendly eye, a smile, rosy cheeks
    ex, ey = x0 + L * 0.8, cy - Hh * 0.13 + bob
    er = k["eye"]
    if k.get("lips"):
        lip = cv.ellipse(x0 + L * 0.975, cy + Hh * 0.13 + bob, L * 0.03, Hh * 0.065)
        cv.paint(lip, (255, 160, 150), 0.9)
    cv.paint(cv.circle(ex, ey, er + 1.0), S.INK, 0.9)
    cv.paint(cv.circle(ex, ey, er), (255, 255, 255))
    cv.paint(cv.circle(ex + er * 0.2, ey + er * 0.08, er * 0.62), S.INK)
    cv.paint(cv.circle(ex + er * 0.34, ey - er * 0.05, er * 0.3), (40, 70, 110), 0.6)
    cv.paint(cv.circle(ex + er * 0.0, ey - er * 0.28, er * 0.24), (255, 255, 255))
    cv.paint(cv.circle(ex + er * 0.42, ey + er * 0.3, er * 0.11), (255, 255, 255))
    mx, my = x0 + L * 0.97, cy + Hh * 0.12 + bob
    smile = cv.line([(mx - L * 0.09, my - 1.0), (mx - L * 0.045, my + 1.6), (mx, my + 0.4)], 1.1)
    cv.paint(smile, tuple(int(c * 0.45) for c in dark), 0.9)
    cheek = cv.ellipse(ex - er * 0.3, ey + er * 1.45, er * 0.75, er * 0.42)
    cv.paint(S.blur_mask(cheek, SS * 1.5) * inner, (255, 140, 160), 0.45 if k.get("cheeks") else 0.3)
    return cv.done()


def frames(kind):
    return [draw_fish(kind, f) for f in range(FRAMES)]


def _frame_png(job):
    import io
    kind, f = job
    buf = io.BytesIO()
    S.to_image(draw_fish(kind, f)).save(buf, format="PNG", optimize=False, compress_level=6)
    return kind, f, buf.getvalue()


def generate(ctx):
    from concurrent.futures import ProcessPoolExecutor
    jobs = [(kind, f) for kind in KINDS for f in range(FRAMES)]
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for kind, f, data in pool.map(_frame_png, jobs):
            ctx.write_bytes("data/fishes/f%d%d.png" % (kind, f + 1), data)


if __name__ == "__main__":
    from PIL import Image, ImageDraw
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/fish-sheet.png"
    scale = 2
    rows = []
    for kind in KINDS:
        rows.append((kind, [S.to_image(l) for l in frames(kind)]))
    cw = max(KINDS[k]["canvas"][0] for k in KINDS) * scale + 16
    chh = max(KINDS[k]["canvas"][1] for k in KINDS) * scale + 16
    sheet = S.to_image(S.water_backdrop(cw * 5 + 60, chh * len(rows)))
    d = ImageDraw.Draw(sheet)
    for r, (kind, ims) in enumerate(rows):
        d.text((6, r * chh + 6), str(kind), fill=(255, 255, 255, 255))
        for c, im in enumerate(ims + [ims[0]]):
            im2 = im.resize((im.width * scale, im.height * scale), Image.LANCZOS) if c < 4 else im
            x, y = 40 + c * cw, r * chh + 8
            if c == 4:
                im2 = im.transpose(Image.FLIP_LEFT_RIGHT)
            sheet.alpha_composite(im2, (x, y))
            d.rectangle((x, y, x + im2.width - 1, y + im2.height - 1), outline=(255, 255, 255, 40))
    sheet.save(out)
    print(out)
