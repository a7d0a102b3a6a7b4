"""Pictures of the menu popups: the ranking table, the player list with its selection bar and
the name field of a new player. All are drawn centred by the game, inside the medium panel
(drawn at 0.83 x 0.82, so about 490 x 520 pixels of glass) or the small one.

  scores.png 446x332        ranking rows, drawn at (+3, -28): seven rows 46 apart whose text
                            tops lie at -172 + 46 (r - 1) from the panel's centre, so their middles
                            sit at -135 + 46 (r - 1) from the picture's; columns: rank -193,
                            name from -153, points right-aligned at +137, levels at +202
  playermenu.png 484x330    list of up to 12 rows 26 apart, drawn at (0, -4); row k's middle is
                            -148 + 26 (k - 1) from the picture's centre; the list ends 18 rows
                            above the picture's bottom, just above the buttons at +170.  The
                            row texts run from x -232 (the name) to +228 (the points, right-
                            aligned), so the well spans -241..+241, as wide as the panel's glass
  bar.png 480x26            the current player's row, drawn at the row's text top + 10: -240..
                            +240, so the texts keep 8 (left) and 12 (right) pixels from its ends
  createplayer.png 312x44   the name field; the name is drawn from x -140 at y -10 (font 1)
"""
import numpy as np

import common
import style as S

SOURCES = []


def well(cv, x0, y0, x1, y1, r, top=(2, 18, 36), bottom=S.WELL, opacity=0.92):
    """A sunken field in the look of the options track and the HUD counters: a light lip
    below, the dark well, an inner shadow along the top and an ink edge."""
    lip = cv.round_rect(x0, y0 + 1.5, x1, y1 + 1.5, r)
    cv.paint(lip, S.PANEL_RIM, 0.5)
    m = cv.round_rect(x0, y0, x1, y1, r)
    cv.paint(m, S.vgradient(cv, y0, y1, [(0, top), (1, bottom)]), opacity)
    cv.paint(np.clip(m - S.shift(S.erode(m, 1.5 * cv.ss), 0, int(2 * cv.ss)), 0, 1), (0, 0, 0), 0.35)
    cv.paint(np.clip(m - S.erode(m, 0.8 * cv.ss), 0, 1), S.INK, 0.9)
    return m


def scores():
    w, h = 446, 332
    cv = S.Canvas(w, h, 2)
    m = well(cv, 3, 3, w - 3, h - 5, 16, opacity=0.72)
    cx, cy = w / 2, h / 2
    # seven row bands: alternate ones lighter, the first three with a gold, silver and
    # bronze tint along the rank column
    medals = {1: S.GOLD, 2: S.STONE_LIGHT, 3: S.SAND_DARK}
    for r in range(1, 8):
        my = cy - 135 + 46 * (r - 1)
        band = cv.round_rect(12, my - 19, w - 12, my + 19, 10) * m
        cv.paint(band, S.PANEL_TOP, 0.34 if r % 2 == 1 else 0.18)
        cv.paint(np.clip(band - S.erode(band, 0.8 * cv.ss), 0, 1), S.PANEL_RIM, 0.18)
        disc = cv.circle(cx - 193, my, 15)
        cv.paint(disc, medals.get(r, S.TEAL_DARK), 0.55 if r in medals else 0.35)
        cv.paint(np.clip(disc - S.erode(disc, 0.9 * cv.ss), 0, 1), S.INK, 0.6)
        cv.light(cv.ellipse(cx - 198, my - 7, 6, 2.5) * disc, (255, 255, 255), 0.5)
    # thin column rules between rank, name, points and levels
    for x in (cx - 170, cx + 150):
        rule = cv.round_rect(x - 0.8, 14, x + 0.8, h - 16, 0.8)
        cv.paint(rule, S.PANEL_RIM, 0.25)
    return cv.done()


def playermenu():
    # the well fills the picture from its top to 18 rows above its bottom, so that it covers the
    # first row's bar and ends above the buttons under the list; it is nearly opaque, so the
    # menu behind the popup does not show through the names
    w, h = 484, 330
    cv = S.Canvas(w, h, 2)
    m = well(cv, 1, 1, w - 1, h - 20, 16, opacity=0.9)
    cy = h / 2
    for k in range(1, 13):
        my = cy - 148 + 26 * (k - 1)
        if k % 2 == 0:
            band = cv.round_rect(8, my - 12, w - 8, my + 12, 8) * m
            cv.paint(band, S.PANEL_TOP, 0.22)
        if k < 12:
            line = cv.round_rect(16, my + 12.5, w - 16, my + 13.3, 0.4) * m
            cv.paint(line, S.PANEL_RIM, 0.12)
    return cv.done()


def bar():
    w, h = 480, 26
    cv = S.Canvas(w, h, 4)
    body = cv.round_rect(1, 1, w - 1, h - 1, 11)
    cols = S.vgradient(cv, 1, h - 1, [(0, S.TEAL_LIGHT), (0.5, S.TEAL), (1, S.TEAL_DARK)])
    cv.paint(body, cols, 0.55)
    inner = S.erode(body, 1.2 * cv.ss)
    band = np.clip(1 - (cv.y - 1) / ((h - 2) * 0.5), 0, 1)
    cv.light(inner * band, (255, 255, 255), 0.22)
    cv.paint(np.clip(body - inner, 0, 1), S.GOLD_LIGHT, 0.85)
    cv.paint(np.clip(body - S.erode(body, 0.6 * cv.ss), 0, 1), S.GOLD_DARK, 0.6)
    return cv.done()


def createplayer():
    w, h = 312, 44
    cv = S.Canvas(w, h, 4)
    cv.paint(S.blur_mask(S.shift(cv.round_rect(4, 4, w - 4, h - 6, 14), 0, 3 * cv.ss), 3 * cv.ss), S.SHADOW, 0.3)
    m = well(cv, 4, 4, w - 4, h - 7, 14, top=(4, 26, 50), bottom=(10, 44, 78), opacity=0.96)
    ring = np.clip(S.dilate(m, 1.6 * cv.ss) - S.dilate(m, 0.4 * cv.ss), 0, 1)
    cv.paint(ring, S.TEAL_LIGHT, 0.45)
    return cv.done()


JOBS = [("data/ui/scores.png", "scores"),
        ("data/ui/playermenu.png", "playermenu"),
        ("data/ui/bar.png", "bar"),
        ("data/ui/createplayer.png", "createplayer")]


def _run(job):
    rel, fname = job
    return rel, S.to_image(globals()[fname]())


def generate(ctx):
    for rel, img in common.parallel_map(_run, JOBS, 4):
        ctx.save_png(rel, img)
