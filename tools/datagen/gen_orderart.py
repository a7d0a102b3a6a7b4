"""Pictures of the order fish's bubbles and impatience flares (data/fishes/), all centred.

  orderbubble1..3   84 / 128 / 180 square: the clear bubble drawn over an order fish with
                    1 / 2 / 3 wishes (radius 40 / 62 / 87: the wish bubbles, 63 / 86 / 111 pixels
                    below the fish, touch its rim); its middle is almost clear, so the fish shows
  pofbubble         56 x 56: the wish bubble drawn over the wished item (radius 25; the item is
                    drawn at 0.8, about 38 pixels)
  zombieflare       224 x 224: a red, ragged glow burst behind an impatient fish (drawn at 0.42 /
                    0.7 / 1 for the three sizes, turning to and fro)
  echoflare         224 x 224: cyan sonar rings behind an impatient fish; the same picture grows
                    to 2.5 times as the sonar ping, so it is made of rings
The fish themselves are the swarm's fish pictures (gen_fish).
"""
import math

import numpy as np

import boardkit as K
import common
import style as S

SOURCES = ["boardkit.py"]

BUBBLES = {1: (84, 40.0), 2: (128, 62.0), 3: (180, 87.0)}


def big_bubble(size, r, ss=3):
    """A large clear bubble: faint tint, bright fresnel rim, a curved highlight, small glints."""
    cv = S.Canvas(size, size, ss)
    c = size / 2.0
    d = cv.sdf_circle(c, c, r)
    m = cv.cover(d)
    cv.paint(m, S.TEAL_LIGHT, 0.06)
    fres = np.clip(1 + d / (r * 0.28), 0, 1) ** 2.2 * m
    cv.paint(fres, S.TEAL_LIGHT, 0.35)
    cv.light(fres, (255, 255, 255), 0.25)
    cv.paint(np.clip(1 - np.abs(d + 0.9) / 1.1, 0, 1), (255, 255, 255), 0.8)
    cv.paint(np.clip(1 - np.abs(d - 0.6) / 0.9, 0, 1), S.TEAL_DARK, 0.45)
    # the window reflection: a curved band on the upper left, a small one lower right
    ang = np.arctan2(cv.y - c, cv.x - c)
    rr = np.hypot(cv.x - c, cv.y - c)
    arc = np.clip(1 - np.abs(rr - r * 0.8) / (r * 0.07), 0, 1) * np.clip(1 - np.abs(ang + 2.2) / 0.55, 0, 1)
    cv.light(S.blur_mask(arc, 0.8 * ss), (255, 255, 255), 0.8)
    arc2 = np.clip(1 - np.abs(rr - r * 0.82) / (r * 0.04), 0, 1) * np.clip(1 - np.abs(ang - 0.9) / 0.35, 0, 1)
    cv.light(S.blur_mask(arc2, 0.6 * ss), (255, 255, 255), 0.45)
    cv.light(S.blur_mask(cv.circle(c - r * 0.45, c - r * 0.56, r * 0.07), 0.5 * ss), (255, 255, 255), 0.95)
    return cv.done()


def pofbubble():
    return big_bubble(56, 25.0, ss=4)


def orderbubble(n):
    size, r = BUBBLES[n]
    return big_bubble(size, r)


def zombieflare():
    n = 224
    ss = 2
    cv = S.Canvas(n, n, ss)
    c = n / 2.0
    rng = np.random.default_rng(66)
    ang = np.arctan2(cv.y - c, cv.x - c)
    rr = np.hypot(cv.x - c, cv.y - c)
    # ragged rays of uneven length
    lengths = rng.uniform(0.72, 1.0, 18)
    widths = rng.uniform(0.10, 0.2, 18)
    ray = np.zeros((cv.H, cv.W), np.float32)
    for i in range(18):
        a0 = i * 2 * math.pi / 18 + rng.uniform(-0.08, 0.08)
        da = np.angle(np.exp(1j * (ang - a0)))
        w = widths[i] * (1 - rr / (n * 0.5 * lengths[i]))
        ray = np.maximum(ray, np.clip(1 - np.abs(da) / np.maximum(w, 1e-3), 0, 1) * (w > 0))
    ray = K.fblur(ray, 1.5 * ss)
    core = np.clip(1 - rr / (n * 0.36), 0, 1) ** 1.3
    glow = np.clip(1 - rr / (n * 0.5), 0, 1) ** 2.5
    a = np.clip(ray * 0.75 + core * 0.75 + glow * 0.4, 0, 1)
    t = np.clip(rr / (n * 0.5), 0, 1)
    col = S.gradient_stops(t, [(0, (255, 220, 160)), (0.25, (255, 90, 60)), (0.6, (200, 20, 50)), (1, (110, 0, 40))])
    cv.layer = np.dstack([col, a]).astype(np.float32)
    # a dark jagged ring (the warning's edge)
    jag = 0.62 + 0.05 * np.cos(ang * 9) + 0.03 * np.cos(ang * 23 + 1)
    ring = np.clip(1 - np.abs(rr / (n * 0.5) - jag) / 0.025, 0, 1)
    cv.paint(K.fblur(ring, 0.8 * ss), (120, 0, 30), 0.6)
    return cv.done()


def echoflare():
    n = 224
    ss = 2
    cv = S.Canvas(n, n, ss)
    c = n / 2.0
    rr = np.hypot(cv.x - c, cv.y - c) / (n * 0.5)
    a = np.zeros((cv.H, cv.W), np.float32)
    for r0, w, op in ((0.95, 0.035, 1.0), (0.78, 0.03, 0.8), (0.6, 0.025, 0.6)):
        a = np.maximum(a, np.exp(-((rr - r0) / w) ** 2) * op)
    halo = np.clip(1 - np.abs(rr - 0.9) / 0.12, 0, 1) ** 2 * 0.35
    core = np.clip(1 - rr / 0.55, 0, 1) ** 2 * 0.45
    a = np.clip(a + halo + core, 0, 1)
    col = S.gradient_stops(np.clip(rr, 0, 1), [(0, (230, 255, 255)), (0.5, S.TEAL_LIGHT), (1, (60, 220, 255))])
    cv.layer = np.dstack([col, a]).astype(np.float32)
    # little sparks on the outer ring
    sk = cv.sketch()
    for i in range(12):
        ang = i * math.pi / 6 + 0.2
        sk.circle(c + math.cos(ang) * n * 0.475, c + math.sin(ang) * n * 0.475, 2.2)
    cv.light(S.blur_mask(sk.mask(), 1.0 * ss), (255, 255, 255), 0.9)
    return cv.done()


def jobs():
    j = [("data/fishes/orderbubble%d.png" % n, "orderbubble", (n,)) for n in (1, 2, 3)]
    j += [("data/fishes/pofbubble.png", "pofbubble", ()),
          ("data/fishes/zombieflare.png", "zombieflare", ()),
          ("data/fishes/echoflare.png", "echoflare", ())]
    return j


def _run(job):
    rel, fname, args = job
    return rel, S.to_image(globals()[fname](*args))


def generate(ctx):
    results = common.parallel_map(_run, jobs(), 4)
    for rel, img in results:
        ctx.save_png(rel, img)
