"""Drawing helpers shared by the board picture modules (gen_board, gen_orderart, gen_trophyart).

Everything here works on style.Canvas objects (final-pixel coordinates, drawn at ss times the
size).  Relief shading: a shape's mask becomes a smooth height field whose normals are lit by
the game's one light from the top left, so every item, tile and emblem is shaded alike.
"""
import math

import numpy as np

import style as S

# the light from the top left, a little in front of the picture
LIGHT = np.array([-0.48, -0.62, 0.62], np.float32)
LIGHT /= np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0, 0, 1], np.float32)
HALF /= np.linalg.norm(HALF)


# ---------------------------------------------------------------------------------------
# Float blur (smooth gradients need more than the 8-bit blur of style.blur_mask)
# ---------------------------------------------------------------------------------------

def _kernel(sigma):
    r = max(1, int(math.ceil(sigma * 3)))
    x = np.arange(-r, r + 1, dtype=np.float32)
    k = np.exp(-0.5 * (x / sigma) ** 2)
    return k / k.sum(), r


def fblur(a, sigma):
    """Separable Gaussian blur of a float array (h, w), edges padded with zeros."""
    if sigma <= 0:
        return a.astype(np.float32)
    k, r = _kernel(sigma)
    h, w = a.shape
    p = np.zeros((h + 2 * r, w), np.float32)
    p[r:r + h] = a
    out = np.zeros((h, w), np.float32)
    for i, kv in enumerate(k):
        out += p[i:i + h] * kv
    p = np.zeros((h, w + 2 * r), np.float32)
    p[:, r:r + w] = out
    out = np.zeros((h, w), np.float32)
    for i, kv in enumerate(k):
        out += p[:, i:i + w] * kv
    return out


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------
# Relief shading
# ---------------------------------------------------------------------------------------

def height_field(cv, m, bevel):
    """Smooth height in 0..1 inside mask m: rises over about `bevel` final pixels from the
    edge, flat in the middle of wide shapes."""
    b = fblur(m, bevel * cv.ss * 0.5)
    h = np.clip(b * 2 - 1, 0, 1)
    return np.sqrt(h) * m


def normals(cv, h, strength):
    """Unit normals (nx, ny, nz) of a height field h (0..1); strength = height in final px."""
    gy, gx = np.gradient(h * strength * cv.ss)
    nz = np.ones_like(h)
    n = np.sqrt(gx * gx + gy * gy + 1)
    return -gx / n, -gy / n, nz / n


def lit(nx, ny, nz):
    """(diffuse 0..1, specular 0..1) for the game's light."""
    dif = np.clip(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2], 0, 1)
    spec = np.clip(nx * HALF[0] + ny * HALF[1] + nz * HALF[2], 0, 1)
    return dif, spec


def diag(cv, x0, y0, x1, y1):
    """0 at the top left of the box, 1 at the bottom right (the light's direction)."""
    return np.clip(((cv.x - x0) / max(x1 - x0, 1e-3) * 0.45 + (cv.y - y0) / max(y1 - y0, 1e-3) * 0.75) / 1.2, 0, 1)


def paint_relief(cv, m, colours, box, bevel=4.0, strength=6.0, spec_power=28, spec_amount=0.75,
                 rim=1.1, rim_colour=None, rim_alpha=0.9, shade_mix=0.55, height=None, alpha=1.0,
                 reflect=0.25):
    """Paints a shaded body for mask m (at ss): colours (light, mid, dark), lit by its relief.
    box = (x0, y0, x1, y1) of the shape in final pixels, for the top-left to bottom-right
    gradient. Returns the height field used."""
    light, mid, dark = colours
    x0, y0, x1, y1 = box
    h = height_field(cv, m, bevel) if height is None else height
    nx, ny, nz = normals(cv, h, strength)
    dif, spec = lit(nx, ny, nz)
    t = diag(cv, x0, y0, x1, y1) * shade_mix + (1 - dif) * (1 - shade_mix)
    cols = S.gradient_stops(np.clip(t * 1.05, 0, 1), [(0, light), (0.45, mid), (1, dark)])
    cv.paint(m, cols, alpha)
    if reflect > 0:
        # light bounced back from below: a faint lighter crescent on the lower right
        back = np.clip(nx * 0.5 + ny * 0.6, 0, 1) ** 2 * m
        cv.light(back, light, reflect)
    if rim > 0:
        ring = np.clip(m - S.erode(m, rim * cv.ss), 0, 1)
        cv.paint(ring, rim_colour if rim_colour is not None else dark, rim_alpha * alpha)
    if spec_amount > 0:
        cv.light((spec ** spec_power) * m, (255, 255, 255), spec_amount * alpha)
    return h


def shadow_under(cv, m, dx=1.6, dy=2.4, blur=1.6, opacity=0.32):
    cv.paint(S.blur_mask(S.shift(m, int(round(dx * cv.ss)), int(round(dy * cv.ss))), blur * cv.ss),
             S.SHADOW, opacity)


def outline(cv, m, px, colour=S.INK, alpha=0.85):
    """Paints a dark edge of px final pixels around mask m (under what follows)."""
    cv.paint(S.dilate(m, px * cv.ss), colour, alpha)


def gloss_dot(cv, m, cx, cy, rx, ry, amount=0.85, soft=0.6):
    hl = S.blur_mask(cv.ellipse(cx, cy, rx, ry), soft * cv.ss) * m
    cv.light(hl, (255, 255, 255), amount)


def poly_sdf(cv, pts):
    """Exact signed distance (final px, negative inside) to a closed polygon."""
    x, y = cv.x, cv.y
    n = len(pts)
    d2 = np.full(x.shape, 1e18, np.float64)
    sign = np.ones(x.shape, np.float64)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = np.clip((wx * ex + wy * ey) / max(ex * ex + ey * ey, 1e-12), 0, 1)
        px, py = wx - ex * t, wy - ey * t
        d2 = np.minimum(d2, px * px + py * py)
        c1 = ay <= y
        c2 = by > y
        c3 = ex * wy - ey * wx > 0
        flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
        sign = np.where(flip, -sign, sign)
    return (np.sqrt(d2) * sign).astype(np.float32)


def rot(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def ellipse_pts(cx, cy, rx, ry, n=48, rot_deg=0.0):
    pts = [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return rot(pts, cx, cy, rot_deg) if rot_deg else pts


def bezier(p0, p1, p2, p3, n=24):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def radial_glow(cv, cx, cy, r, colour, amount=1.0, power=2.0):
    t = np.clip(1 - np.hypot(cv.x - cx, cv.y - cy) / r, 0, 1) ** power
    cv.light(t, colour, amount)


def alpha_box(layer, threshold=0.5):
    return S.bbox(layer[..., 3], threshold)
