#!/usr/bin/python3
"""Display-mode check: runs the game in a real window under Xvfb (no window manager) in one display mode, clicks the
HUD's Menu button with a real X pointer event and saves a picture of the whole X screen."""
import os, subprocess, sys, time, shutil
HERE = os.path.dirname(os.path.abspath(__file__))
if len(sys.argv) != 4:
    print("usage: DISPLAY=:N display_modes.py BUILD_FOLDER MODE(0 window, 1..6) SHOT.png")
    sys.exit(2)
BUILD = os.path.abspath(sys.argv[1])
mode = int(sys.argv[2])
out = sys.argv[3]
NOMINAL = {0: (800, 600), 1: (1366, 768), 2: (1280, 768), 3: (1024, 768), 4: (1024, 600), 5: (800, 600),
           6: (640, 480)}
fullscreen = 0 if mode == 0 else 1
logical = {0: 1024, 1: 1366, 2: 1280, 3: 1024, 4: 1366, 5: 1024, 6: 1024}
import tempfile
user = tempfile.mkdtemp(prefix="cv2modes%d-" % mode)
shutil.rmtree(user, ignore_errors=True)
folder = os.path.join(user, "Velmorhaus", "Coralvane 2-v-0-0-12")
os.makedirs(folder)
with open(os.path.join(folder, "settings.txt"), "w") as fh:
    fh.write("\r\n".join(str(v) for v in (fullscreen, max(mode, 1), 0, 0, -1, 0, 1, 0, 1, 0)) + "\r\n")
script = os.path.join(user, "s.txt")
with open(script, "w") as fh:
    fh.write("level 1\nprint screenw\nwait 400\nprint popup\nprint mousex\nprint mousey\nwait 20\n")
env = dict(os.environ, XDG_DATA_HOME=user, SDL_AUDIODRIVER="dummy")
env.pop("SDL_VIDEODRIVER", None)
p = subprocess.Popen([os.path.join(BUILD, "coralvane2-headless"), "--window", script], env=env, cwd=BUILD,
                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
lines = []
for line in p.stdout:
    lines.append(line.rstrip())
    if line.startswith("screenw"):
        break
time.sleep(3.5)
wins = subprocess.run([sys.executable, os.path.join(HERE, "xscreen.py"), "wins"], capture_output=True, text=True).stdout
subprocess.run([sys.executable, os.path.join(HERE, "xscreen.py"), "shot", out])
# the Menu button: logical (centerx, 51) -> the picture on the X screen, found from the window
import re
m = re.findall(r"at (-?\d+),(-?\d+) size (\d+)x(\d+)", wins)
wx, wy, ww, wh = [int(v) for v in m[-1]]
# the picture: the mode's size fitted into the window, centred (a window shows it whole)
nw, nh = NOMINAL[mode]
s = min(ww / nw, wh / nh) if mode else 1.0
pw, ph = (round(nw * s), round(nh * s)) if mode else (ww, wh)
px, py = wx + (ww - pw) // 2, wy + (wh - ph) // 2
lw, lh = logical[mode], 768
cx, cy = int(px + (lw / 2) * pw / lw), int(py + 51 * ph / lh)
subprocess.run([sys.executable, os.path.join(HERE, "xscreen.py"), "click", str(cx), str(cy)])
for line in p.stdout:
    lines.append(line.rstrip())
p.wait()
from PIL import Image
img = Image.open(out).convert("L").point(lambda v: 255 if v > 12 else 0)
box = img.getbbox()
want = (px, py, px + pw, py + ph)
whole = box is not None and all(abs(a - b) <= 3 for a, b in zip(box, want))
popup = [l for l in lines if l.startswith("popup=")]
def value(name):
    got = [l.split("=", 1)[1] for l in lines if l.startswith(name + "=")]
    return int(got[-1]) if got else -9999
# the pointer, mapped back into the logical screen, is where it was put: on the Menu button
mapped = abs(value("mousex") - lw // 2) <= 2 and abs(value("mousey") - 51) <= 2
ok = whole and popup == ["popup=298"] and mapped
print("%s mode %d: picture %s, expected %s; %s; pointer %d,%d (expected %d,51)" % (
    "ok" if ok else "FAILED", mode, box, want, " ".join(popup), value("mousex"), value("mousey"), lw // 2))
print("mode %d windows: %s click at %d,%d" % (mode, wins.strip().replace("\n", " | "), cx, cy))
print("\n".join(l for l in lines if l.startswith(("screenw", "popup", "missing"))))
sys.exit(0 if ok else 1)
