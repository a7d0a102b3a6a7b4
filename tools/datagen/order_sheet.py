#!/usr/bin/python3
"""The match-3 levels as the game draws them at 1024, 1280 and 1366 wide, with their order fish
grown to full size: one contact sheet per width, to look at where the fish and their wish bubbles
lie against each other and against the board's frame.

    /usr/bin/python3 tools/datagen/order_sheet.py BUILD OUT_PREFIX [LEVEL ...]

BUILD holds coralvane2-headless and data/; writes OUT_PREFIX-1024.png, -1280.png and -1366.png
(every match-3 level, or the levels named, at a quarter of the screen's size, five to a row).
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levelcheck as lc  # noqa: E402

MODES = {1366: 1, 1280: 2, 1024: 3}   # the game's fullscreen display modes on a 1366 x 768 desktop
GROWN = 260                            # frames until every order fish has grown to full size
PER_ROW = 5


def shoot(build, width, levels, work):
    user = os.path.join(work, "user%d" % width)
    folder = os.path.join(user, "Velmorhaus", "Coralvane 2-v-0-0-12")
    os.makedirs(folder, exist_ok=True)
    # fullscreen in the width's mode, no level help, music and sound off
    with open(os.path.join(folder, "settings.txt"), "w") as fh:
        fh.write("\r\n".join(str(v) for v in (1, MODES[width], 0, 0, -1, 0, 1, 0, 1, 0)) + "\r\n")
    script = os.path.join(work, "orders-%d.txt" % width)
    with open(script, "w") as fh:
        for level in levels:
            fh.write("level %d\nwait %d\nshot %s\n" % (level, GROWN, os.path.join(work, "w%d-l%d.png" % (width, level))))
    env = dict(os.environ, XDG_DATA_HOME=user, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               CORALVANE_DESKTOP_W="1366", CORALVANE_DESKTOP_H="768")
    return subprocess.Popen([os.path.join(build, "coralvane2-headless"), script], cwd=build, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def sheet(width, levels, work, out):
    tw, th = width // 4, 768 // 4
    rows = (len(levels) + PER_ROW - 1) // PER_ROW
    img = Image.new("RGB", (PER_ROW * (tw + 6) + 6, rows * (th + 20) + 6), (8, 16, 28))
    d = ImageDraw.Draw(img)
    for i, level in enumerate(levels):
        x, y = 6 + (i % PER_ROW) * (tw + 6), 6 + (i // PER_ROW) * (th + 20)
        p = os.path.join(work, "w%d-l%d.png" % (width, level))
        if os.path.exists(p):
            img.paste(Image.open(p).convert("RGB").resize((tw, th), Image.LANCZOS), (x, y))
        else:
            d.rectangle([x, y, x + tw - 1, y + th - 1], outline=(255, 60, 60))
        d.text((x, y + th + 3), "level %d  (%d wide)" % (level, width), fill=(230, 236, 240))
    img.save(out)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    build, prefix = os.path.abspath(sys.argv[1]), sys.argv[2]
    levels = [int(a) for a in sys.argv[3:]] or [lc.file_to_level(n) for n in range(1, lc.LEVEL_COUNT + 1)]
    with tempfile.TemporaryDirectory(prefix="cv2orders-") as work:
        procs = [shoot(build, w, levels, work) for w in sorted(MODES)]
        for p in procs:
            p.wait()
        for w in sorted(MODES):
            sheet(w, levels, work, "%s-%d.png" % (prefix, w))
            print("%s-%d.png" % (prefix, w))
    return 0


if __name__ == "__main__":
    sys.exit(main())
