#!/usr/bin/python3
"""Validator for the match-3 level files data/levelz/lvla001.lvl .. lvla111.lvl.

A level file is 1200 bytes: 300 signed 32-bit little-endian values, row 1
first, 20 values per row; the cell code of column c, row r is value + 1.

Used two ways:
  - gen_levels.py calls check_level() and check_set() on the parsed sources
    before it writes anything;
  - as a plain script: levelcheck.py FOLDER checks lvla001.lvl .. lvla111.lvl
    in FOLDER, prints one line per problem and exits 1 when there is any.

The rules (README.md in levels/ explains them for level authors):
  V1  cells + vertical runs of cells <= 150 (every run has a floor marker,
      and cells and markers share the 150 item slots)
  V2  at least one order fish
  V3  only known codes: 0 none, 1 cell, 3 trapped fish, 4 dirt, 5 stone,
      6 chain, 7 lava, 8 oil, 101..103 order fish; at most 19 order fish
  V4  no column with exactly one empty row between two runs of cells
  V5  at most one stone or chain per vertical run, and no trapped fish below
      a stone or chain of its run
  V6  cells and tiles only in columns 2..20 and rows 2..15 (row 1 and
      column 1 make no cell)
  V7  every cell lies on a straight line of three cells (so any lava or dirt
      that appears later can be cleared); every tile lies where several lines
      and swaps reach it (dirt 4 lines, oil 3, and 3 neighbouring cells; lava,
      which spreads: 5 lines, 4 neighbours), and so does every cell that oil
      can run down onto; every stone and chain can be broken, by at least 4
      lines (stone, through its neighbours) or 2 (chain) on the opening board
  V8  no trapped fish in the bottom cell of its run (it would be freed by the
      start alone)
  V11 the order fish as the game draws them (fish, bubble and wish bubbles at
      their real sizes, swaying and bobbing): no two fish or wish bubbles
      overlap, none covers a cell or the board's frame, and all stay on the
      screen above the power-up bar at 1024, 1280 and 1366 wide
  V9  the board stays clear of the HUD (cells in rows 3..13), and every order
      fish has room: its grid point and the eight around it are water, its
      wish bubbles do not sit under cells, fish do not overlap one another and
      everything stays on a 1024 x 768 screen
  V10 the orders can be served in time: enough fish slots for the level's
      order target, and not too many wishes in all
  F1  the 24 border pieces frame the outline exactly: every cell's
      neighbourhood is one the pieces draw (no one-wide runs, one-cell
      notches, holes or steps, no cells touching only at a corner)
Rules over the whole set:
  S1  all 111 files are present and 1200 bytes long
  S2  no two boards look alike (cell masks compared under shifts and mirrors)
  S3  features appear in order: none before the level that introduces it,
      and the introducing level shows it
"""
import math
import os
import struct
import sys

W, H = 20, 15
LEVEL_COUNT = 111

NONE, CELL, TRAPPED, DIRT, STONE, CHAIN, LAVA, OIL = 0, 1, 3, 4, 5, 6, 7, 8
FISH_CODES = (101, 102, 103)
KNOWN = {NONE, CELL, TRAPPED, DIRT, STONE, CHAIN, LAVA, OIL} | set(FISH_CODES)
TILES = {DIRT, LAVA, OIL}
BLOCKERS = {STONE, CHAIN}

# Levels that are hidden-object scenes or adventure scenes; every other level
# 1..124 is a match-3 level, numbered in order of level number.
OTHER_LEVELS = {4, 9, 14, 22, 31, 35, 40, 45, 57, 63, 86, 115, 121}
CHAPTER_STARTS = (1, 23, 50, 75, 100)

# First match-3 file that may use a feature, and that must show it.
FEATURE_INTRO = {TRAPPED: 2, CHAIN: 5, LAVA: 13, STONE: 21, OIL: 65}
FEATURE_NAMES = {TRAPPED: "trapped fish", CHAIN: "chains", LAVA: "lava", STONE: "stones", OIL: "oil",
                 DIRT: "dirt"}

# Order-fish geometry in board pixels (cell centres are 48 apart).
WISH_RADIUS = {1: 63, 2: 86, 3: 111}
WISH_ANGLES = {1: (90,), 2: (72, 108), 3: (64, 90, 116)}
WISH_SWAY = 15
BODY_RADIUS = {1: 30, 2: 40, 3: 50}
BUBBLE_RADIUS = 22
CELL_FRAME = 36          # half size of a cell with its frame
BODY_OVERLAP = 6         # a fish bubble may tuck this far under the frame
WISH_OVERLAP = 10        # a wish bubble may tuck this far under the frame
BOARDX_1024 = -16

# V11: the order fish at the sizes the game draws them.  Reach: the farthest drawn pixel of an
# order fish (any kind its size may get) or of its bubble from the fish's centre, at the 2 % swell
# of its breathing (test_boardart.py measures the pictures against it); the wish bubbles' reach
# from their own centre.  The fish bobs 2 pixels up and down, its wishes sway 15 degrees round
# the angles the game uses while 3, 2 or 1 of them are left.
ORDER_REACH = {1: 43, 2: 66, 3: 91}
ORDER_KINDS = {1: (7, 8, 13, 14, 15, 16), 2: (1, 2), 3: (3, 4)}
WISH_REACH = 28
WISH_ANGLE_SETS = {1: (90,), 2: (72, 108, 90), 3: (64, 90, 116, 76, 104)}
ORDER_BOB = 2
FRAME_OUT = 13           # the board's frame reaches this far outside the cells
CELL_HALF = 24
BOARDX = {1024: -16, 1280: 112, 1366: 155}
SCREEN_H = 768
POWERBAR_H = 80          # the bottom band under the board
ORDER_GAP = 3            # water left between a fish and the frame or another fish
CELL_ROWS = (3, 13)

# A tile needs this many straight lines of three through its cell, so that a swap can reach
# it from several sides (the corner of a block has two, a cell inside has up to six). Lava
# spreads and oil runs down, so they start where many lines reach.
TILE_LINES = {DIRT: 4, OIL: 3, LAVA: 5}
# ... and this many neighbouring cells (a corner or a one-wide strip lets few swaps reach it).
TILE_SIDES = {DIRT: 3, OIL: 3, LAVA: 4}
# A stone needs this many lines through its neighbours, a chain through its own cell, counted on
# the opening board (cells below a stone or chain are still empty then).
BLOCKER_LINES = {STONE: 4, CHAIN: 2}

MAX_ITEMS = 150
MAX_FISH = 19
MAX_WISHES = 90
SIMILAR = 0.80


def file_to_level(n):
    """The level number whose match-3 file is n (1..111)."""
    count = 0
    for level in range(1, 201):
        if level not in OTHER_LEVELS or level > 124:
            count += 1
            if count == n:
                return level
    raise ValueError("no level uses file %d" % n)


def chapter_of_level(level):
    ch = 0
    for i, start in enumerate(CHAPTER_STARTS):
        if level >= start:
            ch = i + 1
    return ch


def order_target(level):
    return min(level + 12, 60)


def lvl_name(n):
    return "lvla%03d.lvl" % n


# ---------------------------------------------------------------- reading

def codes_from_bytes(data):
    """300 codes (value + 1) as a grid g[r][c], r 1..15, c 1..20 (index 0 unused)."""
    if len(data) != 1200:
        raise ValueError("%d bytes, a level file has 1200" % len(data))
    vals = struct.unpack("<300i", data)
    g = [[0] * (W + 1) for _ in range(H + 1)]
    for i, v in enumerate(vals):
        r, c = i // W + 1, i % W + 1
        g[r][c] = v + 1
    return g


def codes_to_bytes(g):
    vals = []
    for r in range(1, H + 1):
        for c in range(1, W + 1):
            code = g[r][c]
            vals.append((code if code > 0 else 0) - 1)
    return struct.pack("<300i", *vals)


# ---------------------------------------------------------------- board facts

def is_cell(code):
    return 1 <= code <= 98


def board_cells(g):
    """Positions (c, r) that make a cell in the game."""
    return {(c, r) for r in range(2, H + 1) for c in range(2, W + 1) if is_cell(g[r][c])}


def vertical_runs(cells):
    """Per column, the runs of cells as lists of rows, top first."""
    runs = []
    for c in range(1, W + 1):
        run = []
        for r in range(1, H + 2):
            if (c, r) in cells:
                run.append(r)
            elif run:
                runs.append((c, run))
                run = []
    return runs


def fish_list(g):
    """Order fish in reading order (the slot order of the game): (c, r, size)."""
    out = []
    for r in range(1, H + 1):
        for c in range(1, W + 1):
            if g[r][c] in FISH_CODES:
                out.append((c, r, g[r][c] - 100))
    return out


def line_counts(cells):
    """For every cell, the number of straight horizontal or vertical runs of three cells through it."""
    n = {p: 0 for p in cells}
    for (c, r) in cells:
        for dc, dr in ((1, 0), (0, 1)):
            tri = [(c, r), (c + dc, r + dr), (c + 2 * dc, r + 2 * dr)]
            if all(p in cells for p in tri):
                for p in tri:
                    n[p] += 1
    return n


def in_lines(cells):
    """Cells lying on a straight horizontal or vertical run of three cells."""
    return {p for p, k in line_counts(cells).items() if k}


def start_movable(g, cells, runs):
    """Cells that hold a matchable item at the start: not a stone, not below a stone or chain of the run."""
    out = set(cells)
    for c, rows in runs:
        for i, r in enumerate(rows):
            if g[r][c] in BLOCKERS:
                out -= {(c, rr) for rr in rows[i + 1:]}
                if g[r][c] == STONE:
                    out.discard((c, r))
    return out


def blocker_chances(g, cells, runs):
    """For every stone and chain, the number of lines of three that break it on the opening board."""
    movable = start_movable(g, cells, runs)
    counts = line_counts(movable)
    out = {}
    for (c, r) in cells:
        if g[r][c] == CHAIN:
            out[(c, r)] = counts.get((c, r), 0)
        elif g[r][c] == STONE:
            out[(c, r)] = sum(counts.get(q, 0) for q in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)))
    return out


def breakable_blockers(g, cells, runs):
    """Plays the blockers out: returns the set of blockers that can never be broken."""
    active = {p for p in cells if g[p[1]][p[0]] in BLOCKERS}
    run_of = {}
    for c, rows in runs:
        for r in rows:
            run_of[(c, r)] = (c, rows[0], rows[-1])
    while True:
        shadowed = set()
        for (c, r) in active:
            _c, _top, bottom = run_of[(c, r)]
            for rr in range(r + 1, bottom + 1):
                shadowed.add((c, rr))
        movable = {p for p in cells if p not in shadowed
                   and not (p in active and g[p[1]][p[0]] == STONE)}
        lines = in_lines(movable)
        broken = set()
        for p in active:
            if g[p[1]][p[0]] == CHAIN:
                if p in lines:
                    broken.add(p)
            else:
                c, r = p
                if any(q in lines for q in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1))):
                    broken.add(p)
        if not broken:
            return active
        active -= broken


def square_dist(px, py, cx, cy, half):
    dx = max(0.0, abs(px - cx) - half)
    dy = max(0.0, abs(py - cy) - half)
    return math.hypot(dx, dy)


def wish_points(size, x, y):
    pts = []
    for a in WISH_ANGLES[size] + ((76, 104) if size == 3 else ()):
        for s in range(-WISH_SWAY, WISH_SWAY + 1, 5):
            t = math.radians(a + s)
            pts.append((x + WISH_RADIUS[size] * math.cos(t), y + WISH_RADIUS[size] * math.sin(t)))
    return pts


def fish_xy(c, r):
    return 48 * c, 48 * r - 20


def order_discs(size, x, y):
    """The discs (x, y, radius) that an order fish of `size` wishes at board point (x, y) may
    cover while it waits: its body with the bubble, and every place of its wish bubbles."""
    discs = [(x, y, ORDER_REACH[size] + ORDER_BOB)]
    angles = sorted({a + s for a in WISH_ANGLE_SETS[size] for s in range(-WISH_SWAY, WISH_SWAY + 1)})
    for a in angles:
        t = math.radians(a)
        discs.append((x + WISH_RADIUS[size] * math.cos(t), y + WISH_RADIUS[size] * math.sin(t),
                      WISH_REACH + ORDER_BOB))
    return discs


def order_room(g):
    """V11 problems of one board: (text) per order fish that overlaps another, covers the board
    or its frame, or leaves the screen at one of the three widths."""
    import numpy as np
    out = []
    cells = np.array([fish_xy(c, r) for c, r in board_cells(g)], float).reshape(-1, 2)
    fish = fish_list(g)
    discs = [np.array(order_discs(s, *fish_xy(c, r)), float) for c, r, s in fish]
    for i, (c, r, size) in enumerate(fish):
        tag = "order fish at column %d row %d" % (c, r)
        d = discs[i]
        if len(cells):
            dx = np.maximum(np.abs(d[:, None, 0] - cells[None, :, 0]) - CELL_HALF, 0)
            dy = np.maximum(np.abs(d[:, None, 1] - cells[None, :, 1]) - CELL_HALF, 0)
            board = float((np.hypot(dx, dy) - d[:, None, 2]).min())
            if board < FRAME_OUT + ORDER_GAP:
                out.append(tag + ": covers the board's frame (%.0f pixels too close; the frame is %d wide)"
                           % (FRAME_OUT + ORDER_GAP - board, FRAME_OUT))
        top = float((d[:, 1] - d[:, 2]).min())
        bottom = float((d[:, 1] + d[:, 2]).max())
        for w, bx in sorted(BOARDX.items()):
            left = float((d[:, 0] - d[:, 2]).min()) + bx
            right = float((d[:, 0] + d[:, 2]).max()) + bx
            if left < 0 or right > w or top < 0 or bottom > SCREEN_H - POWERBAR_H:
                out.append(tag + ": leaves the screen or reaches the power-up bar at %d wide" % w)
        for j in range(i + 1, len(fish)):
            e = discs[j]
            gap = np.hypot(d[:, None, 0] - e[None, :, 0], d[:, None, 1] - e[None, :, 1]) - d[:, None, 2] - e[None, :, 2]
            if float(gap.min()) < ORDER_GAP:
                c2, r2, _s2 = fish[j]
                out.append(tag + ": overlaps the order fish at column %d row %d" % (c2, r2))
    return out


# ---------------------------------------------------------------- one level

def check_level(g, fileno):
    """All problems of one level as (rule, text)."""
    probs = []
    level = file_to_level(fileno)

    def bad(rule, text):
        probs.append((rule, text))

    # V3 and V6: codes
    for r in range(1, H + 1):
        for c in range(1, W + 1):
            code = g[r][c]
            if code < 0:
                code = 0
            if code not in KNOWN:
                bad("V3", "column %d row %d: code %d is not used by the level set" % (c, r, code))
            elif (c == 1 or r == 1) and code not in (NONE,) + FISH_CODES:
                bad("V6", "column %d row %d: code %d in row 1 or column 1 makes no cell" % (c, r, code))
    cells = board_cells(g)
    cells = {p for p in cells if g[p[1]][p[0]] in KNOWN}
    runs = vertical_runs(cells)
    fish = fish_list(g)

    # V1
    if len(cells) + len(runs) > MAX_ITEMS:
        bad("V1", "%d cells + %d vertical runs = %d, more than %d"
            % (len(cells), len(runs), len(cells) + len(runs), MAX_ITEMS))
    # V2, V3 fish count
    if not fish:
        bad("V2", "no order fish (codes 101..103): the level could never be won")
    if len(fish) > MAX_FISH:
        bad("V3", "%d order fish, at most %d" % (len(fish), MAX_FISH))

    # V4
    for c in range(2, W + 1):
        col = [r for c2, rows in runs if c2 == c for r in rows]
        for i in range(len(col) - 1):
            if col[i + 1] - col[i] == 2:
                bad("V4", "column %d: one empty row (row %d) between two runs of cells" % (c, col[i] + 1))

    # V5, V8
    for c, rows in runs:
        blockers = [r for r in rows if g[r][c] in BLOCKERS]
        if len(blockers) > 1:
            bad("V5", "column %d rows %d..%d: %d stones or chains in one run"
                % (c, rows[0], rows[-1], len(blockers)))
        if blockers:
            for r in rows:
                if r > blockers[0] and g[r][c] == TRAPPED:
                    bad("V5", "column %d row %d: trapped fish below the stone or chain in row %d"
                        % (c, r, blockers[0]))
        if g[rows[-1]][c] == TRAPPED:
            bad("V8", "column %d row %d: trapped fish in the bottom cell of its run is freed at the start"
                % (c, rows[-1]))

    # V7
    stuck = breakable_blockers(g, cells, runs)
    for (c, r) in sorted(stuck):
        bad("V7", "column %d row %d: this %s can never be broken"
            % (c, r, "stone" if g[r][c] == STONE else "chain"))
    counts = line_counts(cells)
    dead = sorted((p for p in cells if not counts[p]), key=lambda p: (p[1], p[0]))
    if dead:
        bad("V7", "not on a line of three cells: " + ", ".join("c%d r%d" % p for p in dead))
    def sides(p):
        c, r = p
        return sum(1 for q in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)) if q in cells)

    def weak_tile(p):
        code = g[p[1]][p[0]]
        return counts[p] < TILE_LINES[code] or sides(p) < TILE_SIDES[code]

    weak = sorted((p for p in cells if g[p[1]][p[0]] in TILES and weak_tile(p)), key=lambda p: (p[1], p[0]))
    if weak:
        bad("V7", "tiles where too few lines of three can reach them: " + ", ".join(
            "c%d r%d (%s: %d lines, %d sides; needs %d and %d)" % (p + (
                FEATURE_NAMES[g[p[1]][p[0]]], counts[p], sides(p), TILE_LINES[g[p[1]][p[0]]], TILE_SIDES[g[p[1]][p[0]]]))
            for p in weak))
    for c, rows in runs:
        for r in rows:
            if g[r][c] == OIL:
                below = [(c, rr) for rr in rows if rr > r and (counts[(c, rr)] < TILE_LINES[OIL]
                                                               or sides((c, rr)) < TILE_SIDES[OIL])]
                if below:
                    bad("V7", "oil at column %d row %d runs down onto c%d r%d, where too few lines reach"
                        % ((c, r) + below[0]))
    for p, k in sorted(blocker_chances(g, cells, runs).items(), key=lambda x: (x[0][1], x[0][0])):
        need = BLOCKER_LINES[g[p[1]][p[0]]]
        if p not in stuck and k < need:
            bad("V7", "column %d row %d: only %d line%s of three can break this %s at the start, at least %d"
                % (p + (k, "" if k == 1 else "s", "stone" if g[p[1]][p[0]] == STONE else "chain", need)))

    # V9: board placement
    off = sorted(p for p in cells if not CELL_ROWS[0] <= p[1] <= CELL_ROWS[1])
    if off:
        bad("V9", "cells outside rows %d..%d (under the HUD): %s"
            % (CELL_ROWS[0], CELL_ROWS[1], ", ".join("c%d r%d" % p for p in off)))
    # V9: fish room
    centres = [(x, y) for x, y in (fish_xy(c, r) for c, r in cells)]
    for i, (c, r, size) in enumerate(fish):
        x, y = fish_xy(c, r)
        tag = "order fish at column %d row %d" % (c, r)
        if r < 3:
            bad("V9", tag + ": under the top bar (rows 3 and below)")
        for cx, cy in centres:
            if square_dist(x, y, cx, cy, CELL_FRAME) < BODY_RADIUS[size] - BODY_OVERLAP:
                bad("V9", tag + ": touches the board (needs water all around)")
                break
        wishes = wish_points(size, x, y)
        hidden = False
        for wx, wy in wishes:
            for cx, cy in centres:
                if square_dist(wx, wy, cx, cy, CELL_FRAME) < BUBBLE_RADIUS - WISH_OVERLAP:
                    hidden = True
                    break
            if hidden:
                break
        if hidden:
            bad("V9", tag + ": its %d wish bubble%s would hang under the board" % (size, "s" if size > 1 else ""))
        sx = x + BOARDX_1024
        if sx - BODY_RADIUS[size] < -10 or sx + BODY_RADIUS[size] > 1034:
            bad("V9", tag + ": off the screen")
        if any(wx + BOARDX_1024 - BUBBLE_RADIUS < 0 or wx + BOARDX_1024 + BUBBLE_RADIUS > 1024
               or wy + BUBBLE_RADIUS > 660 for wx, wy in wishes):
            bad("V9", tag + ": wish bubbles off the screen or over the power-up bar")
        for j in range(i + 1, len(fish)):
            c2, r2, s2 = fish[j]
            x2, y2 = fish_xy(c2, r2)
            close = math.hypot(x - x2, y - y2) < BODY_RADIUS[size] + BODY_RADIUS[s2]
            w2 = wish_points(s2, x2, y2)
            close = close or any(math.hypot(wx - x2, wy - y2) < BUBBLE_RADIUS + BODY_RADIUS[s2] - BODY_OVERLAP
                                 for wx, wy in wishes)
            close = close or any(math.hypot(wx - x, wy - y) < BUBBLE_RADIUS + BODY_RADIUS[size] - BODY_OVERLAP
                                 for wx, wy in w2)
            close = close or any(math.hypot(a[0] - b[0], a[1] - b[1]) < 2 * BUBBLE_RADIUS - 4
                                 for a in wishes for b in w2)
            if close:
                bad("V9", tag + ": too close to the order fish at column %d row %d" % (c2, r2))

    # V11: the fish as they are drawn
    for text in order_room(g):
        bad("V11", text)

    # V10: orders
    if fish:
        target = order_target(level)
        need_slots = max(1, -(-target // 16))
        if len(fish) < need_slots:
            bad("V10", "%d order fish for a target of %d: at least %d are needed"
                % (len(fish), target, need_slots))
        mean = sum(s for _c, _r, s in fish) / len(fish)
        wishes = target * mean
        if wishes > MAX_WISHES:
            bad("V10", "about %d wishes to fill (target %d x %.2f per fish), at most %d"
                % (round(wishes), target, mean, MAX_WISHES))

    # F1: the frame
    unframed = frame_problems(g)
    if unframed:
        bad("F1", "outline not framed exactly at " + ", ".join("c%d r%d" % p for p in unframed)
            + " (one-wide runs, one-cell notches or steps, cells touching only at a corner)")
    return probs


# ---------------------------------------------------------------- the whole set

def frame_problems(g):
    """Cells whose outline the 24 border pieces cannot frame exactly: one-wide or one-high runs,
    one-cell notches and holes, one-cell outline steps, cells touching only at a corner."""
    import gen_board
    cells = {(c, r) for r in range(1, H + 1) for c in range(1, W + 1) if is_cell(g[r][c])}
    return gen_board.unframed_cells(cells)


def mask_int(cells, flip_h=False, flip_v=False):
    m = 0
    for c, r in cells:
        cc = (W + 2 - c) if flip_h else c
        rr = (H + 2 - r) if flip_v else r
        m |= 1 << (rr * 32 + cc + 8)
    return m


def similarity(a_cells, b_masks, b_count):
    """Best Jaccard index of a's mask against b (given as its four mirror masks) under shifts."""
    a = mask_int(a_cells)
    na = len(a_cells)
    best = 0.0
    for bm in b_masks:
        for dr in range(-4, 5):
            for dc in range(-6, 7):
                sh = dr * 32 + dc
                s = bm << sh if sh >= 0 else bm >> -sh
                inter = (a & s).bit_count()
                if inter:
                    j = inter / (na + b_count - inter)
                    if j > best:
                        best = j
    return best


def check_set(levels):
    """levels: dict file number -> grid. Returns (file number or 0, rule, text) for every problem."""
    probs = []
    for n in range(1, LEVEL_COUNT + 1):
        if n not in levels:
            probs.append((n, "S1", "level file missing"))
    # S2: shapes
    info = {}
    for n, g in levels.items():
        cells = board_cells(g)
        info[n] = (cells, [mask_int(cells, h, v) for h in (False, True) for v in (False, True)])
    nums = sorted(info)
    for i, a in enumerate(nums):
        ca = info[a][0]
        for b in nums[i + 1:]:
            cb, mb = info[b]
            if not ca or not cb:
                continue
            if min(len(ca), len(cb)) / max(len(ca), len(cb)) < SIMILAR:
                continue
            s = similarity(ca, mb, len(cb))
            if s >= SIMILAR:
                probs.append((b, "S2", "board looks like %s (%.0f%% of the cells match)" % (lvl_name(a), 100 * s)))
    # S3: feature order
    for code, first in FEATURE_INTRO.items():
        for n in sorted(levels):
            g = levels[n]
            has = any(g[r][c] == code for r in range(1, H + 1) for c in range(1, W + 1))
            if n < first and has:
                probs.append((n, "S3", "%s before %s introduces them" % (FEATURE_NAMES[code], lvl_name(first))))
            if n == first and not has:
                probs.append((n, "S3", "this level introduces %s but has none" % FEATURE_NAMES[code]))
    if 1 in levels and not any(levels[1][r][c] == DIRT for r in range(1, H + 1) for c in range(1, W + 1)):
        probs.append((1, "S3", "the first level introduces dirt but has none"))
    return probs


def describe(n, rule, text):
    if n:
        return "%s (level %d): %s: %s" % (lvl_name(n), file_to_level(n), rule, text)
    return "%s: %s" % (rule, text)


# ---------------------------------------------------------------- self-test

_FIXTURE_CODES = {".": NONE, "o": CELL, "f": TRAPPED, "d": DIRT, "S": STONE, "C": CHAIN, "L": LAVA, "~": OIL,
                  "1": 101, "2": 102, "3": 103}


def fixture(rows, extra=()):
    """A board from up to 15 rows of text (column 1 first); extra: (c, r, code) set afterwards."""
    g = [[0] * (W + 1) for _ in range(H + 1)]
    for r, line in enumerate(rows, 1):
        for c, ch in enumerate(line.ljust(W, "."), 1):
            g[r][c] = _FIXTURE_CODES[ch]
    for c, r, code in extra:
        g[r][c] = code
    return g


_BASE = ["", "", "", "", "",
         "...1...............",
         ".......ooooooo..1..",
         ".......oodddoo.....",
         ".......ooofooo.....",
         ".......ooooooo.....",
         ".......ooooooo.....",
         ".......ooooooo....."]


def selftest():
    """Every rule must fire on a board built to break it, and the base board must pass."""
    failures = []

    def expect(name, g, fileno, rule, words=""):
        probs = check_level(g, fileno)
        got = {rr for rr, _t in probs}
        if rule is None and got:
            failures.append("%s: expected no problem, got %s" % (name, sorted(got)))
        elif rule is not None and not any(rr == rule and words in t for rr, t in probs):
            failures.append("%s: expected %s %r, got %s" % (name, rule, words, probs or "nothing"))

    base = fixture(_BASE)
    expect("valid board", base, 10, None)
    cases = [
        ("too many cells", fixture(["", ""] + ["." + "o" * 19] * 11 + ["", ""], [(1, 1, 101)]), "V1"),
        ("no order fish", fixture([l.replace("1", ".") for l in _BASE]), "V2"),
        ("code 100", fixture(_BASE, [(2, 3, 100)]), "V3"),
        ("code 9", fixture(_BASE, [(9, 9, 9)]), "V3"),
        ("one-row gap", fixture(_BASE, [(9, 3, CELL), (9, 4, CELL), (10, 4, CELL), (11, 4, CELL), (9, 6, CELL)]), "V4"),
        ("two stones in a run", fixture(_BASE, [(9, 8, STONE), (9, 11, STONE)]), "V5"),
        ("trapped fish under a chain", fixture(_BASE, [(12, 7, CHAIN), (12, 10, TRAPPED)]), "V5"),
        ("dirt in row 1", fixture(_BASE, [(5, 1, DIRT)]), "V6"),
        ("lone cell", fixture(_BASE, [(4, 10, CELL)]), "V7", "c4 r10"),
        ("stone nobody can reach", fixture(_BASE, [(12, 6, STONE)]), "V7", "never be broken"),
        ("trapped fish at the bottom", fixture(_BASE, [(10, 12, TRAPPED)]), "V8"),
        ("cell under the top bar", fixture(_BASE, [(12, 2, CELL), (12, 3, CELL), (12, 4, CELL), (12, 5, CELL)]), "V9"),
        ("fish touching the board", fixture(_BASE, [(7, 6, 101)]), "V9", "touches"),
        ("wish under the board", fixture(_BASE, [(11, 5, 101)]), "V9", "under the board"),
        ("fish off the screen", fixture(_BASE, [(1, 9, 103)]), "V9", "off the screen"),
        ("fish on top of each other", fixture(_BASE, [(4, 7, 101)]), "V9", "too close"),
        ("fish over the frame", fixture(_BASE, [(15, 9, 101)]), "V11", "covers the board's frame"),
        ("wish bubble on the next fish", fixture(_BASE, [(4, 8, 101)]), "V11", "overlaps the order fish at column 4 row 8"),
        ("fish off a 1024 screen", fixture(_BASE, [(20, 5, 103)]), "V11", "at 1024 wide"),
        ("too few fish for the target", fixture(_BASE), 50, "V10"),
        ("too many wishes", fixture([l.replace("1", "3") for l in _BASE]), 50, "V10"),
        ("one-wide tower", fixture(_BASE, [(8, 6, CELL), (8, 5, CELL)]), "F1", "c8 r5"),
        ("one-cell notch", fixture(_BASE, [(10, 12, NONE)]), "F1", "c10 r11"),
        ("corner contact", fixture(_BASE, [(15, 13, CELL), (16, 13, CELL), (15, 14, CELL), (16, 14, CELL)]), "F1"),
    ]
    for case in cases:
        name, g = case[0], case[1]
        if isinstance(case[2], int):
            fileno, rest = case[2], case[3:]
        else:
            fileno, rest = 10, case[2:]
        expect(name, g, fileno, *rest)
    # rules over the set
    other = fixture(["", "", "", "", "", "...1", "..........ooo", "..........ooo", "..........ooo",
                     "", "", "", "", "", "................1"])
    same = {n: other for n in range(1, LEVEL_COUNT + 1)}
    if not any(rule == "S2" for _n, rule, _t in check_set(same)):
        failures.append("identical boards: expected S2")
    shifted = dict(same)
    shifted[2] = fixture(["", "", "", "", "", "", "...1", "...........ooo", "...........ooo", "...........ooo",
                          "", "", "", "", "................1"])
    if not any(n == 2 and rule == "S2" for n, rule, _t in check_set(shifted)):
        failures.append("shifted copy: expected S2")
    early = {1: base, 3: fixture(_BASE, [(9, 8, LAVA)])}
    got = {(n, rule) for n, rule, _t in check_set(early)}
    if (3, "S3") not in got or (1, "S1") in got or (2, "S1") not in got:
        failures.append("feature order / missing files: got %s" % sorted(got))
    return failures


def main(argv):
    if len(argv) == 2 and argv[1] == "--selftest":
        failures = selftest()
        for f in failures:
            print("levelcheck selftest: " + f)
        print("levelcheck selftest: %s" % ("FAILED" if failures else "OK"))
        return 1 if failures else 0
    if len(argv) != 2:
        print("usage: levelcheck.py FOLDER  (checks lvla001.lvl .. lvla111.lvl in FOLDER)\n"
              "       levelcheck.py --selftest", file=sys.stderr)
        return 2
    folder = argv[1]
    levels = {}
    broken = set()
    lines = []
    for n in range(1, LEVEL_COUNT + 1):
        p = os.path.join(folder, lvl_name(n))
        try:
            with open(p, "rb") as fh:
                data = fh.read()
        except OSError:
            continue
        try:
            g = codes_from_bytes(data)
        except ValueError as e:
            lines.append(describe(n, "S1", str(e)))
            broken.add(n)
            continue
        levels[n] = g
        for rule, text in check_level(g, n):
            lines.append(describe(n, rule, text))
    for n, rule, text in check_set(levels):
        if not (rule == "S1" and n in broken):
            lines.append(describe(n, rule, text))
    for line in lines:
        print(line)
    if lines:
        print("levelcheck: %d problem%s" % (len(lines), "" if len(lines) == 1 else "s"))
        return 1
    print("levelcheck: %d levels OK" % len(levels))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
