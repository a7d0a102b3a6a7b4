#!/usr/bin/python3
"""Picture check of the framed boards: the game itself draws every match-3 level (headless
runner, 1024 x 768) and every open side of every cell must show the frame just outside it.

    /usr/bin/python3 tools/datagen/test_boardframes.py BUILD_FOLDER [LEVEL ...]

BUILD_FOLDER holds coralvane2-headless and data/. The cells come from the level sources; a side
is open when no cell lies beyond it. The frame is pale gold and opaque, so the three points
sampled 6 pixels out from such a side (at its middle and 12 pixels either way) must be warm
(red well above blue): open water, coral sand or a missing piece fails. Exits 1 naming each
level and cell whose side has no frame.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_levels  # noqa: E402
import levelcheck as lc  # noqa: E402

BOARDX = -16     # the board's x offset at width 1024
OUT = 6          # sample distance from the cell's edge (the frame is 13 pixels wide)
ALONG = (-12, 0, 12)
BATCH = 28       # levels per runner process


def framecolour(p):
    r, g, b = p[:3]
    return r >= 90 and r - b >= 40 and g - b >= 15


def open_sides(cells):
    for (c, r) in sorted(cells):
        for side, (dc, dr) in (("N", (0, -1)), ("S", (0, 1)), ("W", (-1, 0)), ("E", (1, 0))):
            if (c + dc, r + dr) not in cells:
                yield c, r, side, dc, dr


def check_picture(img, cells):
    """Cells and sides of one drawn board without a frame: [(c, r, side)]."""
    px = img.load()
    bad = []
    for c, r, side, dc, dr in open_sides(cells):
        cx, cy = 48 * c + BOARDX, 48 * r - 20
        hits = 0
        for t in ALONG:
            x = cx + dc * (24 + OUT) + (t if dc == 0 else 0)
            y = cy + dr * (24 + OUT) + (t if dr == 0 else 0)
            if 0 <= x < img.width and 0 <= y < img.height and framecolour(px[x, y]):
                hits += 1
        if hits < 2:   # one point may sit under a passing bubble
            bad.append((c, r, side))
    return bad


def level_numbers(only):
    nums = []
    for n in range(1, lc.LEVEL_COUNT + 1):
        if not only or lc.file_to_level(n) in only:
            nums.append(n)
    return nums


def run_batch(build, files, work):
    user = os.path.join(work, "user")
    folder = os.path.join(user, "Velmorhaus", "Coralvane 2-v-0-0-12")
    os.makedirs(folder, exist_ok=True)
    # windowed, no level help popups, still background
    with open(os.path.join(folder, "settings.txt"), "w") as fh:
        fh.write("\r\n".join(str(v) for v in (0, 3, 0, 0, -1, 0, 1, 0, 1, 0)) + "\r\n")
    script = os.path.join(work, "frames-%d.txt" % files[0])
    with open(script, "w") as fh:
        for n in files:
            fh.write("level %d\nwait 30\nshot %s\n" % (lc.file_to_level(n), os.path.join(work, "f%03d.png" % n)))
    env = dict(os.environ, XDG_DATA_HOME=user, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([os.path.join(build, "coralvane2-headless"), script], cwd=build, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    only = {int(a) for a in sys.argv[2:]}
    if not os.path.exists(os.path.join(build, "coralvane2-headless")):
        print("board frames: no headless runner in %s" % build)
        return 1
    levels, _headers = gen_levels.load_sources()
    files = level_numbers(only)
    failures = []
    with tempfile.TemporaryDirectory(prefix="cv2frames-") as work:
        procs = []
        for i in range(0, len(files), BATCH):
            batch = files[i:i + BATCH]
            bwork = os.path.join(work, "b%d" % i)
            os.makedirs(bwork)
            procs.append((batch, bwork, run_batch(build, batch, bwork)))
        for batch, bwork, p in procs:
            p.wait()
            for n in batch:
                shot = os.path.join(bwork, "f%03d.png" % n)
                if not os.path.exists(shot):
                    failures.append("level %d (lvla%03d): no picture" % (lc.file_to_level(n), n))
                    continue
                cells = lc.board_cells(levels[n])
                bad = check_picture(Image.open(shot).convert("RGB"), cells)
                if bad:
                    failures.append("level %d (lvla%03d): no frame at %s" % (
                        lc.file_to_level(n), n, ", ".join("c%d r%d %s" % b for b in bad)))
    for f in failures:
        print("board frames: " + f)
    print("board frames: %d boards, %s" % (len(files), "FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
