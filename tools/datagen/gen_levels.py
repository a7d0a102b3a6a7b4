"""The 111 match-3 level files data/levelz/lvla001.lvl .. lvla111.lvl.

Sources: levels/lvlaNNN.txt, one text grid per level (legend in
levels/README.md). levelcheck.py first checks itself on boards built to break
each rule, then checks every level before any file is written; a level that breaks a rule fails the generator with the level and the
rule named. Also draws the contact sheet level_sheet.png of all boards into
the output folder (beside data/, not part of the game data).
"""
import os

import levelcheck
import level_sheet

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ["levels", "levelcheck.py", "level_sheet.py", "gen_board.py"]
LEVEL_DIR = os.path.join(HERE, "levels")

LEGEND = {
    ".": levelcheck.NONE,
    "o": levelcheck.CELL,
    "f": levelcheck.TRAPPED,
    "d": levelcheck.DIRT,
    "S": levelcheck.STONE,
    "C": levelcheck.CHAIN,
    "L": levelcheck.LAVA,
    "~": levelcheck.OIL,
    "1": 101,
    "2": 102,
    "3": 103,
}
CHARS = {v: k for k, v in LEGEND.items()}


class LevelError(ValueError):
    pass


def parse_source(path, fileno):
    """Returns (grid, header) of one source file; grid[r][c] holds cell codes."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    rows = []
    header = {"comments": []}
    for i, raw in enumerate(lines, 1):
        line = raw.rstrip("\r").rstrip()
        if not line:
            continue
        if line.startswith("#"):
            header["comments"].append(line[1:].strip())
            continue
        if line.startswith("level "):
            try:
                header["level"] = int(line.split()[1])
            except (IndexError, ValueError):
                raise LevelError("%s line %d: 'level N' needs a number" % (name, i))
            continue
        if len(line) != levelcheck.W:
            raise LevelError("%s line %d: a grid row has %d characters, it needs %d"
                             % (name, i, len(line), levelcheck.W))
        for j, ch in enumerate(line, 1):
            if ch not in LEGEND:
                raise LevelError("%s line %d column %d: unknown character %r" % (name, i, j, ch))
        rows.append(line)
    if len(rows) != levelcheck.H:
        raise LevelError("%s: %d grid rows, it needs %d" % (name, len(rows), levelcheck.H))
    level = levelcheck.file_to_level(fileno)
    if header.get("level") != level:
        raise LevelError("%s: the header must say 'level %d' (file %d is played as level %d)"
                         % (name, level, fileno, level))
    g = [[0] * (levelcheck.W + 1) for _ in range(levelcheck.H + 1)]
    for r, line in enumerate(rows, 1):
        for c, ch in enumerate(line, 1):
            g[r][c] = LEGEND[ch]
    return g, header


def load_sources(folder=LEVEL_DIR):
    levels, headers = {}, {}
    for n in range(1, levelcheck.LEVEL_COUNT + 1):
        p = os.path.join(folder, "lvla%03d.txt" % n)
        if not os.path.exists(p):
            continue
        levels[n], headers[n] = parse_source(p, n)
    return levels, headers


def describe(n, rule, text):
    if n:
        return "levels/lvla%03d.txt (level %d): %s: %s" % (n, levelcheck.file_to_level(n), rule, text)
    return "%s: %s" % (rule, text)


def check_all(levels):
    """Every broken rule of the sources, one line each, naming the source file and the rule."""
    problems = []
    for n in sorted(levels):
        for rule, text in levelcheck.check_level(levels[n], n):
            problems.append(describe(n, rule, text))
    for n, rule, text in levelcheck.check_set(levels):
        problems.append(describe(n, rule, text))
    return problems


def generate(ctx):
    broken = levelcheck.selftest()
    if broken:
        raise LevelError("levelcheck.py does not catch what it should:\n  " + "\n  ".join(broken))
    levels, headers = load_sources()
    problems = check_all(levels)
    if problems:
        raise LevelError("level sources break %d rule%s:\n  " % (len(problems), "" if len(problems) == 1 else "s")
                         + "\n  ".join(problems))
    for n in sorted(levels):
        data = levelcheck.codes_to_bytes(levels[n])
        # the written file must read back as the same board
        assert levelcheck.codes_from_bytes(data) == levels[n]
        ctx.write_bytes("data/levelz/lvla%03d.lvl" % n, data)
    ctx.save_png("level_sheet.png", level_sheet.draw_sheet(levels, headers))
