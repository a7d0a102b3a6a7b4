"""The clutter of the hidden-object scenes: what lies about in the nine backgrounds the scenes are
played over, and where each part of the broken object hides in it.

A scene's background is painted first as the story's place (gen_backgrounds); `dress` then strews
it with things at the parts' own scale (planks, pebbles, shells, shards, rope, coins, bottles,
starfish, weed, light spots) in the colours of the object's parts and of the place, and heaps a
few of each part's own colours where that part will hide (`plan`). The calm places stay calm: the
middle of the upper water (the scene panels), the outline at the bottom and the corner of the
hint bubble. gen_hiddenobject then settles every part near its planned place where the scene
around it shares its colours best.

Everything here is in the 1366 x 768 layout; the 1024 view shows columns 171..1194.
"""
import math

import numpy as np
from PIL import Image

import boardkit as K
import style as S

W, H = 1366, 768

# background of each scene (the one its story leaves loaded) and the scene of each background
SCENE_BG = {1: 22, 2: 24, 3: 28, 4: 29, 5: 30, 6: 31, 7: 13, 8: 15, 9: 51}
BG_SCENE = {b: s for s, b in SCENE_BG.items()}

# where the clutter lies: the floor from y `floor` down, rising to `side` at both edges of the
# 1024 view (heaps against rocks, walls, pilings); `walls` scenes have no floor in the middle
# (the blue hole): there it lies on the two walls only. kinds: relative weights of the things.
WORLD = {
    1: dict(floor=400, side=220, kinds=dict(plank=3, pebble=4, shell=2, rope=1, shard=2, weed=2, star=1)),
    2: dict(floor=390, side=210, kinds=dict(plank=2, coin=3, shell=3, pebble=3, star=2, pearl=2, weed=1)),
    3: dict(floor=420, side=240, kinds=dict(plank=4, bottle=2, coin=2, rope=2, shard=2, pebble=1)),
    4: dict(floor=430, side=260, kinds=dict(shell=4, pebble=4, shard=2, coral=2, pearl=1)),
    5: dict(floor=9999, side=140, walls=(560, 806), kinds=dict(pebble=4, plank=2, shell=2, coral=2, star=1, coin=1)),
    6: dict(floor=440, side=260, kinds=dict(shard=4, coin=4, pebble=2, bottle=1, plank=1)),
    7: dict(floor=450, side=260, kinds=dict(plank=3, rope=2, bottle=2, pebble=2, star=2, weed=2, shell=1)),
    8: dict(floor=450, side=280, kinds=dict(pebble=4, shard=3, coin=2, rope=1, shell=1)),
    9: dict(floor=430, side=260, kinds=dict(pebble=4, shard=4, shell=1, coral=1, spot=2)),
}
ROW_PLAN = 32               # planned centres keep this far from a row (the rule is 28)
# things of the place itself, strewn among the rest (0..255): the treasure cave's gold and
# jewels, the beach's gold, the fire cave's glowing stones
EXTRA = {
    2: [(250, 206, 64), (255, 226, 120), (236, 232, 246)],
    4: [(255, 110, 50), (250, 160, 60), (90, 70, 80)],
    6: [(250, 206, 64), (255, 220, 110), (220, 40, 70), (60, 190, 110), (90, 140, 255)],
}
VIEW = (190, 1176)            # parts and clutter stay inside the 1024 view
TOP, BOTTOM = 118, 672        # under the top bar, above the bottom band
# the outline at the bottom: its width and height per scene and its y above the bottom
OUTLINE = {1: (322, 124, 80), 2: (228, 174, 100), 3: (200, 208, 110), 4: (200, 208, 110), 5: (200, 208, 110),
           6: (200, 208, 110), 7: (156, 200, 110), 8: (192, 196, 110), 9: (146, 192, 110)}


def keep_clear(n):
    """Where no part may lie: the outline (with a margin), the bars, the hint bubble's corner."""
    w, h, bottom = OUTLINE[n]
    keep = np.zeros((H, W), bool)
    oy = H - bottom
    keep[oy - h // 2 - 40:, 683 - w // 2 - 50:683 + w // 2 + 50] = True
    keep[:TOP, :] = True
    keep[BOTTOM:, :] = True
    keep[560:, 1000:] = True
    keep[:, :VIEW[0]] = True
    keep[:, VIEW[1]:] = True
    return keep


def calm(n):
    """0..1: how calm a place must stay (1 = nothing strewn there)."""
    w, h, bottom = OUTLINE[n]
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    oy = H - bottom
    # the outline: a soft oval round it
    ov = ((xs - 683) / (w / 2 + 34)) ** 2 + ((ys - oy) / (h / 2 + 30)) ** 2
    c = np.clip(1.6 - ov, 0, 1)
    # the hint bubble's corner (it stands 110..140 from the right edge of every width)
    bub = ((xs - 1086) / 120) ** 2 + ((ys - 700) / 110) ** 2
    c = np.maximum(c, np.clip(1.5 - bub, 0, 1))
    return c


def field(n):
    """0..1: where the clutter lies (before the calm places are taken out)."""
    wd = WORLD[n]
    xs = np.arange(W, dtype=np.float32)
    ys = np.arange(H, dtype=np.float32)[:, None]
    if "walls" in wd:
        x0, x1 = wd["walls"]
        edge = np.minimum(np.clip((x0 - xs) / 40, 0, 1) + np.clip((xs - x1) / 40, 0, 1), 1)[None, :]
        top = np.clip((ys - wd["side"]) / 30, 0, 1)
        return (edge * top).astype(np.float32)
    # the floor line, rising toward both sides of the view
    t = np.clip((np.abs(xs - 683) - 250) / 300, 0, 1) ** 1.5
    line = wd["floor"] + (wd["side"] - wd["floor"]) * t + 14 * np.sin(xs / 61.0) + 8 * np.sin(xs / 23.0 + 1)
    return np.clip((ys - line[None, :]) / 36, 0, 1).astype(np.float32)


# ------------------------------------------------------------------------------ colours
def lab(rgb):
    """sRGB 0..1 (..., 3) to CIELAB (D65)."""
    c = np.where(rgb > 0.04045, ((rgb + 0.055) / 1.055) ** 2.4, rgb / 12.92)
    x = (c[..., 0] * 0.4124 + c[..., 1] * 0.3576 + c[..., 2] * 0.1805) / 0.95047
    y = c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722
    z = (c[..., 0] * 0.0193 + c[..., 1] * 0.1192 + c[..., 2] * 0.9505) / 1.08883

    def f(t):
        return np.where(t > 0.008856, np.cbrt(t), 7.787 * t + 16 / 116)
    fx, fy, fz = f(x), f(y), f(z)
    return np.stack([116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)], axis=-1)


def clusters(rgb, k, seed):
    """k mean colours of a pixel list (a few rounds of k-means, fixed start)."""
    rng = np.random.default_rng(seed)
    if len(rgb) > 4000:
        rgb = rgb[rng.choice(len(rgb), 4000, replace=False)]
    order = np.argsort(rgb.sum(1))
    cent = rgb[order[np.linspace(0, len(rgb) - 1, k).astype(int)]].copy()
    for _ in range(8):
        d = ((rgb[:, None, :] - cent[None, :, :]) ** 2).sum(-1)
        lab_ = d.argmin(1)
        for j in range(k):
            sel = rgb[lab_ == j]
            if len(sel):
                cent[j] = sel.mean(0)
    share = np.bincount(lab_, minlength=k) / len(rgb)
    return [(tuple(cent[j]), float(share[j])) for j in range(k) if share[j] > 0.04]


def part_colours(n):
    """Per part of scene n: its main colours (0..1 rgb, share) and its size (w, h)."""
    import gen_hiddenobject as HO
    w, h = HO.SCENES[n][:2]
    cv = S.Canvas(w, h, HO.SS)
    HO.DRAW[n](cv)
    obj = cv.done()
    lab_ = HO.cut(n, obj)
    out = []
    for k, (sx, sy) in enumerate(HO.seeds(n), 1):
        sel = (lab_ == k) & (obj[..., 3] > 0.5)
        ys, xs = np.nonzero(sel)
        # the part's picture is centred on its point: twice the farthest reach from it
        hw = int(max(sx - xs.min(), xs.max() + 1 - sx)) + 2
        hh = int(max(sy - ys.min(), ys.max() + 1 - sy)) + 2
        out.append((clusters(obj[..., :3][sel], 3, 50 + k), (2 * hw, 2 * hh)))
    return out


def tones(c):
    """(light, mid, dark) 0..255 triples around a 0..1 colour."""
    c = np.asarray(c, np.float32) * 255
    return (tuple(np.clip(c + (255 - c) * 0.32, 0, 255)), tuple(c), tuple(c * 0.5))


# ------------------------------------------------------------------------------ the plan
def rows_ok(pts, gap):
    """No three centres within `gap` of each other in x, nor in y."""
    for axis in (0, 1):
        v = sorted(p[axis] for p in pts)
        for i in range(len(v) - 2):
            if v[i + 2] - v[i] <= gap:
                return False
    return True


def plan(n, sizes):
    """Planned hiding places: one (x, y, rotation) per part, spread over the strewn field, never
    three on one line, never close to another part, clear of the calm places."""
    rng = np.random.default_rng(7100 + n)
    fl = field(n)
    keep = keep_clear(n)
    cm = calm(n)
    K_ = len(sizes)
    spacing = 128 if K_ <= 8 else 100
    for attempt in range(1200):
        if attempt and attempt % 150 == 0:
            spacing *= 0.93      # crowded scenes: the parts come a little closer
        pts = []
        order = sorted(range(K_), key=lambda i: -sizes[i][0] * sizes[i][1])
        ok = True
        for i in order:
            pw, ph = sizes[i]
            r = int(math.hypot(pw, ph) / 2 * 0.85) + 4
            placed = None
            for _t in range(200):
                x = int(rng.integers(VIEW[0] + r, VIEW[1] - r))
                y = int(rng.integers(TOP + r, BOTTOM - r))
                if fl[y, x] < 0.9 or keep[max(y - r, 0):y + r, max(x - r, 0):x + r].any() or cm[y, x] > 0.05:
                    continue
                if any(math.hypot(x - q[0], y - q[1]) < max(spacing, (r + q[3]) * 0.8 + 18) for q in pts):
                    continue
                if not rows_ok([(q[0], q[1]) for q in pts] + [(x, y)], ROW_PLAN):
                    continue
                placed = (x, y, i, r)
                break
            if placed is None:
                ok = False
                break
            pts.append(placed)
        if ok:
            res = [None] * K_
            for x, y, i, _r in pts:
                deg = int(rng.integers(12, 31)) * (1 if rng.random() < 0.5 else -1)
                res[i] = (x, y, deg)
            return res
    raise ValueError("scene %d: no plan for its hiding places" % n)


# ------------------------------------------------------------------------------ the things
def relief(cv, m, colours, bevel=4.0, strength=5.0, spec=0.4, rim=0.8):
    bb = S.bbox(m)
    if not bb:
        return
    box = tuple(v / cv.ss for v in bb)
    K.paint_relief(cv, m, colours, box, bevel=bevel, strength=strength, spec_amount=spec, rim=rim,
                   spec_power=20, reflect=0.2)


def thing(kind, size, col, rng, weed=(70, 130, 80)):
    """One strewn thing as an rgba layer about `size` pixels long, coloured from col (0..1 rgb)."""
    tl = tones(col)
    sz = int(size)
    pad = 6
    if kind in ("plank", "rope", "bottle"):
        wd, ht = sz + 2 * pad, max(int(sz * 0.42), 14) + 2 * pad
    else:
        wd = ht = sz + 2 * pad
    cv = S.Canvas(wd, ht, 2)
    cx, cy = wd / 2, ht / 2
    if kind == "plank":
        th = max(sz * 0.2, 7)
        m = cv.cover(K.poly_sdf(cv, [(pad, cy - th / 2), (wd - pad - sz * 0.08, cy - th / 2 - rng.uniform(0, 3)),
                                     (wd - pad, cy + th / 2), (pad + sz * 0.05, cy + th / 2)]))
        K.shadow_under(cv, m, 1.5, 2.0, 2.0, 0.4)
        relief(cv, m, tl, bevel=2.5, strength=4)
        for k in range(3):
            yy = cy - th / 2 + th * (k + 1) / 4
            cv.paint(cv.line([(pad, yy), (wd - pad, yy + rng.uniform(-1.5, 1.5))], 0.8) * m, tl[2], 0.5)
        for x in (pad + 5, wd - pad - 6):
            cv.paint(cv.circle(x, cy, 1.6) * m, (40, 34, 30), 0.8)
    elif kind == "pebble":
        rx, ry = sz * rng.uniform(0.36, 0.48), sz * rng.uniform(0.24, 0.36)
        m = cv.cover(K.poly_sdf(cv, K.ellipse_pts(cx, cy, rx, ry, rot_deg=rng.uniform(0, 180))))
        K.shadow_under(cv, m, 1.5, 2.2, 2.0, 0.45)
        relief(cv, m, tl, bevel=sz * 0.25, strength=5, spec=0.3)
        nz = S.value_noise(cv.W, cv.H, 5 * cv.ss, int(rng.integers(1 << 30)), octaves=2)
        cv.paint(np.clip((nz - 0.55) * 4, 0, 1) * m, tl[2], 0.35)
    elif kind == "shell":
        r = sz * 0.45
        d = np.hypot(cv.x - cx, cv.y - (cy + r * 0.55))
        th = np.degrees(np.arctan2(cv.x - cx, -(cv.y - (cy + r * 0.55))))
        m = cv.cover(np.maximum(d - r * (1 + 0.04 * np.cos(np.radians(th) * 18)), np.abs(th) - 62))
        K.shadow_under(cv, m, 1.2, 1.8, 1.6, 0.4)
        relief(cv, m, tl, bevel=3, strength=4, spec=0.5)
        ph = (th / 12.0) % 1.0
        cv.paint(np.clip(1 - np.abs(ph - 0.5) / 0.14, 0, 1) * m * (d > r * 0.2), tl[2], 0.45)
    elif kind == "shard":
        k = int(rng.integers(4, 7))
        ang = np.sort(rng.uniform(0, 360, k))
        pts = [(cx + math.cos(math.radians(a)) * sz * rng.uniform(0.25, 0.5),
                cy + math.sin(math.radians(a)) * sz * rng.uniform(0.25, 0.5)) for a in ang]
        m = cv.cover(K.poly_sdf(cv, pts))
        K.shadow_under(cv, m, 1.5, 2.0, 2.0, 0.45)
        relief(cv, m, tl, bevel=3, strength=5, spec=0.35, rim=1.0)
        if rng.random() < 0.5:
            band = np.clip(1 - np.abs(cv.y - cy - rng.uniform(-6, 6) - 3 * np.sin(cv.x / 5.0)) / 2.0, 0, 1) * m
            cv.paint(band, tl[2] if rng.random() < 0.5 else tl[0], 0.6)
    elif kind in ("coin", "pearl"):
        r = sz * (0.32 if kind == "coin" else 0.22)
        m = cv.circle(cx, cy, r)
        K.shadow_under(cv, m, 1.0, 1.6, 1.4, 0.45)
        relief(cv, m, tl, bevel=r * (0.4 if kind == "coin" else 0.9), strength=4, spec=0.9)
        if kind == "coin":
            cv.paint(np.clip(1 - np.abs(np.hypot(cv.x - cx, cv.y - cy) - r * 0.66) / 0.8, 0, 1), tl[2], 0.55)
    elif kind == "star":
        m = cv.cover(K.poly_sdf(cv, S.star_points(cx, cy, sz * 0.45, sz * 0.18, rot=rng.uniform(0, 72))))
        K.shadow_under(cv, m, 1.2, 1.8, 1.6, 0.4)
        relief(cv, m, tl, bevel=3, strength=4, spec=0.4)
    elif kind == "rope":
        pts = K.bezier((pad, cy + rng.uniform(-4, 4)), (wd * 0.35, cy - rng.uniform(4, 10)),
                       (wd * 0.65, cy + rng.uniform(4, 10)), (wd - pad, cy + rng.uniform(-4, 4)))
        m = cv.line(pts, max(sz * 0.09, 4))
        K.shadow_under(cv, m, 1.2, 1.8, 1.6, 0.4)
        relief(cv, m, tl, bevel=2, strength=3, spec=0.2)
        cv.paint(np.clip(1 - np.abs(((cv.x + cv.y) % 6) - 3) / 1.0, 0, 1) * m, tl[2], 0.5)
    elif kind == "bottle":
        th = max(sz * 0.3, 9)
        m = np.clip(cv.round_rect(pad, cy - th / 2, wd - pad - sz * 0.3, cy + th / 2, th * 0.4) +
                    cv.round_rect(wd - pad - sz * 0.34, cy - th * 0.18, wd - pad, cy + th * 0.18, 2), 0, 1)
        K.shadow_under(cv, m, 1.2, 1.8, 1.6, 0.35)
        relief(cv, m, tl, bevel=th * 0.35, strength=4, spec=0.9)
        cv.light(S.blur_mask(cv.ellipse(wd * 0.4, cy - th * 0.22, sz * 0.2, th * 0.1), cv.ss) * m, (255, 255, 255), 0.5)
    elif kind == "coral":
        pts0 = (cx, ht - pad)
        m = np.zeros((cv.H, cv.W), np.float32)
        for b in range(int(rng.integers(3, 6))):
            a = math.radians(rng.uniform(-60, 60))
            tip = (cx + math.sin(a) * sz * 0.45, ht - pad - math.cos(a) * sz * rng.uniform(0.5, 0.85))
            mid = ((pts0[0] + tip[0]) / 2 + rng.uniform(-5, 5), (pts0[1] + tip[1]) / 2)
            m = np.maximum(m, cv.line([pts0, mid, tip], max(sz * 0.08, 3)))
            m = np.maximum(m, cv.circle(tip[0], tip[1], max(sz * 0.06, 2.5)))
        K.shadow_under(cv, m, 1.2, 1.8, 1.6, 0.35)
        relief(cv, m, tl, bevel=2, strength=3, spec=0.3)
    elif kind == "weed":
        wt = tones(np.asarray(weed, np.float32) / 255)
        m = np.zeros((cv.H, cv.W), np.float32)
        for b in range(int(rng.integers(2, 5))):
            x0 = cx + rng.uniform(-sz * 0.2, sz * 0.2)
            sway = rng.uniform(-sz * 0.3, sz * 0.3)
            pts = K.bezier((x0, ht - pad), (x0 + sway * 0.2, ht * 0.6), (x0 + sway, ht * 0.35),
                           (x0 + sway * 1.2, pad + rng.uniform(0, sz * 0.3)))
            m = np.maximum(m, cv.line(pts, max(sz * 0.05, 2.2)))
        relief(cv, m, wt, bevel=1.5, strength=2, spec=0.1, rim=0.5)
    elif kind == "spot":
        m = S.blur_mask(cv.ellipse(cx, cy, sz * 0.35, sz * 0.2), 4 * cv.ss)
        cv.paint(m, tl[0], 0.5)
    return cv.done()


def strew(base, layer, x, y, deg, fog_colour, fog):
    """Puts a thing centred at (x, y), turned deg, a little veiled by the water around it."""
    img = S.to_image(layer).rotate(-deg, resample=Image.BICUBIC, expand=True)
    t = S.from_image(img)
    if fog > 0:
        t[..., :3] = t[..., :3] * (1 - fog) + np.asarray(fog_colour, np.float32) * fog
    S.over(base, t, int(x - t.shape[1] // 2), int(y - t.shape[0] // 2))


def dress(bgn, img):
    """The background img (PIL, 1366 x 768) of hidden-object scene bgn's story, strewn."""
    n = BG_SCENE[bgn]
    wd = WORLD[n]
    rng = np.random.default_rng(900 + n)
    base = S.from_image(img.convert("RGBA"))
    info = part_colours(n)
    sizes = [s for _c, s in info]
    places = plan(n, sizes)
    fl = field(n) * (1 - calm(n))
    # the place's own colours: the floor and the rocks where the things will lie
    sel = fl > 0.8
    ground = base[..., :3][sel]
    ground_cols = [c for c, _s in clusters(ground, 3, 7)]
    part_cols = [c for cols, _s in info for c, _sh in cols]
    weed = (70, 130, 80) if n not in (9, 4) else ((90, 60, 140) if n == 9 else (110, 70, 60))
    kinds = list(wd["kinds"])
    weights = np.asarray([wd["kinds"][k] for k in kinds], np.float64)
    weights /= weights.sum()
    scale = float(np.median([max(s) for s in sizes]))
    # 0. the bank the things lie on: the place's own floor, heaped up to the field's edge
    floor = np.median(base[700:760, 300:1066, :3].reshape(-1, 3), axis=0)
    nz = S.value_noise(W, H, 22, 300 + n, octaves=3)
    nz2 = S.value_noise(W, H, 6, 310 + n, octaves=2)
    bank = S.blur_mask(field(n), 2.0)
    edge = np.clip(bank - S.erode(bank, 5), 0, 1)
    shade = (0.78 + 0.36 * nz + 0.12 * (nz2 - 0.5))[..., None]
    col = np.clip(floor[None, None, :] * shade, 0, 1)
    fogc = np.asarray(base[..., :3])
    depth = np.clip((560 - np.arange(H, dtype=np.float32)) / 500, 0, 0.45)[:, None, None]
    col = col * (1 - depth) + fogc * depth
    a = (bank * (0.62 + 0.3 * nz))[..., None]
    base[..., :3] = base[..., :3] * (1 - a) + col * a
    base[..., :3] += (edge * 0.10)[..., None]
    # 1. the strewn field: many things, the place's colours and the object's
    ys, xs = np.nonzero(fl > 0.35)
    count = int(len(xs) / (scale * scale) * 4.5)
    for _k in range(count):
        j = int(rng.integers(len(xs)))
        x, y = int(xs[j]) + int(rng.integers(-6, 7)), int(ys[j]) + int(rng.integers(-6, 7))
        if rng.random() > fl[min(max(y, 0), H - 1), min(max(x, 0), W - 1)]:
            continue
        kind = kinds[int(rng.choice(len(kinds), p=weights))]
        if kind == "weed" and rng.random() < 0.6:
            kind = "pebble"
        col = part_cols[int(rng.integers(len(part_cols)))] if rng.random() < 0.6 else \
            ground_cols[int(rng.integers(len(ground_cols)))]
        if n in EXTRA and rng.random() < 0.3:
            col = np.asarray(EXTRA[n][int(rng.integers(len(EXTRA[n])))], np.float32) / 255
            if kind in ("plank", "rope", "weed"):
                kind = "coin" if n != 4 else "pebble"
        col = tuple(np.clip(np.asarray(col) * rng.uniform(0.8, 1.12), 0, 1))
        size = scale * rng.uniform(0.3, 0.8)
        if kind == "spot":
            continue
        layer = thing(kind, size, col, rng, weed)
        fog = 0.16 + 0.3 * max(0.0, (560 - y) / 400)
        strew(base, layer, x, y, float(rng.uniform(0, 360)), base[min(max(y, 0), H - 1), min(max(x, 0), W - 1), :3], fog)
    # 2. round every hiding place, a heap of that part's own colours
    for (px, py, _deg), (cols, (pw, ph)) in zip(places, info):
        r = max(pw, ph) * 0.62
        for _k in range(16):
            a = rng.uniform(0, 2 * math.pi)
            d = r * math.sqrt(rng.uniform(0.05, 1.0))
            x, y = px + math.cos(a) * d, py + math.sin(a) * d
            c = cols[int(rng.choice(len(cols), p=np.asarray([s for _c, s in cols]) / sum(s for _c, s in cols)))][0]
            c = tuple(np.clip(np.asarray(c) * rng.uniform(0.85, 1.1), 0, 1))
            kind = kinds[int(rng.choice(len(kinds), p=weights))]
            if kind in ("weed", "spot"):
                kind = "shard"
            layer = thing(kind, scale * rng.uniform(0.3, 0.7), c, rng, weed)
            strew(base, layer, x, y, float(rng.uniform(0, 360)), base[int(y), int(x), :3], 0.08)
    # 3. light spots dancing over it all
    for _k in range(60 if "spot" in wd["kinds"] else 30):
        j = int(rng.integers(len(xs)))
        x, y = int(xs[j]), int(ys[j])
        m = S.blur_mask(np.ones((1, 1), np.float32), 0)
        sz = rng.uniform(16, 40)
        cv = S.Canvas(int(sz * 2), int(sz * 2), 1)
        spot = S.blur_mask(cv.ellipse(sz, sz, sz * 0.6, sz * 0.35), 5)
        glow = S.fill(spot, (255, 250, 220) if n != 9 else (150, 255, 240), 1.0)
        S.add_light(base, glow, int(x - sz), int(y - sz), 0.10 if n != 9 else 0.16)
        del m
    out = np.clip(base[..., :3], 0, 1)
    return Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGB")
